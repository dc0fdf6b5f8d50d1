/*
 * Turns a link, a surah number, a typed reference or a wish to continue into one pending
 * destination that a window collects later. The entry points need the edition's context, resolve
 * their request and hand the result to queue(), which stores it and signals; consume() empties the
 * slot again. Failures are thrown before queue() runs, so an older pending request survives them.
 */
#include "navigation/ReadingLauncher.h"

#include "platform/QtUserDefaults.h"
#include "reader/navigation/ReadingDestinationResolver.h"
#include "reader/widget/WidgetLink.h"

#include <utility>

namespace tarvilo {

ReadingLauncher& ReadingLauncher::shared() {
    // Allocated once and not deleted, so its destructor does not run among the static destructors
    // at exit.
    static ReadingLauncher* launcher = new ReadingLauncher(LastReadStore(QtUserDefaults::standard()));
    return *launcher;
}

ReadingLauncher::ReadingLauncher(LastReadStore lastReadStore, QObject* parent)
    : QObject(parent), lastReadStore_(std::move(lastReadStore)) {}

ReadingLauncher::~ReadingLauncher() = default;

// std::exchange keeps the outer scope's taker while installing the new one, so the destructor can
// put it back.
ReadingLauncher::Addressing::Addressing(ReadingLauncher& launcher, const QObject* taker)
    : launcher_(launcher), previous_(std::exchange(launcher.addressing_, taker)) {}

ReadingLauncher::Addressing::~Addressing() {
    launcher_.addressing_ = previous_;
}

void ReadingLauncher::setContextProvider(ContextProvider provider) {
    contextProvider_ = std::move(provider);
}

ReadingContext ReadingLauncher::requireContext() const {
    std::optional<ReadingContext> context = contextProvider_ ? contextProvider_() : std::nullopt;
    if (!context || !context->store) {
        throw ReadingLauncherError(ReadingLauncherError::Kind::noData);
    }
    return std::move(*context);
}

ReadingDestination ReadingLauncher::queue(ReadingDestination destination) {
    pending_ = Pending{destination, QUuid::createUuid()};
    // Copied now, because the Addressing scope may have ended by the time a window consumes, and
    // before the signal, so that a slot consuming at once meets the right addressee.
    addressee_ = addressing_;
    Q_EMIT pendingChanged();
    return destination;
}

ReadingDestination ReadingLauncher::open(const QUrl& url) {
    const std::optional<WidgetLink> link = WidgetLink::fromURL(url);
    if (!link) {
        throw ReadingDestinationError(ReadingDestinationError::Kind::unrecognizedReference);
    }
    const ReadingContext context = requireContext();
    return queue(ReadingDestinationResolver::destination(*link, lastReadStore_.load(), *context.store));
}

ReadingDestination ReadingLauncher::open(qint64 surah) {
    const ReadingContext context = requireContext();
    std::optional<ReadingDestination> destination =
        ReadingDestinationResolver::surah(surah, context.contents);
    if (!destination) {
        throw ReadingDestinationError(ReadingDestinationError::Kind::unrecognizedReference);
    }
    return queue(*destination);
}

ReadingDestination ReadingLauncher::open(const QString& reference) {
    const ReadingContext context = requireContext();
    return queue(ReadingDestinationResolver::resolve(reference, context.contents, *context.store));
}

ReadingDestination ReadingLauncher::continueReading() {
    // Called for its exception alone: without edition data the request fails before the saved
    // position is read.
    requireContext();
    const std::optional<LastReadPosition> lastRead = lastReadStore_.load();
    if (!lastRead) {
        throw ReadingDestinationError(ReadingDestinationError::Kind::noLastRead);
    }
    return queue(ReadingDestinationResolver::lastRead(lastRead));
}

std::optional<ReadingDestination> ReadingLauncher::consume(const QObject* taker) {
    if (!pending_ || (addressee_ && addressee_ != taker)) {
        return std::nullopt;
    }
    ReadingDestination destination = pending_->destination;
    // Both fields are cleared before the signal, so a slot that calls consume() again finds
    // nothing pending.
    pending_.reset();
    addressee_ = nullptr;
    Q_EMIT pendingChanged();
    return destination;
}

} // namespace tarvilo

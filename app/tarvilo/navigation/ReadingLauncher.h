#pragma once

#include "navigation/ReadingContext.h"
#include "navigation/ReadingLauncherError.h"
#include "reader/navigation/LastReadStore.h"
#include "reader/navigation/ReadingDestination.h"
#include "reader/navigation/ReadingDestinationError.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QUuid>
#include <functional>
#include <optional>

namespace tarvilo {

/// The one entry point of navigation requests from outside a window: links of the application's scheme, the
/// desktop actions and continued surah items. Each request is resolved against the active edition's data and
/// kept as the one pending destination with a fresh token, replacing an unconsumed older one; a main window
/// with edition data consumes it. A request that fails changes nothing. A request queued for one window (see
/// `Addressing`) is consumed by that window alone while it exists.
///
/// Lives on the GUI thread. `pendingChanged` is emitted only on a real change; every request carries a new
/// token, so the same destination asked for twice signals twice.
class ReadingLauncher : public QObject {
    Q_OBJECT

public:
    struct Pending {
        ReadingDestination destination;
        QUuid token;

        bool operator==(const Pending&) const = default;
    };

    using ContextProvider = std::function<std::optional<ReadingContext>()>;

    /// While it lives, the requests queued through `launcher` are for `taker` alone: every window hears of
    /// them, but only `taker` consumes them (any window may once `taker` is gone). Scopes nest.
    class Addressing {
    public:
        Addressing(ReadingLauncher& launcher, const QObject* taker);
        ~Addressing();
        Addressing(const Addressing&) = delete;
        Addressing& operator=(const Addressing&) = delete;

    private:
        ReadingLauncher& launcher_;
        QPointer<const QObject> previous_;
    };

    /// The launcher of the process, over the application's user defaults; created on first use.
    static ReadingLauncher& shared();

    /// A launcher reading the saved last-read position from `lastReadStore`; its context provider gives none.
    explicit ReadingLauncher(LastReadStore lastReadStore, QObject* parent = nullptr);
    ~ReadingLauncher() override;

    const std::optional<Pending>& pending() const { return pending_; }

    /// Start-up sets the provider of the active edition's context; an empty function gives none.
    void setContextProvider(ContextProvider provider);

    /// Longest URL text accepted; longer ones are unrecognised.
    static constexpr qsizetype maximumURLLength = 2048;

    /// A link of the application's scheme. Throws ReadingDestinationError::unrecognizedReference for a URL of
    /// no accepted form (before anything else), ReadingLauncherError without data, and the resolver's errors.
    ReadingDestination open(const QUrl& url);
    /// The start of a surah; unrecognizedReference when the table of contents does not hold it.
    ReadingDestination open(qint64 surah);
    /// A typed reference ("2:255", a surah name or number); its errors are the resolver's.
    ReadingDestination open(const QString& reference);
    /// The saved last-read position; noLastRead without one.
    ReadingDestination continueReading();

    /// Takes the pending destination out for `taker`; none when nothing is pending or the request is for
    /// another window that still exists (nothing is signalled then).
    std::optional<ReadingDestination> consume(const QObject* taker = nullptr);

Q_SIGNALS:
    void pendingChanged();

private:
    ReadingContext requireContext() const;
    ReadingDestination queue(ReadingDestination destination);

    LastReadStore lastReadStore_;
    ContextProvider contextProvider_;
    std::optional<Pending> pending_;
    /// The window the pending request is for; null for any window.
    QPointer<const QObject> addressee_;
    /// The window requests are queued for now (`Addressing`).
    QPointer<const QObject> addressing_;
};

} // namespace tarvilo

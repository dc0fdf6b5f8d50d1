/*
 * Reduces the exceptions of the reading launcher to four kinds and gives each kind its texts. The
 * case name goes into error replies, the message key is what localizedMessage translates, and
 * what() returns fixed text that needs no catalogue.
 */
#include "integrations/ReadingIntentError.h"

#include "navigation/ReadingLauncherError.h"
#include "reader/navigation/ReadingDestinationError.h"

#include <QtGlobal>

namespace tarvilo {

QString ReadingIntentError::caseName(Kind kind) {
    switch (kind) {
    case Kind::emptyReference:
        return QStringLiteral("emptyReference");
    case Kind::unrecognizedReference:
        return QStringLiteral("unrecognizedReference");
    case Kind::noData:
        return QStringLiteral("noData");
    case Kind::noLastRead:
        return QStringLiteral("noLastRead");
    }
    // Reached only by a value outside the enumeration. Without a default label, compilers can warn
    // when a new kind is not handled.
    return QStringLiteral("unrecognizedReference");
}

QString ReadingIntentError::messageKey(Kind kind) {
    switch (kind) {
    case Kind::emptyReference:
        // QT_TRID_NOOP marks the key for the translation tools, which cannot find it at the qtTrId
        // call because a variable is passed there.
        return QString::fromLatin1(QT_TRID_NOOP("intent.error.emptyReference"));
    case Kind::unrecognizedReference:
        break;
    case Kind::noData:
        return QString::fromLatin1(QT_TRID_NOOP("intent.error.noData"));
    case Kind::noLastRead:
        return QString::fromLatin1(QT_TRID_NOOP("intent.error.noLastRead"));
    }
    return QString::fromLatin1(QT_TRID_NOOP("intent.error.unrecognizedReference"));
}

QString ReadingIntentError::localizedMessage() const {
    // The temporary byte array lives until the whole expression ends, so the pointer stays valid
    // during the call.
    return qtTrId(messageKey().toUtf8().constData());
}

ReadingIntentError ReadingIntentError::fromCurrentException() noexcept {
    try {
        // Rethrows the exception being handled so that its type can be sorted below. With none
        // being handled, this would end the program.
        throw;
    } catch (const ReadingDestinationError& error) {
        switch (error.kind) {
        case ReadingDestinationError::Kind::noLastRead:
            return ReadingIntentError(Kind::noLastRead);
        case ReadingDestinationError::Kind::emptyReference:
            return ReadingIntentError(Kind::emptyReference);
        case ReadingDestinationError::Kind::unrecognizedReference:
        case ReadingDestinationError::Kind::pageUnavailable:
            return ReadingIntentError(Kind::unrecognizedReference);
        }
    } catch (const ReadingLauncherError&) {
        return ReadingIntentError(Kind::noData);
    } catch (...) {
    }
    // Other exceptions land here, as does a destination error whose kind matches no case above.
    return ReadingIntentError(Kind::unrecognizedReference);
}

const char* ReadingIntentError::what() const noexcept {
    switch (kind) {
    case Kind::emptyReference:
        return "ReadingIntentError.emptyReference";
    case Kind::unrecognizedReference:
        return "ReadingIntentError.unrecognizedReference";
    case Kind::noData:
        return "ReadingIntentError.noData";
    case Kind::noLastRead:
        return "ReadingIntentError.noLastRead";
    }
    return "ReadingIntentError";
}

} // namespace tarvilo

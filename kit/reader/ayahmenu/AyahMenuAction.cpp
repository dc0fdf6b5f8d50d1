/*
 * Maps each action to its raw value and its title key, and finds an action again from a raw value.
 */
#include "reader/ayahmenu/AyahMenuAction.h"

#include <QtGlobal>

namespace tarvilo {

QString toRawValue(AyahMenuAction action) {
    // Without a default case, a compiler that checks enum switches can report an action that has
    // no case here.
    switch (action) {
    case AyahMenuAction::translation:
        return QStringLiteral("translation");
    case AyahMenuAction::tafsir:
        return QStringLiteral("tafsir");
    case AyahMenuAction::play:
        return QStringLiteral("play");
    case AyahMenuAction::bookmark:
        return QStringLiteral("bookmark");
    case AyahMenuAction::copy:
        return QStringLiteral("copy");
    case AyahMenuAction::share:
        return QStringLiteral("share");
    }
    // Reached only by a value outside the enum, which is undefined behaviour, so integers must not
    // be cast to an action unchecked.
    Q_UNREACHABLE();
    return {};
}

std::optional<AyahMenuAction> ayahMenuActionFromRawValue(const QString& rawValue) {
    // The reverse look-up goes through `toRawValue`, so the two directions cannot disagree. The
    // comparison is exact, case included: "copy" is found, "Copy" is not. An action absent from
    // `allAyahMenuActions` would not be found.
    for (const AyahMenuAction action : allAyahMenuActions) {
        if (toRawValue(action) == rawValue) {
            return action;
        }
    }
    return std::nullopt;
}

const char* ayahMenuActionTitleKey(AyahMenuAction action, bool isBookmarked) {
    switch (action) {
    case AyahMenuAction::translation:
        // `QT_TRID_NOOP` only marks the key for translation tools and gives back the literal, so
        // the result is a key still to be looked up, not a title.
        return QT_TRID_NOOP("ayahmenu.translation");
    case AyahMenuAction::tafsir:
        return QT_TRID_NOOP("ayahmenu.tafsir");
    case AyahMenuAction::play:
        return QT_TRID_NOOP("ayahmenu.play");
    case AyahMenuAction::bookmark:
        return isBookmarked ? QT_TRID_NOOP("ayahmenu.bookmark.remove") : QT_TRID_NOOP("ayahmenu.bookmark");
    case AyahMenuAction::copy:
        return QT_TRID_NOOP("ayahmenu.copy");
    case AyahMenuAction::share:
        return QT_TRID_NOOP("ayahmenu.share");
    }
    Q_UNREACHABLE();
    return "";
}

} // namespace tarvilo

#pragma once

#include <QString>

#include <array>
#include <optional>

namespace tarvilo {

/// The six actions of a selected ayah, in the order every action view lists them.
enum class AyahMenuAction { translation, tafsir, play, bookmark, copy, share };

/// Every action in list order.
constexpr std::array<AyahMenuAction, 6> allAyahMenuActions = {
    AyahMenuAction::translation, AyahMenuAction::tafsir, AyahMenuAction::play,
    AyahMenuAction::bookmark,    AyahMenuAction::copy,   AyahMenuAction::share};

/// "translation", "tafsir", "play", "bookmark", "copy", "share".
QString toRawValue(AyahMenuAction action);
/// Exactly the six raw values, else none.
std::optional<AyahMenuAction> ayahMenuActionFromRawValue(const QString& rawValue);
/// The catalogue key of the action's title; the bookmark action reads "remove" while the ayah is bookmarked.
const char* ayahMenuActionTitleKey(AyahMenuAction action, bool isBookmarked = false);

} // namespace tarvilo

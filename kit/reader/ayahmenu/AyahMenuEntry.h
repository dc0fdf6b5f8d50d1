#pragma once

#include "reader/ayahmenu/AyahMenuAction.h"

namespace tarvilo {

/// One listed action of a selected ayah.
struct AyahMenuEntry {
    AyahMenuAction action = AyahMenuAction::translation;
    bool isEnabled = false;

    /// Sharing is the bar's primary action.
    bool isPrimary() const { return action == AyahMenuAction::share; }

    bool operator==(const AyahMenuEntry&) const = default;
};

} // namespace tarvilo

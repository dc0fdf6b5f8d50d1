#pragma once

#include "reader/ayahmenu/AyahMenuActions.h"
#include "reader/ayahmenu/AyahMenuEntry.h"

#include <vector>

namespace tarvilo {

/// Which ayah actions a view lists and how one is carried out.
class AyahMenuModel {
public:
    AyahMenuModel() = delete;

    /// Always six entries in list order; an action is enabled when its handler is present, copy always.
    static std::vector<AyahMenuEntry> entries(const AyahMenuActions& actions);
    /// Calls the action's handler once with `ayah`; true when a handler ran. Copy calls nothing and gives
    /// false: the view copies.
    static bool perform(AyahMenuAction action, MushafAyahKey ayah, const AyahMenuActions& actions);
};

} // namespace tarvilo

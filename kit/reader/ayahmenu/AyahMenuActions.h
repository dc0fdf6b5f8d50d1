#pragma once

#include "reader/navigation/MushafAyahKey.h"

#include <functional>

namespace tarvilo {

/// The handlers a window supplies for the actions of a selected ayah. An empty handler is absent, which
/// disables its action. Copying has no handler: the view that holds the stores does it. Called on the GUI
/// thread.
struct AyahMenuActions {
    using Handler = std::function<void(MushafAyahKey)>;

    Handler translation;
    Handler tafsir;
    Handler play;
    Handler bookmark;
    Handler share;

    /// Every handler absent.
    static AyahMenuActions none() { return {}; }
};

} // namespace tarvilo

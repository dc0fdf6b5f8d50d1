#pragma once

namespace tarvilo {

/// How the painted player views read to assistive technologies beyond Qt's defaults: the window's player
/// bar as a panel, the tray's player as a window, and the scene's progress bar as a progress bar from 0 to
/// 100 percent whose value reads in the interface's locale ("50%").
struct PlayerAccessibility {
    /// Installs the interfaces (once per process; every such widget calls it when made).
    static void install();
};

} // namespace tarvilo

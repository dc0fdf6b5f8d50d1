#pragma once

namespace tarvilo {

/// How the settings window's own widgets present themselves to assistive technologies: section titles as
/// headings, links as links, and the window's decorations (dividers, bars, colour dots) hidden.
struct SettingsAccessibility {
    /// Installs the accessible interfaces (once per process; each such widget calls it when made).
    static void install();
};

} // namespace tarvilo

#pragma once

#include <QIcon>
#include <QString>
#include <optional>

namespace tarvilo {

/// The tray item's face: a tray shows an icon alone, so the item is the logo, and its tool tip names the
/// player and the ayah being recited.
struct MenuBarPlayerLabel {
    /// The sizes the logo is drawn at, in pixels.
    static constexpr int iconSizes[] = {16, 22, 24, 32, 48, 64};

    /// The logo at each of `iconSizes` in the palette's window-text colour, made once per process.
    static const QIcon& logo();
    /// "player.label", then the reference on a line of its own when one is known.
    static QString toolTip(const std::optional<QString>& reference);
};

} // namespace tarvilo

#pragma once

#include <QIcon>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>

namespace tarvilo {

/// An item of the application in the desktop's tray: an icon with a tool tip that the user can activate.
/// It offers no menu of its own. Used on the GUI thread.
class StatusItem {
public:
    /// Told of a primary activation (a click on the item), with the item's rectangle on the screen when the
    /// desktop tells it.
    using Activation = std::function<void(const std::optional<QRect>& itemRect)>;

    virtual ~StatusItem() = default;

    /// Whether the desktop has a tray to show the item in.
    virtual bool isAvailable() const = 0;
    virtual bool isVisible() const = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void setIcon(const QIcon& icon) = 0;
    virtual void setToolTip(const QString& toolTip) = 0;

    Activation onActivate;
};

} // namespace tarvilo

/*
 * Shows a tray icon that is created on the first show() and kept from then on, hidden or not. Icon
 * and tool tip are stored here as well as passed on, so they can be set before the platform icon
 * exists. A primary click reaches onActivate with the icon's rectangle when there is a usable one.
 */
#include "platform/QtStatusItem.h"

namespace tarvilo {

QtStatusItem::QtStatusItem(QObject* parent) : QObject(parent) {}

QtStatusItem::~QtStatusItem() = default;

bool QtStatusItem::isAvailable() const {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

bool QtStatusItem::isVisible() const {
    return tray_ && tray_->isVisible();
}

void QtStatusItem::show() {
    if (!tray_) {
        tray_ = std::make_unique<QSystemTrayIcon>(icon_);
        tray_->setToolTip(toolTip_);
        connect(tray_.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            // onActivate is read at each click, so it may be set or replaced after show().
            if (!isPrimary(reason) || !onActivate) {
                return;
            }
            // A tray on the bus does not say where its item lies; the X11 tray does.
            const QRect geometry = tray_->geometry();
            onActivate(geometry.isValid() && !geometry.isEmpty() ? std::optional<QRect>(geometry)
                                                                  : std::nullopt);
        });
    }
    tray_->show();
}

void QtStatusItem::hide() {
    if (tray_) {
        tray_->hide();
    }
}

void QtStatusItem::setIcon(const QIcon& icon) {
    icon_ = icon;
    if (tray_) {
        tray_->setIcon(icon);
    }
}

void QtStatusItem::setToolTip(const QString& toolTip) {
    if (toolTip_ == toolTip) {
        return;
    }
    toolTip_ = toolTip;
    if (tray_) {
        tray_->setToolTip(toolTip);
    }
}

bool QtStatusItem::isPrimary(QSystemTrayIcon::ActivationReason reason) {
    return reason == QSystemTrayIcon::Trigger;
}

} // namespace tarvilo

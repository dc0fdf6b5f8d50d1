#pragma once

#include "platform/StatusItem.h"

namespace tarvilo::test {

/// A tray item that records what it is told; a test says whether a tray exists and activates it.
class FakeStatusItem : public StatusItem {
public:
    bool isAvailable() const override { return available; }
    bool isVisible() const override { return visible; }
    void show() override {
        visible = true;
        ++shows;
    }
    void hide() override { visible = false; }
    void setIcon(const QIcon& icon) override { this->icon = icon; }
    void setToolTip(const QString& toolTip) override { this->toolTip = toolTip; }

    /// A primary click on the item, as the desktop reports it.
    void activate(const std::optional<QRect>& itemRect = std::nullopt) {
        if (onActivate) {
            onActivate(itemRect);
        }
    }

    bool available = true;
    bool visible = false;
    int shows = 0;
    QIcon icon;
    QString toolTip;
};

} // namespace tarvilo::test

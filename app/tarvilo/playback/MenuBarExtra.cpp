/*
 * Ties the tray item to the player: each contentChanged signal leads to refresh(), which updates,
 * shows or hides the item, and activating the item opens the popup at the rectangle it passes on.
 */
#include "playback/MenuBarExtra.h"

#include "platform/StatusItem.h"
#include "playback/MenuBarPlayerLabel.h"

namespace tarvilo {

MenuBarExtra::MenuBarExtra(PlaybackHub& hub, std::unique_ptr<StatusItem> item, std::function<TarviloTheme()> theme,
                           QObject* parent)
    : QObject(parent), item_(std::move(item)), player_(std::make_unique<MenuBarPlayer>(hub, std::move(theme))) {
    item_->onActivate = [this](const std::optional<QRect>& itemRect) { player_->open(itemRect); };
    connect(player_.get(), &MenuBarPlayer::contentChanged, this, &MenuBarExtra::refresh);
    refresh();
}

MenuBarExtra::~MenuBarExtra() {
    // The callback captures this object, and player_ is destroyed before item_, so it is cleared
    // first.
    item_->onActivate = nullptr;
    item_->hide();
}

void MenuBarExtra::refresh() {
    const std::optional<MenuBarPlayerContent>& content = player_->content();
    if (!content) {
        trayAvailable_.reset();
        item_->hide();
        return;
    }
    // Asked once per presentation; the answer is forgotten when the content goes.
    if (!trayAvailable_) {
        trayAvailable_ = item_->isAvailable();
    }
    if (!*trayAvailable_) {
        return;
    }
    item_->setToolTip(MenuBarPlayerLabel::toolTip(content->reference));
    if (!item_->isVisible()) {
        item_->setIcon(MenuBarPlayerLabel::logo());
        item_->show();
    }
}

} // namespace tarvilo

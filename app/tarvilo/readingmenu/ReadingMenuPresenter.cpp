/*
 * Builds a fresh menu at each opening from the current settings and data, and passes later changes
 * on to it while it is open. The popover is held by a weak pointer, so one destroyed elsewhere
 * counts as closed. While closed, the change handlers do nothing, since the next opening reads the
 * current values anyway.
 */
#include "ReadingMenuPresenter.h"

#include "MainToolbar.h"
#include "design/TarviloTheme.h"
#include "design/components/TarviloIconButton.h"
#include "mushafdata/MushafDataModel.h"
#include "reader/ReadingSettings.h"
#include "reader/tajweed/TajweedLegendView.h"
#include "readingmenu/AaMenuPopover.h"
#include "readingmenu/AaMenuView.h"

namespace tarvilo {

ReadingMenuPresenter::ReadingMenuPresenter(ReadingSettings& settings, MushafDataModel& data,
                                           MemorizationMode& memorization, MushafEditionDownloads* downloads,
                                           MainToolbar& toolbar, QWidget& host, QObject* parent)
    : QObject(parent), settings_(settings), data_(data), memorization_(memorization), downloads_(downloads),
      toolbar_(toolbar), host_(host) {
    connect(&data_, &MushafDataModel::availableEditionsChanged, this, [this] {
        if (popover_) {
            popover_->menu()->setAvailableMushaf(data_.availableMushaf());
        }
    });
}

void ReadingMenuPresenter::toggle() {
    if (popover_) {
        close();
        return;
    }
    // No explicit height is passed, so the menu derives its limit from the screen.
    auto* menu =
        new AaMenuView(settings_, AaMenuTajweed::make(data_.source(), settings_.preferences().readingMode),
                       data_.availableMushaf(), std::nullopt, &memorization_);
    menu->setLegendFactory([] { return new TajweedLegendView; });
    // The optional edition's download is offered where there is a writable root to install it into.
    menu->setDownloads(downloads_);
    popover_ = new AaMenuPopover(menu, &host_);
    // The theme is set before the popup opens, so that it first appears in the right colours.
    TarviloTheme::set(*popover_, settings_.preferences().theme.designTheme());
    popover_->popup(*toolbar_.readingMenuButton());
}

void ReadingMenuPresenter::close() {
    if (popover_) {
        popover_->close();
        // Cleared at once, so the next toggle opens a new popover even if the closed one still
        // exists.
        popover_ = nullptr;
    }
}

void ReadingMenuPresenter::themeChanged() {
    if (popover_) {
        TarviloTheme::set(*popover_, settings_.preferences().theme.designTheme());
    }
}

void ReadingMenuPresenter::tajweedChanged() {
    if (popover_) {
        // Uses the same two inputs as the opening does, so an open menu and a newly made one
        // agree.
        popover_->menu()->setTajweed(
            AaMenuTajweed::make(data_.source(), settings_.preferences().readingMode));
    }
}

} // namespace tarvilo

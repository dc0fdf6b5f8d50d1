#include "settings/SettingsRoot.h"

#include "design/TarviloTheme.h"
#include "design/components/TarviloScrollBarStyle.h"
#include "reader/ReadingSettings.h"
#include "settings/AboutSettingsView.h"
#include "settings/DataSourcesSettingsView.h"
#include "settings/DownloadsSettingsView.h"
#include "settings/SettingsDivider.h"
#include "settings/SettingsNavigator.h"
#include "settings/SettingsTabBar.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tarvilo {

SettingsRoot::SettingsRoot(Inputs inputs, SettingsTab tab, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)), tab_(tab) {
    setFixedSize(width, inputs_.height);
    setAutoFillBackground(true);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    tabBar_ = new SettingsTabBar(tab_);
    connect(tabBar_, &SettingsTabBar::tabChosen, this, &SettingsRoot::setTab);
    stack->addWidget(tabBar_);
    stack->addWidget(new SettingsDivider(TarviloColorToken::border));
    scroll_ = new QScrollArea;
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    TarviloScrollBarStyle::apply(*scroll_);
    stack->addWidget(scroll_, 1);

    connect(&inputs_.settings, &ReadingSettings::preferencesChanged, this, &SettingsRoot::applyTheme);
    connect(&inputs_.navigator, &SettingsNavigator::requestedTabChanged, this, &SettingsRoot::applyRequestedTab);
    applyTheme();
    view_ = makeView(tab_);
}

SettingsRoot::~SettingsRoot() = default;

void SettingsRoot::setTab(SettingsTab tab) {
    tabBar_->setSelection(tab);
    if (tab == tab_ && view_) {
        return;
    }
    // The keyboard focus moves to the new tab when it was on the bar, in the view that goes, or nowhere in
    // the window yet (which would give it to the first tab when the window activates): a requested tab shows
    // where the focus is.
    QWidget* focus = window()->focusWidget();
    const bool focusFollows =
        focus == nullptr || tabBar_->isAncestorOf(focus) || scroll_->isAncestorOf(focus);
    tab_ = tab;
    view_ = makeView(tab_);
    if (focusFollows) {
        tabBar_->button(tab_)->setFocus(Qt::OtherFocusReason);
    }
}

void SettingsRoot::applyRequestedTab() {
    const std::optional<SettingsTab> requested = inputs_.navigator.requestedTab();
    if (!requested) {
        return;
    }
    setTab(*requested);
    inputs_.navigator.setRequestedTab(std::nullopt);
}

void SettingsRoot::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    applyRequestedTab();
}

QWidget* SettingsRoot::makeView(SettingsTab tab) {
    QWidget* view = nullptr;
    switch (tab) {
    case SettingsTab::general:
        view = new GeneralSettingsView(inputs_.settings, inputs_.languagePreference, inputs_.languageAtLaunch,
                                       inputs_.relaunch);
        break;
    case SettingsTab::downloads: {
        std::optional<DownloadsSettingsView::MushafContext> mushaf;
        if (inputs_.editionDownloads) {
            mushaf.emplace(DownloadsSettingsView::MushafContext{*inputs_.editionDownloads, inputs_.settings,
                                                                inputs_.data});
        }
        view = new DownloadsSettingsView(inputs_.audio, inputs_.storageDirectory, inputs_.dataFolder,
                                         std::move(mushaf), inputs_.backgroundRunner);
        break;
    }
    case SettingsTab::sources:
        view = new DataSourcesSettingsView(inputs_.data, inputs_.translations, inputs_.updates,
                                           inputs_.audio != nullptr);
        break;
    case SettingsTab::about:
        view = new AboutSettingsView(inputs_.appUpdates, inputs_.version, inputs_.urlOpener);
        break;
    }
    // The column: the view 520 wide (the window is always wide enough), centred, inset by 32, in the paper
    // colour.
    view->setFixedWidth(columnWidth);
    auto* column = new QWidget;
    column->setAutoFillBackground(true);
    auto* rows = new QVBoxLayout(column);
    rows->setContentsMargins(columnInset, columnInset, columnInset, columnInset);
    rows->setSpacing(0);
    // Centred between stretches rather than by alignment: an aligned item is asked its height for the whole
    // row's width, wider than the view, and wrapped texts would then get too few lines.
    auto* centred = new QHBoxLayout;
    centred->setContentsMargins(0, 0, 0, 0);
    centred->setSpacing(0);
    centred->addStretch(1);
    centred->addWidget(view);
    centred->addStretch(1);
    rows->addLayout(centred);
    rows->addStretch(1);
    // A choice inside the old view may be what switched the tab: it goes once its handler is done.
    if (QWidget* old = scroll_->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    scroll_->setWidget(column);
    scroll_->verticalScrollBar()->setValue(0);
    return view;
}

void SettingsRoot::applyTheme() {
    const TarviloTheme theme = inputs_.settings.preferences().theme.designTheme();
    if (TarviloTheme::isSetOn(*this) && TarviloTheme::of(this) == theme) {
        return;
    }
    TarviloTheme::set(*this, theme);
}

} // namespace tarvilo

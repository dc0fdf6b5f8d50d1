/*
 * Builds the window's toolbar in display order and turns clicks into signals, without acting on
 * any of them itself. The constructor makes the items, mostly through addButton, and leaves a
 * hidden separator that marks where the player's button goes. After that the owner pushes state
 * in: what is enabled, which reading mode is checked, whether the segments show and which player
 * button stands in the row. The actions kept in fields matter as much as the widgets, since a
 * toolbar shows, hides and removes its widgets through them.
 */
#include "MainToolbar.h"

#include "design/components/TarviloIconButton.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QToolButton>

namespace tarvilo {

MainToolbar::MainToolbar(QWidget* parent) : QToolBar(parent) {
    setObjectName(u"mainToolbar"_qs);
    setMovable(false);
    setFloatable(false);
    setContextMenuPolicy(Qt::PreventContextMenu);

    tableOfContents_ =
        addButton(u"sidebar.left"_qs, "toc.title", "toc.title", &MainToolbar::tableOfContentsToggled);

    readingModes_ = new QWidget(this);
    readingModes_->setToolTip(qtTrId("aa.readingMode"));
    readingModes_->setAccessibleName(qtTrId("aa.readingMode"));
    auto* segments = new QHBoxLayout(readingModes_);
    segments->setContentsMargins(4, 0, 4, 0);
    segments->setSpacing(0);
    readingModeGroup_ = new QButtonGroup(readingModes_);
    readingModeGroup_->setExclusive(true);
    for (ReadingMode mode : ReadingMode::allCases()) {
        auto* segment = new QToolButton(readingModes_);
        segment->setCheckable(true);
        segment->setAutoRaise(true);
        segment->setText(
            qtTrId(mode == ReadingMode::mushaf ? "aa.readingMode.mushaf" : "aa.readingMode.ayah"));
        segment->setFocusPolicy(Qt::TabFocus);
        // The mode's number serves as the button id: readingModeSegment finds the segment by it,
        // and idClicked hands it back to be cast into a mode again.
        readingModeGroup_->addButton(segment, static_cast<int>(mode));
        segments->addWidget(segment);
    }
    connect(readingModeGroup_, &QButtonGroup::idClicked, this,
            [this](int id) { Q_EMIT readingModeChosen(ReadingMode(static_cast<ReadingMode::Value>(id))); });
    // The action is kept because a widget added to a QToolBar is shown and hidden through its
    // action, not through its own setVisible.
    readingModesAction_ = addWidget(readingModes_);
    setReadingMode(ReadingMode::mushaf);

    search_ =
        addButton(u"magnifyingglass"_qs, "search.toolbar.help", "search.menu", &MainToolbar::searchRequested);
    bookmarks_ =
        addButton(u"bookmark"_qs, "bookmark.open.help", "bookmark.title", &MainToolbar::bookmarksRequested);
    // Never shown: it only marks a position, so that setPlaybackButton can insert in front of it
    // at any time.
    playbackSlot_ = addSeparator();
    playbackSlot_->setVisible(false);
    focus_ = addButton(u"arrow.up.left.and.arrow.down.right"_qs, "focus.enter.help", "focus.menu",
                       &MainToolbar::focusRequested);
    // The expanding empty widget takes the spare width and so pushes the reading-menu button to
    // the far end.
    auto* spacer = new QWidget(this);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    addWidget(spacer);
    readingMenu_ =
        addButton(u"textformat.size"_qs, "aa.menu.label", "aa.menu.label", &MainToolbar::readingMenuToggled);
    setAvailability(false, false);
}

TarviloIconButton* MainToolbar::addButton(const QString& symbol, const char* helpKey, const char* labelKey,
                                          void (MainToolbar::*signal)()) {
    auto* button = new TarviloIconButton(symbol, qtTrId(labelKey), this);
    button->setToolTip(qtTrId(helpKey));
    button->setFocusPolicy(Qt::TabFocus);
    // The lambda drops the checked flag of clicked and calls the given member signal, which is how
    // one helper serves every button.
    connect(button, &QAbstractButton::clicked, this, [this, signal] { (this->*signal)(); });
    addWidget(button);
    return button;
}

void MainToolbar::setAvailability(bool hasData, bool hasLibrary) {
    tableOfContents_->setEnabled(hasData);
    readingModes_->setEnabled(hasData);
    search_->setEnabled(hasData);
    bookmarks_->setEnabled(hasData && hasLibrary);
    focus_->setEnabled(hasData);
    readingMenu_->setEnabled(true);
}

void MainToolbar::setReadingModesShown(bool shown) {
    readingModesAction_->setVisible(shown);
}

void MainToolbar::setReadingMode(ReadingMode mode) {
    if (QAbstractButton* segment = readingModeSegment(mode)) {
        // Keeps the group quiet while the check moves. The group is exclusive, so the other
        // segment is unchecked without further code.
        const QSignalBlocker quiet(readingModeGroup_);
        segment->setChecked(true);
    }
}

QAbstractButton* MainToolbar::readingModeSegment(ReadingMode mode) const {
    return readingModeGroup_->button(static_cast<int>(mode));
}

void MainToolbar::setPlaybackButton(QWidget* button) {
    if (playback_) {
        // The previous button's item goes first, so at most one player item stands in the toolbar;
        // passing null stops after this step.
        removeAction(playback_);
        playback_ = nullptr;
    }
    if (button) {
        playback_ = insertWidget(playbackSlot_, button);
    }
}

} // namespace tarvilo

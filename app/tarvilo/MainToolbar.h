#pragma once

#include "reader/ReadingMode.h"

#include <QToolBar>

class QAbstractButton;
class QButtonGroup;

namespace tarvilo {

class TarviloIconButton;

/// The main window's toolbar, in order: table of contents, reading mode (two segments), search, bookmarks,
/// the player's button when there is one, focus mode and the reading menu. Buttons show only their symbol,
/// with a tooltip and an accessible name; none has a shortcut of its own (the menu commands carry them).
/// Without data every item but the reading-menu button is disabled; the bookmark button also needs the
/// bookmark library.
class MainToolbar : public QToolBar {
    Q_OBJECT
public:
    explicit MainToolbar(QWidget* parent = nullptr);

    /// Enables the items for a window with or without data and bookmark library.
    void setAvailability(bool hasData, bool hasLibrary);
    /// Shows `mode` as the chosen segment without emitting `readingModeChosen`.
    void setReadingMode(ReadingMode mode);
    /// Shows or hides the two reading-mode segments (hidden while only the page reader exists).
    void setReadingModesShown(bool shown);
    /// Places the player's toolbar button between bookmarks and focus mode; null removes it.
    void setPlaybackButton(QWidget* button);

    TarviloIconButton* tableOfContentsButton() const { return tableOfContents_; }
    QAbstractButton* readingModeSegment(ReadingMode mode) const;
    TarviloIconButton* searchButton() const { return search_; }
    TarviloIconButton* bookmarksButton() const { return bookmarks_; }
    TarviloIconButton* focusButton() const { return focus_; }
    TarviloIconButton* readingMenuButton() const { return readingMenu_; }

Q_SIGNALS:
    void tableOfContentsToggled();
    void readingModeChosen(tarvilo::ReadingMode mode);
    void searchRequested();
    void bookmarksRequested();
    void focusRequested();
    void readingMenuToggled();

private:
    TarviloIconButton* addButton(const QString& symbol, const char* helpKey, const char* labelKey,
                                 void (MainToolbar::*signal)());

    TarviloIconButton* tableOfContents_ = nullptr;
    QWidget* readingModes_ = nullptr;
    QAction* readingModesAction_ = nullptr;
    QButtonGroup* readingModeGroup_ = nullptr;
    TarviloIconButton* search_ = nullptr;
    TarviloIconButton* bookmarks_ = nullptr;
    QAction* playbackSlot_ = nullptr;
    QAction* playback_ = nullptr;
    TarviloIconButton* focus_ = nullptr;
    TarviloIconButton* readingMenu_ = nullptr;
};

} // namespace tarvilo

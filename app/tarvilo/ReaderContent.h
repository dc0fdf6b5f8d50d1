#pragma once

#include <QPointer>
#include <QWidget>

namespace tarvilo {

class AyahReaderView;
class FocusMode;
class MemorizationBar;
class MemorizationMode;
class MushafReaderView;
class PosterPresenter;
class QtClipboard;
class ReaderPosition;
class RecitationPlayerBar;
class SurahInfoPresenter;
class TableOfContentsModel;
class TarviloApp;
class WindowPlayback;

/// The reader content of one data generation in a main window: the reader of the reading mode in force (the
/// page reader or the verse-by-verse reader), the memorization bar over its foot and the recitation player
/// bar under it, with the ayah menu's actions the window offers.
///
/// Lives on the GUI thread; the window's parts it is given outlive it.
class ReaderContent : public QWidget {
    Q_OBJECT
public:
    /// What the content takes from its window.
    struct Window {
        TarviloApp& app;
        ReaderPosition& position;
        FocusMode& focus;
        MemorizationMode& memorization;
        TableOfContentsModel& navigation;
        WindowPlayback& playback;
        PosterPresenter& poster;
        SurahInfoPresenter& surahInfo;
        QtClipboard* clipboard;
    };

    /// Made only while the data has a page source.
    ReaderContent(const Window& window, QWidget* parent);

    /// The page reader; null in verse reading mode.
    MushafReaderView* reader() const { return reader_; }
    /// The verse-by-verse reader; null in page reading mode.
    AyahReaderView* ayahReader() const { return ayahReader_; }
    /// The reader on screen, of either kind.
    QWidget* activeReader() const;
    MemorizationBar* memorizationBar() const { return bar_; }
    RecitationPlayerBar* playerBar() const { return playerBar_; }

    /// Makes the reader of the reading mode in force anew; it keeps the window's position.
    void makeReader();
    /// Hands the reader the ayah menu's actions and the library's bookmarks again.
    void refreshBookmarks();
    /// Lays out the player bar at the foot, the memorization bar on top of it and the reader above both.
    void layOut();
    /// The reader behaves as covered while the table of contents or search is open.
    void setNavigationPanelOpen(bool open);
    /// The window's recitation controller was replaced.
    void playbackChanged();
    /// The controller's repeat mode changed.
    void repeatModeChanged();

private:
    Window window_;
    QPointer<MushafReaderView> reader_;
    QPointer<AyahReaderView> ayahReader_;
    QPointer<MemorizationBar> bar_;
    QPointer<RecitationPlayerBar> playerBar_;
};

} // namespace tarvilo

#pragma once

#include "WindowDataGeneration.h"
#include "integrations/ReadingIntentError.h"
#include "reader/ReadingPreferences.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <memory>
#include <optional>

class QPropertyAnimation;
class QStackedLayout;

namespace tarvilo {

class AaMenuPopover;
class AyahPlaybackController;
class AyahReaderView;
class BookmarkSheetPresenter;
class FocusMode;
class FocusWindowChrome;
class FocusedValues;
class MainToolbar;
class MemorizationBar;
class MemorizationMode;
class MemorizationScene;
class MushafDataModel;
class MushafDataPanel;
class MushafReaderView;
class PlaybackLifecycle;
class PlaybackToolbarButton;
class PosterPresenter;
class QtClipboard;
class ReaderContent;
class ReaderPosition;
class ReadingMenuPresenter;
class ReadingSettings;
class RecitationPlayerBar;
class SearchModel;
class SearchPresenter;
class SearchRequest;
class SurahInfoPresenter;
class SurahInfoSheetModifier;
class TableOfContentsModel;
class TableOfContentsOverlay;
class TadabburPanelPresenter;
class TableOfContentsPanel;
class TarviloApp;
class WidgetSnapshotTrigger;
class WindowPlayback;

/// The content of one main window. It owns the window's reading state (reading position, table of contents,
/// focus and memorization modes, the generation it applied last) and chooses what fills the window: the data
/// panel while the mushaf data has no page source, otherwise the reader area, laid out left to right whatever
/// the interface language, with the table-of-contents panel over it on the left. The reader content is made
/// anew at every data generation. It drives the window's toolbar, the reading-menu popup, the focused values
/// the menu commands act on, and the launch task that follows the shared data.
///
/// Lives on the GUI thread; the shared objects outlive it.
class RootView : public QWidget {
    Q_OBJECT
public:
    /// `app` holds the shared objects; `toolbar` and `focused` belong to the window, and the view drives
    /// them.
    RootView(TarviloApp& app, MainToolbar& toolbar, FocusedValues& focused, QWidget* parent = nullptr);
    ~RootView() override;

    // Per-window state, for the window's commands and for tests.
    ReaderPosition& position() const { return *position_; }
    TableOfContentsModel& navigation() const { return *navigation_; }
    SearchModel& search() const { return *search_; }
    FocusMode& focus() const { return *focus_; }
    MemorizationMode& memorization() const { return *memorization_; }
    std::optional<qint64> seenGeneration() const { return generation_.seenGeneration(); }
    /// The window's recitation controller; null without mushaf data, playback environment or audio output.
    AyahPlaybackController* playback() const;
    PlaybackLifecycle& playbackLifecycle() const;
    PlaybackToolbarButton* playbackButton() const;
    /// The bookmark sheet's presenter; null without a bookmark library.
    BookmarkSheetPresenter* bookmarkSheet() const { return bookmarkSheet_; }
    /// The study panel beside the reader.
    TadabburPanelPresenter& studyPanel() const { return *studyPanel_; }
    /// The pending request of the surah information sheet, and the sheet it shows.
    SurahInfoPresenter& surahInfo() const { return *surahInfo_; }
    SurahInfoSheetModifier& surahInfoSheet() const { return *surahInfoSheet_; }
    /// The poster editor's presenter; the ayah menu's share action sets its request.
    PosterPresenter& poster() const { return *poster_; }
    /// Hands the desktop widgets' publisher this window's reading state.
    WidgetSnapshotTrigger& widgetSnapshot() const { return *widgetSnapshot_; }

    /// True while the data panel fills the window (no page source).
    bool showsDataPanel() const;
    /// The reader content of the current generation (the page reader and the bar under it); null without a
    /// page source.
    QWidget* readerContent() const;
    /// The page reader; null in verse reading mode.
    MushafReaderView* reader() const;
    /// The verse-by-verse reader; null in page reading mode.
    AyahReaderView* ayahReader() const;
    MemorizationBar* memorizationBar() const;
    /// The recitation player bar of the current generation; null without a page source.
    RecitationPlayerBar* playerBar() const;
    MushafDataPanel* dataPanel() const { return dataPanel_; }
    TableOfContentsPanel* tableOfContentsPanel() const;
    /// The layer that closes the table of contents on a click; visible only while the panel is.
    QWidget* panelDismissLayer() const;
    /// The running slide of the table of contents; null when it rests.
    QPropertyAnimation* panelSlide() const;
    /// The open reading-menu popup; null while closed.
    AaMenuPopover* readingMenu() const;
    /// The background colour token in force: "paper" in focus mode, else "desk".
    bool usesPaperBackground() const;

    /// Opens or closes the reading menu under the toolbar button.
    void toggleReadingMenu();
    void closeReadingMenu();
    /// Closes the table of contents, search and the reading menu, then enters focus mode.
    void enterFocus();
    /// Opens search over the page source's stores, once the table of contents and the reading menu are
    /// closed; nothing without a page source or while search is open.
    void openSearch();
    SearchPresenter& searchPresenter() const { return *searchPresenter_; }
    /// Runs the launch task for the data model's current generation now.
    void runLaunchTask();

    // Requests from outside the window.

    /// A link of the application's scheme opened in this window: handed to the reading launcher as a request
    /// for this window alone, then whatever is pending is applied. Answers why the link cannot be opened
    /// (the caller shows it as it shows a typed reference's failure); none when it was taken.
    std::optional<ReadingIntentError> openUrl(const QUrl& url);
    /// A continued surah item of the desktop search: an identifier that names a surah opens its start page;
    /// any other identifier changes nothing. Whatever is pending is applied in every case.
    void continueSpotlightItem(const QString& identifier);
    /// Takes the launcher's pending request, when the window has edition data and the request is not another
    /// window's, closes the table of contents, the search and the reading menu, and moves the reading
    /// position: an ayah destination reveals and selects its ayah, every other one only jumps to its page.
    /// Without data the request stays pending.
    void applyPendingDestination();
    /// Called once the launch task's table-of-contents load is over (tests wait for it).
    std::function<void()> onLaunchTaskDone;

protected:
    /// Escape that no inner view took closes an open search.
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void route();
    void rebuildReaderContent();
    void layoutOverlays();
    void layoutReaderContent();
    void updateToolbar();
    void updateFocusedValues();
    void updateBackground();
    void applyTheme();
    void preferencesChanged();
    void generationChanged();
    void sourceChanged();
    void rebuildPlayback();
    /// Hands the reader the library's bookmarks again after they changed.
    void refreshBookmarks();
    /// The panels an outside request closes before it moves the reading position.
    void closePanelsForOutsideRequest();

    TarviloApp& app_;
    ReadingSettings& settings_;
    MushafDataModel& data_;
    MainToolbar& toolbar_;
    /// The window's registry; it may go before this view when the window deletes its children.
    QPointer<FocusedValues> focused_;
    std::unique_ptr<ReaderPosition> position_;
    TableOfContentsModel* navigation_;
    SearchModel* search_;
    SearchPresenter* searchPresenter_ = nullptr;
    SearchRequest* searchRequest_ = nullptr;
    FocusMode* focus_;
    MemorizationMode* memorization_;
    MemorizationScene* memorizationScene_;
    FocusWindowChrome* chrome_;
    std::unique_ptr<QtClipboard> clipboard_;
    WindowDataGeneration generation_;
    ReadingPreferences seenPreferences_;
    bool hadSource_ = false;
    bool shown_ = false;
    quint64 launchRun_ = 0;
    /// Goes before the reading position, which its controller holds.
    std::unique_ptr<WindowPlayback> playback_;
    BookmarkSheetPresenter* bookmarkSheet_ = nullptr;
    TadabburPanelPresenter* studyPanel_ = nullptr;
    SurahInfoPresenter* surahInfo_ = nullptr;
    SurahInfoSheetModifier* surahInfoSheet_ = nullptr;
    PosterPresenter* poster_ = nullptr;
    WidgetSnapshotTrigger* widgetSnapshot_ = nullptr;

    QStackedLayout* stack_ = nullptr;
    MushafDataPanel* dataPanel_ = nullptr;
    QWidget* readerArea_ = nullptr;
    QPointer<ReaderContent> readerContent_;
    TableOfContentsOverlay* tableOfContents_ = nullptr;
    ReadingMenuPresenter* readingMenu_ = nullptr;
};

} // namespace tarvilo

#pragma once

#include "design/tokens/TarviloBookmarkFolderToken.h"
#include "pagereader/MushafReaderGeometry.h"
#include "pagereader/ReadCommitTimer.h"
#include "reader/ayahmenu/AyahMenuActions.h"
#include "reader/mushaf/MushafDrawnPage.h"
#include "reader/mushaf/MushafPageContent.h"
#include "reader/mushaf/MushafPageSource.h"
#include "reader/mushaf/MushafPageWordsLayer.h"
#include "reader/navigation/MushafAyahKey.h"
#include "reader/navigation/PageTurnDirection.h"
#include "reader/navigation/TableOfContents.h"
#include "reader/tajweed/MushafTajweedLayer.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QScrollArea;

namespace tarvilo {

class AyahMenuOverlay;
class Clipboard;
class FocusExitButton;
class FocusMode;
class MemorizationMode;
class MotionPreference;
class MushafSpreadPrefetcher;
class MushafSpreadView;
class PageSliderView;
class PageSwipeCatcher;
class PageTurnEdges;
class ReadCommitTimer;
class ReaderPosition;
class ReadingSettings;
class SpreadCrossFade;
class TranslationCardPresenter;
struct MushafPageLabels;

/// The page-by-page reading screen of a main window: the current page or two-page spread of the active
/// edition in a scroll area, with the page-turn edges, the ayah menu of the selected ayah, the page slider
/// and, in focus mode, the exit button laid over it, and trackpad swipes caught behind it. It loads the pages
/// the layout asks for, commits a page as read after two seconds on it, and handles the reading keys while
/// it holds the keyboard focus. The reader is laid out left to right whatever the interface language.
///
/// Every model is owned by the window and outlives the reader. Without a page source it shows only the
/// no-data message.
class MushafReaderView : public QWidget {
    Q_OBJECT
public:
    /// The pages drawn: page numbers right page first, their contents in the same order, and the tajweed
    /// words that came with them. Equal when the pages are equal and both have, or both lack, tajweed.
    struct DisplayedPages {
        std::vector<qint64> pages;
        std::vector<MushafPageContent> contents;
        std::optional<TajweedWordMap> tajweed;

        bool operator==(const DisplayedPages& other) const {
            return pages == other.pages && tajweed.has_value() == other.tajweed.has_value();
        }
    };

    /// What the page-loading run is keyed on.
    struct PageLoadKey {
        std::vector<qint64> pages;
        bool tajweed = false;
        bool operator==(const PageLoadKey&) const = default;
    };

    /// How far newly displayed pages have come on screen.
    enum class FrameStage {
        /// The first frame that shows any of them.
        firstShown,
        /// The first frame that shows at least half of them (the first frame, without a fade).
        halfShown,
    };
    Q_ENUM(FrameStage)

    static constexpr qreal messageInset = 24;

    MushafReaderView(ReadingSettings& settings, std::optional<MushafPageSource> source,
                     ReaderPosition& position, FocusMode& focus, MemorizationMode& memorization,
                     MotionPreference& motion, std::unique_ptr<ReadCommitTimer> commitTimer = nullptr,
                     QWidget* parent = nullptr);
    ~MushafReaderView() override;

    // Inputs from the window.

    /// The table of contents or the search overlay is open.
    void setNavigationPanelOpen(bool open);
    bool isNavigationPanelOpen() const { return navigationPanelOpen_; }
    void setContents(std::optional<TableOfContents> contents);
    void setUiLayoutDirection(Qt::LayoutDirection direction);
    /// The juz label of a page's header ("" without a juz) and the prefix of surah names in frames.
    void setHeaderLabels(std::function<QString(qint64 juz)> juzLabel, QString surahPrefix);
    void
    setBookmarkToken(std::function<std::optional<TarviloBookmarkFolderToken>(const MushafAyahKey&)> token);
    /// The ayah menu's actions; the menu exists only with a clipboard.
    void setAyahMenu(AyahMenuActions actions, std::function<bool(const MushafAyahKey&)> isBookmarked,
                     Clipboard* clipboard);
    std::function<void(qint64 surah)> onSurahInfo;

    // State, for the window and for tests.

    const std::optional<MushafPageSource>& source() const { return source_; }
    const std::optional<DisplayedPages>& displayed() const { return displayed_; }
    /// While the previous pages fade out over the new ones.
    bool isCrossFading() const;
    /// The fade of the pages shown before over new ones; null without a page source.
    SpreadCrossFade* crossFade() const { return fade_; }
    /// The tajweed layer handed to the pages: the displayed tajweed words in the source's tajweed font.
    const std::shared_ptr<const MushafTajweedLayer>& tajweedLayer() const { return tajweedLayer_; }
    std::optional<QPointF> cursor() const { return cursor_; }
    bool isSliderDragging() const { return sliderDragging_; }
    /// The layout of the reader's current size and state.
    MushafReaderGeometry layoutGeometry() const;
    PageLoadKey pageLoadKey() const;
    /// The page labels of a loaded page.
    MushafPageLabels labels(const MushafPageContent& content) const;

    QLabel* message() const { return message_; }
    QScrollArea* scrollArea() const { return scrollArea_; }
    MushafSpreadView* spreadView() const { return spread_; }
    PageTurnEdges* edges() const { return edges_; }
    PageSliderView* slider() const { return slider_; }
    FocusExitButton* exitButton() const { return exitButton_; }
    AyahMenuOverlay* ayahMenu() const;
    /// The translation card of the selected ayah; null without a page source.
    TranslationCardPresenter* translationCard() const { return card_; }
    PageSwipeCatcher* swipeCatcher() const { return catcher_; }
    /// Prepares the spreads either side of the one shown; null without a page source.
    MushafSpreadPrefetcher* prefetcher() const { return prefetcher_; }

    /// Turns with the reader's double-page flag and takes the keyboard focus.
    void turn(PageTurnDirection direction);
    /// Records the current page as last read without marking it read (the window stops being active).
    void commitWithoutMarking();

Q_SIGNALS:
    /// A frame showing newly displayed pages has gone to the window system (it is reported once its paint
    /// and the backing store's flush are done).
    void pagesPresented(const std::vector<qint64>& pages, tarvilo::MushafReaderView::FrameStage stage);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildReader();
    void relayout();
    void layoutOverlays(const MushafReaderGeometry& geometry);
    /// The layout with the position at `page` instead of its own page.
    MushafReaderGeometry geometryAt(qint64 page) const;
    /// Tells the prefetcher the spread shown, its neighbours (the next one in the direction of the last
    /// turn first) and the look of the pages.
    void updatePrefetch();
    /// What the pages prepared ahead are composed with: the spread's inputs as they stand now.
    void updateComposition();
    /// Hands the spread shown, as drawn, to the prefetcher before other pages replace it.
    void keepShownSpread(const std::vector<qint64>& next);
    void scheduleLoad();
    void loadPages();
    /// Shows `displayed`; `layers` are words layers drawn ahead of time for its pages, `drawn` its pages as
    /// drawn when they were shown before.
    void showDisplayed(const DisplayedPages& displayed, bool crossFade,
                       std::vector<MushafPageWordsLayer> layers = {},
                       std::vector<MushafDrawnPage> drawn = {});
    /// A frame showing `shown` 255ths of the displayed pages is being painted for the window.
    void reportFrame(int shown);
    void updateSpreadInputs();
    /// Scrolls pages larger than the reader to the top of the right-hand page, where reading starts.
    void showReadingStart();
    /// Builds the tajweed layer of the displayed pages (none without tajweed words or font).
    void updateTajweedLayer();
    void updateAyahMenu();
    void restartCommit();
    void takeFocus();
    void setCursor(std::optional<QPointF> cursor);
    bool handleEscape();
    bool reducesMotion() const;
    /// The ayah menu and the translation card fade in and out: motion is not reduced and the reader shows.
    bool animatesOverlays() const;

    ReadingSettings& settings_;
    std::optional<MushafPageSource> source_;
    QPointer<ReaderPosition> position_;
    QPointer<FocusMode> focus_;
    QPointer<MemorizationMode> memorization_;
    MotionPreference& motion_;
    std::unique_ptr<ReadCommitTimer> commitTimer_;

    bool navigationPanelOpen_ = false;
    std::optional<TableOfContents> contents_;
    Qt::LayoutDirection uiLayoutDirection_ = Qt::LeftToRight;
    std::function<QString(qint64)> juzLabel_;
    /// What `juzLabel_` gives for each juz, for the pages composed off the GUI thread.
    std::shared_ptr<const std::map<qint64, QString>> juzTexts_;
    QString surahPrefix_;
    std::function<std::optional<TarviloBookmarkFolderToken>(const MushafAyahKey&)> bookmarkToken_;
    AyahMenuActions ayahActions_;
    std::function<bool(const MushafAyahKey&)> isBookmarked_;
    Clipboard* clipboard_ = nullptr;

    std::optional<DisplayedPages> displayed_;
    std::shared_ptr<const MushafTajweedLayer> tajweedLayer_;
    std::optional<QPointF> cursor_;
    bool sliderDragging_ = false;
    std::optional<PageLoadKey> loadedKey_;
    bool loadPending_ = false;
    std::optional<std::vector<qint64>> lastPages_;
    std::optional<qint64> committedPage_;
    bool shownOnce_ = false;
    bool marginTapPending_ = false;
    QPointer<QWidget> watchedWindow_;

    QLabel* message_ = nullptr;
    /// The horizontal scroll bar's maximum before its range last changed.
    int horizontalMaximum_ = 0;
    QScrollArea* scrollArea_ = nullptr;
    QWidget* box_ = nullptr;
    MushafSpreadView* spread_ = nullptr;
    SpreadCrossFade* fade_ = nullptr;
    /// Where the new pages lay when the fade started.
    QRect fadeTarget_;
    /// Displayed pages whose frames are still to be reported.
    struct FrameReport {
        std::vector<qint64> pages;
        bool firstShown = false;
    };
    std::optional<FrameReport> unreported_;
    PageTurnEdges* edges_ = nullptr;
    QPointer<AyahMenuOverlay> ayahMenu_;
    TranslationCardPresenter* card_ = nullptr;
    PageSliderView* slider_ = nullptr;
    FocusExitButton* exitButton_ = nullptr;
    PageSwipeCatcher* catcher_ = nullptr;
    MushafSpreadPrefetcher* prefetcher_ = nullptr;
    PageTurnDirection lastTurn_ = PageTurnDirection::next;
};

} // namespace tarvilo

#pragma once

#include "data/download/BackgroundWork.h"
#include "data/translation/IndonesianTranslation.h"
#include "reader/ayah/AyahListRow.h"
#include "reader/ayah/AyahTranslationSource.h"
#include "reader/ayahmenu/AyahMenuActions.h"
#include "reader/mushaf/MushafPageSource.h"
#include "reader/navigation/MushafAyahKey.h"
#include "versereader/AyahListLayout.h"
#include "versereader/AyahRowView.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace tarvilo {

class AyahListPlaceholder;
class Clipboard;
class FocusMode;
class MotionPreference;
class ReaderPosition;
class ReadingSettings;
class SurahHeaderView;
class TarviloChip;

/// The verse-by-verse reading screen of a main window: every surah header and ayah row of the active edition
/// in one scrolling column at most 820 wide, with a band of translation chips above it when two or more
/// translations are installed. Only rows near the viewport exist as widgets; offsets come from the heights
/// of rows that were made (per width and font scale) and estimates for the rest, and the row at the top of
/// the viewport anchors the scroll position, so heights measured above it move nothing on screen.
///
/// The list and the window's reading position drive each other: a new page, a reveal request or the
/// recitation moving on scrolls the list; the row at the top becomes the position's page. Selecting a row
/// selects its ayah. Escape closes the topmost layer or leaves focus mode; the focus-mode key toggles it;
/// other keys scroll or go on to the window. The list is built in the background once the view is shown;
/// until then, and when it cannot be built, the placeholder stands in.
class AyahReaderView : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr qreal maximumColumnWidth = 820;
    static constexpr qreal padding = 24;
    static constexpr qreal rowSpacing = 12;
    /// A scroll to a row is asserted again this long after it, once rows above it have been measured.
    static constexpr int reassertMilliseconds = 150;
    /// Rows are kept this far beyond the viewport, as a share of its height.
    static constexpr qreal keptMargin = 0.5;

    AyahReaderView(ReadingSettings& settings, MushafPageSource source, ReaderPosition& position,
                   FocusMode& focus, MotionPreference& motion, Clipboard* clipboard,
                   QWidget* parent = nullptr);
    ~AyahReaderView() override;

    // Inputs from the window.

    void setAyahActions(AyahMenuActions actions, std::function<bool(const MushafAyahKey&)> isBookmarked);
    /// The table of contents or the search overlay is open.
    void setNavigationPanelOpen(bool open);
    /// Opens a surah's information; none: the header capsules are no buttons.
    void setOnSurahInfo(std::function<void(qint64 surah)> onSurahInfo);
    /// A translation chosen in the chip band; by default it becomes the window's override.
    std::function<void(IndonesianTranslation)> onTranslationChange;
    /// Where the list is built (the shared background work unless set); set before the view first shows.
    void setBackgroundRunner(BackgroundWork::Runner runner) { runner_ = std::move(runner); }

    // State, for the window and for tests.

    const MushafPageSource& source() const { return source_; }
    const std::optional<std::vector<AyahListRow>>& rows() const { return rows_; }
    std::optional<AyahListRow> topRow() const;
    const std::optional<AyahTranslationSource>& translations() const { return translations_; }
    AyahListPlaceholder* placeholder() const { return placeholder_; }
    /// The chip band; null while it is hidden.
    QWidget* chooser() const { return chooser_; }
    const std::vector<TarviloChip*>& chooserChips() const { return chips_; }
    /// The row widgets that exist now, by list index.
    const std::map<std::size_t, QWidget*>& rowWidgets() const { return rowWidgets_; }
    AyahRowView* rowView(const MushafAyahKey& key) const;
    SurahHeaderView* headerView(qint64 surah) const;
    /// The list's row index of `row`; none when the list does not hold it.
    std::optional<std::size_t> indexOf(const AyahListRow& row) const;
    const AyahListLayout& listLayout() const { return layout_; }
    /// The column's frame in the viewport.
    QRectF column() const;

    /// Scrolls so that `target` stands at the top, now and once more shortly after; nothing for a row the
    /// list does not hold.
    void scrollTo(const std::optional<AyahListRow>& target);
    /// Where the list opens: a revealed and selected ayah of the page, the playing ayah, the last-read ayah
    /// of the page, else the page's first row.
    std::optional<AyahListRow> initialAnchor() const;

Q_SIGNALS:
    /// The list was built (or failed: rows stay none).
    void rowsLoaded();
    /// The row at the top changed.
    void topRowChanged();

protected:
    bool viewportEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    void buildRows();
    void rowsArrived(std::optional<std::vector<AyahListRow>> rows);
    void resolveTranslations();
    void rebuildChooser();
    /// A fresh layout for the current width and font scale.
    void resetLayout();
    /// Makes, measures and places the rows around the anchor; removes the rest; syncs the scroll bar.
    void layoutRows();
    void syncScrollBar();
    QWidget* ensureRow(std::size_t index);
    void removeRow(std::size_t index);
    void updateRowInputs();
    /// The inputs of the ayah row of `key`.
    AyahRowView::Inputs inputsFor(const MushafAyahKey& key) const;
    void setAnchorAt(qreal offset);
    void anchorTo(std::size_t index);
    void reportTopRow();

    void pageChanged();
    void playingChanged();
    void revealChanged();
    std::optional<MushafAyahKey> revealedAyah(qint64 page) const;
    std::optional<qint64> pageOf(const MushafAyahKey& key) const;
    bool holds(const MushafAyahKey& key) const;
    bool handleEscape();
    void takeFocus();

    ReadingSettings& settings_;
    MushafPageSource source_;
    BackgroundWork::Runner runner_ = BackgroundWork::runner();
    QPointer<ReaderPosition> position_;
    QPointer<FocusMode> focus_;
    MotionPreference& motion_;
    Clipboard* clipboard_;
    AyahMenuActions actions_;
    std::function<bool(const MushafAyahKey&)> isBookmarked_;
    std::function<void(qint64)> onSurahInfo_;
    bool navigationPanelOpen_ = false;

    std::optional<std::vector<AyahListRow>> rows_;
    std::unordered_map<AyahListRow, std::size_t> indices_;
    std::optional<AyahTranslationSource> translations_;
    std::optional<IndonesianTranslation> resolvedFor_;
    bool buildStarted_ = false;

    AyahListLayout layout_;
    qreal layoutWidth_ = -1;
    double layoutScale_ = 0;
    std::size_t anchorIndex_ = 0;
    qreal anchorOffset_ = 0;
    bool syncing_ = false;
    std::optional<AyahListRow> reportedTopRow_;
    std::map<std::size_t, QWidget*> rowWidgets_;

    qint64 seenPage_ = 0;
    std::optional<MushafAyahKey> seenPlaying_;
    double seenFontScale_ = 1;

    AyahListPlaceholder* placeholder_ = nullptr;
    QWidget* chooser_ = nullptr;
    std::vector<TarviloChip*> chips_;
};

} // namespace tarvilo

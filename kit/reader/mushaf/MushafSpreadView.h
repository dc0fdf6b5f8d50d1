#pragma once

#include "reader/mushaf/MushafPageInputs.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace tarvilo {

class MushafPageFontRegistry;
class MushafPageImagePool;
class MushafPageView;

/// One page, or two facing pages side by side (the odd page on the right), centred in the widget with one
/// soft page shadow around them and a fold shadow on each page's inner edge. Forwards the pages' taps with
/// the page number where it matters. The shadow is a blurred core image, cached per
/// corner, scale and theme, stretched along the pages' edges.
class MushafSpreadView : public QWidget {
    Q_OBJECT

public:
    explicit MushafSpreadView(QWidget* parent = nullptr);
    ~MushafSpreadView() override;

    void setFonts(std::shared_ptr<MushafPageFontRegistry> fonts);
    /// Where both pages take the buffers of their page images from (MushafPageView::setImagePool).
    void setImagePool(const std::shared_ptr<MushafPageImagePool>& pool);
    /// The right page (or the only one) and the left page of a spread.
    void setPages(const MushafPageContent& right, const std::optional<MushafPageContent>& left);
    /// Builds each page's texts; called again for every page whenever pages or this change.
    void setLabels(std::function<MushafPageLabels(const MushafPageContent&)> labels);
    void setScale(qreal scale);
    void setCurvedPlacement(MushafCurvedPlacement placement);
    void setHighlight(const MushafHighlight& highlight);
    /// The page that carries the last-read ribbon.
    void setRibbonPage(std::optional<qint64> page);
    void setLastReadAyah(const std::optional<MushafAyahKey>& ayah);
    void
    setBookmarkToken(std::function<std::optional<TarviloBookmarkFolderToken>(const MushafAyahKey&)> token);
    void setSurahTappable(bool tappable);
    /// The tajweed layer of the pages shown; only Madinah 1405 H pages take it (the 1441 H pages carry their
    /// colours in their fonts).
    void setTajweed(std::shared_ptr<const MushafTajweedLayer> tajweed);
    void setColorGlyphTajweed(bool tajweed);
    /// Memorization covers by page number.
    void setCovers(const std::map<qint64, MushafLineCover>& covers);

    /// What both pages' inputs share (their content, labels, ribbon, cover, fold and tajweed layer are each
    /// page's own).
    const MushafPageInputs& sharedInputs() const { return shared_; }
    /// Builds each page's texts; none when not set.
    const std::function<MushafPageLabels(const MushafPageContent&)>& labels() const { return labels_; }
    std::optional<qint64> ribbonPage() const { return ribbonPage_; }
    /// Where the sheet's top-left corner would lie in its page view for the page at `index` (0: the right
    /// page, 1: the left one) of a spread of `count` pages, with this view sized at its size hint for them.
    QPointF sheetOrigin(int count, int index) const;

    MushafPageView* rightPage() const { return right_; }
    /// Null when only one page is shown.
    MushafPageView* leftPage() const;
    /// The page views shown, left to right.
    std::vector<MushafPageView*> pageViews() const;

    /// The frames of the selected ayah's tappable words on both pages, in this widget's coordinates.
    std::vector<QRectF> selectedAyahWordRects() const;
    /// The rectangle the sheets cover, in this widget's coordinates.
    QRectF pagesRect() const;
    /// Paints what the spread itself draws under its pages (the shadow around the sheets), in this widget's
    /// coordinates, as its paint event does.
    void paintUnderPages(QPainter& painter) const;
    /// The pages with room around them for the shadow.
    QSize sizeHint() const override;

    /// Changes of the spread and its pages ask for no repaint until `releaseRepaints`: its owner sees to what
    /// shows meanwhile (MushafPageView::holdRepaints).
    void holdRepaints();
    /// Ends `holdRepaints`: the spread and its pages repaint where a change asked for it meanwhile when
    /// `repaint` holds; else what they show already stands for them as they now paint.
    void releaseRepaints(bool repaint);

Q_SIGNALS:
    void wordTapped(const tarvilo::MushafWord& word);
    void surahTapped(const tarvilo::MushafSurah& surah);
    void revealLineRequested(qint64 page, qint64 line);
    /// The word under the pointer on either page changed.
    void hoveredWordIdChanged(std::optional<qint64> wordId);
    void selectedAyahWordRectsChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updatePages();
    void layoutPages();
    /// The size hint for a spread of `count` pages.
    QSize sizeFor(int count) const;
    /// The rectangle the sheets of `count` pages cover in a view of `size`.
    QRectF pagesRectIn(const QSize& size, int count) const;
    const QImage& shadowImage(const QSizeF& pages, qreal devicePixelRatio) const;

    std::shared_ptr<MushafPageFontRegistry> fonts_;
    MushafPageContent rightContent_;
    std::optional<MushafPageContent> leftContent_;
    std::function<MushafPageLabels(const MushafPageContent&)> labels_;
    MushafPageInputs shared_;
    std::optional<qint64> ribbonPage_;
    std::map<qint64, MushafLineCover> covers_;
    bool repaintsHeld_ = false;
    /// The pages changed while repaints were held.
    bool repaintWanted_ = false;
    MushafPageView* right_ = nullptr;
    MushafPageView* left_ = nullptr;

    struct ShadowKey {
        QSizeF core;
        qreal radius = 0;
        qreal devicePixelRatio = 0;
        int theme = -1;
        bool operator==(const ShadowKey&) const = default;
    };
    mutable ShadowKey shadowKey_;
    mutable QImage shadow_;
};

} // namespace tarvilo

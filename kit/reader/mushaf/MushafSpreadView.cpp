/*
 * Shows one or two page views as an opened book and feeds both from one set of shared inputs.
 * Values that a page's inputs are built from are stored here first; some setters then push them
 * straight to the page views, others go through updatePages, which copies the shared inputs, adds
 * what belongs to each page, lays the views out and asks for a repaint. Because the values stay
 * stored, a rebuild for new pages carries them on. The left view exists throughout but counts as
 * shown only while there is left content. Layout, size hint and sheet origins use the same metrics
 * and fold, so they must change together.
 */
#include "reader/mushaf/MushafSpreadView.h"

#include "design/TarviloTheme.h"
#include "design/tokens/TarviloShadow.h"
#include "reader/mushaf/MushafPageMetrics.h"
#include "reader/mushaf/MushafPageView.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

namespace tarvilo {

namespace {

/// How far the shadow reaches beyond the pages on each side (before its downward offset).
qreal shadowExtent() {
    return TarviloShadow::page.extent();
}

} // namespace

MushafSpreadView::MushafSpreadView(QWidget* parent) : QWidget(parent) {
    // Set explicitly, so that a right-to-left application does not turn this widget's direction.
    setLayoutDirection(Qt::LeftToRight);
    right_ = new MushafPageView(this);
    left_ = new MushafPageView(this);
    left_->hide();
    for (MushafPageView* page : {right_, left_}) {
        connect(page, &MushafPageView::wordTapped, this, &MushafSpreadView::wordTapped);
        connect(page, &MushafPageView::surahTapped, this, &MushafSpreadView::surahTapped);
        // Captures the page view rather than a page number: the number is read when the signal
        // arrives, so it fits whatever page the view holds by then.
        connect(page, &MushafPageView::revealLineRequested, this, [this, page](qint64 line) {
            Q_EMIT revealLineRequested(page->inputs().content.number, line);
        });
        connect(page, &MushafPageView::hoveredWordIdChanged, this,
                [this, page] { Q_EMIT hoveredWordIdChanged(page->hoveredWordId()); });
        connect(page, &MushafPageView::selectedAyahWordRectsChanged, this,
                &MushafSpreadView::selectedAyahWordRectsChanged);
    }
    updatePages();
}

MushafSpreadView::~MushafSpreadView() = default;

MushafPageView* MushafSpreadView::leftPage() const {
    return leftContent_ ? left_ : nullptr;
}

std::vector<MushafPageView*> MushafSpreadView::pageViews() const {
    if (leftContent_) {
        return {left_, right_};
    }
    return {right_};
}

void MushafSpreadView::setImagePool(const std::shared_ptr<MushafPageImagePool>& pool) {
    right_->setImagePool(pool);
    left_->setImagePool(pool);
}

void MushafSpreadView::setFonts(std::shared_ptr<MushafPageFontRegistry> fonts) {
    fonts_ = fonts;
    right_->setFonts(fonts);
    left_->setFonts(std::move(fonts));
}

void MushafSpreadView::setPages(const MushafPageContent& right,
                                const std::optional<MushafPageContent>& left) {
    rightContent_ = right;
    leftContent_ = left;
    updatePages();
}

void MushafSpreadView::setLabels(std::function<MushafPageLabels(const MushafPageContent&)> labels) {
    labels_ = std::move(labels);
    updatePages();
}

// The exact comparison skips a rebuild when nothing changed. The size hint depends on the scale,
// so a parent layout has to be told through updateGeometry as well.
void MushafSpreadView::setScale(qreal scale) {
    if (scale == shared_.scale) {
        return;
    }
    shared_.scale = scale;
    updatePages();
    updateGeometry();
}

void MushafSpreadView::setCurvedPlacement(MushafCurvedPlacement placement) {
    if (placement == shared_.curvedPlacement) {
        return;
    }
    shared_.curvedPlacement = placement;
    updatePages();
}

// Pushed straight to the pages, without rebuilding labels and covers; the copy in shared_ is what
// the next updatePages hands on.
void MushafSpreadView::setHighlight(const MushafHighlight& highlight) {
    shared_.highlight = highlight;
    right_->setHighlight(highlight);
    left_->setHighlight(highlight);
}

void MushafSpreadView::setRibbonPage(std::optional<qint64> page) {
    ribbonPage_ = page;
    // An empty optional equals no page number, so passing none takes the ribbon off both pages.
    right_->setShowsRibbon(page == rightContent_.number);
    left_->setShowsRibbon(leftContent_ && page == leftContent_->number);
}

void MushafSpreadView::setLastReadAyah(const std::optional<MushafAyahKey>& ayah) {
    shared_.lastReadAyah = ayah;
    right_->setLastReadAyah(ayah);
    left_->setLastReadAyah(ayah);
}

void MushafSpreadView::setBookmarkToken(
    std::function<std::optional<TarviloBookmarkFolderToken>(const MushafAyahKey&)> token) {
    shared_.bookmarkToken = token;
    // Functions cannot be compared with each other, so each call draws a new revision to go with
    // the new function. Both pages and shared_ get the same number, and a later updatePages
    // therefore repeats it instead of announcing another change.
    shared_.bookmarkRevision = MushafPageInputs::newBookmarkRevision();
    right_->setBookmarkToken(token, shared_.bookmarkRevision);
    left_->setBookmarkToken(std::move(token), shared_.bookmarkRevision);
}

void MushafSpreadView::setSurahTappable(bool tappable) {
    shared_.surahTappable = tappable;
    right_->setSurahTappable(tappable);
    left_->setSurahTappable(tappable);
}

namespace {

std::shared_ptr<const MushafTajweedLayer>
tajweedOf(const MushafPageContent& content, const std::shared_ptr<const MushafTajweedLayer>& tajweed) {
    // Null for other editions, which also removes a layer the page view held before.
    return content.edition == MushafLayoutEdition::madinah1405 ? tajweed : nullptr;
}

} // namespace

void MushafSpreadView::setTajweed(std::shared_ptr<const MushafTajweedLayer> tajweed) {
    shared_.tajweed = std::move(tajweed);
    right_->setTajweed(tajweedOf(rightContent_, shared_.tajweed));
    // Without left content there is no edition to test; a left page that comes later gets the
    // layer from updatePages.
    if (leftContent_) {
        left_->setTajweed(tajweedOf(*leftContent_, shared_.tajweed));
    }
}

void MushafSpreadView::setColorGlyphTajweed(bool tajweed) {
    shared_.colorGlyphTajweed = tajweed;
    right_->setColorGlyphTajweed(tajweed);
    left_->setColorGlyphTajweed(tajweed);
}

void MushafSpreadView::setCovers(const std::map<qint64, MushafLineCover>& covers) {
    covers_ = covers;
    // Looks up the stored copy. A page without an entry yields an empty optional, which is still
    // passed on so that an earlier cover does not stay.
    const auto coverOf = [this](qint64 page) -> std::optional<MushafLineCover> {
        const auto found = covers_.find(page);
        return found != covers_.end() ? std::optional(found->second) : std::nullopt;
    };
    right_->setCover(coverOf(rightContent_.number));
    if (leftContent_) {
        left_->setCover(coverOf(leftContent_->number));
    }
}

// Rebuilds the complete inputs of each shown page. Steps run in a fixed order: inputs, then
// geometry, then showing the left view, then the repaint request.
void MushafSpreadView::updatePages() {
    const auto inputsFor = [this](const MushafPageContent& content, MushafPageInputs::Fold fold) {
        // Starts from a copy, so the per-page values set below never leak into shared_ or into the
        // other page.
        MushafPageInputs inputs = shared_;
        inputs.content = content;
        inputs.labels = labels_ ? labels_(content) : MushafPageLabels{};
        inputs.showsRibbon = ribbonPage_ == content.number;
        const auto cover = covers_.find(content.number);
        inputs.cover = cover != covers_.end() ? std::optional(cover->second) : std::nullopt;
        inputs.fold = fold;
        inputs.tajweed = tajweedOf(content, shared_.tajweed);
        return inputs;
    };
    // The fold lies on the inner edge: the right page has it on its left side, the left page on
    // its right side, and a single page has none.
    right_->setInputs(
        inputsFor(rightContent_, leftContent_ ? MushafPageInputs::Fold::left : MushafPageInputs::Fold::none));
    if (leftContent_) {
        left_->setInputs(inputsFor(*leftContent_, MushafPageInputs::Fold::right));
    } else {
        left_->hide();
        // The hidden page lets go of its page (and of that page's font).
        if (left_->inputs().content.number != 0) {
            left_->setInputs(MushafPageInputs{});
        }
    }
    layoutPages();
    if (leftContent_) {
        // Shown once it has its place: a page view shown before it was ever given a size takes its size hint,
        // which makes its scene before its owner could offer one drawn ahead.
        left_->show();
    }
    // While repaints are held the request is only remembered; releaseRepaints decides whether it
    // is carried out.
    if (repaintsHeld_) {
        repaintWanted_ = true;
        return;
    }
    update();
}

void MushafSpreadView::holdRepaints() {
    repaintsHeld_ = true;
    right_->holdRepaints();
    left_->holdRepaints();
}

// Lifts the hold here and on both pages, whether or not they are to repaint.
void MushafSpreadView::releaseRepaints(bool repaint) {
    repaintsHeld_ = false;
    right_->releaseRepaints(repaint);
    left_->releaseRepaints(repaint);
    // The exchange stands before the test of repaint, so the remembered request is cleared even
    // when no repaint is wanted and cannot surface at a later release.
    if (std::exchange(repaintWanted_, false) && repaint) {
        update();
    }
}

QRectF MushafSpreadView::pagesRect() const {
    return pagesRectIn(size(), leftContent_ ? 2 : 1);
}

// Centres the sheets in the given size; a negative scale counts as 0. With pages 400 wide, two of
// them in a view 1001 wide cover 800 and start at x = 100.5. In a view smaller than the sheets the
// origin becomes negative.
QRectF MushafSpreadView::pagesRectIn(const QSize& size, int count) const {
    const MushafPageMetrics metrics{std::max<qreal>(shared_.scale, 0)};
    const qreal width = metrics.pageWidth() * count;
    return {(size.width() - width) / 2, (size.height() - metrics.pageHeight()) / 2, width,
            metrics.pageHeight()};
}

namespace {

/// Where the pages of a spread meet, in whole points: the left page's view ends there, the right page's
/// begins.
int foldOf(const QRectF& pages) {
    // A centre at x = 500.5 rounds to 501, so in a view 1001 wide the left page's view gets 501
    // points and the right one's 500. Both views and sheetOrigin must use this one rounding, or
    // the sheets would part or overlap at the fold.
    return static_cast<int>(std::lround(pages.center().x()));
}

} // namespace

QPointF MushafSpreadView::sheetOrigin(int count, int index) const {
    // As the page views lay out their sheets (MushafPageView::pageOrigin) in the geometry layoutPages gives
    // them.
    const QSize size = sizeFor(count);
    const MushafPageMetrics metrics{std::max<qreal>(shared_.scale, 0)};
    const QSizeF sheet(metrics.pageWidth(), metrics.pageHeight());
    const qreal y = (size.height() - sheet.height()) / 2;
    if (count < 2) {
        return {(size.width() - sheet.width()) / 2, y};
    }
    const int fold = foldOf(pagesRectIn(size, count));
    // The right page's sheet starts at its view's left edge, the left page's sheet ends at its
    // view's right edge. With pages 400 wide and a shadow extent of 20, the view is 840 wide, the
    // fold is at 420 and the left sheet starts at 20.
    return {index == 0 ? 0 : fold - sheet.width(), y};
}

// The page views together fill the whole widget, margins included, and the alignment moves each
// sheet within its view: centred when alone, against the fold when there are two.
void MushafSpreadView::layoutPages() {
    const QRectF pages = pagesRect();
    if (!leftContent_) {
        right_->setSheetAlignment(Qt::AlignHCenter);
        right_->setGeometry(rect());
        return;
    }
    const int fold = foldOf(pages);
    left_->setSheetAlignment(Qt::AlignRight);
    right_->setSheetAlignment(Qt::AlignLeft);
    left_->setGeometry(0, 0, fold, height());
    right_->setGeometry(fold, 0, width() - fold, height());
}

std::vector<QRectF> MushafSpreadView::selectedAyahWordRects() const {
    std::vector<QRectF> rects;
    for (MushafPageView* page : pageViews()) {
        for (QRectF rect : page->selectedAyahWordRects()) {
            // Each page reports frames in its own coordinates; adding its position brings both
            // pages into the spread's.
            rects.push_back(rect.translated(page->pos()));
        }
    }
    return rects;
}

QSize MushafSpreadView::sizeHint() const {
    return sizeFor(leftContent_ ? 2 : 1);
}

// The extent is added on both sides, the downward offset only once. With a page of 400 by 600, an
// extent of 20 and an offset of 8, one page asks for 440 by 648 and two for 840 by 648.
QSize MushafSpreadView::sizeFor(int count) const {
    const MushafPageMetrics metrics{std::max<qreal>(shared_.scale, 0)};
    const qreal extent = shadowExtent();
    return QSizeF(metrics.pageWidth() * count + 2 * extent,
                  metrics.pageHeight() + 2 * extent + TarviloShadow::page.offsetY)
        .toSize();
}

bool MushafSpreadView::event(QEvent* event) {
    if (event->type() == TarviloTheme::changedEventType()) {
        // Repainting is enough here: the theme is part of the shadow's key, so the next paint
        // makes a new image if the theme differs.
        update();
    }
    return QWidget::event(event);
}

void MushafSpreadView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutPages();
}

// The returned reference is to the cached member, so its content changes with the next call that
// needs another key.
const QImage& MushafSpreadView::shadowImage(const QSizeF& pages, qreal devicePixelRatio) const {
    // The shadow stretches along the pages' straight edges: only a core as large as the corners and the blur
    // need is blurred, and a new window size draws from the same image.
    const qreal radius = MushafPageMetrics{std::max<qreal>(shared_.scale, 0)}.pageRadius();
    const QSizeF core = TarviloShadow::page.coreSize(pages, radius);
    const ShadowKey key{core, radius, devicePixelRatio, static_cast<int>(TarviloTheme::of(this).id.index())};
    // An image that came out null is not taken as cached; the next call tries again.
    if (key == shadowKey_ && !shadow_.isNull()) {
        return shadow_;
    }
    shadowKey_ = key;
    shadow_ = TarviloShadow::page.image(core, radius, devicePixelRatio);
    return shadow_;
}

void MushafSpreadView::paintEvent(QPaintEvent*) {
    if (pagesRect().isEmpty()) {
        return;
    }
    QPainter painter(this);
    paintUnderPages(painter);
}

// Can be called with a painter from elsewhere, hence its own check for empty pages. The shadow
// image is made for this widget's pixel ratio, not for the painter's device.
void MushafSpreadView::paintUnderPages(QPainter& painter) const {
    const QRectF pages = pagesRect();
    if (pages.isEmpty()) {
        return;
    }
    // The sheets are opaque paper laid over the shadow: only its rim around them shows.
    TarviloShadow::page.paintStretched(painter, pages, shadowImage(pages.size(), devicePixelRatioF()), true);
}

} // namespace tarvilo

/*
 * Turns page inputs into a scene, paints the scene once into a page image and copies that image on
 * later paints, while taps and hover are hit-tested against the same scene. A setter changes
 * `inputs_` and calls `invalidate()`, which only drops the scene; the next call of `scene()` makes
 * a new one, or takes it from an offered drawn page, and raises `sceneGeneration_`. The page image
 * carries the generation it was painted for, so a stale one is told by comparing two numbers and
 * can still serve as the base of a partial repaint. Reports of selected word rectangles and hover
 * updates are queued, so a run of setters leads to one report.
 */
#include "reader/mushaf/MushafPageView.h"

#include "design/TarviloTheme.h"
#include "reader/mushaf/BookmarkedAyahMarkers.h"
#include "reader/mushaf/MushafPageAccessible.h"
#include "reader/mushaf/MushafPageFontRegistry.h"
#include "reader/mushaf/MushafPageImagePool.h"
#include "reader/tajweed/TajweedHover.h"
#include "reader/tajweed/TajweedHoverOverlay.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <utility>

namespace tarvilo {

namespace {

/// Whether `drawn` stands for a page of `inputs`: made from inputs that draw alike, or made without a
/// bookmark function from inputs that otherwise do, where the function of `inputs` bookmarks none of the
/// page's ayahs (a page without bookmark markers draws the same either way).
bool standsFor(const MushafDrawnPage& drawn, const MushafPageInputs& inputs) {
    // Only a drawn page without a bookmark function facing inputs with one needs the closer look
    // below; every other pairing is settled by the plain comparison.
    if (drawn.inputs.bookmarkToken || !inputs.bookmarkToken) {
        return MushafPageInputs::drawAlike(drawn.inputs, inputs);
    }
    // The copy borrows the function and revision of `inputs`, so bookmarks no longer count as a
    // difference and whatever `drawAlike` still finds is a real one.
    MushafPageInputs unmarked = drawn.inputs;
    unmarked.bookmarkToken = inputs.bookmarkToken;
    unmarked.bookmarkRevision = inputs.bookmarkRevision;
    if (!MushafPageInputs::drawAlike(unmarked, inputs)) {
        return false;
    }
    const auto bookmarked = [&inputs](const MushafAyahKey& ayah) {
        return inputs.bookmarkToken(ayah).has_value();
    };
    return BookmarkedAyahMarkers::markers(inputs.content, bookmarked).empty();
}

/// Where the scene of `after` paints differently from the scene of `before`, in the sheet's coordinates,
/// when the inputs differ only in whether the ribbon shows: the ribbon and the header labels it moves, each
/// with room for strokes that reach past its rectangle. None when anything else differs.
std::vector<QRectF> ribbonAreas(const MushafPageInputs& before, const MushafPageScene& beforeScene,
                                const MushafPageInputs& after, const MushafPageScene& afterScene) {
    // An empty result tells the caller to paint the whole page, so it is also the answer when the
    // ribbon did not change.
    if (before.showsRibbon == after.showsRibbon || beforeScene.theme != afterScene.theme) {
        return {};
    }
    MushafPageInputs same = before;
    // With the ribbon made equal, any difference left lies elsewhere on the page, and repainting
    // only these areas would leave it stale.
    same.showsRibbon = after.showsRibbon;
    if (!MushafPageInputs::drawAlike(same, after)) {
        return {};
    }
    std::vector<QRectF> areas;
    for (const auto& [was, is] : {std::pair(&beforeScene.juzLabel, &afterScene.juzLabel),
                                  std::pair(&beforeScene.surahLabel, &afterScene.surahLabel)}) {
        if (*was == *is) {
            continue;
        }
        // A label's glyphs may stand past its rectangle: up to a size of its font on every side.
        for (const MushafPageScene::Label* label : {was, is}) {
            // Both the old and the new place are needed: one to wipe the label, one to draw it. A
            // label of size 10 at (100, 20), 40 by 12, gives an area at (90, 10), 60 by 32.
            areas.push_back(label->rect.adjusted(-label->size, -label->size, label->size, label->size));
        }
    }
    for (const std::optional<QRectF>& ribbon : {beforeScene.ribbon, afterScene.ribbon}) {
        if (ribbon) {
            areas.push_back(*ribbon);
        }
    }
    return areas;
}

} // namespace

MushafPageView::MushafPageView(QWidget* parent)
    : QWidget(parent), tajweedHover_(new TajweedHover(this)), tajweedOverlay_(new TajweedHoverOverlay(this)) {
    MushafPageAccessible::install();
    // Without tracking, move events come only while a button is down, and the hovered word would
    // not follow the pointer.
    setMouseTracking(true);
    setAttribute(Qt::WA_NoSystemBackground, false);
    // Keeps a right-to-left application from passing its direction on to the page and its child
    // widgets.
    setLayoutDirection(Qt::LeftToRight);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // These connections form a chain: the hovered word feeds the tajweed hover, whose shown word
    // then places or hides the card.
    connect(this, &MushafPageView::hoveredWordIdChanged, this, &MushafPageView::updateTajweedHover);
    connect(tajweedHover_, &TajweedHover::shownWordIdChanged, this, &MushafPageView::updateHoverCard);
    connect(tajweedOverlay_, &TajweedHoverOverlay::cardShownChanged, this, &MushafPageView::shownChanged);
}

MushafPageView::~MushafPageView() {
    // The registry is shared and may outlive the view, so the hold has to be given back here.
    if (fonts_ && heldPage_) {
        fonts_->release({*heldPage_});
    }
}

void MushafPageView::setFonts(std::shared_ptr<MushafPageFontRegistry> fonts) {
    if (fonts == fonts_) {
        return;
    }
    // The hold belongs to the old registry and must be released there before the pointer is
    // replaced. `heldPage_` is then cleared, or `holdShownPage()` would see an unchanged page and
    // never hold it in the new registry.
    if (fonts_ && heldPage_) {
        fonts_->release({*heldPage_});
    }
    heldPage_.reset();
    fonts_ = std::move(fonts);
    holdShownPage();
    invalidate();
}

void MushafPageView::holdShownPage() {
    const qint64 page = inputs_.content.number;
    // Page numbers below 1 stand for no page. Going from page 3 to 4 holds 4 and releases 3; going
    // from 3 to 0 only releases 3.
    const std::optional<qint64> shown = page >= 1 ? std::optional(page) : std::nullopt;
    // Without a registry `heldPage_` stays empty, and `setFonts` calls this again once there is
    // one.
    if (shown == heldPage_ || !fonts_) {
        return;
    }
    if (shown) {
        fonts_->hold({*shown});
    }
    if (heldPage_) {
        fonts_->release({*heldPage_});
    }
    heldPage_ = shown;
}

void MushafPageView::offerWordsLayer(MushafPageWordsLayer layer) {
    // The layer is not checked here; `wordsLayerFor` compares it with the scene's words and ratio
    // before using it.
    offered_ = std::move(layer);
    repaintPage();
}

void MushafPageView::forgetOtherPage(const MushafPageContent& content) {
    // Compares with the content still in `inputs_`, so callers must run this before they store the
    // new content. The page image is left alone, as its generation already marks it stale.
    if (content.number != inputs_.content.number || content.edition != inputs_.content.edition) {
        layer_.reset();
        offered_.reset();
        offeredDrawn_.reset();
        keepsLayer_ = false;
    }
}

void MushafPageView::offerDrawnPage(MushafDrawnPage drawn) {
    if (!drawn.scene) {
        return;
    }
    // A scene that already exists is not replaced: the offer is looked at when `scene()` next has
    // to make one. It stays after use, so a highlight that moves away and comes back can take it
    // again.
    offeredDrawn_ = std::move(drawn);
    repaintPage();
}

const MushafDrawnPage::Image* MushafPageView::pageImage() const {
    if (!scene_ || pageImageGeneration_ != sceneGeneration_ || pageImage_.image.isNull()) {
        return nullptr;
    }
    return &pageImage_;
}

std::optional<MushafDrawnPage> MushafPageView::drawnPage() const {
    if (!scene_) {
        return std::nullopt;
    }
    MushafDrawnPage drawn;
    drawn.inputs = inputs_;
    // The theme in `inputs_` is whatever the owner passed, so the one the scene was really made in
    // is put in its place.
    drawn.inputs.theme = scene_->theme;
    drawn.scene = scene_;
    // An image of an older generation shows another scene and is left out. The copy shares its
    // pixels with the view's image.
    if (pageImageGeneration_ == sceneGeneration_) {
        drawn.image = pageImage_;
    }
    return drawn;
}

void MushafPageView::setInputs(const MushafPageInputs& inputs) {
    MushafPageInputs themed = inputs;
    // The owner's theme is levelled out before comparing, since the view takes its theme from
    // `TarviloTheme`.
    themed.theme = inputs_.theme;
    const bool alike = MushafPageInputs::drawAlike(themed, inputs_);
    forgetOtherPage(inputs.content);
    // The inputs are stored even when they draw alike, so that `inputs()`, the font hold and the
    // hover layer follow the new values; only the scene is spared.
    inputs_ = inputs;
    holdShownPage();
    tajweedHover_->setLayer(inputs_.tajweed);
    if (!alike) {
        invalidate();
    }
}

void MushafPageView::setContent(const MushafPageContent& content) {
    if (content == inputs_.content) {
        return;
    }
    forgetOtherPage(content);
    inputs_.content = content;
    holdShownPage();
    invalidate();
}

void MushafPageView::setLabels(const MushafPageLabels& labels) {
    if (labels == inputs_.labels) {
        return;
    }
    inputs_.labels = labels;
    invalidate();
}

void MushafPageView::setScale(qreal scale) {
    if (scale == inputs_.scale) {
        return;
    }
    inputs_.scale = scale;
    // The size hint comes from the scene's metrics, so a layout has to ask for it again when the
    // scale changes.
    updateGeometry();
    invalidate();
}

void MushafPageView::setHighlight(const MushafHighlight& highlight) {
    if (highlight == inputs_.highlight) {
        return;
    }
    inputs_.highlight = highlight;
    invalidate();
}

void MushafPageView::setShowsRibbon(bool showsRibbon) {
    if (showsRibbon == inputs_.showsRibbon) {
        return;
    }
    inputs_.showsRibbon = showsRibbon;
    invalidate();
}

void MushafPageView::setLastReadAyah(const std::optional<MushafAyahKey>& ayah) {
    if (ayah == inputs_.lastReadAyah) {
        return;
    }
    inputs_.lastReadAyah = ayah;
    invalidate();
}

void MushafPageView::setBookmarkToken(
    std::function<std::optional<TarviloBookmarkFolderToken>(const MushafAyahKey&)> token,
    std::optional<quint64> revision) {
    inputs_.bookmarkToken = std::move(token);
    // Functions cannot be compared, so there is no early return here as in the other setters. The
    // revision stands for the function's identity; a fresh one makes these inputs count as
    // different.
    inputs_.bookmarkRevision = revision ? *revision : MushafPageInputs::newBookmarkRevision();
    invalidate();
}

void MushafPageView::setSurahTappable(bool tappable) {
    if (tappable == inputs_.surahTappable) {
        return;
    }
    inputs_.surahTappable = tappable;
    invalidate();
}

void MushafPageView::setTajweed(std::shared_ptr<const MushafTajweedLayer> tajweed) {
    if (tajweed == inputs_.tajweed) {
        return;
    }
    inputs_.tajweed = std::move(tajweed);
    tajweedHover_->setLayer(inputs_.tajweed);
    invalidate();
}

void MushafPageView::setColorGlyphTajweed(bool tajweed) {
    if (tajweed == inputs_.colorGlyphTajweed) {
        return;
    }
    inputs_.colorGlyphTajweed = tajweed;
    invalidate();
}

void MushafPageView::setCover(const std::optional<MushafLineCover>& cover) {
    if (cover == inputs_.cover) {
        return;
    }
    inputs_.cover = cover;
    invalidate();
}

const MushafPageScene& MushafPageView::scene() const {
    if (!scene_) {
        // A snapshot: later setters change `inputs_` but not this copy, which the page image may
        // go on sharing after the scene is gone.
        auto inputs = std::make_shared<MushafPageInputs>(inputs_);
        inputs->theme = TarviloTheme::of(this).id;
        sceneInputs_ = std::move(inputs);
        // Raised before the image is tagged below. The first scene gets 1, which leaves 0 free to
        // mean that there is no page image.
        ++sceneGeneration_;
        if (offeredDrawn_ && standsFor(*offeredDrawn_, *sceneInputs_)) {
            scene_ = offeredDrawn_->scene;
            // Gives the old buffer back before the assignment below overwrites the last reference
            // the view has to it.
            releasePageImage();
            pageImage_ = offeredDrawn_->image;
            pageImageGeneration_ = sceneGeneration_;
            pageImageScene_ = scene_;
            pageImageInputs_ = sceneInputs_;
        } else {
            scene_ =
                std::make_shared<const MushafPageScene>(MushafPageScene::make(*sceneInputs_, fonts_.get()));
            ++scenesMade_;
        }
    }
    return *scene_;
}

void MushafPageView::setSheetAlignment(Qt::Alignment alignment) {
    // Vertical flags are dropped. What is left may be 0, which `pageOrigin()` treats as centred.
    alignment &= Qt::AlignHorizontal_Mask;
    if (alignment == sheetAlignment_) {
        return;
    }
    sheetAlignment_ = alignment;
    // The scene is in sheet coordinates and stays valid; only its origin moves, so a repaint and a
    // new report of the rectangles are enough.
    repaintPage();
    scheduleReport();
}

QPointF MushafPageView::pageOrigin() const {
    const QRectF sheet = scene().sheet;
    // With a widget 600 wide and a sheet 400 wide, x is 100 when centred, 0 at the left and 200 at
    // the right. A sheet wider than the widget gets a negative x when centred or right-aligned.
    qreal x = (width() - sheet.width()) / 2;
    if (sheetAlignment_ & Qt::AlignLeft) {
        x = 0;
    } else if (sheetAlignment_ & Qt::AlignRight) {
        x = width() - sheet.width();
    }
    return {x, (height() - sheet.height()) / 2};
}

std::vector<QRectF> MushafPageView::selectedAyahWordRects() const {
    std::vector<QRectF> rects = scene().selectedAyahWordRects();
    const QPointF origin = pageOrigin();
    for (QRectF& rect : rects) {
        rect.translate(origin);
    }
    return rects;
}

QSize MushafPageView::sizeHint() const {
    const MushafPageMetrics& metrics = scene().metrics;
    // The room is counted twice because the sheet is centred vertically. With a ribbon top of -12
    // and a page height of 800 the hint is 824 high, the sheet starts at y = 12 and the ribbon's
    // top falls on 0.
    const qreal overflow = std::abs(metrics.ribbonTop());
    return QSizeF(metrics.pageWidth(), metrics.pageHeight() + 2 * overflow).toSize();
}

void MushafPageView::invalidate() {
    scene_.reset();
    // The key describes the words of the dropped scene. The layers stay, since the next scene may
    // well have the same words and they are matched against its key.
    wordsKey_.reset();
    repaintPage();
    scheduleReport();
}

void MushafPageView::repaintPage() {
    // Emitted even while repaints are held, so listeners learn of the change before deciding what
    // to do about it.
    Q_EMIT shownChanged();
    if (repaintsHeld_) {
        repaintWanted_ = true;
        return;
    }
    update();
}

void MushafPageView::holdRepaints() {
    repaintsHeld_ = true;
}

void MushafPageView::releaseRepaints(bool repaint) {
    repaintsHeld_ = false;
    // The request is cleared whether or not it is carried out, so it cannot cause a repaint after
    // some later hold. Holds do not nest: one release ends them all.
    if (std::exchange(repaintWanted_, false) && repaint) {
        update();
    }
}

void MushafPageView::scheduleReport() {
    // However many changes come before the event loop runs, one queued call handles them, and the
    // scene is not made anew between setters just to measure it.
    if (!reportPending_) {
        reportPending_ = true;
        QMetaObject::invokeMethod(this, &MushafPageView::reportSelectedRects, Qt::QueuedConnection);
    }
}

void MushafPageView::reportSelectedRects() {
    // Cleared first, so a change made by a slot called from here can queue the next report.
    reportPending_ = false;
    // The words moved or changed: the hovered word may have stopped (or started) being a tajweed word.
    updateTajweedHover();
    updateHoverCard();
    std::vector<QRectF> rects = selectedAyahWordRects();
    if (rects != lastSelectedRects_) {
        lastSelectedRects_ = std::move(rects);
        Q_EMIT selectedAyahWordRectsChanged();
    }
}

bool MushafPageView::event(QEvent* event) {
    if (event->type() == TarviloTheme::changedEventType()) {
        // The new theme is read when the next scene is made, so dropping the current scene is all
        // a theme change needs.
        invalidate();
    }
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ScreenChangeInternal:
        Q_EMIT shownChanged();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void MushafPageView::paintEvent(QPaintEvent* event) {
    // Has to come before the generations are compared: it may raise the scene's generation and
    // bring in the image of an offered page.
    const MushafPageScene& current = scene();
    const QPointF origin = pageOrigin();
    const qreal ratio = devicePixelRatioF();
    QPainter painter(this);
    // The first paint of a scene paints the whole page into an image; every later paint copies it.
    const bool painted = pageImageGeneration_ == sceneGeneration_ && pageImage_.fits(origin, ratio);
    if (painted || paintPageImage(current, origin, ratio)) {
        // One rectangle of what is painted at a time: clipped to a rectangle the image is copied straight,
        // clipped to several it goes pixel run by pixel run.
        const QRegion& region = event->region();
        if (region.rectCount() <= 1) {
            pageImage_.paint(painter, origin);
            return;
        }
        for (const QRect& rect : region) {
            painter.setClipRect(rect);
            pageImage_.paint(painter, origin);
        }
        return;
    }
    // No image could be had, so the scene is painted straight onto the widget, and will be on each
    // paint until an image can be made.
    ++scenePaints_;
    paintPage(painter, current, origin);
}

bool MushafPageView::paintPageImage(const MushafPageScene& current, const QPointF& origin, qreal ratio) {
    // Written this way round so that a ratio that is not a number is refused along with zero and
    // negative ones.
    if (!(ratio > 0)) {
        return false;
    }
    if (repaintPageImageInPart(current, origin, ratio)) {
        return true;
    }
    // Points into `layer_`, so it must not be used once `layer_` is reset further down.
    const MushafPageWordsLayer* layer = wordsLayerFor(current);
    // The image it is painted from changes.
    Q_EMIT shownChanged();
    // The buffer of the last image serves again unless a drawn page kept elsewhere still shows it; else one
    // the pool holds, or a new one.
    const bool composed =
        pageImage_.compose(current, layer, origin, ratio, [this, ratio](const QSize& pixels) {
            releasePageImage();
            return pool_ ? pool_->take(pixels, ratio) : QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        });
    if (!composed) {
        // The callback may have given the old buffer away before composing failed. Generation 0
        // then records that no image is left; otherwise the old image keeps its own generation and
        // stays recognisably stale.
        if (pageImage_.image.isNull()) {
            pageImageGeneration_ = 0;
        }
        return false;
    }
    ++scenePaints_;
    if (layer_ && !keepsLayer_) {
        // The words are in the page image now. A page shown as it was turned to needs its layer no more;
        // one drawn anew with the same words (a highlight that moves) draws it again and keeps it from then
        // on.
        layer_.reset();
        keepsLayer_ = true;
    }
    pageImageGeneration_ = sceneGeneration_;
    pageImageScene_ = scene_;
    pageImageInputs_ = sceneInputs_;
    return true;
}

bool MushafPageView::repaintPageImageInPart(const MushafPageScene& current, const QPointF& origin,
                                            qreal ratio) {
    // The image may be several scenes old. It is compared through the inputs and scene it was
    // painted from, not through the scene just before this one.
    if (pageImageGeneration_ == 0 || !pageImageScene_ || !pageImageInputs_ || !sceneInputs_ ||
        pageImage_.image.isNull() || !pageImage_.fits(origin, ratio)) {
        return false;
    }
    const std::vector<QRectF> areas =
        ribbonAreas(*pageImageInputs_, *pageImageScene_, *sceneInputs_, current);
    if (areas.empty()) {
        return false;
    }
    // The outer optional tells whether the key has been worked out, the inner one whether the
    // scene has a key at all.
    if (!wordsKey_) {
        wordsKey_ = current.wordsKey();
    }
    if (!*wordsKey_) {
        return false;
    }
    // A layer of the page's words at hand serves; else only the words in the areas are drawn.
    const MushafPageWordsLayer* layer = nullptr;
    // Unlike `wordsLayerFor`, this never renders a layer: drawing all the words would cost more
    // than the few areas save.
    if (layer_ && layer_->shows(**wordsKey_, ratio)) {
        layer = &*layer_;
    } else if (offered_ && offered_->shows(**wordsKey_, ratio)) {
        layer_ = std::move(offered_);
        // A moved-from optional still holds a value, so it has to be reset to count as empty.
        offered_.reset();
        layer = &*layer_;
    }
    // A second image is filled because the current one is read from meanwhile, and is still needed
    // if this fails.
    MushafDrawnPage::Image next;
    const bool made =
        next.recompose(pageImage_, current, areas, layer, origin, ratio, [this, ratio](const QSize& pixels) {
            return pool_ ? pool_->take(pixels, ratio) : QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        });
    if (!made) {
        return false;
    }
    // The image it is painted from changes.
    Q_EMIT shownChanged();
    // Only now may the old buffer go back to the pool, as `recompose` has finished reading it.
    releasePageImage();
    pageImage_ = std::move(next);
    ++scenePaints_;
    ++scenePartPaints_;
    pageImageGeneration_ = sceneGeneration_;
    pageImageScene_ = scene_;
    pageImageInputs_ = sceneInputs_;
    return true;
}

void MushafPageView::releasePageImage() const {
    // Takes the image out of `pageImage_` first, so that the view's own reference is not left
    // behind when the pool gets it.
    QImage image = std::exchange(pageImage_.image, QImage());
    if (pool_) {
        pool_->give(std::move(image));
    }
}

void MushafPageView::paintPage(QPainter& painter, const MushafPageScene& current, const QPointF& origin) {
    MushafDrawnPage::paintScene(painter, current, wordsLayerFor(current), origin, devicePixelRatioF());
}

const MushafPageWordsLayer* MushafPageView::wordsLayerFor(const MushafPageScene& current) {
    // Cheapest first: the layer in use, then the offered one, then a newly rendered one. The
    // pointer returned is good only until `layer_` is next replaced or reset.
    if (!wordsKey_) {
        wordsKey_ = current.wordsKey();
    }
    const std::optional<MushafPageScene::WordsKey>& key = *wordsKey_;
    if (!key) {
        return nullptr;
    }
    const qreal ratio = devicePixelRatioF();
    if (layer_ && layer_->shows(*key, ratio)) {
        return &*layer_;
    }
    if (offered_ && offered_->shows(*key, ratio)) {
        layer_ = std::move(offered_);
        offered_.reset();
        return &*layer_;
    }
    layer_ = MushafPageWordsLayer::render(current, ratio, pool_.get());
    ++wordsLayersDrawn_;
    return layer_ ? &*layer_ : nullptr;
}

void MushafPageView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Resizing leaves the scene as it is but moves the sheet within the widget, and with it the
    // rectangles in widget coordinates.
    scheduleReport();
}

void MushafPageView::updateTajweedHover() {
    // The word may be hovered yet not be drawn as tajweed text in the current scene, in which case
    // the hover is cleared.
    const bool isTajweedWord = hoveredWordId_ && scene().tajweedWordRect(*hoveredWordId_).has_value();
    tajweedHover_->setHoveredWordId(isTajweedWord ? hoveredWordId_ : std::nullopt);
}

void MushafPageView::updateHoverCard() {
    if (!tajweedHover_->layer()) {
        tajweedOverlay_->hideCard();
        return;
    }
    const MushafPageScene& current = scene();
    const QPointF origin = pageOrigin();
    // The card stays within the sheet, not the margins the page view may have around it.
    tajweedOverlay_->setContainer(current.sheet.translated(origin));
    tajweedOverlay_->apply(*tajweedHover_, current.selectedAyah.has_value(),
                           [&current, origin](qint64 wordId) -> std::optional<QRectF> {
                               // Scene rectangles are moved to widget coordinates, the same ones
                               // the container above is given in.
                               if (const std::optional<QRectF> rect = current.tajweedWordRect(wordId)) {
                                   return rect->translated(origin);
                               }
                               return std::nullopt;
                           });
}

void MushafPageView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    pressed_ = scene().hitTest(event->position() - pageOrigin());
    event->accept();
}

void MushafPageView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const MushafPageScene::Hit pressed = pressed_;
    // Cleared before anything is activated, so each press leads to at most one tap, wherever the
    // button is released.
    pressed_ = {};
    // A tap counts only when press and release hit the same element; dragging off a word before
    // letting go does nothing.
    if (pressed.kind != MushafPageScene::Hit::Kind::none &&
        scene().hitTest(event->position() - pageOrigin()) == pressed) {
        activate(pressed);
    }
    event->accept();
}

void MushafPageView::activate(const MushafPageScene::Hit& hit) {
    const MushafPageScene& current = scene();
    // A negative index turns into a very large one here, so the single upper bound checks below
    // refuse it too.
    const auto index = static_cast<std::size_t>(hit.index);
    switch (hit.kind) {
    case MushafPageScene::Hit::Kind::word:
        if (index < current.words.size()) {
            // Copied before the signal: a slot may change the inputs and so drop the scene that
            // `current` refers to.
            const MushafWord word = current.words[index].word;
            Q_EMIT wordTapped(word);
        }
        break;
    case MushafPageScene::Hit::Kind::surahFrame:
        if (index < current.surahFrames.size()) {
            const MushafSurah surah = current.surahFrames[index].surah;
            Q_EMIT surahTapped(surah);
        }
        break;
    case MushafPageScene::Hit::Kind::cover:
        if (index < current.covers.size()) {
            Q_EMIT revealLineRequested(current.covers[index].line);
        }
        break;
    case MushafPageScene::Hit::Kind::none:
        break;
    }
}

void MushafPageView::mouseMoveEvent(QMouseEvent* event) {
    setHoveredWordId(scene().wordIdAt(event->position() - pageOrigin()));
    QWidget::mouseMoveEvent(event);
}

void MushafPageView::leaveEvent(QEvent* event) {
    // No move event follows once the pointer has left, so the hovered word would otherwise stay
    // set.
    setHoveredWordId(std::nullopt);
    QWidget::leaveEvent(event);
}

void MushafPageView::setHoveredWordId(std::optional<qint64> id) {
    // The signal drives the tajweed hover, so pointer moves within one word must not emit it
    // again.
    if (id == hoveredWordId_) {
        return;
    }
    hoveredWordId_ = id;
    Q_EMIT hoveredWordIdChanged();
}

} // namespace tarvilo

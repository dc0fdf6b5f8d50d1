#pragma once

#include "reader/mushaf/MushafDrawnPage.h"
#include "reader/mushaf/MushafPageInputs.h"
#include "reader/mushaf/MushafPageScene.h"
#include "reader/mushaf/MushafPageWordsLayer.h"

#include <QRectF>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

namespace tarvilo {

class MushafPageFontRegistry;
class MushafPageImagePool;
class TajweedHover;
class TajweedHoverOverlay;

/// One mushaf page, drawn from its scene (MushafPageScene) with the sheet centred in the widget. Its owner
/// sets the inputs; the view makes a new scene when one of them, the theme or the fonts change, and reports
/// taps on words, surah frames and covered lines, the word under the pointer and the selected ayah's word
/// rectangles (in widget coordinates). The theme comes from `TarviloTheme::of(this)`; the inputs' own theme
/// field is ignored.
///
/// Words of plain glyph text are kept in a layer (MushafPageWordsLayer) that serves every scene with the
/// same words, so a moving highlight repaints the page without drawing its glyphs again; an owner that
/// prepared the layer elsewhere offers it with `offerWordsLayer`. Once the page image holds the words of
/// the page's first scene the layer goes; a page drawn anew with the same words draws it again and keeps it.
/// The first paint of a scene paints the whole page into an image, and every later paint of that scene copies
/// it. A page drawn before can be offered back with `offerDrawnPage`: while the inputs are the ones it was
/// made from, the view takes its scene and image instead of making and painting them. While the view shows a
/// page it holds that page's font in the registry, so the font is not unregistered under it.
class MushafPageView : public QWidget {
    Q_OBJECT

public:
    explicit MushafPageView(QWidget* parent = nullptr);
    ~MushafPageView() override;

    /// The edition's page fonts, shared with the owner.
    void setFonts(std::shared_ptr<MushafPageFontRegistry> fonts);
    /// A layer of this page's words drawn ahead of time; used when its words and device pixel ratio are the
    /// scene's, dropped when the page changes.
    void offerWordsLayer(MushafPageWordsLayer layer);
    /// The layer the view drew its words from last; none when it drew them directly.
    const std::optional<MushafPageWordsLayer>& wordsLayer() const { return layer_; }
    /// A page this view, or another, drew before (or one composed ahead for it); used in place of a new scene
    /// (and its image in place of a paint) whenever the view's inputs and theme are the ones it was made
    /// from, until the page changes. A page made without a bookmark function also stands for inputs with one
    /// that bookmarks none of the page's ayahs.
    void offerDrawnPage(MushafDrawnPage drawn);
    /// The page as drawn now: the current scene with the inputs and theme it was made from, and the image
    /// painted from it when there is one; none before the first scene.
    std::optional<MushafDrawnPage> drawnPage() const;
    /// The image of the current scene as `drawnPage()` has it, without a copy of the rest; null before the
    /// first scene and while the scene has no image.
    const MushafDrawnPage::Image* pageImage() const;
    const std::shared_ptr<MushafPageFontRegistry>& fonts() const { return fonts_; }
    /// Where the view takes the buffers of its page images (and of the words layers it draws itself) from,
    /// and gives back the page images it lets go of; none: each image is a new one.
    void setImagePool(std::shared_ptr<MushafPageImagePool> pool) { pool_ = std::move(pool); }

    /// Sets the inputs; the scene is made again only when they draw differently from the current ones
    /// (`MushafPageInputs::drawAlike`; the inputs' theme is not looked at).
    void setInputs(const MushafPageInputs& inputs);
    const MushafPageInputs& inputs() const { return inputs_; }
    /// Setters of single inputs; each makes a new scene only when the value changed.
    void setContent(const MushafPageContent& content);
    void setLabels(const MushafPageLabels& labels);
    void setScale(qreal scale);
    void setHighlight(const MushafHighlight& highlight);
    void setShowsRibbon(bool showsRibbon);
    void setLastReadAyah(const std::optional<MushafAyahKey>& ayah);
    /// Bookmarks are looked up again whenever this is called. `revision` tells the function apart from others
    /// (`MushafPageInputs::bookmarkRevision`); none gives it a new one.
    void
    setBookmarkToken(std::function<std::optional<TarviloBookmarkFolderToken>(const MushafAyahKey&)> token,
                     std::optional<quint64> revision = std::nullopt);
    void setSurahTappable(bool tappable);
    /// The page's tajweed layer (compared by identity); none draws no tajweed text and shows no hover card.
    void setTajweed(std::shared_ptr<const MushafTajweedLayer> tajweed);
    void setColorGlyphTajweed(bool tajweed);
    void setCover(const std::optional<MushafLineCover>& cover);

    /// How the sheet stands across the widget: left, right, or centred (the default). A spread puts its
    /// pages against the fold this way. Vertically the sheet is always centred.
    void setSheetAlignment(Qt::Alignment alignment);

    /// The current scene (made now when an input changed since the last one).
    const MushafPageScene& scene() const;
    /// Where the scene's origin (the sheet's top-left corner) lies in the widget.
    QPointF pageOrigin() const;

    /// The tappable word under the pointer; none when the pointer is elsewhere.
    std::optional<qint64> hoveredWordId() const { return hoveredWordId_; }
    /// The frames of the selected ayah's tappable words, in widget coordinates.
    std::vector<QRectF> selectedAyahWordRects() const;

    /// The hover state of the tajweed words: fed the hovered word while it is drawn as tajweed text.
    TajweedHover& tajweedHover() const { return *tajweedHover_; }
    /// Hosts the hover card over the page.
    TajweedHoverOverlay& tajweedOverlay() const { return *tajweedOverlay_; }

    /// Counts the scenes shown so far, made or taken from a drawn page (making the current one first), so
    /// that what refers into a scene knows when it is stale.
    quint64 sceneGeneration() const {
        scene();
        return sceneGeneration_;
    }
    /// How many scenes the view has made itself (not taken from a drawn page).
    quint64 scenesMade() const { return scenesMade_; }
    /// How many times the view has painted a scene (rather than copied the page as painted before).
    quint64 scenePaints() const { return scenePaints_; }
    /// How many of those paints made the image from the one before, painting only what changed (the ribbon
    /// and the header label it moves).
    quint64 scenePartPaints() const { return scenePartPaints_; }
    /// How many words layers the view has drawn itself (rather than taken as offered).
    quint64 wordsLayersDrawn() const { return wordsLayersDrawn_; }
    /// Does what a tap on scene element `hit` does (the accessibility actions use it too).
    void activate(const MushafPageScene::Hit& hit);

    /// The sheet's size with room for the ribbon above it.
    QSize sizeHint() const override;

    /// Changes of the page ask for no repaint until `releaseRepaints`: its owner sees to what shows
    /// meanwhile.
    void holdRepaints();
    /// Ends `holdRepaints`: the view repaints when a change asked for it meanwhile and `repaint` holds; else
    /// what it shows already stands for the page as it now paints.
    void releaseRepaints(bool repaint);

Q_SIGNALS:
    void wordTapped(const tarvilo::MushafWord& word);
    void surahTapped(const tarvilo::MushafSurah& surah);
    /// A covered line was tapped, or its accessibility action was run; `line` is the content line number.
    void revealLineRequested(qint64 line);
    void hoveredWordIdChanged();
    /// The selected ayah's word rectangles moved, appeared or went.
    void selectedAyahWordRectsChanged();
    /// What the page shows may have changed, or is about to as it repaints: its scene or the image it is
    /// painted from, where it lies, its size or ratio, whether it shows, or the hover card over it. Emitted
    /// as the change is asked for, before any repaint.
    void shownChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void invalidate();
    /// Repaints the view, or notes that it is to be repainted while repaints are held.
    void repaintPage();
    /// Emits `selectedAyahWordRectsChanged` when the rectangles differ from the last ones reported.
    void reportSelectedRects();
    void scheduleReport();
    void setHoveredWordId(std::optional<qint64> id);
    /// Feeds the hovered word to the tajweed hover when it is a tajweed word, else clears it.
    void updateTajweedHover();
    /// Shows or hides the hover card for the current scene.
    void updateHoverCard();
    /// The layer that shows the words of `scene`, made now when neither the current nor the offered one
    /// does; null when the scene's words are not plain glyph text.
    const MushafPageWordsLayer* wordsLayerFor(const MushafPageScene& scene);
    /// Holds the font of the page shown (and releases the one held before) in the registry.
    void holdShownPage();
    /// Paints `scene` with the sheet's top-left corner at `origin`.
    void paintPage(QPainter& painter, const MushafPageScene& scene, const QPointF& origin);
    /// Paints `scene` whole into the page image, for the sheet's origin at `origin`; false when no image
    /// could be had.
    bool paintPageImage(const MushafPageScene& scene, const QPointF& origin, qreal ratio);
    /// Makes the page image of `scene` from the current one when the scenes differ only in a few small
    /// areas; false when they do not, or it could not.
    bool repaintPageImageInPart(const MushafPageScene& scene, const QPointF& origin, qreal ratio);
    /// Gives the buffer of the page image to the pool (when nothing else shows it) and clears it.
    void releasePageImage() const;
    /// Lets go of what was offered or drawn for another page.
    void forgetOtherPage(const MushafPageContent& content);

    std::shared_ptr<MushafPageFontRegistry> fonts_;
    std::shared_ptr<MushafPageImagePool> pool_;
    /// The page whose font the view holds in `fonts_`.
    std::optional<qint64> heldPage_;
    MushafPageInputs inputs_;
    mutable std::shared_ptr<const MushafPageScene> scene_;
    /// The inputs `scene_` stands for, with the theme it was made in (shared with the page image's).
    mutable std::shared_ptr<const MushafPageInputs> sceneInputs_;
    /// The words key of `scene_`, worked out at its first paint.
    std::optional<std::optional<MushafPageScene::WordsKey>> wordsKey_;
    std::optional<MushafPageWordsLayer> layer_;
    std::optional<MushafPageWordsLayer> offered_;
    /// The page has let go of a layer once: from now on it keeps the one it draws.
    bool keepsLayer_ = false;
    mutable std::optional<MushafDrawnPage> offeredDrawn_;
    /// The whole page as painted from the scene of generation `pageImageGeneration_`.
    mutable MushafDrawnPage::Image pageImage_;
    mutable quint64 pageImageGeneration_ = 0;
    /// The scene the page image was painted from, and the inputs it stands for.
    mutable std::shared_ptr<const MushafPageScene> pageImageScene_;
    mutable std::shared_ptr<const MushafPageInputs> pageImageInputs_;
    quint64 scenePartPaints_ = 0;
    mutable quint64 scenesMade_ = 0;
    quint64 scenePaints_ = 0;
    quint64 wordsLayersDrawn_ = 0;
    /// Counts the scenes shown, so accessible children know when they are stale.
    mutable quint64 sceneGeneration_ = 0;
    mutable std::vector<QRectF> lastSelectedRects_;
    std::optional<qint64> hoveredWordId_;
    MushafPageScene::Hit pressed_;
    bool reportPending_ = false;
    bool repaintsHeld_ = false;
    /// A change asked for a repaint while repaints were held.
    bool repaintWanted_ = false;
    Qt::Alignment sheetAlignment_ = Qt::AlignHCenter;
    TajweedHover* tajweedHover_ = nullptr;
    TajweedHoverOverlay* tajweedOverlay_ = nullptr;
};

} // namespace tarvilo

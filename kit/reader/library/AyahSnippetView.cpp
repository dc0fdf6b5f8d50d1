/*
 * Draws a one-line ayah snippet by loading its words, laying them out as a scene and painting the
 * ones that fit. Loading goes through words(), which asks the model for drawable words and keeps
 * the accessible name in step; appear(), scene() and painting all pass through it, so a paint can
 * load words too. disappear() gives the pages back on hide and on destruction. layout() is static
 * and works from its arguments and the shared metric caches.
 */
#include "reader/library/AyahSnippetView.h"

#include "data/mushaf/MushafStore.h"
#include "design/TarviloTheme.h"
#include "design/tokens/TarviloTextStyle.h"
#include "reader/library/SnippetRowLayout.h"
#include "reader/mushaf/MushafGlyphRunCache.h"
#include "reader/mushaf/MushafPageFontRegistry.h"
#include "reader/mushaf/MushafTextWidthCache.h"

#include <QPainter>

namespace tarvilo {

const qreal AyahSnippetView::wordSize = TarviloTextStyle(TarviloTextStyle::quranPage).spec().size;

AyahSnippetView::Scene AyahSnippetView::layout(const std::vector<PosterArabicWord>& words, qreal width,
                                               qreal height, QColor color, Qt::LayoutDirection direction) {
    Scene scene;
    scene.color = color;
    std::vector<QSizeF> sizes;
    std::vector<qreal> ascents;
    sizes.reserve(words.size());
    for (const PosterArabicWord& word : words) {
        const MushafGlyphRunCache::UnitMetrics metrics = MushafGlyphRunCache::shared().unitMetrics(word.fontName);
        // The caches hold measurements for type size 1, so one entry serves any size and is scaled
        // by `wordSize` here.
        sizes.emplace_back(MushafTextWidthCache::shared().unitWidth(word.glyph, word.fontName) * wordSize,
                           (metrics.ascent + metrics.descent) * wordSize);
        ascents.push_back(metrics.ascent * wordSize);
    }
    const SnippetRowLayout row(spacing);
    const qreal lineWidth = row.sizeThatFits(sizes, width).width();
    // With a width of 280 and a line of 200, the row starts at 80 in a left-to-right interface and
    // at 0 in a right-to-left one.
    const qreal left = direction == Qt::RightToLeft ? 0 : width - lineWidth;
    const SnippetRowLayout::Placement placement = row.place(sizes, QRectF(left, 0, lineWidth, height));
    for (std::size_t i = 0; i < words.size(); ++i) {
        // Words past `placement.fitting` stay in the scene with `inside` false: with 5 of 8
        // fitting, indexes 5 to 7 are listed but not painted.
        scene.words.push_back({words[i].glyph, words[i].fontName, words[i].spokenText, placement.frames[i],
                               ascents[i], i < placement.fitting});
    }
    return scene;
}

AyahSnippetView::AyahSnippetView(const MushafAyahKey& ayah, std::shared_ptr<MushafStore> store,
                                 std::shared_ptr<MushafPageFontRegistry> fonts, QWidget* parent)
    : QWidget(parent), ayah_(ayah), store_(std::move(store)), fonts_(std::move(fonts)) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setMaximumWidth(preferredWidth);
}

AyahSnippetView::~AyahSnippetView() {
    // Once QWidget's destructor runs, this class's hideEvent override can no longer be called, so
    // the pages are released here.
    disappear();
}

void AyahSnippetView::setAyah(const MushafAyahKey& ayah, std::shared_ptr<MushafStore> store,
                              std::shared_ptr<MushafPageFontRegistry> fonts) {
    ayah_ = ayah;
    store_ = std::move(store);
    fonts_ = std::move(fonts);
    // The model sees the change at the next load and releases the old pages first.
    if (!model_.heldPages().empty()) {
        // Reached only while pages are held; a snippet out of view stays unloaded until appear()
        // or a paint.
        words();
    }
    update();
}

std::optional<std::vector<PosterArabicWord>> AyahSnippetView::words() {
    std::optional<std::vector<PosterArabicWord>> drawable = model_.words(ayah_, store_, fonts_);
    if (drawable) {
        // Assistive technologies read the words as spoken, not the glyph codes.
        QStringList spoken;
        for (const PosterArabicWord& word : *drawable) {
            spoken.append(word.spokenText);
        }
        // This runs on every paint, so the name is set only when it differs, which spares
        // assistive technologies repeated change notices.
        if (const QString name = spoken.join(QLatin1Char(' ')); name != accessibleName()) {
            setAccessibleName(name);
        }
    }
    return drawable;
}

void AyahSnippetView::appear() {
    words();
    update();
}

void AyahSnippetView::disappear() {
    model_.release();
}

AyahSnippetView::Scene AyahSnippetView::scene() {
    const std::optional<std::vector<PosterArabicWord>> drawable = words();
    // Words that cannot be had become an empty list, hence an empty scene, and paintEvent then
    // returns before creating a painter.
    return layout(drawable.value_or(std::vector<PosterArabicWord>{}), width(), height(),
                  TarviloTheme::of(this).color(TarviloColorToken::inkQuran), layoutDirection());
}

QSize AyahSnippetView::sizeHint() const {
    return QSize(preferredWidth, rowHeight);
}

QSize AyahSnippetView::minimumSizeHint() const {
    return QSize(0, rowHeight);
}

void AyahSnippetView::paintEvent(QPaintEvent*) {
    const Scene drawn = scene();
    if (drawn.words.empty()) {
        return;
    }
    QPainter painter(this);
    painter.setClipRect(rect());
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Word& word : drawn.words) {
        if (!word.inside) {
            continue;
        }
        // The glyph is drawn from its baseline, not its top: a frame top of 5 and an ascent of 30
        // put the baseline at 35.
        MushafGlyphRunCache::shared().draw(painter, word.fontName, word.glyph, wordSize,
                                           QPointF(word.frame.left(), word.frame.top() + word.ascent), drawn.color);
    }
}

void AyahSnippetView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    disappear();
}

} // namespace tarvilo

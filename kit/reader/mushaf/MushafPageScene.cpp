/*
 * Builds a positioned description of one mushaf page, then paints it and answers hit tests from
 * it. The builder resolves the fonts, lays out the frame, and then fills the text block with rows,
 * so the frame must come first. For each line it chooses how every word is drawn, which gives the
 * word's size, and has the line stack turn the sizes into rectangles. The results collect in flat
 * lists, where a word refers to its row by index. Shaped tajweed words are shared between scenes
 * through a process-wide cache.
 */
#include "reader/mushaf/MushafPageScene.h"

#include "design/TarviloTheme.h"
#include "design/tokens/TarviloFoldShadow.h"
#include "design/tokens/TarviloFontFamily.h"
#include "design/tokens/TarviloTextStyle.h"
#include "reader/mushaf/BookmarkedAyahMarkers.h"
#include "reader/mushaf/MushafColorGlyphCache.h"
#include "reader/mushaf/MushafColorGlyphPalette.h"
#include "reader/mushaf/MushafFoldShading.h"
#include "reader/mushaf/MushafGlyphRunCache.h"
#include "reader/mushaf/MushafLineLayout.h"
#include "reader/mushaf/MushafLineStack.h"
#include "reader/mushaf/MushafNamedFont.h"
#include "reader/mushaf/MushafOuterEdge.h"
#include "reader/mushaf/MushafPageFontRegistry.h"
#include "reader/mushaf/MushafPageRows.h"
#include "reader/mushaf/MushafSurahFrame.h"
#include "reader/mushaf/MushafTextWidthCache.h"
#include "reader/mushaf/RibbonShape.h"
#include "reader/tajweed/MushafTajweedLayer.h"
#include "reader/tajweed/TajweedRunLayout.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

namespace tarvilo {

namespace {

/// Labels are shaped at this pixel size and scaled to their exact size when drawn.
constexpr int labelShapingSize = 100;
/// How far a surah name may shrink before it is elided.
constexpr qreal surahNameMinimumScale = 0.7;

// Picks the system face when asked, else the named family, else the quran fallback. The font has
// the fixed shaping size, so a width measured with it must be multiplied by `label.size / 100` to
// give the drawn width.
QFont labelFont(const MushafPageScene::Label& label) {
    QFont font;
    if (label.systemFace) {
        font = QFont();
    } else if (!label.family.isEmpty()) {
        font = QFont(label.family);
    } else {
        font = TarviloFontFamily(TarviloFontFamily::quran).fallbackFont();
    }
    font.setPixelSize(labelShapingSize);
    return font;
}

bool inAyah(const MushafWord& word, const std::optional<MushafAyahKey>& ayah) {
    return ayah && ayah->surah == word.surah && ayah->ayah == word.ayah;
}

/// Tajweed words shaped once per font, text and colours: a page's scene is made again at every highlight
/// change, and shaping is what costs. Emptied whole when it grows past its capacity. GUI thread only.
class TajweedLayoutCache {
public:
    static TajweedLayoutCache& shared() {
        // Lives until the process ends: fonts must not be released after the application object.
        static auto* cache = new TajweedLayoutCache;
        return *cache;
    }

    // Returns the shaped layout for these runs, shaping them on a miss. The key marks where each
    // run starts and where its colour number ends, so the runs "ab", "c" and "a", "bc" get
    // different keys. Backgrounds are not part of the key: a caller must clear them first, or runs
    // that differ only there would share one layout.
    std::shared_ptr<const TajweedRunLayout> layout(const QString& fontName,
                                                   std::vector<TajweedTextRun> runs) {
        QString key = fontName;
        for (const TajweedTextRun& run : runs) {
            key += QChar(0x1E);
            key += QString::number(run.foreground ? static_cast<int>(*run.foreground) : -1);
            key += QChar(0x1F);
            key += run.text;
        }
        if (const auto found = layouts_.find(key); found != layouts_.end()) {
            return found->second;
        }
        // Scenes that already hold a layout share its ownership, so emptying the cache does not
        // take it from them. The fonts stay, as resolving them again is not needed to free
        // layouts.
        if (layouts_.size() >= capacity) {
            layouts_.clear();
        }
        // The font is resolved by name once and then reused until `forgetFont` drops it.
        auto font = fonts_.find(fontName);
        if (font == fonts_.end()) {
            font = fonts_
                       .emplace(fontName,
                                MushafNamedFont::font(fontName, MushafPageScene::TajweedText::shapingSize))
                       .first;
        }
        auto layout = std::make_shared<const TajweedRunLayout>(std::move(runs), font->second);
        layouts_.emplace(std::move(key), layout);
        return layout;
    }

    void forgetFont(const QString& fontName) {
        // The separator belongs to the prefix: without it, forgetting "Font1" would also drop the
        // layouts of "Font10". The bare name is compared too, because it is the whole key of an
        // empty run list.
        const QString prefix = fontName + QChar(0x1E);
        std::erase_if(layouts_, [&](const auto& entry) {
            return entry.first == fontName || entry.first.startsWith(prefix);
        });
        fonts_.erase(fontName);
    }

private:
    static constexpr std::size_t capacity = 4096;
    std::unordered_map<QString, std::shared_ptr<const TajweedRunLayout>> layouts_;
    std::unordered_map<QString, QFont> fonts_;
};

} // namespace

// After this call the next scene that uses the name resolves the font and shapes its words anew.
// Scenes built earlier keep the layouts they hold and must be made again to show a change.
void MushafPageScene::forgetTajweedFont(const QString& fontName) {
    TajweedLayoutCache::shared().forgetFont(fontName);
}

namespace {

/// Builds one scene from the inputs: the page frame first, then row by row.
class SceneBuilder {
public:
    // Keeps references to both arguments, so they must outlive the call to `build`.
    SceneBuilder(const MushafPageInputs& inputs, const MushafPageScene::FontLookup& fonts)
        : in_(inputs), fonts_(fonts), theme_(inputs.theme) {}

    MushafPageScene build();

private:
    struct LineWords {
        // Borrowed from the page content or from the rows being laid out; it must be set before
        // `layOutLine` reads it.
        const std::vector<MushafWord>* words = nullptr;
        QString fontName;
        bool isCentered = false;
        qreal fontSize = 0;
        MushafPageScene::Word::Role role = MushafPageScene::Word::Role::ayah;
        /// Covered lines only: the word left visible.
        std::optional<int> hint;
    };

    MushafPageScene::Label label(const QString& text, const QRectF& rect, Qt::Alignment alignment) const;
    void layOutFrame();
    void layOutRows();
    void layOutSurahName(const MushafSurah& surah, const QRectF& lineBounds);
    void layOutLine(const LineWords& line, const QRectF& lineBounds, int row,
                    std::optional<qint64> coveredLine);
    /// The one place that decides how a word is drawn, and so its ideal size.
    std::pair<MushafPageScene::WordContent, QSizeF> wordContent(const MushafWord& word,
                                                                MushafPageScene::Word::Role role,
                                                                const QString& fontName,
                                                                qreal fontSize) const;
    std::optional<qreal> lineFontSize(const std::vector<MushafWord>& words, const QString& fontName) const;

    const MushafPageInputs& in_;
    const MushafPageScene::FontLookup& fonts_;
    TarviloTheme theme_;
    MushafPageScene scene_;
    QString quranFamily_;
    // Unset when there is no lookup or it finds no font for the page; the scene then has no rows.
    std::optional<QString> pageFont_;
    std::optional<QString> basmalahFont_;
    // Set at the start of `layOutRows`, before `lineFontSize` and `layOutLine` read it.
    bool curved_ = false;
};

// Fills the scene's plain fields, resolves the fonts, then lays out the frame and the rows. It
// moves the finished scene out of the builder, so one builder serves for one call.
MushafPageScene SceneBuilder::build() {
    const MushafPageContent& content = in_.content;
    // A NaN, infinite, zero or negative scale becomes 0. All lengths then collapse to 0 instead of
    // carrying NaN into rectangles, and the painting code skips text without a positive size.
    const qreal scale = std::isfinite(in_.scale) && in_.scale > 0 ? in_.scale : 0;
    scene_.theme = in_.theme;
    scene_.metrics = MushafPageMetrics{scale, in_.curvedPlacement, content.edition};
    scene_.pageNumber = content.number;
    scene_.selectedAyah = in_.highlight.selectedAyah;
    scene_.accessibleName = in_.labels.pageNumber;
    scene_.bookmarkLabel = in_.labels.bookmarkedAyah;
    scene_.revealActionName = in_.labels.revealLine;
    quranFamily_ = TarviloFontFamily(TarviloFontFamily::quran).installedName().value_or(QString());

    // An empty lookup leaves both fonts unset. The basmalah font is asked for only when the page
    // has basmalah words, so an unset one can also mean that it was not needed.
    if (fonts_) {
        pageFont_ = fonts_(content.number);
        if (!content.basmalah.empty()) {
            basmalahFont_ = fonts_(MushafPageContent::basmalahFontPage);
        }
    }
    scene_.pageFontAvailable = pageFont_.has_value();
    scene_.basmalahFontAvailable = basmalahFont_.has_value();

    // The frame is laid out even without a page font, as it then carries the notice that stands in
    // for the rows.
    layOutFrame();
    if (pageFont_) {
        layOutRows();
    }
    return std::move(scene_);
}

// Gives a label the common family, size, colour and alignment. Callers change single fields
// afterwards, as the notice and the surah names do.
MushafPageScene::Label SceneBuilder::label(const QString& text, const QRectF& rect,
                                           Qt::Alignment alignment) const {
    MushafPageScene::Label result;
    result.text = text;
    result.rect = rect;
    result.family = quranFamily_;
    result.size = scene_.metrics.labelFontSize();
    result.color = TarviloColorToken::frame;
    result.alignment = alignment;
    return result;
}

void SceneBuilder::layOutFrame() {
    const MushafPageMetrics& m = scene_.metrics;
    scene_.sheet = QRectF(0, 0, m.pageWidth(), m.pageHeight());
    scene_.sheetRadius = m.pageRadius();

    const qreal left = m.pagePaddingHorizontal();
    const qreal right = m.pageWidth() - m.pagePaddingHorizontal();
    const QRectF header(left, m.pagePaddingTop(), right - left, m.headerHeight());
    // At scale 1 the labels span 22 to 458, which gives each half 218 units. With the ribbon the
    // span starts at 62 and each half gets 198, so both labels become narrower and still do not
    // overlap.
    const qreal labelsLeft = left + m.headerLeadingInset(in_.showsRibbon);
    const qreal labelsRight = right - m.headerPaddingHorizontal();
    const qreal half = std::max<qreal>(0, (labelsRight - labelsLeft) / 2);
    // A printed page: the juz stands at the left and the surah at the right whatever the interface direction,
    // so the sides are absolute and never mirrored.
    scene_.juzLabel = label(in_.labels.juz, QRectF(labelsLeft, header.top(), half, header.height()),
                            Qt::AlignAbsolute | Qt::AlignLeft | Qt::AlignVCenter);
    scene_.surahLabel = label(in_.content.headerSurah.nameArabic,
                              QRectF(labelsRight - half, header.top(), half, header.height()),
                              Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter);

    const QRectF footer(left, m.pageHeight() - m.pagePaddingBottom() - m.footerHeight(), right - left,
                        m.footerHeight());
    scene_.footerLabel = label(in_.labels.pageNumber, footer, Qt::AlignCenter);

    // Takes all the height between header and footer; the clamp keeps it from turning negative
    // when the two meet.
    scene_.outerRule =
        QRectF(left, header.bottom(), right - left, std::max<qreal>(0, footer.top() - header.bottom()));
    // The outer border and the band together, 1.5 + 5 = 6.5 units at scale 1, separate the two
    // panels.
    const qreal ring = m.outerFrameWidth() + m.bandWidth();
    scene_.innerPanel = scene_.outerRule.adjusted(ring, ring, -ring, -ring);
    const QRectF inside = scene_.innerPanel.adjusted(m.innerPaddingHorizontal(), m.innerPaddingVertical(),
                                                     -m.innerPaddingHorizontal(), -m.innerPaddingVertical());
    // The block is centred on the page by its own width, from 48 to 432 at scale 1, and takes only
    // its top and height from the padded panel. `layOutRows` later replaces that vertical extent
    // with the real one.
    const qreal blockLeft = (m.pageWidth() - m.textBlockWidth()) / 2;
    scene_.textBlock = QRectF(blockLeft, inside.top(), m.textBlockWidth(), inside.height());

    if (in_.showsRibbon) {
        scene_.ribbon = QRectF(m.ribbonLeading(), m.ribbonTop(), m.ribbonWidth(), m.ribbonHeight());
    }
    if (in_.fold != MushafPageInputs::Fold::none) {
        const qreal width = TarviloFoldShadow::width * m.scale;
        // A shadow on the right side starts one shadow width before the page edge; on the left
        // side it starts at 0.
        const bool atRight = in_.fold == MushafPageInputs::Fold::right;
        scene_.fold =
            MushafPageScene::Fold{QRectF(atRight ? m.pageWidth() - width : 0, 0, width, m.pageHeight()),
                                  atRight, TarviloFoldShadow::color(in_.theme)};
    }
    if (!pageFont_) {
        // The notice uses the system face because it must be readable when the mushaf fonts are
        // not there, and it wraps because it is a sentence in a block of fixed width.
        MushafPageScene::Label notice = label(in_.labels.fontUnavailable, scene_.textBlock, Qt::AlignCenter);
        notice.systemFace = true;
        notice.wraps = true;
        notice.size = TarviloTextStyle(TarviloTextStyle::body).spec().size * m.scale;
        notice.color = TarviloColorToken::textMuted;
        scene_.notice = notice;
    }
}

// Gives a font size of its own to each line of a flat indopak15 page. None means that the line
// takes the page's common word size, as on the other editions, on curved pages and for a line
// whose words were all dropped as repeats.
std::optional<qreal> SceneBuilder::lineFontSize(const std::vector<MushafWord>& words,
                                                const QString& fontName) const {
    if (in_.content.edition != MushafLayoutEdition::indopak15 || curved_ || words.empty()) {
        return std::nullopt;
    }
    const MushafPageMetrics& m = scene_.metrics;
    // Widths at font size 1, so that they can be measured before the size is known and are
    // multiplied by it later.
    std::vector<qreal> unitWidths;
    unitWidths.reserve(words.size());
    for (const MushafWord& word : words) {
        unitWidths.push_back(MushafTextWidthCache::shared().unitWidth(word.glyphCode, fontName));
    }
    return MushafLineLayout::fittedFontSize(unitWidths, m.wordFontSize(), m.textBlockWidth(),
                                            m.naturalWordGap());
}

void SceneBuilder::layOutRows() {
    const MushafPageContent& content = in_.content;
    const MushafPageMetrics& m = scene_.metrics;
    const std::vector<MushafPageRow> rows = content.displayRows();
    // Must be set before the loop below, since the fitted line sizes and the basmalah size depend
    // on it.
    curved_ = content.rendersCurved();
    scene_.curved = curved_;
    const auto count = static_cast<qint64>(rows.size());
    const qreal rowHeight = m.rowHeight(count, curved_);
    const qreal natural = rowHeight * static_cast<qreal>(count);
    // Short and curved pages take the full height of fifteen lines, 570 units at scale 1. A flat
    // page with more rows grows instead: sixteen rows make a block of 608.
    const qreal block = count < MushafPageMetrics::linesPerPage || curved_
                            ? MushafPageMetrics::linesPerPage * m.lineHeight()
                            : natural;
    // A curved page follows its placement setting. Among the flat pages, only pages up to number 2
    // of indopak15 have their rows centred; elsewhere the rows start at the top of the block.
    const bool centred = curved_ ? m.curvedPlacement == MushafCurvedPlacement::centered
                                 : content.edition == MushafLayoutEdition::indopak15 && content.number <= 2;
    const QRectF inside = scene_.textBlock;
    // The block is centred on the middle of the panel, so one that is taller than the panel sticks
    // out equally above and below.
    const qreal blockTop = inside.center().y() - block / 2;
    scene_.textBlock = QRectF(inside.left(), blockTop, inside.width(), block);
    // Eight centred rows of 38 units fill 304 of 570, so they start 133 units below the top of the
    // block.
    const qreal rowsTop = blockTop + (centred ? (block - natural) / 2 : 0);

    // One dot per line: `emplace` keeps the first marker of a line and ignores later ones.
    std::map<qint64, std::pair<TarviloBookmarkFolderToken, MushafAyahKey>> dots;
    if (in_.bookmarkToken) {
        const auto isBookmarked = [this](const MushafAyahKey& key) {
            return in_.bookmarkToken(key).has_value();
        };
        for (const BookmarkedAyahMarker& marker : BookmarkedAyahMarkers::markers(content, isBookmarked)) {
            // The marker search only asks whether an ayah is bookmarked, so the colour is asked
            // for here. If the function now gives none, the line gets no dot.
            if (const auto token = in_.bookmarkToken(marker.ayah)) {
                dots.emplace(marker.line, std::pair{*token, marker.ayah});
            }
        }
    }
    const bool outerRight = MushafOuterEdge::forPage(content.number) == MushafOuterEdge::trailing;

    for (std::size_t index = 0; index < rows.size(); ++index) {
        const MushafPageRow& row = rows[index];
        MushafPageScene::Row sceneRow;
        sceneRow.id = row.id;
        sceneRow.rect = QRectF(inside.left(), rowsTop + rowHeight * static_cast<qreal>(index),
                               m.textBlockWidth(), rowHeight);
        // Words stand in a box of one line height in the middle of the row. A curved row of 71.25
        // units leaves 16.625 free above and below that box.
        const QRectF lineBounds(sceneRow.rect.left(), sceneRow.rect.center().y() - m.lineHeight() / 2,
                                m.textBlockWidth(), m.lineHeight());
        // Read before the row is appended, so it is the index the row is about to get. The words
        // keep it to find their row, so rows must not be reordered afterwards.
        const int rowIndex = static_cast<int>(scene_.rows.size());
        if (MushafPageContent::isBasmallah(row.kind)) {
            sceneRow.kind = MushafPageScene::Row::Kind::basmalah;
            scene_.rows.push_back(sceneRow);
            // Without the basmalah font the row stays in the scene but blank, so the rows below do
            // not move up.
            if (basmalahFont_) {
                layOutLine({&content.basmalah, *basmalahFont_, true, m.basmalahFontSize(curved_),
                            MushafPageScene::Word::Role::basmalah, std::nullopt},
                           lineBounds, rowIndex, std::nullopt);
            }
        } else if (const auto* surahName = MushafPageContent::surahNameLine(row.kind)) {
            sceneRow.kind = MushafPageScene::Row::Kind::surahName;
            scene_.rows.push_back(sceneRow);
            layOutSurahName(surahName->surah, lineBounds);
        } else if (const auto* ayah = MushafPageContent::ayahLine(row.kind)) {
            sceneRow.kind = MushafPageScene::Row::Kind::ayah;
            sceneRow.isCentered = ayah->isCentered;
            const std::optional<qint64> lineNumber = row.lineNumber();
            // Inserted rows have no line number and so are not covered here.
            sceneRow.covered = lineNumber && in_.cover && in_.cover->isHidden(*lineNumber);
            sceneRow.fontSize = lineFontSize(ayah->words, *pageFont_);
            scene_.rows.push_back(sceneRow);
            LineWords line{&ayah->words,
                           *pageFont_,
                           ayah->isCentered,
                           sceneRow.fontSize.value_or(m.wordFontSize()),
                           MushafPageScene::Word::Role::ayah,
                           std::nullopt};
            if (sceneRow.covered) {
                line.role = MushafPageScene::Word::Role::covered;
                // The hint is chosen by the number of words left after repeats were dropped, so
                // its index fits the words of this row.
                line.hint = in_.cover->hintWordIndex(static_cast<int>(ayah->words.size()));
                layOutLine(line, lineBounds, rowIndex, lineNumber);
            } else {
                layOutLine(line, lineBounds, rowIndex, std::nullopt);
            }
        }

        if (const std::optional<qint64> lineNumber = row.lineNumber()) {
            if (const auto dot = dots.find(*lineNumber); dot != dots.end()) {
                const qreal size = m.bookmarkDotSize();
                // At scale 1 the centre offset is 40 and the shift 44. A dot on the left spans 4
                // to 12, as the block starts at 48; a dot on the right spans 468 to 476, as the
                // block ends at 432. Both centres lie 40 units outside the block.
                const qreal shift = m.bookmarkDotCenterOffset() + size / 2;
                const qreal x =
                    outerRight ? sceneRow.rect.right() - size + shift : sceneRow.rect.left() - shift;
                scene_.bookmarkDots.push_back({*lineNumber, dot->second.second, dot->second.first,
                                               QRectF(x, sceneRow.rect.center().y() - size / 2, size, size)});
            }
        }
    }
}

void SceneBuilder::layOutSurahName(const MushafSurah& surah, const QRectF& lineBounds) {
    const MushafPageMetrics& m = scene_.metrics;
    MushafPageScene::SurahFrame frame;
    frame.surah = surah;
    frame.tappable = in_.surahTappable;
    frame.rect =
        QRectF(lineBounds.center().x() - m.surahFrameWidth() / 2,
               lineBounds.center().y() - m.surahFrameHeight() / 2, m.surahFrameWidth(), m.surahFrameHeight());
    // The room between the two diamonds: 310 - 2 * 22 - 14 = 252 units at scale 1. The insets
    // reach the diamonds' centres, and the last term removes the inner half of each.
    const qreal nameWidth = m.surahFrameWidth() - 2 * m.surahOrnamentInset() - m.surahOrnamentSize();
    QString text = surah.nameArabic;
    if (!in_.labels.surahPrefix.isEmpty()) {
        text = in_.labels.surahPrefix + QLatin1Char(' ') + text;
    }
    frame.name = label(
        text,
        QRectF(frame.rect.center().x() - nameWidth / 2, frame.rect.top(), nameWidth, frame.rect.height()),
        Qt::AlignCenter);
    frame.name.size = m.surahNameFontSize();
    // With a scale of 0 there is nothing to fit, and the divisions below would have a zero
    // divisor.
    if (frame.name.size > 0 && nameWidth > 0) {
        const QFontMetricsF metrics(labelFont(frame.name));
        const qreal natural = metrics.horizontalAdvance(text) * frame.name.size / labelShapingSize;
        if (natural > nameWidth) {
            // A name 300 units wide shrinks to 252 / 300 = 0.84 of its size and fits. One of 420
            // units would need 0.6, so it stops at 0.7 and is shortened below.
            frame.name.size *= std::max(surahNameMinimumScale, nameWidth / natural);
            // Turns the room into the units of the shaping font, in which `metrics` measures. At
            // size 13.3 the 252 units become about 1895.
            const qreal available = nameWidth * labelShapingSize / frame.name.size;
            frame.name.text = metrics.elidedText(text, Qt::ElideRight, available);
        }
    }
    scene_.surahFrames.push_back(std::move(frame));
}

// Chooses between three ways to draw a word: colour glyphs for madinah1441, tajweed text for words
// found in the page's tajweed layer, and plain glyph text for the rest. The returned size is that
// of the chosen form, so the line placement must use it and not measure the word again.
std::pair<MushafPageScene::WordContent, QSizeF> SceneBuilder::wordContent(const MushafWord& word,
                                                                          MushafPageScene::Word::Role role,
                                                                          const QString& fontName,
                                                                          qreal fontSize) const {
    using Role = MushafPageScene::Word::Role;
    const MushafPageMetrics& m = scene_.metrics;
    const bool isCurrent = in_.highlight.currentWordId == word.id;
    const bool inSelected = inAyah(word, in_.highlight.selectedAyah);
    if (in_.content.edition == MushafLayoutEdition::madinah1441) {
        const std::shared_ptr<MushafColorGlyphFont> font = MushafColorGlyphCache::shared().font(fontName);
        if (!font) {
            // The placeholder has no width but still counts as a word, so the indexes of the
            // line's other words and of the hint stay right.
            return {MushafPageScene::Placeholder{}, QSizeF(0, m.lineHeight())};
        }
        MushafColorGlyphWordView view;
        view.shape = font->shape(word.glyphCode);
        view.font = font;
        view.size = fontSize;
        view.height = m.lineHeight();
        view.ink = theme_.color(TarviloColorToken::inkQuran);
        view.text = word.glyphCode;
        if (role == Role::covered) {
            // A covered word gives up its own colours for the single muted one.
            view.palette = 0;
            view.override = theme_.color(TarviloColorToken::textMuted);
        } else {
            // The current word loses its tajweed colours unless its ayah is the selected one.
            // Basmalah words are not affected by this.
            const bool plain = role == Role::ayah && isCurrent && !inSelected;
            view.palette = MushafColorGlyphPalette::index(in_.theme, in_.colorGlyphTajweed && !plain);
        }
        // Measured before the view is moved into the result.
        const QSizeF size = view.viewSize();
        return {MushafPageScene::ColorGlyph{std::move(view)}, size};
    }
    // Ayah and covered words of a page with a tajweed layer: the layer's words as tajweed text, the rest as
    // glyph text at the tajweed size, so that both kinds stand alike on a line.
    const MushafTajweedLayer* layer = role != Role::basmalah ? in_.tajweed.get() : nullptr;
    if (layer != nullptr) {
        // Replaces the size given by the caller, including one fitted to the line, for words with
        // and without tajweed text.
        fontSize = m.tajweedWordFontSize();
        if (const auto entry = layer->words.find(word.id); entry != layer->words.end()) {
            const bool muted = role == Role::covered;
            // The same rule as for colour glyphs: covered words and the current word outside the
            // selected ayah are plain.
            const bool plain = muted || (isCurrent && !inSelected);
            std::vector<TajweedTextRun> runs = tarvilo::TajweedText::runs(entry->second, plain, std::nullopt);
            for (TajweedTextRun& run : runs) {
                // Each run gets a definite colour here: muted when covered, else its own, else the
                // normal ink.
                run.foreground = muted ? TarviloColorToken(TarviloColorToken::textMuted)
                                       : run.foreground.value_or(TarviloColorToken::inkQuran);
                // The layout cache does not tell backgrounds apart, so they are removed before the
                // lookup.
                run.background.reset();
            }
            MushafPageScene::TajweedText text;
            text.fontName = layer->fontName;
            text.layout = TajweedLayoutCache::shared().layout(layer->fontName, std::move(runs));
            text.size = fontSize;
            // The layout is shaped at one fixed size. This factor turns its ascent and size into
            // page units, and `paintWords` scales the drawing by the same ratio.
            const qreal factor = fontSize / MushafPageScene::TajweedText::shapingSize;
            text.baseline = text.layout->ascent() * factor;
            const QSizeF size = text.layout->size() * factor;
            return {std::move(text), size};
        }
    }
    const MushafGlyphRunCache::UnitMetrics metrics = MushafGlyphRunCache::shared().unitMetrics(fontName);
    MushafPageScene::GlyphText text;
    text.fontName = fontName;
    text.text = word.glyphCode;
    text.size = fontSize;
    text.color = role == Role::covered ? TarviloColorToken::textMuted : TarviloColorToken::inkQuran;
    text.baseline = metrics.ascent * fontSize;
    // Width, ascent and descent are stored for font size 1 and multiplied by the real size.
    const QSizeF size(MushafTextWidthCache::shared().unitWidth(word.glyphCode, fontName) * fontSize,
                      (metrics.ascent + metrics.descent) * fontSize);
    return {std::move(text), size};
}

// Works in two passes, because a word's place depends on the sizes of the whole line. The first
// appends the words to the scene and gathers their sizes; the second writes back the rectangles,
// the highlight boxes, the bands, the underline and the cover.
void SceneBuilder::layOutLine(const LineWords& line, const QRectF& lineBounds, int row,
                              std::optional<qint64> coveredLine) {
    using Role = MushafPageScene::Word::Role;
    const MushafPageMetrics& m = scene_.metrics;
    const std::vector<MushafWord>& words = *line.words;
    const bool covered = line.role == Role::covered;
    const bool tappable = line.role == Role::ayah;

    MushafLineStack stack;
    stack.lineWidth = m.textBlockWidth();
    stack.height = m.lineHeight();
    stack.isCentered = line.isCentered;
    stack.curved = curved_;
    stack.naturalGap = m.naturalWordGap();
    stack.underlineHeight = m.lastReadUnderlineHeight();
    stack.underlineInset = m.lastReadUnderlineInset();
    stack.bandPad = m.ayahBandHorizontalPad();
    stack.coverInset = covered ? m.coverVerticalInset() : 0;

    // The basmalah takes neither the last-read underline nor ayah bands.
    const bool decorated = line.role != Role::basmalah;
    std::vector<MushafLineStack::Word> placed;
    placed.reserve(words.size());
    // The scene's word list already holds the lines above, so the second pass adds this offset to
    // its index.
    const std::size_t firstWord = scene_.words.size();
    bool hasLastRead = false;
    for (std::size_t index = 0; index < words.size(); ++index) {
        const MushafWord& word = words[index];
        auto [content, size] = wordContent(word, line.role, line.fontName, line.fontSize);
        const bool isHint = covered && line.hint == static_cast<int>(index);
        MushafLineStack::Word stackWord;
        stackWord.size = size;
        stackWord.lastRead = decorated && inAyah(word, in_.lastReadAyah);
        stackWord.band = decorated ? in_.highlight.ayahBandToken(word) : std::nullopt;
        stackWord.covered = covered && !isHint;
        hasLastRead = hasLastRead || stackWord.lastRead;
        placed.push_back(stackWord);

        MushafPageScene::Word sceneWord;
        sceneWord.word = word;
        sceneWord.role = line.role;
        sceneWord.content = std::move(content);
        // Hidden words stay in the list with their rectangles and are skipped when painting. On a
        // covered line the hint word is the one that is drawn.
        sceneWord.drawn = !covered || isHint;
        sceneWord.row = row;
        scene_.words.push_back(std::move(sceneWord));
    }
    const std::vector<TarviloColorToken> tokens =
        decorated ? MushafPageScene::bandTokens(words, in_.highlight) : std::vector<TarviloColorToken>{};
    // Must return one rectangle per word of `placed`, in the same order, as the loop below reads
    // them by index.
    const MushafLineStack::Placement placement =
        stack.place(lineBounds, placed, tokens, covered, hasLastRead);

    for (std::size_t index = 0; index < words.size(); ++index) {
        MushafPageScene::Word& sceneWord = scene_.words[firstWord + index];
        sceneWord.rect = placement.words[index];
        const MushafWord& word = sceneWord.word;
        // On an ayah line the highlight itself decides about the box. On a covered line the
        // current word gets one unless its ayah is selected, even if the word is hidden. Basmalah
        // words get none.
        const bool boxed = tappable ? in_.highlight.wordBoxToken(word).has_value()
                                    : covered && in_.highlight.currentWordId == word.id &&
                                          !inAyah(word, in_.highlight.selectedAyah);
        if (boxed) {
            sceneWord.box = sceneWord.rect;
        }
    }
    for (const MushafLineStack::Band& band : placement.bands) {
        scene_.bands.push_back({band.token, band.rect});
    }
    if (placement.underline) {
        scene_.underlines.push_back(*placement.underline);
    }
    // A cover is recorded only with a line number, because its label names the line.
    if (covered && placement.cover && coveredLine) {
        std::optional<MushafWord> hint;
        if (line.hint) {
            hint = words[static_cast<std::size_t>(*line.hint)];
        }
        // Taps are matched against the full line box, not against the drawn cover, so the strips
        // left by the cover's vertical inset react as well.
        scene_.covers.push_back({*coveredLine, *placement.cover, lineBounds,
                                 MushafPageScene::coveredLineLabel(in_.labels, *coveredLine, hint)});
    }
}

void paintLabel(QPainter& painter, const MushafPageScene::Label& label, const QColor& color) {
    // Written as a negated comparison so that a NaN size is rejected too; the factor below must be
    // positive.
    if (label.text.isEmpty() || !(label.size > 0) || label.rect.isEmpty()) {
        return;
    }
    const qreal factor = label.size / labelShapingSize;
    painter.save();
    painter.translate(label.rect.topLeft());
    painter.scale(factor, factor);
    painter.setFont(labelFont(label));
    painter.setPen(color);
    const int flags =
        static_cast<int>(label.alignment) | (label.wraps ? Qt::TextWordWrap : Qt::TextSingleLine);
    // The painter is scaled down, so the rectangle is scaled up by the same factor. At size 19 the
    // factor is 0.19, and a width of 252 becomes about 1326.
    painter.drawText(QRectF(0, 0, label.rect.width() / factor, label.rect.height() / factor), flags,
                     label.text);
    painter.restore();
}

QPainterPath roundedRect(const QRectF& rect, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

} // namespace

// A null registry leaves the lookup empty, which gives a page with the font notice and no rows.
// The pointer is used during this call and not kept in the scene.
MushafPageScene MushafPageScene::make(const MushafPageInputs& inputs, MushafPageFontRegistry* fonts) {
    FontLookup lookup;
    if (fonts != nullptr) {
        lookup = [fonts](qint64 page) { return fonts->fontName(page); };
    }
    return make(inputs, lookup);
}

MushafPageScene MushafPageScene::make(const MushafPageInputs& inputs, const FontLookup& fonts) {
    return SceneBuilder(inputs, fonts).build();
}

// Collects the different band colours of a line in the order in which its words first show them:
// words with A, none, B, A give A, B.
std::vector<TarviloColorToken> MushafPageScene::bandTokens(const std::vector<MushafWord>& words,
                                                           const MushafHighlight& highlight) {
    std::vector<TarviloColorToken> tokens;
    for (const MushafWord& word : words) {
        const std::optional<TarviloColorToken> token = highlight.ayahBandToken(word);
        if (token && std::find(tokens.begin(), tokens.end(), *token) == tokens.end()) {
            tokens.push_back(*token);
        }
    }
    return tokens;
}

QString MushafPageScene::coveredLineLabel(const MushafPageLabels& labels, qint64 number,
                                          const std::optional<MushafWord>& hint) {
    QString text = labels.coveredLine.arg(number);
    if (hint && !labels.coveredLineHint.isEmpty()) {
        text += QLatin1Char(' ') + labels.coveredLineHint.arg(hint->text);
    }
    return text;
}

// The ribbon begins above the sheet, at -4 units for scale 1, so whoever reserves space for the
// painting must use this and not the sheet alone.
QRectF MushafPageScene::bounds() const {
    return ribbon ? sheet.united(*ribbon) : sheet;
}

QColor MushafPageScene::color(TarviloColorToken token) const {
    return TarviloTheme(theme).color(token);
}

namespace {

/// Saves the painter with the hints every pass of a scene paints with, and restores it at the end.
class PaintPass {
public:
    explicit PaintPass(QPainter& painter) : painter_(painter) {
        painter_.save();
        painter_.setRenderHint(QPainter::Antialiasing, true);
        painter_.setRenderHint(QPainter::TextAntialiasing, true);
        painter_.setPen(Qt::NoPen);
    }
    ~PaintPass() { painter_.restore(); }
    // A copy would restore the painter a second time and unbalance its saved states.
    PaintPass(const PaintPass&) = delete;
    PaintPass& operator=(const PaintPass&) = delete;

private:
    QPainter& painter_;
};

} // namespace

// The order of the three passes is the stacking order: backgrounds, then text, then the marks that
// lie on top.
void MushafPageScene::paint(QPainter& painter) const {
    paintUnderWords(painter);
    paintWords(painter);
    paintOverWords(painter);
}

void MushafPageScene::paintUnderWords(QPainter& painter) const {
    const TarviloTheme palette(theme);
    const PaintPass pass(painter);
    const QPainterPath sheetPath = roundedRect(sheet, sheetRadius);
    painter.fillPath(sheetPath, palette.color(TarviloColorToken::paper));

    const QColor frame = palette.color(TarviloColorToken::frame);
    paintLabel(painter, juzLabel, palette.color(juzLabel.color));
    paintLabel(painter, surahLabel, palette.color(surahLabel.color));
    paintLabel(painter, footerLabel, palette.color(footerLabel.color));

    // The band is not drawn as a ring: the whole outer area is filled with the band colour, and
    // the inner panel then covers its middle with paper. Swapping the two calls would hide the
    // panel.
    MushafSurahFrame::fillWithInsideBorder(painter, outerRule, palette.color(TarviloColorToken::band),
                                           metrics.outerFrameWidth(), frame);
    MushafSurahFrame::fillWithInsideBorder(painter, innerPanel, palette.color(TarviloColorToken::paper),
                                           metrics.innerFrameWidth(), frame);
    if (notice) {
        paintLabel(painter, *notice, palette.color(notice->color));
    }

    const QColor cream = palette.color(TarviloColorToken::cream);
    const QColor border = palette.color(TarviloColorToken::border);
    const qreal radius = metrics.highlightRadius();
    for (const Cover& cover : covers) {
        if (cover.rect.width() <= 0) {
            continue;
        }
        const QPainterPath outer = roundedRect(cover.rect, radius);
        // The border is a filled shape with a smaller cream one on top. With a radius of 4 and a
        // stroke of 1 the inner radius is 3, which keeps the border even around the corners.
        painter.fillPath(outer, border);
        const qreal stroke = metrics.coverStrokeWidth();
        const QRectF inner = cover.rect.adjusted(stroke, stroke, -stroke, -stroke);
        if (inner.width() > 0 && inner.height() > 0) {
            painter.fillPath(roundedRect(inner, std::max<qreal>(0, radius - stroke)), cream);
        }
    }
    // Bands and word boxes follow the covers, so they remain visible on a covered line.
    for (const Band& band : bands) {
        painter.fillPath(roundedRect(band.rect, radius), palette.color(band.token));
    }
    const QColor wordBox = palette.color(TarviloColorToken::hlWord);
    for (const Word& word : words) {
        if (word.box) {
            painter.fillPath(roundedRect(*word.box, radius), wordBox);
        }
    }
}

// Paints the drawn words, or just those marked in `only`, which is indexed like `words`. A list
// that is too short leaves out the words beyond its end, and a null pointer selects all.
// Placeholders match none of the branches and paint nothing.
void MushafPageScene::paintWords(QPainter& painter, const std::vector<bool>* only) const {
    const TarviloTheme palette(theme);
    const PaintPass pass(painter);
    MushafGlyphRunCache& glyphRuns = MushafGlyphRunCache::shared();
    for (std::size_t index = 0; index < words.size(); ++index) {
        const Word& word = words[index];
        if (!word.drawn || (only && (index >= only->size() || !(*only)[index]))) {
            continue;
        }
        if (const auto* text = std::get_if<GlyphText>(&word.content)) {
            // Glyph text is placed by its baseline, while the other two kinds are placed by their
            // top-left corner.
            glyphRuns.draw(painter, text->fontName, text->text, text->size,
                           QPointF(word.rect.left(), word.rect.top() + text->baseline),
                           palette.color(text->color));
        } else if (const auto* glyph = std::get_if<ColorGlyph>(&word.content)) {
            if (glyph->view.size > 0) {
                glyph->view.paint(painter, word.rect.topLeft());
            }
        } else if (const auto* tajweed = std::get_if<TajweedText>(&word.content)) {
            if (tajweed->layout && tajweed->size > 0) {
                const qreal factor = tajweed->size / TajweedText::shapingSize;
                painter.save();
                painter.translate(word.rect.topLeft());
                painter.scale(factor, factor);
                // The theme colours are looked up here, at painting time, so one cached layout
                // serves scenes of different themes.
                tajweed->layout->draw(painter, QPointF(0, 0), palette);
                painter.restore();
            }
        }
    }
}

void MushafPageScene::paintOverWords(QPainter& painter) const {
    const TarviloTheme palette(theme);
    const PaintPass pass(painter);
    const QColor ribbonColor = palette.color(TarviloColorToken::ribbon);
    for (const QRectF& underline : underlines) {
        painter.fillRect(underline, ribbonColor);
    }
    for (const SurahFrame& surahFrame : surahFrames) {
        MushafSurahFrame::paint(painter, surahFrame.rect.topLeft(), metrics, theme);
        paintLabel(painter, surahFrame.name, palette.color(surahFrame.name.color));
    }
    // The dots are filled ellipses without an outline, whatever pen the frames above left behind.
    painter.setPen(Qt::NoPen);
    for (const BookmarkDot& dot : bookmarkDots) {
        painter.setBrush(palette.color(dot.token));
        painter.drawEllipse(dot.rect);
    }
    if (ribbon) {
        painter.fillPath(RibbonShape::path(*ribbon), ribbonColor);
    }
    // Comes last so that the shadow also falls on the ribbon, the dots and the surah frames.
    if (fold && fold->rect.width() > 0) {
        MushafFoldShading::paint(painter, fold->rect, fold->atRight, fold->color, sheet, sheetRadius);
    }
}

// Collects what the drawing of the glyph words depends on, so that two scenes can be compared by
// it. A drawn word of another kind gives no key at all. Highlights, covers and bands are not in
// it, as they do not change the glyphs.
std::optional<MushafPageScene::WordsKey> MushafPageScene::wordsKey() const {
    const TarviloTheme palette(theme);
    WordsKey key;
    key.sheet = sheet.size();
    key.words.reserve(words.size());
    for (const Word& word : words) {
        // Hidden words are passed over before their kind is checked, so they neither enter the key
        // nor prevent one.
        if (!word.drawn) {
            continue;
        }
        const auto* text = std::get_if<GlyphText>(&word.content);
        if (text == nullptr) {
            return std::nullopt;
        }
        // Stores the final colour and not its token, so a theme change that alters the ink also
        // changes the key.
        key.words.push_back({word.rect, text->fontName, text->text, text->size,
                             palette.color(text->color).rgba(), text->baseline});
    }
    return key;
}

// Tries covers, then words that take taps, then tappable surah frames, and returns the first
// match. The index refers to the list of the returned kind, so the kind must be checked before the
// index is used. A point that hits nothing gives the default value.
MushafPageScene::Hit MushafPageScene::hitTest(const QPointF& point) const {
    for (std::size_t index = 0; index < covers.size(); ++index) {
        if (covers[index].hitRect.contains(point)) {
            return {Hit::Kind::cover, static_cast<int>(index)};
        }
    }
    for (std::size_t index = 0; index < words.size(); ++index) {
        if (words[index].tappable() && words[index].rect.contains(point)) {
            return {Hit::Kind::word, static_cast<int>(index)};
        }
    }
    for (std::size_t index = 0; index < surahFrames.size(); ++index) {
        if (surahFrames[index].tappable && surahFrames[index].rect.contains(point)) {
            return {Hit::Kind::surahFrame, static_cast<int>(index)};
        }
    }
    return {};
}

// Gives none where a cover lies over the point, because covers win the hit test.
std::optional<qint64> MushafPageScene::wordIdAt(const QPointF& point) const {
    const Hit hit = hitTest(point);
    if (hit.kind != Hit::Kind::word) {
        return std::nullopt;
    }
    return words[static_cast<std::size_t>(hit.index)].word.id;
}

// Finds the first tappable word with this id, and only if it is drawn as tajweed text; the same
// word as glyph text gives none.
std::optional<QRectF> MushafPageScene::tajweedWordRect(qint64 wordId) const {
    for (const Word& word : words) {
        if (word.tappable() && word.word.id == wordId && std::holds_alternative<TajweedText>(word.content)) {
            return word.rect;
        }
    }
    return std::nullopt;
}

const std::vector<TajweedTextRun>& MushafPageScene::TajweedText::runs() const {
    // An empty list that lives for the whole process, so that a reference can be returned when
    // there is no layout.
    static const std::vector<TajweedTextRun> none;
    return layout ? layout->runs() : none;
}

// The rectangles come in the order of the scene's words, one for each word and not joined by line.
// Without a selected ayah the list is empty.
std::vector<QRectF> MushafPageScene::selectedAyahWordRects() const {
    std::vector<QRectF> rects;
    for (const Word& word : words) {
        if (word.tappable() && inAyah(word.word, selectedAyah)) {
            rects.push_back(word.rect);
        }
    }
    return rects;
}

} // namespace tarvilo

/*
 * Shapes each text once at a fixed size and keeps its glyph indexes with positions scaled to size
 * 1, so that drawing at some pixel size is only a multiplication. A draw looks the text up by font
 * name and text; on a miss it is laid out from the font's tables, or by Qt's line layout where the
 * tables decline, and then kept. The measuring side fills the same entries through `knownAdvance`
 * and `keepShaped`, so a text measured first is drawn without being shaped again. The map of
 * shaped texts and the list of uses change together: each entry holds the place of its key in the
 * list, whose front is the least recently used.
 */
#include "reader/mushaf/MushafGlyphRunCache.h"

#include "reader/mushaf/MushafNamedFont.h"
#include "reader/mushaf/MushafPlainGlyphs.h"
#include "reader/mushaf/MushafSingleLine.h"
#include "reader/mushaf/MushafTextWidthCache.h"

#include <QFontDatabase>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>

namespace tarvilo {

namespace {

// Lookups walk the sized fonts one by one, so this bounds the search as well as the fonts held.
constexpr std::size_t sizedFontCapacity = 24;
static_assert(MushafGlyphRunCache::shapingSize == MushafTextWidthCache::measuringSize,
              "one line layout serves the width and the glyph runs of a text");

// The NUL keeps the name and the text apart: "ab" with "c" and "a" with "bc" get different keys.
// With an empty text the key is the prefix of one font alone, so "P1" does not match the keys of
// "P10".
QString keyOf(const QString& fontName, const QString& text) {
    QString key;
    key.reserve(fontName.size() + 1 + text.size());
    key.append(fontName).append(QChar(0)).append(text);
    return key;
}

} // namespace

// A capacity of 0 becomes 1, since `keep` stores the new text in any case.
MushafGlyphRunCache::MushafGlyphRunCache(std::size_t capacity)
    : capacity_(std::max<std::size_t>(capacity, 1)) {}

MushafGlyphRunCache& MushafGlyphRunCache::shared() {
    if (MushafGlyphRunCache* scoped = WorkerScope::active()) {
        return *scoped;
    }
    // Never destroyed: a page-font registry released while the process ends still finds it.
    static auto* cache = new MushafGlyphRunCache(8192);
    return *cache;
}

void MushafGlyphRunCache::adoptMetrics(const QString& fontName, const UnitMetrics& metrics) {
    if (!metrics_.contains(fontName)) {
        metrics_.insert(fontName, metrics);
    }
}

// The running counts of shaped and drawn texts are not reset.
void MushafGlyphRunCache::clear() {
    shaped_.clear();
    uses_.clear();
    metrics_.clear();
    namedFonts_.clear();
    arabicFonts_.clear();
    plainFonts_.clear();
    sizedFonts_.clear();
}

void MushafGlyphRunCache::forgetFont(const QString& fontName) {
    const QString prefix = keyOf(fontName, QString());
    for (auto use = uses_.begin(); use != uses_.end();) {
        if (use->startsWith(prefix)) {
            // The map entry goes first: `*use` is the key it is found by, and erasing the list
            // node destroys that string.
            shaped_.erase(*use);
            use = uses_.erase(use);
        } else {
            ++use;
        }
    }
    metrics_.remove(fontName);
    namedFonts_.remove(fontName);
    arabicFonts_.remove(fontName);
    plainFonts_.remove(fontName);
    // Sized fonts carry no name to match, so all of them go; `draw` makes the ones it needs again.
    sizedFonts_.clear();
}

QRawFont MushafGlyphRunCache::namedFont(const QString& fontName) {
    if (const auto found = namedFonts_.constFind(fontName); found != namedFonts_.constEnd()) {
        return *found;
    }
    const QRawFont font = QRawFont::fromFont(MushafNamedFont::font(fontName, shapingSize));
    namedFonts_.insert(fontName, font);
    return font;
}

QRawFont MushafGlyphRunCache::arabicFont(const QString& fontName) {
    if (const auto found = arabicFonts_.constFind(fontName); found != arabicFonts_.constEnd()) {
        return *found;
    }
    const QRawFont font =
        QRawFont::fromFont(MushafNamedFont::font(fontName, shapingSize), QFontDatabase::Arabic);
    arabicFonts_.insert(fontName, font);
    return font;
}

MushafGlyphRunCache::UnitMetrics MushafGlyphRunCache::unitMetrics(const QString& fontName) {
    if (const auto found = metrics_.constFind(fontName); found != metrics_.constEnd()) {
        return *found;
    }
    const QRawFont raw = QRawFont::fromFont(MushafNamedFont::font(fontName, shapingSize));
    UnitMetrics metrics;
    if (raw.isValid()) {
        metrics.ascent = raw.ascent() / shapingSize;
        metrics.descent = raw.descent() / shapingSize;
    }
    // The zeros of an invalid font are kept too, so `adoptMetrics` does not replace them until
    // `forgetFont` or `clear` removes them.
    metrics_.insert(fontName, metrics);
    return metrics;
}

MushafGlyphRunCache::Shaped MushafGlyphRunCache::shapedLine(const QTextLine& line) {
    Shaped shaped;
    if (line.isValid()) {
        shaped.advance = line.horizontalAdvance();
        // The baseline's left end in the layout's coordinates. On a line at (0, 0) with ascent
        // 900, a glyph at (500, 900) is kept as (0.5, 0).
        const QPointF origin(line.x(), line.y() + line.ascent());
        for (const QGlyphRun& glyphRun : line.glyphRuns()) {
            Run run;
            run.font = glyphRun.rawFont();
            run.glyphs = glyphRun.glyphIndexes();
            const QList<QPointF> positions = glyphRun.positions();
            run.unitPositions.reserve(positions.size());
            for (const QPointF& position : positions) {
                run.unitPositions.push_back((position - origin) / shapingSize);
            }
            shaped.runs.push_back(std::move(run));
        }
    }
    return shaped;
}

void MushafGlyphRunCache::keepShaped(const QString& fontName, const QString& text, const QTextLine& line) {
    QString key = keyOf(fontName, text);
    // A text already held keeps its place in the order of use; only lookups through `knownAdvance`
    // and `shaped` move it.
    if (!shaped_.contains(key)) {
        ++shapedCount_;
        Shaped shaped = shapedLine(line);
        for (Run& run : shaped.runs) {
            run.font = QRawFont();
        }
        keep(std::move(key), std::move(shaped));
    }
}

// Neither counts nor keeps the text; both callers do that. The runs come back without a font:
// `shaped` sets one, `knownAdvance` leaves it null.
std::optional<MushafGlyphRunCache::Shaped> MushafGlyphRunCache::plainlyShaped(const QString& fontName,
                                                                              const QString& text) {
    auto plain = plainFonts_.constFind(fontName);
    if (plain == plainFonts_.constEnd()) {
        // A font not drawn yet is looked up for the moment only: a text measured but never drawn holds on to
        // no font.
        const auto named = namedFonts_.constFind(fontName);
        const QRawFont font = named != namedFonts_.constEnd()
                                  ? *named
                                  : QRawFont::fromFont(MushafNamedFont::font(fontName, shapingSize));
        std::shared_ptr<const MushafPlainGlyphs> glyphs;
        // Only the file that carries the name: a name nobody registered gives whatever font Qt substitutes,
        // which Qt's line layout might pick differently for the text's script.
        if (MushafNamedFont::postScriptName(font) == fontName) {
            glyphs = std::make_shared<const MushafPlainGlyphs>(font);
        }
        // Null is kept as well, so the tables of an unusable font are not tried again for each
        // text.
        plain = plainFonts_.insert(fontName, glyphs && glyphs->isUsable() ? glyphs : nullptr);
    }
    if (!*plain) {
        return std::nullopt;
    }
    // A usable font may still decline a single text; the next text is tried afresh.
    std::optional<MushafPlainGlyphs::Line> line = (*plain)->layOut(text);
    if (!line) {
        return std::nullopt;
    }
    Shaped shaped;
    shaped.advance = line->advance;
    Run run;
    run.glyphs = std::move(line->glyphs);
    run.unitPositions.reserve(line->positions.size());
    for (const QPointF& position : std::as_const(line->positions)) {
        run.unitPositions.push_back(position / shapingSize);
    }
    shaped.runs.push_back(std::move(run));
    return shaped;
}

std::optional<qreal> MushafGlyphRunCache::knownAdvance(const QString& fontName, const QString& text) {
    QString key = keyOf(fontName, text);
    if (const auto found = shaped_.find(key); found != shaped_.end()) {
        // Splicing moves the node without copying it, so the iterator held by the entry stays
        // valid.
        uses_.splice(uses_.end(), uses_, found->second.use);
        return found->second.advance;
    }
    std::optional<Shaped> plain = plainlyShaped(fontName, text);
    if (!plain) {
        return std::nullopt;
    }
    ++shapedCount_;
    return keep(std::move(key), std::move(*plain)).advance;
}

// The reference holds until the entry is evicted or forgotten; adding other texts does not move
// it.
const MushafGlyphRunCache::Shaped& MushafGlyphRunCache::shaped(const QString& fontName, const QString& text) {
    QString key = keyOf(fontName, text);
    if (const auto found = shaped_.find(key); found != shaped_.end()) {
        uses_.splice(uses_.end(), uses_, found->second.use);
        return found->second;
    }
    ++shapedCount_;
    if (std::optional<Shaped> plain = plainlyShaped(fontName, text)) {
        for (Run& run : plain->runs) {
            run.font = arabicFont(fontName);
        }
        return keep(std::move(key), std::move(*plain));
    }
    QTextLayout layout(text, MushafNamedFont::font(fontName, shapingSize));
    // The line belongs to `layout`, so its glyphs are copied out before `layout` goes.
    return keep(std::move(key), shapedLine(layOutSingleLine(layout)));
}

// The key must not be in the map yet: `emplace` would leave the old entry while the list gained a
// second node for it.
const MushafGlyphRunCache::Shaped& MushafGlyphRunCache::keep(QString key, Shaped shaped) {
    // Room is made before the insertion, so the new text is never the one dropped. With capacity 2
    // holding A then B, adding C drops A.
    while (shaped_.size() >= capacity_ && !uses_.empty()) {
        shaped_.erase(uses_.front());
        uses_.pop_front();
    }
    uses_.push_back(key);
    shaped.use = std::prev(uses_.end());
    return shaped_.emplace(std::move(key), std::move(shaped)).first->second;
}

QRawFont MushafGlyphRunCache::sizedFont(const QRawFont& font, qreal size) {
    for (auto entry = sizedFonts_.begin(); entry != sizedFonts_.end(); ++entry) {
        if (entry->size == size && entry->font == font) {
            // Moves the hit to the end and keeps the order of the rest: a, b, c with a hit on a
            // becomes b, c, a.
            std::rotate(entry, entry + 1, sizedFonts_.end());
            return sizedFonts_.back().sized;
        }
    }
    QRawFont sized = font;
    // Setting the size detaches the copy, so the font passed in keeps its own size.
    sized.setPixelSize(size);
    if (sizedFonts_.size() >= sizedFontCapacity) {
        sizedFonts_.erase(sizedFonts_.begin());
    }
    sizedFonts_.push_back({font, size, sized});
    return sized;
}

void MushafGlyphRunCache::draw(QPainter& painter, const QString& fontName, const QString& text, qreal size,
                               const QPointF& baselineOrigin, const QColor& color) {
    // Written as a negation so that a NaN size is turned away along with zero and negative ones.
    if (text.isEmpty() || !(size > 0)) {
        return;
    }
    // The reference outlives the loop, as the font lookups below do not touch the shaped texts.
    const Shaped& word = shaped(fontName, text);
    ++drawnCount_;
    painter.setPen(color);
    for (const Run& run : word.runs) {
        QGlyphRun glyphRun;
        glyphRun.setRawFont(sizedFont(run.font.isValid() ? run.font : namedFont(fontName), size));
        glyphRun.setGlyphIndexes(run.glyphs);
        QList<QPointF> positions;
        positions.reserve(run.unitPositions.size());
        for (const QPointF& position : run.unitPositions) {
            // A glyph kept at 0.5 lands 20 pixels from the origin at size 40.
            positions.push_back(position * size);
        }
        glyphRun.setPositions(positions);
        painter.drawGlyphRun(baselineOrigin, glyphRun);
    }
}

} // namespace tarvilo

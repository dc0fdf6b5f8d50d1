/*
 * Opens a colour font by name and turns glyph-code words into outlines grouped by palette entry.
 * shape() lays a word out at the reference size, splits its glyphs into colour layers through the
 * tables and takes each outline from glyphPath(). Both results are kept in maps whose entries are
 * never erased, so a glyph shared by several words is traced once and returned references hold for
 * the font's lifetime.
 */
#include "reader/mushaf/MushafColorGlyphFont.h"

#include "platform/FontRegistrar.h"
#include "reader/mushaf/MushafNamedFont.h"
#include "reader/mushaf/MushafSingleLine.h"

#include <QGlyphRun>
#include <QTextLayout>
#include <atomic>
#include <utility>

namespace tarvilo {

namespace {

// The first serial is 1, which leaves 0 for the raster cache's key of a view without a font.
quint64 nextSerial() {
    static std::atomic<quint64> serial{0};
    return ++serial;
}

} // namespace

std::shared_ptr<MushafColorGlyphFont> MushafColorGlyphFont::open(const QString& name) {
    return open(name, FontRegistrar::shared());
}

std::shared_ptr<MushafColorGlyphFont> MushafColorGlyphFont::open(const QString& name,
                                                                 const FontRegistrar& registrar) {
    QFont font = MushafNamedFont::font(name, referenceSize, registrar);
    const QRawFont raw = QRawFont::fromFont(font);
    if (name.isEmpty() || MushafNamedFont::postScriptName(raw) != name) {
        return nullptr;
    }
    const QByteArray colr = raw.fontTable("COLR");
    const QByteArray cpal = raw.fontTable("CPAL");
    if (colr.isEmpty() || cpal.isEmpty()) {
        return nullptr;
    }
    try {
        MushafColorGlyphTables tables(colr, cpal);
        return std::shared_ptr<MushafColorGlyphFont>(
            new MushafColorGlyphFont(name, std::move(tables), std::move(font), raw));
    } catch (const MushafColorGlyphTables::ParseError&) {
        return nullptr;
    }
}

// Metrics are divided by the reference size: an ascent of 120 at size 100 is stored as 1.2 and
// gives 36 at size 30.
MushafColorGlyphFont::MushafColorGlyphFont(QString name, MushafColorGlyphTables tables, QFont font,
                                           const QRawFont& raw)
    : name_(std::move(name)), serial_(nextSerial()), tables_(std::move(tables)), font_(std::move(font)),
      unitAscent_(raw.ascent() / referenceSize), unitDescent_(raw.descent() / referenceSize) {}

const MushafColorGlyphWordShape& MushafColorGlyphFont::shape(const QString& text) {
    if (const auto found = words_.find(text); found != words_.end()) {
        return found->second;
    }
    QTextLayout layout(text, font_);
    const QTextLine line = layOutSingleLine(layout);

    MushafColorGlyphWordShape shape;
    // An invalid line leaves the shape without layers, and that result is remembered too.
    if (line.isValid()) {
        shape.width = line.horizontalAdvance();
        // The left end of the baseline. Subtracting it from the glyph positions makes the outlines
        // relative to the baseline, wherever the layout put the line.
        const QPointF origin(line.x(), line.y() + line.ascent());
        std::vector<std::pair<int, QPainterPath>> paths;
        // Finds or adds the path of a palette entry; entries keep the order of first use, which
        // becomes the layer order. The reference holds only until another entry is added, as the
        // vector may then reallocate.
        const auto pathOf = [&paths](int paletteIndex) -> QPainterPath& {
            for (auto& [index, path] : paths) {
                if (index == paletteIndex) {
                    return path;
                }
            }
            QPainterPath& path = paths.emplace_back(paletteIndex, QPainterPath()).second;
            // Overlapping outlines of the same direction stay filled; the default odd-even rule
            // would leave holes where they cross.
            path.setFillRule(Qt::WindingFill);
            return path;
        };
        for (const QGlyphRun& run : line.glyphRuns()) {
            const QRawFont raw = run.rawFont();
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype at = 0; at < glyphs.size() && at < positions.size(); ++at) {
                const QPointF offset = positions[at] - origin;
                const auto addLayer = [&](quint32 layerGlyph, int paletteIndex) {
                    const QPainterPath& outline = glyphPath(layerGlyph, raw);
                    if (!outline.isEmpty()) {
                        pathOf(paletteIndex).addPath(outline.translated(offset));
                    }
                };
                const quint32 glyph = glyphs[at];
                // The tables take 16-bit glyph numbers. Without the range test the cast would turn
                // 0x10005 into 5 and fetch another glyph's layers.
                const auto layers =
                    glyph <= 0xFFFF ? tables_.layers(static_cast<quint16>(glyph)) : std::nullopt;
                if (!layers) {
                    addLayer(glyph, MushafColorGlyphTables::foregroundIndex);
                    continue;
                }
                for (const MushafColorGlyphTables::Layer& layer : *layers) {
                    addLayer(layer.glyph, layer.paletteIndex);
                }
            }
        }
        shape.layers.reserve(paths.size());
        for (auto& [index, path] : paths) {
            shape.layers.push_back({index, std::move(path)});
        }
    }
    return words_.emplace(text, std::move(shape)).first->second;
}

const QPainterPath& MushafColorGlyphFont::glyphPath(quint32 glyph, const QRawFont& raw) {
    if (const auto found = glyphPaths_.find(glyph); found != glyphPaths_.end()) {
        return found->second;
    }
    return glyphPaths_.emplace(glyph, raw.pathForGlyph(glyph)).first->second;
}

} // namespace tarvilo

#pragma once

#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <unordered_map>
#include <vector>

namespace tarvilo {

/// Lays texts out straight from a font's own tables, for the texts that no layout rule of the font can
/// change: each character its glyph through the font's character map, each glyph its advance from the
/// horizontal metrics, exactly as Qt's line layout sets them at the font's pixel size in design metrics
/// (FreeType's linear advance in 26.6 pixels, its fraction cut to 1/64).
///
/// A text is laid out here only when every part of it is proven untouched by shaping: every character an
/// Arabic letter that joins nothing and that the font maps to a glyph, the font without glyph substitution,
/// positioning, kerning, tracking or variations, and no glyph of the text one that the font's state-machine
/// substitutions ('morx') can act on (proven by walking those machines over everything but their own glyph
/// classes). Any other text (and any font whose tables do not read cleanly) gets nothing: it takes Qt's line
/// layout. The font's tables and the glyphs of those letters are read once, when this is made; no font is
/// kept.
class MushafPlainGlyphs {
public:
    /// Reads the tables of `font`; texts are laid out at its pixel size, which must be whole.
    explicit MushafPlainGlyphs(const QRawFont& font);

    /// Whether any text at all can be laid out here.
    bool isUsable() const { return usable_; }

    /// One line: glyphs in the order of their characters, their positions relative to the line's left end on
    /// its baseline, and the line's advance, all in pixels at the font's size.
    struct Line {
        QList<quint32> glyphs;
        QList<QPointF> positions;
        qreal advance = 0;
    };
    /// `text` laid out as one line, or nothing when it must be shaped.
    std::optional<Line> layOut(const QString& text) const;

private:
    bool readMetrics(const QRawFont& font);
    bool readStateMachines(const QByteArray& morx);
    void touchFallbackLigatures(const QRawFont& font);

    bool usable_ = false;
    /// The glyph of each character that can be laid out here.
    std::unordered_map<char16_t, quint32> glyphs_;
    /// Per glyph: its advance in 1/64 pixel.
    std::vector<qint32> advances_;
    /// Per glyph: whether some layout rule of the font may act on it.
    std::vector<bool> touched_;
};

} // namespace tarvilo

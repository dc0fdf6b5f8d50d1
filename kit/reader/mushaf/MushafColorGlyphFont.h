#pragma once

#include "reader/mushaf/MushafColorGlyphTables.h"
#include "reader/mushaf/MushafColorGlyphWordShape.h"

#include <QFont>
#include <QPainterPath>
#include <QRawFont>
#include <QString>
#include <memory>
#include <unordered_map>

namespace tarvilo {

class FontRegistrar;

/// A registered colour font opened by its PostScript name: its colour tables, its metrics, and the words
/// shaped in it so far. Words are laid out once at `referenceSize` (Qt's line layout, so bidirectional
/// ordering and shaping are the platform's) into one outline per palette entry; drawing only scales and
/// fills them. Confined to the GUI thread.
class MushafColorGlyphFont {
public:
    /// The size every outline and width is computed at.
    static constexpr int referenceSize = 100;

    /// The font with PostScript name `name`; null when no such font is available (Qt would draw another one
    /// in its place), when it lacks a 'COLR' or 'CPAL' table, or when those do not parse.
    static std::shared_ptr<MushafColorGlyphFont> open(const QString& name);
    static std::shared_ptr<MushafColorGlyphFont> open(const QString& name, const FontRegistrar& registrar);

    MushafColorGlyphFont(const MushafColorGlyphFont&) = delete;
    MushafColorGlyphFont& operator=(const MushafColorGlyphFont&) = delete;

    const QString& name() const { return name_; }
    /// A number no other font opened in this process has, to key what is drawn with this one.
    quint64 serial() const { return serial_; }
    const MushafColorGlyphTables& tables() const { return tables_; }
    /// The Qt font at the reference size.
    const QFont& font() const { return font_; }
    /// Ascent and descent per unit of font size (descent positive below the baseline).
    qreal unitAscent() const { return unitAscent_; }
    qreal unitDescent() const { return unitDescent_; }

    /// The shape of the glyph-code text `text`, laid out on first use and kept for the font's lifetime.
    /// Glyphs without a colour record are one foreground layer; glyphs without an outline add nothing.
    const MushafColorGlyphWordShape& shape(const QString& text);

    std::size_t shapedWordCount() const { return words_.size(); }
    std::size_t glyphPathCount() const { return glyphPaths_.size(); }

private:
    MushafColorGlyphFont(QString name, MushafColorGlyphTables tables, QFont font, const QRawFont& raw);

    const QPainterPath& glyphPath(quint32 glyph, const QRawFont& raw);

    QString name_;
    quint64 serial_;
    MushafColorGlyphTables tables_;
    QFont font_;
    qreal unitAscent_ = 0;
    qreal unitDescent_ = 0;
    std::unordered_map<quint32, QPainterPath> glyphPaths_;
    std::unordered_map<QString, MushafColorGlyphWordShape> words_;
};

} // namespace tarvilo

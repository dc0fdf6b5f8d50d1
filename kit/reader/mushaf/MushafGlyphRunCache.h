#pragma once

#include <QColor>
#include <QGlyphRun>
#include <QHash>
#include <QPointF>
#include <QRawFont>
#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <list>
#include <unordered_map>
#include <vector>

class QPainter;

namespace tarvilo {

/// Glyph texts of named fonts shaped once (Qt's line layout over MushafNamedFont) and drawn as glyph runs at
/// any fractional pixel size, so a word is drawn exactly at the size its width was measured at. Holds at most
/// `capacity()` shaped texts and a few sized fonts, the least recently used going first. A glyph the font
/// lacks is drawn as that font's own missing glyph. Confined to the GUI thread.
class MushafGlyphRunCache {
public:
    /// The size texts are shaped at; positions are divided by it.
    static constexpr int shapingSize = 100;

    explicit MushafGlyphRunCache(std::size_t capacity);

    /// The cache of the process: 8192 shaped texts.
    static MushafGlyphRunCache& shared();

    std::size_t capacity() const { return capacity_; }
    std::size_t count() const { return shaped_.size(); }
    /// Forgets every shaped text, sized font and metric.
    void clear();
    /// Lets go of everything shaped in the font named `fontName` (its font is being unregistered: Qt may
    /// hand a font registered later the same internal identity while anything still holds this one).
    void forgetFont(const QString& fontName);

    /// Ascent and descent (positive below the baseline) of the font named `fontName` per unit of size;
    /// 0 and 0 when Qt finds no such font.
    struct UnitMetrics {
        qreal ascent = 0;
        qreal descent = 0;
    };
    UnitMetrics unitMetrics(const QString& fontName);

    /// Draws `text` in the font named `fontName` at pixel size `size` in `color`, its baseline's left end at
    /// `baselineOrigin`.
    void draw(QPainter& painter, const QString& fontName, const QString& text, qreal size,
              const QPointF& baselineOrigin, const QColor& color);

private:
    struct Run {
        QRawFont font;
        QList<quint32> glyphs;
        /// At size 1, relative to the line's baseline origin.
        QList<QPointF> unitPositions;
    };
    struct Shaped {
        std::vector<Run> runs;
        std::list<QString>::iterator use;
    };

    const Shaped& shaped(const QString& fontName, const QString& text);
    QRawFont sizedFont(const QRawFont& font, qreal size);

    std::size_t capacity_;
    /// Keyed by font name, a NUL character, then the text.
    std::unordered_map<QString, Shaped> shaped_;
    std::list<QString> uses_;
    QHash<QString, UnitMetrics> metrics_;
    struct Sized {
        QRawFont font;
        qreal size = 0;
        QRawFont sized;
    };
    /// The last few sizes asked for, most recent last.
    std::vector<Sized> sizedFonts_;
};

} // namespace tarvilo

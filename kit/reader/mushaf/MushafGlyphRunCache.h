#pragma once

#include "reader/mushaf/MushafThreadScope.h"

#include <QColor>
#include <QGlyphRun>
#include <QHash>
#include <QPointF>
#include <QRawFont>
#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <list>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class QPainter;
class QTextLine;

namespace tarvilo {

class MushafPlainGlyphs;

/// Glyph texts of named fonts shaped once and drawn as glyph runs at
/// any fractional pixel size, so a word is drawn exactly at the size its width was measured at. Holds at most
/// `capacity()` shaped texts and a few sized fonts, the least recently used going first. A glyph the font
/// lacks is drawn as that font's own missing glyph. A text no layout rule of its font can change is laid out
/// straight from the font's tables (MushafPlainGlyphs), read once per font; any other text is shaped with
/// Qt's line layout over MushafNamedFont, which gives the same glyphs and places. Confined to the thread it
/// is used on: the GUI thread for the shared cache.
class MushafGlyphRunCache {
public:
    /// The size texts are shaped at; positions are divided by it. The width cache measures at the same
    /// size, so one line layout serves both.
    static constexpr int shapingSize = 1000;

    explicit MushafGlyphRunCache(std::size_t capacity);

    /// The cache of the GUI thread: 8192 shaped texts. On a thread where a WorkerScope is alive, that scope's
    /// own cache instead.
    static MushafGlyphRunCache& shared();

    /// While alive, `shared()` on the current thread is a cache of its own (see MushafThreadScope), so that
    /// pages can be laid out and drawn on a worker thread.
    class WorkerScope : public MushafThreadScope<MushafGlyphRunCache> {
    public:
        WorkerScope() : MushafThreadScope(std::make_unique<MushafGlyphRunCache>(8192)) {}
    };

    /// Keeps the glyph runs of `line`, a line of `text` laid out in the font named `fontName` at
    /// `shapingSize` (as the width cache lays it out), unless `text` is shaped already. Only the glyphs and
    /// their places are kept: the font is taken by name when the text is drawn, so a text measured but never
    /// drawn holds on to no font.
    void keepShaped(const QString& fontName, const QString& text, const QTextLine& line);
    /// The advance at `shapingSize` of `text` in the font named `fontName` when it is shaped already or can
    /// be laid out straight from the font's tables (its glyph runs are then kept); nothing when it needs Qt's
    /// line layout, which the caller then runs and hands to `keepShaped`.
    std::optional<qreal> knownAdvance(const QString& fontName, const QString& text);
    /// How many texts this cache has laid out or taken shaped so far, however many it still holds.
    std::size_t shapedCount() const { return shapedCount_; }
    /// How many texts this cache has drawn so far.
    std::size_t drawnCount() const { return drawnCount_; }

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
    /// The metrics known so far, by font name.
    const QHash<QString, UnitMetrics>& knownMetrics() const { return metrics_; }
    /// Takes metrics measured elsewhere (by a worker's cache) for a font not measured here yet.
    void adoptMetrics(const QString& fontName, const UnitMetrics& metrics);

    /// Draws `text` in the font named `fontName` at pixel size `size` in `color`, its baseline's left end at
    /// `baselineOrigin`.
    void draw(QPainter& painter, const QString& fontName, const QString& text, qreal size,
              const QPointF& baselineOrigin, const QColor& color);

private:
    struct Run {
        /// Null for runs kept from a measured line: the font named by the key is drawn with.
        QRawFont font;
        QList<quint32> glyphs;
        /// At size 1, relative to the line's baseline origin.
        QList<QPointF> unitPositions;
    };
    struct Shaped {
        std::vector<Run> runs;
        /// The line's advance at `shapingSize`.
        qreal advance = 0;
        std::list<QString>::iterator use;
    };

    const Shaped& shaped(const QString& fontName, const QString& text);
    static Shaped shapedLine(const QTextLine& line);
    /// `text` laid out from the tables of the font named `fontName`, when it can be.
    std::optional<Shaped> plainlyShaped(const QString& fontName, const QString& text);
    const Shaped& keep(QString key, Shaped shaped);
    QRawFont sizedFont(const QRawFont& font, qreal size);
    /// The font named `fontName` at `shapingSize`, for runs kept without their font.
    QRawFont namedFont(const QString& fontName);
    /// The font Qt's line layout sets the Arabic text of the font named `fontName` in, for texts laid out
    /// straight from the font's tables to draw: a text shaped to be drawn is drawn with the font its line's
    /// runs carry.
    QRawFont arabicFont(const QString& fontName);

    std::size_t capacity_;
    /// Keyed by font name, a NUL character, then the text.
    std::unordered_map<QString, Shaped> shaped_;
    std::list<QString> uses_;
    QHash<QString, UnitMetrics> metrics_;
    QHash<QString, QRawFont> namedFonts_;
    QHash<QString, QRawFont> arabicFonts_;
    /// The straight layouts by font name; null for a font whose file is not the one of that name.
    QHash<QString, std::shared_ptr<const MushafPlainGlyphs>> plainFonts_;
    std::size_t shapedCount_ = 0;
    std::size_t drawnCount_ = 0;
    struct Sized {
        QRawFont font;
        qreal size = 0;
        QRawFont sized;
    };
    /// The last few sizes asked for, most recent last.
    std::vector<Sized> sizedFonts_;
};

} // namespace tarvilo

#pragma once

#include "design/TarviloTheme.h"
#include "reader/tajweed/TajweedTextRun.h"

#include <QFont>
#include <QGlyphRun>
#include <QRectF>
#include <QTextLayout>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QPainter;

namespace tarvilo {

/// Coloured runs drawn without letting colour change the shaping: the runs' texts are joined and shaped
/// once, right to left, in one font, and each run draws the glyphs that its characters produced in its own
/// colour. Laying the runs out as separate strings would break Arabic joining at every colour change.
///
/// The text is one line, or, in the wrapped form, lines broken at word boundaries within a width, each line
/// ending at the right edge of that width, `lineSpacing` apart.
class TajweedRunLayout {
public:
    /// Shapes the joined text of `runs` in `font` (which should not merge fonts) as one line.
    TajweedRunLayout(std::vector<TajweedTextRun> runs, const QFont& font);
    /// Shapes it once and breaks it into lines at most `width` wide.
    TajweedRunLayout(std::vector<TajweedTextRun> runs, const QFont& font, qreal width, qreal lineSpacing);

    const std::vector<TajweedTextRun>& runs() const { return runs_; }
    /// The joined text.
    const QString& text() const { return text_; }
    /// The widest line's natural width (advances) by the height of all lines (ascent + descent each, the
    /// line spacing between them).
    QSizeF size() const;
    /// The first line's ascent.
    qreal ascent() const;
    int lineCount() const;
    /// Each line's inked extent (from its first to its last glyph), relative to the text's top left.
    std::vector<QRectF> lineRects() const;

    /// The glyphs of run `index` on every line, positioned relative to the text's top left.
    QList<QGlyphRun> glyphRuns(std::size_t index) const;
    /// The glyphs of the whole text, as shaped without colour.
    QList<QGlyphRun> glyphRuns() const;
    /// The horizontal extent of run `index` (its highlight rectangle) on the first line it lies on, relative
    /// to the text's top left.
    QRectF runRect(std::size_t index) const;
    /// Its extent on each line it lies on, top line first.
    std::vector<QRectF> runRects(std::size_t index) const;

    /// Draws backgrounds, then every run's glyphs, with the text's top left at `topLeft`. A run without a
    /// foreground takes `defaultForeground`.
    void draw(QPainter& painter, const QPointF& topLeft, TarviloTheme theme,
              TarviloColorToken defaultForeground = TarviloColorToken::inkQuran) const;

private:
    /// Joins and shapes the runs: one line without a width, else lines within it.
    void shape(const QFont& font, std::optional<qreal> width);
    /// The part of run `index` on `line`: its start and end in the text (end below start when none).
    std::pair<int, int> partOnLine(std::size_t index, const QTextLine& line) const;
    /// The shift from layout to text coordinates: a single line sits at the right of a huge width.
    qreal xShift() const;

    std::vector<TajweedTextRun> runs_;
    QString text_;
    /// The UTF-16 offset of each run in `text_`.
    std::vector<int> offsets_;
    std::unique_ptr<QTextLayout> layout_;
    bool wrapped_ = false;
    qreal lineSpacing_ = 0;
};

} // namespace tarvilo

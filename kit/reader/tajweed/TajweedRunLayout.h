#pragma once

#include "design/TarviloTheme.h"
#include "reader/tajweed/TajweedTextRun.h"

#include <QFont>
#include <QGlyphRun>
#include <QRectF>
#include <QTextLayout>
#include <memory>
#include <vector>

class QPainter;

namespace tarvilo {

/// Coloured runs drawn without letting colour change the shaping: the runs' texts are joined and shaped
/// once, right to left, as one line in one font, and each run draws the glyphs that its characters produced
/// in its own colour. Laying the runs out as separate strings would break Arabic joining at every colour
/// change.
class TajweedRunLayout {
public:
    /// Shapes the joined text of `runs` in `font` (which should not merge fonts).
    TajweedRunLayout(std::vector<TajweedTextRun> runs, const QFont& font);

    const std::vector<TajweedTextRun>& runs() const { return runs_; }
    /// The joined text.
    const QString& text() const { return text_; }
    /// The line's natural width (advances) and height (ascent + descent).
    QSizeF size() const;
    qreal ascent() const;

    /// The glyphs of run `index`, positioned relative to the line's top left.
    QList<QGlyphRun> glyphRuns(std::size_t index) const;
    /// The glyphs of the whole line, as shaped without colour.
    QList<QGlyphRun> glyphRuns() const;
    /// The horizontal extent of run `index` (its highlight rectangle), relative to the line's top left.
    QRectF runRect(std::size_t index) const;

    /// Draws backgrounds, then every run's glyphs, with the line's top left at `topLeft`. A run without a
    /// foreground takes `defaultForeground`.
    void draw(QPainter& painter, const QPointF& topLeft, TarviloTheme theme,
              TarviloColorToken defaultForeground = TarviloColorToken::inkQuran) const;

private:
    std::vector<TajweedTextRun> runs_;
    QString text_;
    /// The UTF-16 offset of each run in `text_`.
    std::vector<int> offsets_;
    std::unique_ptr<QTextLayout> layout_;
};

} // namespace tarvilo

#pragma once

#include <QString>
#include <QTextLayout>

class QFont;
class QPainter;

namespace tarvilo {

/// How `PlayerArabicLayout` cuts a text into runs.
struct PlayerArabicRuns {
    /// A text shorter than this is one run: lines past a box would save less than shaping in runs costs
    /// (some seven lines of the tray's player).
    qsizetype from = 600;
    /// The least a run holds: every run shaped costs a share of its own besides its characters (half a
    /// line or so).
    qsizetype length = 40;
};

/// An ayah's Arabic text laid out right to left in a width, wrapped at words, its lines a pitch apart (each
/// centred in its pitch) from 0 down, with its glyphs kept for drawing.
///
/// Shaping the text is most of the work of showing an ayah, and a box shows only its first lines: a long
/// text is laid out only as far down as asked (`layOutTo`), the rest when first needed. Whatever point the
/// layout has reached, its lines are those of the whole text laid out at once: a long text is shaped in runs
/// of words (so that a line shapes only the runs it reaches), each run beginning after a space, before a
/// letter the font shapes alike at the start of a run and after the words before it. A short text is shaped
/// and laid out whole at once.
class PlayerArabicLayout {
public:
    using Runs = PlayerArabicRuns;

    PlayerArabicLayout(const QString& text, const QFont& font, qreal width, qreal pitch, Runs runs = {});
    PlayerArabicLayout(const PlayerArabicLayout&) = delete;
    PlayerArabicLayout& operator=(const PlayerArabicLayout&) = delete;

    /// Lays out lines until the next one would begin below `bottom` (reckoned with the height of the line
    /// before it), or the text ends: the lines a drawing clipped at `bottom` reaches.
    void layOutTo(qreal bottom);
    /// Lays out the rest of the text.
    void complete();
    bool isComplete() const { return complete_; }
    /// The lines laid out so far.
    int laidOutLines() const { return layout_.lineCount(); }
    /// The number of lines of the whole text, laying out the rest of it.
    int lineCount();

    /// Draws the lines laid out so far that `clip` reaches, the layout's origin at `origin`.
    void draw(QPainter& painter, const QPointF& origin, const QRectF& clip) const;
    const QTextLayout& layout() const { return layout_; }

    /// Where the runs of `text` begin, after the first.
    static QList<qsizetype> runStarts(const QString& text, Runs runs);

private:
    QTextLayout layout_;
    qreal width_;
    qreal pitch_;
    bool inRuns_ = false;
    bool complete_ = false;
};

} // namespace tarvilo

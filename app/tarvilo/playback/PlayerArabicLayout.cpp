#include "playback/PlayerArabicLayout.h"

#include <QFont>
#include <QPainter>
#include <limits>

namespace tarvilo {

namespace {

/// Whether a run may begin at `index`: after a space and on a letter the font shapes alike with or without
/// the words before it. Not on a mark (a pause mark belongs to the space before it), nor on a kaf, whose
/// placement the font adjusts after the final marks of some words.
bool beginsRun(const QString& text, qsizetype index) {
    if (index <= 0 || index >= text.size() || text[index - 1] != u' ') {
        return false;
    }
    const QChar letter = text[index];
    return letter.category() == QChar::Letter_Other && letter != u'\u0643';
}

} // namespace

PlayerArabicLayout::PlayerArabicLayout(const QString& text, const QFont& font, qreal width, qreal pitch,
                                       Runs runs)
    : layout_(text, font), width_(width), pitch_(pitch) {
    // The glyphs stay with the layout: drawing and scrolling do not shape the text again.
    layout_.setCacheEnabled(true);
    QTextOption option(Qt::AlignRight);
    option.setTextDirection(Qt::RightToLeft);
    option.setWrapMode(QTextOption::WordWrap);
    layout_.setTextOption(option);
    const QList<qsizetype> starts = runStarts(text, runs);
    if (!starts.isEmpty()) {
        // Each run is an item of its own, shaped when a line first reaches it.
        inRuns_ = true;
        QList<QTextLayout::FormatRange> items;
        qsizetype start = 0;
        for (const qsizetype next : starts) {
            items.push_back({int(start), int(next - start), QTextCharFormat()});
            start = next;
        }
        items.push_back({int(start), int(text.size() - start), QTextCharFormat()});
        layout_.setFormats(items);
    }
    layout_.beginLayout();
}

QList<qsizetype> PlayerArabicLayout::runStarts(const QString& text, Runs runs) {
    QList<qsizetype> starts;
    if (text.size() < runs.from) {
        return starts;
    }
    qsizetype start = 0;
    for (qsizetype index = runs.length; index < text.size(); ++index) {
        if (index - start >= runs.length && beginsRun(text, index)) {
            starts.push_back(index);
            start = index;
        }
    }
    return starts;
}

void PlayerArabicLayout::layOutTo(qreal bottom) {
    if (!inRuns_) {
        // One run: the first line shapes all of it, and breaking the rest into lines costs next to nothing.
        bottom = std::numeric_limits<qreal>::infinity();
    }
    while (!complete_) {
        const int count = layout_.lineCount();
        if (count > 0 && count * pitch_ + (pitch_ - layout_.lineAt(count - 1).height()) / 2 > bottom) {
            return;
        }
        QTextLine line = layout_.createLine();
        if (!line.isValid()) {
            layout_.endLayout();
            complete_ = true;
            return;
        }
        line.setLineWidth(width_);
        line.setPosition(QPointF(0, count * pitch_ + (pitch_ - line.height()) / 2));
    }
}

void PlayerArabicLayout::complete() {
    layOutTo(std::numeric_limits<qreal>::infinity());
}

int PlayerArabicLayout::lineCount() {
    complete();
    return layout_.lineCount();
}

void PlayerArabicLayout::draw(QPainter& painter, const QPointF& origin, const QRectF& clip) const {
    layout_.draw(&painter, origin, {}, clip);
}

} // namespace tarvilo

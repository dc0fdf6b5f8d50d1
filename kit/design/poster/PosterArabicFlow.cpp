/*
 * Breaks measured words into lines and sets them from right to left. Sizing and placing share the
 * same greedy line breaking, so they agree on the number of lines as long as both are given the
 * same width. Results refer to words by their index in the input.
 */
#include "design/poster/PosterArabicFlow.h"

#include <numeric>

namespace tarvilo {

namespace {

std::vector<qreal> widthsOf(const std::vector<QSizeF>& sizes) {
    std::vector<qreal> widths;
    widths.reserve(sizes.size());
    for (const QSizeF& size : sizes) {
        widths.push_back(size.width());
    }
    return widths;
}

} // namespace

PosterArabicFlow::PosterArabicFlow(qreal size, std::optional<qreal> fixedLineHeight)
    : size_(size), fixedLineHeight_(fixedLineHeight) {}

qreal PosterArabicFlow::gap() const {
    return size_ * wordGapFactor;
}

qreal PosterArabicFlow::lineHeight() const {
    return fixedLineHeight_.value_or(size_ * lineHeightFactor);
}

std::vector<std::vector<std::size_t>> PosterArabicFlow::lines(const std::vector<qreal>& widths,
                                                              qreal availableWidth) const {
    std::vector<std::vector<std::size_t>> result;
    qreal current = 0;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        // The first word opens a line without a width test, so no line is ever empty.
        if (!result.empty() && current + gap() + widths[i] <= availableWidth) {
            result.back().push_back(i);
            current += gap() + widths[i];
        } else {
            result.push_back({i});
            current = widths[i];
        }
    }
    return result;
}

QSizeF PosterArabicFlow::sizeThatFits(const std::vector<QSizeF>& sizes, std::optional<qreal> proposedWidth) const {
    const std::vector<qreal> widths = widthsOf(sizes);
    const qreal available = proposedWidth.value_or(std::accumulate(widths.begin(), widths.end(), qreal(0)));
    return QSizeF(available, static_cast<qreal>(lines(widths, available).size()) * lineHeight());
}

std::vector<QRectF> PosterArabicFlow::place(const std::vector<QSizeF>& sizes, const QRectF& bounds) const {
    const std::vector<qreal> widths = widthsOf(sizes);
    std::vector<QRectF> frames(sizes.size());
    const std::vector<std::vector<std::size_t>> broken = lines(widths, bounds.width());
    for (std::size_t line = 0; line < broken.size(); ++line) {
        const std::vector<std::size_t>& words = broken[line];
        qreal total = 0;
        for (const std::size_t word : words) {
            total += widths[word];
        }
        // Each line holds at least one word, so the unsigned subtraction cannot wrap; a single
        // word adds no gap.
        total += gap() * static_cast<qreal>(words.size() - 1);
        const qreal centreY = bounds.top() + (static_cast<qreal>(line) + 0.5) * lineHeight();
        // The right end lies half the line's width right of the middle. With bounds from 0 to 200,
        // words 50 and 30 wide and a gap of 10, the total is 90 and the line starts at 145: the
        // first word covers 95 to 145, the second 55 to 85.
        qreal right = bounds.center().x() + total / 2;
        for (const std::size_t word : words) {
            const QSizeF& size = sizes[word];
            frames[word] = QRectF(QPointF(right - size.width(), centreY - size.height() / 2), size);
            right -= size.width() + gap();
        }
    }
    return frames;
}

} // namespace tarvilo

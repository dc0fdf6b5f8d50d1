/*
 * Turns word widths into starting offsets, and tells whether words fit a line and at what font
 * size. The public methods share a few helpers: one adds up widths, one measures the line at its
 * natural gap and one turns a start and a gap into offsets. The methods keep no state, so the same
 * input gives the same layout.
 */
#include "reader/mushaf/MushafLineLayout.h"

#include <algorithm>
#include <numeric>

namespace tarvilo {

namespace {

/// Negative values and NaN become 0.
qreal nonNegative(qreal value) {
    return value > 0 ? value : 0;
}

qreal sum(const std::vector<qreal>& widths) {
    return std::accumulate(widths.begin(), widths.end(), qreal(0));
}

// Each offset is the previous one plus that word's width and the gap: widths 10, 20 and 30 from 5
// with gap 2 give 5, 17 and 39.
std::vector<qreal> accumulated(const std::vector<qreal>& widths, qreal start, qreal gap) {
    std::vector<qreal> result;
    result.reserve(widths.size());
    qreal offset = start;
    for (const qreal width : widths) {
        result.push_back(offset);
        offset += width + gap;
    }
    return result;
}

/// (n − 1) × gap + S, the width of the words at their natural gap.
qreal naturalWidth(const std::vector<qreal>& widths, qreal naturalGap) {
    // The count is unsigned and would wrap on an empty list, so callers return early when there
    // are no words.
    return static_cast<qreal>(widths.size() - 1) * naturalGap + sum(widths);
}

} // namespace

std::vector<qreal> MushafLineLayout::offsets(const std::vector<qreal>& widths, qreal lineWidth,
                                             bool isCentered, qreal naturalGap) {
    if (widths.empty()) {
        return {};
    }
    if (isCentered || widths.size() == 1) {
        return accumulated(widths, nonNegative((lineWidth - naturalWidth(widths, naturalGap)) * 0.5),
                           naturalGap);
    }
    // At least two words remain here, so the divisor is 1 or more. Widths 20 and 30 on a line of
    // 100 give gap 50 and offsets 0 and 70.
    const qreal gap = nonNegative((lineWidth - sum(widths)) / static_cast<qreal>(widths.size() - 1));
    return accumulated(widths, 0, gap);
}

std::optional<qreal> MushafLineLayout::justifiedGap(const std::vector<qreal>& widths, qreal lineWidth,
                                                    bool isCentered) {
    if (isCentered || widths.size() < 2) {
        return std::nullopt;
    }
    // Not clamped, unlike the gap in offsets(): two words of 60 on a line of 100 give -20.
    return (lineWidth - sum(widths)) / static_cast<qreal>(widths.size() - 1);
}

bool MushafLineLayout::fits(const std::vector<qreal>& widths, qreal lineWidth, qreal minimumGap) {
    const qreal gaps = widths.empty() ? 0 : static_cast<qreal>(widths.size() - 1);
    return lineWidth >= minimumGap * gaps + sum(widths);
}

qreal MushafLineLayout::fittedFontSize(const std::vector<qreal>& unitWidths, qreal baseSize, qreal lineWidth,
                                       qreal minimumGap) {
    const qreal total = sum(unitWidths);
    // Written as a negated test so that a NaN total also returns the base size instead of reaching
    // the division.
    if (unitWidths.empty() || !(total > 0)) {
        return baseSize;
    }
    // The small deduction leaves room for rounding. Unit widths 2 and 3 with gap 5 on a line of
    // 105 leave 99.999, hence size 19.9998.
    const qreal available =
        nonNegative(lineWidth - minimumGap * static_cast<qreal>(unitWidths.size() - 1) - 0.001);
    return std::min(available / total, baseSize);
}

qreal MushafLineLayout::curvedWidth(const std::vector<qreal>& widths, qreal lineWidth, qreal naturalGap,
                                    qreal expansion) {
    if (widths.empty()) {
        return 0;
    }
    return std::min(expansion * naturalWidth(widths, naturalGap), lineWidth);
}

std::vector<qreal> MushafLineLayout::curvedOffsets(const std::vector<qreal>& widths, qreal lineWidth,
                                                   qreal naturalGap, qreal expansion) {
    if (widths.empty()) {
        return {};
    }
    if (widths.size() == 1) {
        return accumulated(widths, nonNegative((lineWidth - widths.front()) * 0.5), 0);
    }
    const qreal target = curvedWidth(widths, lineWidth, naturalGap, expansion);
    const qreal gap = nonNegative((target - sum(widths)) / static_cast<qreal>(widths.size() - 1));
    return accumulated(widths, (lineWidth - target) * 0.5, gap);
}

} // namespace tarvilo

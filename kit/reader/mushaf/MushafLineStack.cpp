/*
 * Turns measured word sizes into frames, then derives the line's decorations from those frames.
 * Widths go to MushafLineLayout, whose offsets are mirrored from the right edge of the bounds.
 * While the frames are made, each word widens the spans of the decorations it joins, and the
 * rectangles are built from the finished spans afterwards. Offsets depend on lineWidth rather than
 * on the width of the bounds, so callers should keep the two equal.
 */
#include "reader/mushaf/MushafLineStack.h"

#include "reader/mushaf/MushafLineLayout.h"

#include <algorithm>
#include <limits>

namespace tarvilo {

namespace {

/// The smallest left edge and the largest right edge of the frames it was given.
struct Span {
    // The reversed infinities mark an empty span, and the first frame added replaces both.
    qreal left = std::numeric_limits<qreal>::infinity();
    qreal right = -std::numeric_limits<qreal>::infinity();
    bool isEmpty() const { return left > right; }
    void add(const QRectF& frame) {
        left = std::min(left, frame.left());
        right = std::max(right, frame.right());
    }
};

} // namespace

MushafLineStack::Placement MushafLineStack::place(const QRectF& bounds, const std::vector<Word>& words,
                                                  const std::vector<TarviloColorToken>& bandTokens,
                                                  bool hasCover, bool hasUnderline) const {
    std::vector<qreal> widths;
    widths.reserve(words.size());
    for (const Word& word : words) {
        widths.push_back(word.size.width());
    }
    const std::vector<qreal> offsets =
        curved ? MushafLineLayout::curvedOffsets(widths, lineWidth, naturalGap,
                                                 MushafLineLayout::curvedExpansion)
               : MushafLineLayout::offsets(widths, lineWidth, isCentered, naturalGap);

    Placement placement;
    placement.words.reserve(words.size());
    Span underline;
    Span cover;
    std::vector<Span> bands(bandTokens.size());
    for (std::size_t index = 0; index < words.size(); ++index) {
        const Word& word = words[index];
        const QSizeF size = word.size;
        // The offset runs leftward from the right edge: in bounds from 0 to 100, offset 20 and
        // width 30 give a frame from 50 to 80.
        const QRectF frame(bounds.right() - offsets[index] - size.width(),
                           bounds.center().y() - size.height() / 2, size.width(), size.height());
        placement.words.push_back(frame);
        if (word.lastRead) {
            underline.add(frame);
        }
        if (word.covered) {
            cover.add(frame);
        }
        if (word.band) {
            // A word whose token was not requested joins no band. If a token is requested twice,
            // the first entry takes all its words.
            const auto token = std::find(bandTokens.begin(), bandTokens.end(), *word.band);
            if (token != bandTokens.end()) {
                bands[static_cast<std::size_t>(token - bandTokens.begin())].add(frame);
            }
        }
    }

    // Clamps to the bounds before padding, so a decoration may reach bandPad beyond them. With
    // bounds 0 to 100 and pad 3, a span from -4 to 60 becomes -3 to 63.
    const auto padded = [&](const Span& span) {
        const qreal left = std::max(bounds.left(), span.left) - bandPad;
        const qreal right = std::min(bounds.right(), span.right) + bandPad;
        return std::pair{left, right};
    };
    if (hasCover) {
        const qreal top = bounds.top() + coverInset;
        const qreal height = std::max<qreal>(0, bounds.height() - 2 * coverInset);
        // An empty span must not reach padded(), which would carry its infinities into the
        // rectangle; the bands below skip theirs for the same reason.
        if (cover.isEmpty()) {
            placement.cover = QRectF(bounds.left(), top, 0, height);
        } else {
            const auto [left, right] = padded(cover);
            placement.cover = QRectF(left, top, right - left, height);
        }
    }
    for (std::size_t index = 0; index < bandTokens.size(); ++index) {
        if (bands[index].isEmpty()) {
            continue;
        }
        const auto [left, right] = padded(bands[index]);
        placement.bands.push_back(
            {bandTokens[index], QRectF(left, bounds.top(), right - left, bounds.height())});
    }
    if (hasUnderline && !underline.isEmpty()) {
        // The underline follows its words' edges without padding or clamping. With bottom 50,
        // inset 4 and height 2 its top is at 44.
        placement.underline = QRectF(underline.left, bounds.bottom() - underlineInset - underlineHeight,
                                     underline.right - underline.left, underlineHeight);
    }
    return placement;
}

} // namespace tarvilo

#pragma once

#include <QtGlobal>
#include <optional>
#include <vector>

namespace tarvilo {

/// Places the words of one mushaf line. Widths, gaps and sizes are in the page's points; `widths` lists the
/// words in reading order. An offset is the distance from the line's starting edge to a word's starting edge;
/// the caller maps it onto its drawing direction (from the right for Arabic). Nothing here fails: negative
/// and not-a-number intermediate values are clamped to 0 where noted.
struct MushafLineLayout {
    /// How much wider than its natural width a curved line is spread.
    static constexpr qreal curvedExpansion = 1.35;

    /// A justified line spreads its words over the whole width (words wider than the line touch and overflow
    /// its far edge); a centred line, or a line of one word, keeps `naturalGap` and is centred.
    static std::vector<qreal> offsets(const std::vector<qreal>& widths, qreal lineWidth, bool isCentered,
                                      qreal naturalGap);
    /// The gap of a justified line of at least two words, negative when the words are wider than the line;
    /// none for a centred line or fewer than two words.
    static std::optional<qreal> justifiedGap(const std::vector<qreal>& widths, qreal lineWidth,
                                             bool isCentered);
    /// Whether the words fit the line with at least `minimumGap` between them.
    static bool fits(const std::vector<qreal>& widths, qreal lineWidth, qreal minimumGap);
    /// The largest font size, at most `baseSize`, at which words measuring `unitWidths` at size 1 fit the
    /// line with `minimumGap` between them (`baseSize` when there is nothing to measure).
    static qreal fittedFontSize(const std::vector<qreal>& unitWidths, qreal baseSize, qreal lineWidth,
                                qreal minimumGap);
    /// The natural width of the line times `expansion`, at most `lineWidth`; 0 without words.
    static qreal curvedWidth(const std::vector<qreal>& widths, qreal lineWidth, qreal naturalGap,
                             qreal expansion);
    /// The words spread over `curvedWidth`, that width centred in the line; a single word is centred.
    static std::vector<qreal> curvedOffsets(const std::vector<qreal>& widths, qreal lineWidth,
                                            qreal naturalGap, qreal expansion);
};

} // namespace tarvilo

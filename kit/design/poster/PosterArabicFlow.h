#pragma once

#include <QRectF>
#include <QSizeF>
#include <optional>
#include <vector>

namespace tarvilo {

/// The centred right-to-left flow of Arabic words used by posters and the daily-ayah widget: words in
/// reading order, broken greedily into lines, each line centred, its first word at its right end.
///
/// A pure function of the words' ideal sizes, the type size and an optional fixed line height: the gap
/// between words is 0.25 × size, the line height 1.875 × size unless a fixed one is given. Lines are centred,
/// never justified.
class PosterArabicFlow {
public:
    static constexpr qreal wordGapFactor = 0.25;
    static constexpr qreal lineHeightFactor = 1.875;

    /// `size` is the Arabic type size in points.
    explicit PosterArabicFlow(qreal size, std::optional<qreal> fixedLineHeight = std::nullopt);

    qreal size() const { return size_; }
    const std::optional<qreal>& fixedLineHeight() const { return fixedLineHeight_; }
    qreal gap() const;
    qreal lineHeight() const;

    /// The indices of the words of each line, for `widths` in `availableWidth`: a word joins the line when
    /// the line's width plus the gap plus the word's width is at most the available width, otherwise it
    /// opens the next line (so a word wider than the width stands alone). No words, no lines.
    std::vector<std::vector<std::size_t>> lines(const std::vector<qreal>& widths, qreal availableWidth) const;

    /// The size the flow asks for: the proposed width (without one, the sum of the word widths, gaps not
    /// counted) by the number of lines times the line height.
    QSizeF sizeThatFits(const std::vector<QSizeF>& sizes, std::optional<qreal> proposedWidth) const;

    /// Where each word goes within `bounds`, in word order: line i has its vertical centre at
    /// top + (i + 0.5) × line height and is centred on the bounds' middle; its words run leftwards from its
    /// right end, `gap` apart, each at its ideal size, vertically centred on the line.
    std::vector<QRectF> place(const std::vector<QSizeF>& sizes, const QRectF& bounds) const;

private:
    qreal size_;
    std::optional<qreal> fixedLineHeight_;
};

} // namespace tarvilo

#pragma once

#include <QRectF>
#include <QSizeF>
#include <optional>
#include <vector>

namespace tarvilo {

/// One line of words laid out right to left that never wraps: the words that fit, counted from the right,
/// stand inside the bounds; from the first word that does not fit on, every word is put outside them to be
/// clipped away. A word overhanging the left edge by at most half a point still counts as fitting.
class SnippetRowLayout {
public:
    /// How far a word may pass the left edge and still be placed inside.
    static constexpr qreal overhangTolerance = 0.5;

    explicit SnippetRowLayout(qreal spacing) : spacing_(spacing) {}

    qreal spacing() const { return spacing_; }

    /// The natural width (the words' widths plus the spacing between them), never more than the proposed
    /// width, by the tallest word's height; (0, 0) without words.
    QSizeF sizeThatFits(const std::vector<QSizeF>& sizes, std::optional<qreal> proposedWidth) const;

    struct Placement {
        /// Each word's frame at its ideal size, vertically centred on the bounds.
        std::vector<QRectF> frames;
        /// How many words, from the first, are placed inside the bounds.
        std::size_t fitting = 0;

        bool operator==(const Placement&) const = default;
    };
    Placement place(const std::vector<QSizeF>& sizes, const QRectF& bounds) const;

private:
    qreal spacing_;
};

} // namespace tarvilo

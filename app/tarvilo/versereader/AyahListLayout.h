#pragma once

#include <QtGlobal>
#include <cstddef>
#include <vector>

namespace tarvilo {

/// The vertical extent of every row of a long list whose heights are known only for rows that were made:
/// each row has a height, measured or estimated, and rows stand `spacing` apart between a top and a bottom
/// padding. Offsets and the row at a given offset are found in logarithmic time.
class AyahListLayout {
public:
    AyahListLayout() = default;
    AyahListLayout(std::vector<qreal> estimates, qreal padding, qreal spacing);

    std::size_t count() const { return heights_.size(); }
    qreal height(std::size_t row) const { return heights_[row]; }
    bool isMeasured(std::size_t row) const { return measured_[row]; }
    /// Replaces a row's height with its measured one.
    void setMeasured(std::size_t row, qreal height);

    /// The top of `row` from the top of the content.
    qreal top(std::size_t row) const;
    /// The whole content: paddings, rows and the spaces between them.
    qreal contentHeight() const;
    /// The row whose extent (with the space after it) holds `offset`; the first row above the content, the
    /// last below it. Only for a layout with rows.
    std::size_t rowAt(qreal offset) const;

private:
    /// The sum of the first `count` rows' heights.
    qreal prefix(std::size_t count) const;
    void add(std::size_t row, qreal delta);

    std::vector<qreal> heights_;
    std::vector<bool> measured_;
    /// A Fenwick tree over the heights.
    std::vector<qreal> tree_;
    qreal padding_ = 0;
    qreal spacing_ = 0;
};

} // namespace tarvilo

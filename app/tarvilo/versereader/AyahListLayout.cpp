/*
 * Keeps running sums of row heights so that one height can change without every later offset being
 * rewritten. The constructor fills a Fenwick tree from the estimates, setMeasured feeds a height's
 * change into it through add, and top, contentHeight and rowAt read sums back. Padding and spacing
 * stay out of the tree and are added from the row number.
 */
#include "versereader/AyahListLayout.h"

#include <algorithm>

namespace tarvilo {

AyahListLayout::AyahListLayout(std::vector<qreal> estimates, qreal padding, qreal spacing)
    : heights_(std::move(estimates)), measured_(heights_.size(), false), tree_(heights_.size() + 1, 0),
      padding_(padding), spacing_(spacing) {
    // Linear construction: each node passes its sum on to its parent.
    for (std::size_t i = 1; i <= heights_.size(); ++i) {
        tree_[i] += heights_[i - 1];
        // The expression i & (~i + 1) is the lowest set bit of i, so node 6 (binary 110) passes
        // its sum to node 8.
        const std::size_t parent = i + (i & (~i + 1));
        if (parent <= heights_.size()) {
            tree_[parent] += tree_[i];
        }
    }
}

void AyahListLayout::add(std::size_t row, qreal delta) {
    for (std::size_t i = row + 1; i < tree_.size(); i += i & (~i + 1)) {
        tree_[i] += delta;
    }
}

qreal AyahListLayout::prefix(std::size_t count) const {
    qreal sum = 0;
    for (std::size_t i = std::min(count, heights_.size()); i > 0; i -= i & (~i + 1)) {
        sum += tree_[i];
    }
    return sum;
}

void AyahListLayout::setMeasured(std::size_t row, qreal height) {
    measured_[row] = true;
    if (height != heights_[row]) {
        // The tree takes the difference, so this has to run before the old height is overwritten.
        add(row, height - heights_[row]);
        heights_[row] = height;
    }
}

qreal AyahListLayout::top(std::size_t row) const {
    return padding_ + prefix(row) + spacing_ * static_cast<qreal>(row);
}

qreal AyahListLayout::contentHeight() const {
    if (heights_.empty()) {
        return 2 * padding_;
    }
    return 2 * padding_ + prefix(heights_.size()) + spacing_ * static_cast<qreal>(heights_.size() - 1);
}

std::size_t AyahListLayout::rowAt(qreal offset) const {
    // The last row whose top is at or above the offset: a binary search down the tree.
    std::size_t position = 0;
    qreal passed = 0;
    std::size_t step = 1;
    while (step * 2 < tree_.size()) {
        step *= 2;
    }
    for (; step > 0; step /= 2) {
        const std::size_t next = position + step;
        if (next < tree_.size()) {
            // Rows 0...next-1 end here, with the space after each.
            const qreal end = padding_ + passed + tree_[next] + spacing_ * static_cast<qreal>(next);
            // An offset equal to a row's top belongs to that row: with padding 10, spacing 5 and
            // heights 20, 30 and 40, offset 35 gives row 1.
            if (end <= offset) {
                position = next;
                passed += tree_[next];
            }
        }
    }
    // An offset past the end brings the search to the row count, which is clamped to the last row.
    return std::min(position, heights_.empty() ? 0 : heights_.size() - 1);
}

} // namespace tarvilo

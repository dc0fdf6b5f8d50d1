/*
 * Places items in wrapping rows and answers Qt's size questions with the same calculation.
 * chipSizes() measures the items, arrange() turns the sizes into origins and a total size, and
 * sizeHint(), heightForWidth() and setGeometry() all go through it, so the height promised for a
 * width matches the rows later placed in it. Sizes, origins and items_ run in parallel and are
 * matched by index. arrange() knows only left to right; setGeometry() applies mirrored()
 * afterwards for a right-to-left parent.
 */
#include "design/components/ChipFlowLayout.h"

#include <QWidget>
#include <algorithm>
#include <cmath>

namespace tarvilo {

// Fills rows greedily in one pass, without looking ahead. With width 100, spacing 8 and three
// chips of 40 by 20, the origins are (0, 0), (48, 0) and, because 96 + 40 passes 100, (0, 28); the
// size is 88 by 48.
ChipFlowLayout::Arrangement ChipFlowLayout::arrange(qreal width, const std::vector<QSizeF>& sizes,
                                                    qreal spacing) {
    Arrangement arrangement;
    arrangement.size = QSizeF(0, 0);
    qreal x = 0;
    qreal y = 0;
    qreal rowHeight = 0;
    qreal usedWidth = 0;
    arrangement.origins.reserve(sizes.size());
    for (const QSizeF& size : sizes) {
        // x is 0 at the start of a row, so a chip wider than the width stays there instead of
        // leaving an empty row above itself. With an infinite width the second test fails for
        // finite chips and everything stays in one row.
        if (x > 0 && x + size.width() > width) {
            y += rowHeight + spacing;
            x = 0;
            rowHeight = 0;
        }
        arrangement.origins.emplace_back(x, y);
        rowHeight = std::max(rowHeight, size.height());
        x += size.width() + spacing;
        // x already includes the gap after this chip, which must not count towards the row's
        // width.
        usedWidth = std::max(usedWidth, x - spacing);
    }
    if (!sizes.empty()) {
        arrangement.size = QSizeF(usedWidth, y + rowHeight);
    }
    return arrangement;
}

std::vector<QPointF> ChipFlowLayout::mirrored(const Arrangement& arrangement, const std::vector<QSizeF>& sizes,
                                              qreal width) {
    std::vector<QPointF> origins;
    origins.reserve(arrangement.origins.size());
    for (std::size_t i = 0; i < arrangement.origins.size() && i < sizes.size(); ++i) {
        const QPointF& origin = arrangement.origins[i];
        // Measures the same distance from the right edge instead: in a width of 100, chips of 40
        // at x 0 and 48 move to 60 and 12. Rows keep their y.
        origins.emplace_back(width - origin.x() - sizes[i].width(), origin.y());
    }
    return origins;
}

ChipFlowLayout::ChipFlowLayout(qreal spacing, QWidget* parent) : QLayout(parent), spacing_(spacing) {
    setContentsMargins(0, 0, 0, 0);
}

// The layout owns its items, and takeAt() hands that ownership to the caller, so each one taken is
// deleted here. The loop ends when takeAt(0) returns null on the empty list.
ChipFlowLayout::~ChipFlowLayout() {
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

void ChipFlowLayout::addItem(QLayoutItem* item) {
    items_.append(item);
    invalidate();
}

int ChipFlowLayout::count() const {
    return static_cast<int>(items_.size());
}

QLayoutItem* ChipFlowLayout::itemAt(int index) const {
    // Qt walks a layout by raising the index until it gets null, so an index out of range must be
    // answered and not asserted.
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* ChipFlowLayout::takeAt(int index) {
    if (index < 0 || index >= items_.size()) {
        return nullptr;
    }
    QLayoutItem* item = items_.takeAt(index);
    invalidate();
    return item;
}

std::vector<QSizeF> ChipFlowLayout::chipSizes() const {
    std::vector<QSizeF> sizes;
    // Each item gets an entry, even one without visible content, because setGeometry() looks sizes
    // up by item index.
    sizes.reserve(items_.size());
    for (QLayoutItem* item : items_) {
        // Hidden chips take no room.
        sizes.push_back(item->isEmpty() ? QSizeF(0, 0) : QSizeF(item->sizeHint()));
    }
    return sizes;
}

QSize ChipFlowLayout::sizeHint() const {
    const QSizeF size = arrange(openWidth, chipSizes(), spacing_).size;
    const QMargins margins = contentsMargins();
    return QSize(static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height()))) +
           QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize ChipFlowLayout::minimumSize() const {
    int widest = 0;
    for (const QSizeF& size : chipSizes()) {
        widest = std::max(widest, static_cast<int>(std::ceil(size.width())));
    }
    const QMargins margins = contentsMargins();
    return QSize(widest + margins.left() + margins.right(), heightForWidth(widest));
}

int ChipFlowLayout::heightForWidth(int width) const {
    const QMargins margins = contentsMargins();
    // Chips are arranged in what the margins leave, and the vertical margins are added back to the
    // result below.
    const qreal inner = width - margins.left() - margins.right();
    const QSizeF size = arrange(inner, chipSizes(), spacing_).size;
    return static_cast<int>(std::ceil(size.height())) + margins.top() + margins.bottom();
}

void ChipFlowLayout::setGeometry(const QRect& rect) {
    // The base class stores the rectangle that geometry() reports.
    QLayout::setGeometry(rect);
    const QRect bounds = rect.marginsRemoved(contentsMargins());
    // One measurement serves the arrangement, the mirroring and the final sizes, so the three
    // lists have one entry per item and the indexing below stays in range.
    const std::vector<QSizeF> sizes = chipSizes();
    const Arrangement arrangement = arrange(bounds.width(), sizes, spacing_);
    const QWidget* owner = parentWidget();
    // The direction comes from the parent widget; a layout that has none yet runs left to right.
    const bool rightToLeft = owner != nullptr && owner->layoutDirection() == Qt::RightToLeft;
    const std::vector<QPointF> origins =
        rightToLeft ? mirrored(arrangement, sizes, bounds.width()) : arrangement.origins;
    for (int i = 0; i < items_.size(); ++i) {
        const QPointF origin = origins[static_cast<std::size_t>(i)];
        const QSizeF size = sizes[static_cast<std::size_t>(i)];
        // The geometry is in absolute coordinates already: Qt must not mirror it again.
        items_.at(i)->setGeometry(QRect(QPoint(bounds.x() + static_cast<int>(std::lround(origin.x())),
                                               bounds.y() + static_cast<int>(std::lround(origin.y()))),
                                        QSize(static_cast<int>(std::ceil(size.width())),
                                              static_cast<int>(std::ceil(size.height())))));
    }
}

} // namespace tarvilo

/*
 * Lays out and paints a heading over a two-column grid of coloured dots and group names. layout()
 * measures the text and returns a Scene of rectangles, texts and colours; painting, the size hint
 * and the height for a width all go through it, differing in the width they pass. Cells are first
 * placed from left to right and mirrored at the end for right-to-left. The scene is not stored, so
 * a change of theme or language needs just a new geometry request and a repaint.
 */
#include "reader/tajweed/TajweedLegendView.h"

#include "design/components/TarviloTextBlock.h"
#include "design/tokens/TarviloTextStyle.h"
#include "reader/tajweed/TajweedColoring.h"
#include "reader/tajweed/TajweedLabels.h"
#include "reader/tajweed/TajweedText.h"

#include <QCoreApplication>
#include <QPainter>
#include <cmath>

namespace tarvilo {

namespace {

// Wide enough that the size hint gets the ideal columns instead of shrunk ones.
constexpr qreal kUnbounded = 100000;

TarviloTextBlock labelBlock(const QString& text, Qt::LayoutDirection direction) {
    return TarviloTextBlock(text, TarviloTextStyle(TarviloTextStyle::caption).format(), Qt::AlignLeading,
                            direction);
}

} // namespace

std::vector<std::vector<TajweedGroup>> TajweedLegendView::rows() {
    std::vector<std::vector<TajweedGroup>> result;
    for (const TajweedGroup group : TajweedLegend::groups()) {
        // Five groups would give rows of 2, 2 and 1.
        if (result.empty() || result.back().size() == 2) {
            result.emplace_back();
        }
        result.back().push_back(group);
    }
    return result;
}

TajweedLegendView::Scene TajweedLegendView::layout(qreal width, Qt::LayoutDirection direction,
                                                   TarviloTheme theme) {
    Scene scene;
    scene.headingText = qtTrId(TajweedLabels::legendKey());
    scene.headingColor = theme.color(TarviloColorToken::textMuted);
    TarviloTextBlock heading(scene.headingText, TarviloTextStyle(TarviloTextStyle::label).format(),
                             Qt::AlignLeading, direction);
    heading.layout(width);
    scene.heading = QRectF(QPointF(0, 0), heading.size());

    const std::vector<std::vector<TajweedGroup>> grid = rows();
    // Ideal column widths, then shrunk evenly to the width when the grid is wider.
    qreal columns[2] = {0, 0};
    for (const auto& row : grid) {
        for (std::size_t column = 0; column < row.size(); ++column) {
            const qreal natural =
                std::ceil(labelBlock(qtTrId(TajweedLabels::groupKey(row[column])), direction).naturalWidth());
            columns[column] = std::max(columns[column], dotSize + dotSpacing + natural);
        }
    }
    const qreal ideal = columns[0] + columnSpacing + columns[1];
    if (ideal > width) {
        // Both columns get the same share, even if just one was too wide. At a width of 200, 200 -
        // 12 = 188 gives 94 each, of which 94 - 16 = 78 is left for the label. The lower bound of
        // 2 * 17 leaves each label at least 1 unit, so on a very small width the grid is wider
        // than asked.
        const qreal available = std::max<qreal>(width - columnSpacing, 2 * (dotSize + dotSpacing + 1));
        columns[0] = columns[1] = available / 2;
    }
    const qreal gridWidth = columns[0] + columnSpacing + columns[1];

    qreal y = scene.heading.bottom() + spacing;
    for (const auto& row : grid) {
        qreal rowHeight = 0;
        std::vector<Cell> cells;
        qreal x = 0;
        for (std::size_t column = 0; column < row.size(); ++column) {
            const TajweedGroup group = row[column];
            const QString text = qtTrId(TajweedLabels::groupKey(group));
            TarviloTextBlock label = labelBlock(text, direction);
            label.layout(columns[column] - dotSize - dotSpacing);
            const QSizeF labelSize = label.size();
            const qreal height = std::max(dotSize, labelSize.height());
            rowHeight = std::max(rowHeight, height);
            // The dot's top is a placeholder until the loop below sets it.
            Cell cell{group, QRectF(x, 0, dotSize, dotSize),
                      QRectF(x + dotSize + dotSpacing, y, labelSize.width(), labelSize.height()), text,
                      theme.color(colorToken(group))};
            cells.push_back(cell);
            x += columns[column] + columnSpacing;
        }
        for (Cell& cell : cells) {
            // Centred on the first line of its label.
            const qreal firstLine =
                std::min(cell.label.height(),
                         QFontMetricsF(TarviloTextStyle(TarviloTextStyle::caption).format().font).height());
            // For a label of two lines, 30 high with a first line of 15, the dot starts 3.5 below
            // the row's top, not 11.
            cell.dot.moveTop(y + (firstLine - dotSize) / 2);
            scene.cells.push_back(cell);
        }
        y += rowHeight + spacing;
    }
    // Takes back the gap after the last row, or the one after the heading if there are no rows.
    y -= spacing;
    scene.size = QSizeF(std::max(scene.heading.width(), gridWidth), y);
    if (direction == Qt::RightToLeft) {
        // Mirroring needs the total width, so it waits until every row is placed: in a width of
        // 200 a dot from 0 to 8 moves to 192 to 200.
        const qreal total = scene.size.width();
        scene.heading.moveLeft(total - scene.heading.right());
        for (Cell& cell : scene.cells) {
            cell.dot.moveLeft(total - cell.dot.right());
            cell.label.moveLeft(total - cell.label.right());
        }
    }
    return scene;
}

TajweedLegendView::TajweedLegendView(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setAccessibleName(qtTrId(TajweedLabels::legendKey()));
}

TajweedLegendView::Scene TajweedLegendView::scene() const {
    return layout(width(), layoutDirection(), TarviloTheme::of(this));
}

QSize TajweedLegendView::sizeHint() const {
    const QSizeF size = layout(kUnbounded, layoutDirection(), TarviloTheme::of(this)).size;
    return QSize(static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height())));
}

int TajweedLegendView::heightForWidth(int width) const {
    return static_cast<int>(
        std::ceil(layout(width, layoutDirection(), TarviloTheme::of(this)).size.height()));
}

bool TajweedLegendView::event(QEvent* event) {
    if (event->type() == TarviloTheme::changedEventType() || event->type() == QEvent::LanguageChange) {
        // A new language changes the widths of the names, so the parent layout must ask for the
        // size again.
        updateGeometry();
        update();
    }
    return QWidget::event(event);
}

void TajweedLegendView::paintEvent(QPaintEvent*) {
    const Scene scene = this->scene();
    const Qt::LayoutDirection direction = layoutDirection();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    TarviloTextBlock heading(scene.headingText, TarviloTextStyle(TarviloTextStyle::label).format(),
                             Qt::AlignLeading, direction);
    // The scene holds no text blocks, so they are rebuilt here. The extra unit leaves room for
    // rounding, so a line that just fit in layout() does not wrap.
    heading.layout(scene.heading.width() + 1);
    heading.draw(painter, scene.heading.topLeft(), scene.headingColor);
    for (const Cell& cell : scene.cells) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(cell.color);
        painter.drawEllipse(cell.dot);
        TarviloTextBlock label = labelBlock(cell.text, direction);
        label.layout(cell.label.width() + 1);
        label.draw(painter, cell.label.topLeft(), cell.color);
    }
}

} // namespace tarvilo

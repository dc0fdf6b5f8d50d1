#pragma once

#include "data/tajweed/TajweedGroup.h"
#include "design/TarviloTheme.h"

#include <QColor>
#include <QRectF>
#include <QWidget>
#include <vector>

namespace tarvilo {

/// The tajweed colour legend of the reading menu: a muted heading over a two-column grid of the legend's
/// groups, each a dot and the group's name in the group's colour (names wrap rather than truncate).
class TajweedLegendView : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal spacing = 4;
    static constexpr qreal columnSpacing = 12;
    static constexpr qreal dotSize = 8;
    static constexpr qreal dotSpacing = 8;

    /// The legend's groups in consecutive rows of two; the last row holds one when the count is odd.
    static std::vector<std::vector<TajweedGroup>> rows();

    struct Cell {
        TajweedGroup group;
        QRectF dot;
        QRectF label;
        QString text;
        QColor color;
    };
    struct Scene {
        QSizeF size;
        QRectF heading;
        QString headingText;
        QColor headingColor;
        std::vector<Cell> cells;
    };

    /// The legend laid out within `width` (columns shrink and names wrap when the ideal grid is wider).
    static Scene layout(qreal width, Qt::LayoutDirection direction, TarviloTheme theme);

    explicit TajweedLegendView(QWidget* parent = nullptr);

    Scene scene() const;
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};

} // namespace tarvilo

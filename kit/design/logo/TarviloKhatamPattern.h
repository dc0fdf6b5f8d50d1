#pragma once

#include <QPainterPath>
#include <QSizeF>
#include <QWidget>

namespace tarvilo {

/// The decorative background of square geometric tiles, stroked in the on-sage colour at low opacity and
/// faded out towards a point a little above the middle. It takes any size, ignores the pointer and has no
/// accessible content.
class TarviloKhatamPattern : public QWidget {
    Q_OBJECT
public:
    /// The side of one tile, in points.
    static constexpr qreal tile = 88;
    static constexpr qreal opacity = 0.13;
    /// The fade: invisible within `fadeStart` of the centre, full beyond `fadeEnd`.
    static constexpr qreal fadeStart = 280;
    static constexpr qreal fadeEnd = 560;

    /// The tiles that cover an area: columns and rows, each rounded up (cut off at the edge).
    struct Grid {
        int columns = 0;
        int rows = 0;
        bool operator==(const Grid&) const = default;
    };
    static Grid grid(const QSizeF& area);

    /// The strokes of one tile in its own 88 by 88 coordinates.
    static QPainterPath tilePath();
    /// The centre of the fade: 50 % of the width, 46 % of the height.
    static QPointF fadeCentre(const QSizeF& area);

    explicit TarviloKhatamPattern(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tarvilo

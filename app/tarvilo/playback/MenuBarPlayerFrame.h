#pragma once

#include "design/TarviloTheme.h"

#include <QImage>
#include <QPoint>
#include <QRectF>
#include <QRgb>
#include <map>
#include <tuple>
#include <vector>

class QPainter;

namespace tarvilo {

struct MenuBarPlayerScene;

/// What the tray's player paints alike whatever it shows: the logo tile with its mark and the one-point
/// border along the edges. The mark's curves and the stroked border cost more to fill than all the other
/// shapes of the popup, so they are filled once per size, pixel ratio, direction and theme, and then their
/// device pixels are copied over the paper. Where the popup's edges do not fall on device pixels, or the
/// painter is not a plain scale of them, they are filled again each time, as the copies would differ.
class MenuBarPlayerFrame {
public:
    /// Paints the tile, the mark and the border of a view of `viewSize` laid out as `scene` over the paper
    /// already on `painter`'s device.
    void paint(QPainter& painter, const MenuBarPlayerScene& scene, const QSizeF& viewSize, TarviloTheme theme,
               Qt::LayoutDirection direction);

    /// Whether a view of `viewSize` painted by `painter` has its edges on device pixels: a plain scale of
    /// them, whole pixels across and down.
    static bool onDevicePixels(const QPainter& painter, const QSizeF& viewSize);

    /// Fills the tile, the mark and the border anew, as the copies look.
    static void draw(QPainter& painter, const MenuBarPlayerScene& scene, const QSizeF& viewSize,
                     TarviloTheme theme, Qt::LayoutDirection direction);

private:
    /// Device pixels copied to `at`.
    struct Piece {
        QPoint at;
        QImage image;
    };
    using Key = std::tuple<int, int, qreal, int, qreal, qreal, qreal, qreal, QRgb, QRgb, QRgb, QRgb>;

    static std::vector<Piece> pieces(const MenuBarPlayerScene& scene, const QSizeF& viewSize, qreal ratio,
                                     TarviloTheme theme, Qt::LayoutDirection direction);

    std::map<Key, std::vector<Piece>> cache_;
};

} // namespace tarvilo

/*
 * Strokes the tiles into an off-screen layer, cuts the fade into the layer's alpha, and then draws
 * the layer onto the widget at low opacity. The detour is needed because the fade's composition
 * mode changes what is already painted: applied to the widget directly, it would also fade
 * whatever lies behind the pattern. The layer is rebuilt at each repaint, so it follows the
 * current size, theme and pixel ratio.
 */
#include "design/logo/TarviloKhatamPattern.h"

#include "design/TarviloTheme.h"
#include "design/components/TarviloAccessibility.h"

#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>

namespace tarvilo {

TarviloKhatamPattern::Grid TarviloKhatamPattern::grid(const QSizeF& area) {
    if (area.width() <= 0 || area.height() <= 0) {
        return {};
    }
    // An area of 200 by 88 gives 3 columns and 1 row. Both counts are at least 1 here and both are
    // 0 for an empty area, so `paintEvent` needs to test one of them.
    return {static_cast<int>(std::ceil(area.width() / tile)),
            static_cast<int>(std::ceil(area.height() / tile))};
}

QPainterPath TarviloKhatamPattern::tilePath() {
    QPainterPath path;
    path.addRect(22, 22, 44, 44);
    path.moveTo(44, 13);
    path.lineTo(75, 44);
    path.lineTo(44, 75);
    path.lineTo(13, 44);
    path.closeSubpath();
    // These strokes end on the tile's edges and corners, where neighbours continue them: (44, 88)
    // of one tile is (44, 0) of the tile below.
    const QLineF strokes[] = {
        {44, 0, 44, 13}, {44, 75, 44, 88}, {0, 44, 13, 44}, {75, 44, 88, 44},
        {0, 0, 13, 13},  {88, 0, 75, 13},  {0, 88, 13, 75}, {88, 88, 75, 75},
    };
    for (const QLineF& stroke : strokes) {
        path.moveTo(stroke.p1());
        path.lineTo(stroke.p2());
    }
    path.addEllipse(QRectF(37, 37, 14, 14));
    return path;
}

QPointF TarviloKhatamPattern::fadeCentre(const QSizeF& area) {
    return {area.width() * 0.5, area.height() * 0.46};
}

TarviloKhatamPattern::TarviloKhatamPattern(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    TarviloAccessibility::install();
}

void TarviloKhatamPattern::paintEvent(QPaintEvent*) {
    const Grid tiles = grid(size());
    if (tiles.columns == 0) {
        return;
    }
    const qreal ratio = devicePixelRatioF();
    QImage layer(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    // Set before the painter is created, so that the painter works in the widget's coordinates
    // while the layer has device resolution.
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    {
        QPainter painter(&layer);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(TarviloTheme::of(this).color(TarviloColorToken::onSage), 1));
        const QPainterPath path = tilePath();
        for (int column = 0; column < tiles.columns; ++column) {
            for (int row = 0; row < tiles.rows; ++row) {
                painter.drawPath(path.translated(column * tile, row * tile));
            }
        }
        QRadialGradient fade(fadeCentre(size()), fadeEnd);
        fade.setColorAt(0, Qt::transparent);
        // The stop lies at 280 / 560 = 0.5. Alpha then rises from 0 at 280 to full at 560, passing
        // half at 420, and stays full beyond the last stop.
        fade.setColorAt(fadeStart / fadeEnd, Qt::transparent);
        fade.setColorAt(1, Qt::black);
        // Multiplies the layer's alpha by the gradient's; the gradient's black never shows.
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.fillRect(rect(), fade);
    }
    QPainter painter(this);
    painter.setOpacity(opacity);
    painter.drawImage(0, 0, layer);
}

} // namespace tarvilo

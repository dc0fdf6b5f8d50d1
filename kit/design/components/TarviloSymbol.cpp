#include "design/components/TarviloSymbol.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>

namespace tarvilo {

QString TarviloSymbol::resourcePath(const QString& name) {
    return QStringLiteral(":/tarvilo/design/icons/%1.svg").arg(name);
}

bool TarviloSymbol::exists(const QString& name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && QFileInfo::exists(resourcePath(name));
}

bool TarviloSymbol::paint(QPainter& painter, const QString& name, const QRectF& rect, const QColor& color,
                          Qt::LayoutDirection direction) {
    if (!exists(name) || rect.isEmpty()) {
        return false;
    }
    QSvgRenderer renderer(resourcePath(name));
    if (!renderer.isValid()) {
        return false;
    }
    const qreal side = std::min(rect.width(), rect.height());
    const QRectF box(rect.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    // Render the shape once as a mask at device resolution, then paint it in the requested colour.
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    const int pixels = std::max(1, static_cast<int>(std::ceil(side * ratio)));
    QImage mask(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter maskPainter(&mask);
        maskPainter.setRenderHint(QPainter::Antialiasing);
        if (direction == Qt::RightToLeft && name.endsWith(QLatin1String(".backward"))) {
            maskPainter.translate(pixels, 0);
            maskPainter.scale(-1, 1);
        }
        renderer.render(&maskPainter, QRectF(0, 0, pixels, pixels));
        maskPainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        maskPainter.fillRect(mask.rect(), color);
    }
    mask.setDevicePixelRatio(ratio);
    painter.drawImage(box.topLeft(), mask);
    return true;
}

} // namespace tarvilo

#include "design/components/TarviloSymbol.h"

#include <QCache>
#include <QFileInfo>
#include <QImage>
#include <QMutex>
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

namespace {

/// The coloured icon `name` at `pixels` square, or a null image for an unknown name. Buttons paint their
/// icons at every repaint and an SVG is costly to read and render, so the last images made are kept (icons,
/// sizes and colours are few); painting may happen off the GUI thread, hence the lock.
QImage symbolImage(const QString& name, int pixels, const QColor& color, bool mirrored) {
    static QMutex lock;
    static QCache<QString, QImage> images(256);
    const QString key = QStringLiteral("%1|%2|%3|%4").arg(name).arg(pixels).arg(color.rgba()).arg(mirrored);
    {
        const QMutexLocker locked(&lock);
        if (const QImage* known = images.object(key)) {
            return *known;
        }
    }
    if (!TarviloSymbol::exists(name)) {
        return {};
    }
    QSvgRenderer renderer(TarviloSymbol::resourcePath(name));
    if (!renderer.isValid()) {
        return {};
    }
    // The shape is rendered as a mask, then filled with the colour.
    QImage mask(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter maskPainter(&mask);
        maskPainter.setRenderHint(QPainter::Antialiasing);
        if (mirrored) {
            maskPainter.translate(pixels, 0);
            maskPainter.scale(-1, 1);
        }
        renderer.render(&maskPainter, QRectF(0, 0, pixels, pixels));
        maskPainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        maskPainter.fillRect(mask.rect(), color);
    }
    const QMutexLocker locked(&lock);
    images.insert(key, new QImage(mask));
    return mask;
}

} // namespace

bool TarviloSymbol::paint(QPainter& painter, const QString& name, const QRectF& rect, const QColor& color,
                          Qt::LayoutDirection direction) {
    if (name.isEmpty() || rect.isEmpty()) {
        return false;
    }
    const qreal side = std::min(rect.width(), rect.height());
    const QRectF box(rect.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    // At device resolution.
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    const int pixels = std::max(1, static_cast<int>(std::ceil(side * ratio)));
    const bool mirrored = direction == Qt::RightToLeft && name.endsWith(QLatin1String(".backward"));
    QImage image = symbolImage(name, pixels, color, mirrored);
    if (image.isNull()) {
        return false;
    }
    image.setDevicePixelRatio(ratio);
    painter.drawImage(box.topLeft(), image);
    return true;
}

} // namespace tarvilo

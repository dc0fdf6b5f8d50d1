/*
 * Paints widgets into images, saves them as PNG files and measures what was drawn on a plain
 * background.
 */
#include "support/RenderOutput.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QWidget>
#include <algorithm>

namespace tarvilo::test {

QImage renderWidget(QWidget& widget, const QColor& background) {
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter painter(&image);
    // Only DrawChildren is passed, without DrawWindowBackground, so the filled colour stays
    // visible wherever the widgets paint nothing.
    widget.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    painter.end();
    return image;
}

QString writeRender(const QImage& image, const QString& name) {
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/renders/%1.png").arg(name);
    if (!QDir().mkpath(QFileInfo(path).path()) || !image.save(path, "PNG")) {
        return {};
    }
    return path;
}

std::uint32_t rgb(const QColor& color) {
    // QColor::rgb() sets the alpha byte to 0xFF, which the mask removes.
    return color.rgb() & 0xFFFFFFu;
}

QRect inkBounds(const QImage& image, const QColor& background) {
    // Both sides of the comparison must be unpremultiplied ARGB, the form QColor::rgba() gives.
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb plain = background.rgba();
    // The bounds start inverted, so right stays -1 when no pixel differs. Corners are inclusive: a
    // single pixel gives a 1 by 1 rectangle.
    int left = pixels.width(), top = pixels.height(), right = -1, bottom = -1;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            if (line[x] != plain) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace tarvilo::test

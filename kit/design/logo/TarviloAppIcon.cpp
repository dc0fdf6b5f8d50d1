/*
 * Produces one icon in two forms, SVG text and raster images, from the same outline. `markRect`
 * places the mark for the side asked for and TarviloLogoShape gives its outline there; `svg`
 * writes that outline out through `pathData`, while `image` fills it with a painter. Both take
 * their colours from the light theme, so the icon stays the same whatever theme a window has.
 */
#include "design/logo/TarviloAppIcon.h"

#include "design/TarviloTheme.h"
#include "design/logo/TarviloLogo.h"
#include "design/logo/TarviloLogoShape.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tarvilo {

namespace {

// Fixed notation with two decimals, so 3.14159 becomes "3.14" and tiny values never turn into
// exponents. QString::number ignores the locale, which keeps the decimal point a point, as SVG
// needs.
QString number(double value) {
    return QString::number(value, 'f', 2);
}

/// The path as SVG path data: moves, lines and cubic curves (Qt keeps the outline's quadratic curves as
/// cubic ones).
QString pathData(const QPainterPath& path) {
    QString data;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        switch (element.type) {
        case QPainterPath::MoveToElement:
            data += QStringLiteral("M%1 %2").arg(number(element.x), number(element.y));
            break;
        case QPainterPath::LineToElement:
            data += QStringLiteral("L%1 %2").arg(number(element.x), number(element.y));
            break;
        case QPainterPath::CurveToElement: {
            // Qt stores a cubic curve as three elements: this one holds the first control point,
            // the next two the second control point and the end. `i` skips those two, so the loop
            // goes on with the element after the curve.
            const QPainterPath::Element second = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            data += QStringLiteral("C%1 %2 %3 %4 %5 %6")
                        .arg(number(element.x), number(element.y), number(second.x), number(second.y),
                             number(end.x), number(end.y));
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    return data;
}

} // namespace

const QString TarviloAppIcon::name = QStringLiteral("com.brenmoor.tarvilo");

QRectF TarviloAppIcon::markRect(double side) {
    // For a side of 256 the scale is 0.5: the mark is 184 wide and starts at x = (256 - 184) / 2 =
    // 36. The height follows from the outline's aspect ratio, so the mark is never stretched.
    const double scale = side / canvas;
    const double width = markWidth * scale;
    const double height = width / TarviloLogoShape::aspectRatio;
    return QRectF((side - width) / 2, (side - height) / 2, width, height);
}

QByteArray TarviloAppIcon::svg() {
    const QColor square = TarviloTheme::light.color(TarviloColorToken::sage);
    const QColor ink = TarviloLogo::ink(TarviloLogoStyle::onSage, TarviloTheme::light);
    const QString document =
        QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
                       "viewBox=\"0 0 %1 %1\">\n"
                       "<rect width=\"%1\" height=\"%1\" rx=\"%2\" fill=\"%3\"/>\n"
                       "<path fill=\"%4\" fill-rule=\"nonzero\" d=\"%5\"/>\n"
                       "</svg>\n")
            .arg(QString::number(canvas), QString::number(cornerRadius), square.name(), ink.name(),
                 pathData(TarviloLogoShape::path(markRect(canvas))));
    return document.toUtf8();
}

QImage TarviloAppIcon::image(int side) {
    // `side` must be positive: a size of zero gives a null image, which cannot be painted on.
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Scaled like the mark, so the proportions match the SVG: 112 * 64 / 512 = 14 at 64 pixels.
    const double radius = cornerRadius * side / canvas;
    painter.setPen(Qt::NoPen);
    painter.setBrush(TarviloTheme::light.color(TarviloColorToken::sage));
    painter.drawRoundedRect(QRectF(0, 0, side, side), radius, radius);
    painter.fillPath(TarviloLogoShape::path(markRect(side)),
                     TarviloLogo::ink(TarviloLogoStyle::onSage, TarviloTheme::light));
    return image;
}

QIcon TarviloAppIcon::icon() {
    QIcon icon;
    for (const int side : {16, 24, 32, 48, 64, 128, 256}) {
        // Each size is drawn from the outline, not scaled down from a larger one. QPixmap needs a
        // running QGuiApplication, so this must be called after it is created.
        icon.addPixmap(QPixmap::fromImage(image(side)));
    }
    return icon;
}

} // namespace tarvilo

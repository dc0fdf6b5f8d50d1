#pragma once

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QRectF>
#include <QString>

namespace tarvilo {

/// The application's icon: the brand mark in its on-sage ink on a sage square with rounded corners, the
/// logo standing on sage as the design system draws it. Made from the logo's outline, as an SVG document for
/// the desktop's icon theme and as the icon of the application's windows.
struct TarviloAppIcon {
    /// The name of the icon in the desktop's icon theme, the application's identifier.
    static const QString name;
    /// The side of the SVG canvas.
    static constexpr double canvas = 512;
    /// Corner radius of the square and the mark's width, on the canvas.
    static constexpr double cornerRadius = 112;
    static constexpr double markWidth = 368;

    /// Where the mark lies on a canvas of `side`.
    static QRectF markRect(double side);
    /// The scalable icon.
    static QByteArray svg();
    /// The icon drawn `side` pixels square.
    static QImage image(int side);
    /// The window icon, drawn at the usual sizes from 16 to 256 pixels.
    static QIcon icon();
};

} // namespace tarvilo

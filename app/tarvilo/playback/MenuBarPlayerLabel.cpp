/*
 * Draws the tray icon from the logo's shape and composes its tool tip.
 */
#include "playback/MenuBarPlayerLabel.h"

#include "design/logo/TarviloLogoShape.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

namespace tarvilo {

const QIcon& MenuBarPlayerLabel::logo() {
    static const QIcon icon = [] {
        QIcon made;
        // Read once, at the first call, which must come after the application object exists, as
        // pixmaps need it too.
        const QColor ink = QGuiApplication::palette().color(QPalette::WindowText);
        for (const int side : iconSizes) {
            QPixmap pixmap(side, side);
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.fillPath(TarviloLogoShape::path(QRectF(0, 0, side, side)), ink);
            // Painting ends before the pixmap is shared with the icon.
            painter.end();
            made.addPixmap(pixmap);
        }
        return made;
    }();
    return icon;
}

QString MenuBarPlayerLabel::toolTip(const std::optional<QString>& reference) {
    const QString label = qtTrId("player.label");
    // Without a reference there is no trailing line break.
    return reference ? label + QLatin1Char('\n') + *reference : label;
}

} // namespace tarvilo

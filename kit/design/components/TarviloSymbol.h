#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

namespace tarvilo {

/// The design's own small icons, named like the system symbols the screens ask for ("xmark", "checkmark",
/// "plus", "minus", "chevron.left", "chevron.right", "chevron.backward", "textformat.size.smaller",
/// "textformat.size.larger", "arrow.up.left.and.arrow.down.right", "ellipsis", "note.text"). Each is a
/// single-colour SVG drawn in the colour it is given.
class TarviloSymbol {
public:
    /// The resource path of the icon `name`.
    static QString resourcePath(const QString& name);
    /// True when the design resources hold an icon named `name`.
    static bool exists(const QString& name);

    /// Draws the icon `name` into `rect` (keeping its square aspect) in `color`; names ending in
    /// ".backward" are mirrored in a right-to-left layout. An unknown name draws nothing and returns false.
    static bool paint(QPainter& painter, const QString& name, const QRectF& rect, const QColor& color,
                      Qt::LayoutDirection direction = Qt::LeftToRight);
};

} // namespace tarvilo

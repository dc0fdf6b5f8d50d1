#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

namespace tarvilo {

/// Painting of the rounded shapes the components are made of.
struct TarviloShapePainter {
    /// Fills the rounded rectangle `shape` with `fill`.
    static void fill(QPainter& painter, const QRectF& shape, qreal radius, const QColor& fill) {
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(shape, radius, radius);
        painter.restore();
    }

    /// Paints `background` over everything around the rounded rectangle `shape` (and a point beyond it), so
    /// that what was drawn below looks clipped to the rounded shape.
    static void maskOutside(QPainter& painter, const QRectF& shape, qreal radius, const QColor& background) {
        QPainterPath outside;
        outside.addRect(shape.adjusted(-1, -1, 1, 1));
        QPainterPath inside;
        inside.addRoundedRect(shape, radius, radius);
        painter.fillPath(outside.subtracted(inside), background);
    }

    /// Strokes the rounded rectangle `shape` with a line of `width` lying wholly inside it.
    static void strokeInside(QPainter& painter, const QRectF& shape, qreal radius, const QColor& color,
                             qreal width) {
        const qreal inset = width / 2;
        painter.save();
        painter.setPen(QPen(color, width));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(shape.adjusted(inset, inset, -inset, -inset), radius - inset, radius - inset);
        painter.restore();
    }
};

} // namespace tarvilo

#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <vector>

class QPainter;
class QRectF;
class QWidget;

namespace tarvilo {

/// One drop shadow as designed: a downward offset, a blur length and a colour with its own opacity.
struct TarviloShadow {
    QString name;
    qreal offsetY = 0;
    /// The blur length as designed; `radius()` is half of it.
    qreal blur = 0;
    std::uint32_t rgb = 0;
    double opacity = 0;

    bool operator==(const TarviloShadow&) const = default;

    static const TarviloShadow page;
    static const TarviloShadow pop;
    /// page, pop.
    static const std::vector<TarviloShadow>& all();

    /// The shadow radius: `blur` × 0.5.
    qreal radius() const { return blur * 0.5; }
    /// The sRGB colour of `rgb` at `opacity`.
    QColor color() const;

    /// How far the drawn shadow reaches beyond its shape on each side, before the downward offset: three box
    /// blurs of `radius()` / 2 approximate the Gaussian, 1.5 × `radius()` in all.
    qreal extent() const { return 1.5 * radius(); }
    /// The shadow of a rounded rectangle of `size` with corners of `cornerRadius`, at `devicePixelRatio`:
    /// an image `extent()` wider on each side and `extent()` + `offsetY` taller below, meant to be drawn with
    /// its top-left corner at the shape's top-left corner less `extent()` on both axes.
    QImage image(const QSizeF& size, qreal cornerRadius, qreal devicePixelRatio) const;

    /// The smallest rounded rectangle with corners of `cornerRadius`, no larger than `size`, whose shadow
    /// stretched along its middle row and column is the shadow of `size`: its straight edges outrun the blur.
    QSizeF coreSize(const QSizeF& size, qreal cornerRadius) const;
    /// Paints the shadow of `shape` from `core`, an `image` of its `coreSize` with the same corners: the
    /// core's corners as they are, its middle row and column stretched over the rest. A shape whose size
    /// changes along its straight edges keeps one core. `underOpaqueShape`: the shape is painted opaque over
    /// its shadow, and the middle of the shadow, which lies under the shape, is not painted.
    void paintStretched(QPainter& painter, const QRectF& shape, const QImage& core,
                        bool underOpaqueShape = false) const;

    /// Gives `widget` this shadow (offset 0, `offsetY`) as a graphics effect owned by the widget, with
    /// `radius()` as its blur radius: a `TarviloShadowEffect`, through which the widget can also fade.
    void applyTo(QWidget& widget) const;
};

} // namespace tarvilo

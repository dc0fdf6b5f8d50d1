/*
 * Produces soft shadows in two ways. For raster painting, coreSize() picks a small shape that
 * still shows the full corners and blur, image() fills and blurs it, and paintStretched() enlarges
 * the result to the real shape by stretching only its middle row and column. For a widget,
 * applyTo() passes the offset, radius and colour to a graphics effect. image() and
 * paintStretched() must use the same margins, or the shadow shifts against its shape.
 */
#include "design/tokens/TarviloShadow.h"

#include "design/RasterBands.h"
#include "design/tokens/TarviloColor.h"
#include "design/tokens/TarviloShadowEffect.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace tarvilo {

namespace {

/// One horizontal and one vertical box blur of `radius` pixels over every channel of a premultiplied image.
void boxBlur(QImage& image, int radius) {
    if (radius < 1) {
        return;
    }
    const int width = image.width();
    const int height = image.height();
    // Holds a copy of the row or column being blurred: results are written back in place, while
    // the window still needs the unblurred values behind it.
    std::vector<quint32> line(static_cast<std::size_t>(std::max(width, height)));
    const auto pass = [&](int count, int length, auto pixel) {
        for (int index = 0; index < count; ++index) {
            for (int at = 0; at < length; ++at) {
                line[static_cast<std::size_t>(at)] = pixel(index, at);
            }
            int sums[4] = {0, 0, 0, 0};
            const auto add = [&](int at, int sign) {
                if (at < 0 || at >= length) {
                    return;
                }
                const quint32 value = line[static_cast<std::size_t>(at)];
                for (int channel = 0; channel < 4; ++channel) {
                    sums[channel] += sign * static_cast<int>((value >> (8 * channel)) & 0xff);
                }
            };
            // Preloads the window around position 0 except its last pixel. The next loop adds the
            // leading pixel and drops the trailing one, so the cost per pixel does not grow with
            // the radius.
            for (int at = -radius; at < radius; ++at) {
                add(at, 1);
            }
            const int window = 2 * radius + 1;
            for (int at = 0; at < length; ++at) {
                add(at + radius, 1);
                quint32 value = 0;
                for (int channel = 0; channel < 4; ++channel) {
                    // Divides by the full window even at the edges, so pixels outside count as
                    // transparent. With radius 2, a lone 255 becomes 51 on five pixels.
                    value |= static_cast<quint32>(std::clamp(sums[channel] / window, 0, 255))
                             << (8 * channel);
                }
                pixel(index, at) = value;
                add(at - radius, -1);
            }
        }
    };
    pass(height, width, [&](int row, int column) -> quint32& {
        return reinterpret_cast<quint32*>(image.scanLine(row))[column];
    });
    pass(width, height, [&](int column, int row) -> quint32& {
        return reinterpret_cast<quint32*>(image.scanLine(row))[column];
    });
}

} // namespace

const TarviloShadow TarviloShadow::page{QStringLiteral("shadow-page"), 18, 48, 0x3C321E, 0.14};
const TarviloShadow TarviloShadow::pop{QStringLiteral("shadow-pop"), 20, 50, 0x281E0F, 0.22};

const std::vector<TarviloShadow>& TarviloShadow::all() {
    static const std::vector<TarviloShadow> shadows{page, pop};
    return shadows;
}

QColor TarviloShadow::color() const {
    return TarviloColor::fromHex(rgb, opacity);
}

QImage TarviloShadow::image(const QSizeF& size, qreal cornerRadius, qreal devicePixelRatio) const {
    const qreal reach = extent();
    // The shape sits reach + offsetY below the top and reach above the bottom, so the image's
    // corner lies reach left of and above the unshifted shape.
    const QSizeF imageSize(size.width() + 2 * reach, size.height() + 2 * reach + offsetY);
    QImage image((imageSize * devicePixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (!image.isNull()) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.scale(devicePixelRatio, devicePixelRatio);
        QPainterPath path;
        path.addRoundedRect(QRectF(QPointF(reach, reach + offsetY), size), cornerRadius, cornerRadius);
        painter.fillPath(path, color());
        painter.end();
        // Three passes of this box come close to a Gaussian and spread by three boxes: a radius()
        // of 24 at ratio 2 gives 24 pixels, 72 in total.
        const int box = static_cast<int>(std::lround(radius() / 2 * devicePixelRatio));
        for (int pass = 0; pass < 3; ++pass) {
            boxBlur(image, box);
        }
    }
    // Set only after painting: the painter was already scaled by hand, and an image carrying the
    // ratio would scale it twice.
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

QSizeF TarviloShadow::coreSize(const QSizeF& size, qreal cornerRadius) const {
    // One pixel of straight edge more than the blur reaches from either corner.
    const qreal side = 2 * cornerRadius + 2 * std::ceil(extent()) + 2;
    // The cap keeps the core within the shape: with a corner of 10 and an extent of 30, side is
    // 82, so 300 x 50 gives 82 x 50.
    return {std::min(size.width(), side), std::min(size.height(), side)};
}

void TarviloShadow::paintStretched(QPainter& painter, const QRectF& shape, const QImage& core,
                                   bool underOpaqueShape) const {
    if (core.isNull()) {
        return;
    }
    const qreal ratio = core.devicePixelRatio();
    const qreal reach = extent();
    // Along one axis: the core's pixels before its middle one, the middle one, and those after, with the
    // logical lengths they cover.
    struct Span {
        int from;
        int length;
        qreal start;
        qreal size;
    };
    const auto spans = [ratio](int pixels, qreal start, qreal size) {
        // At ratio 1, 101 pixels split into 50, 1 and 50; over a length of 400 the middle one
        // stretches to 300.
        const int middle = pixels / 2;
        const qreal before = middle / ratio;
        const qreal after = (pixels - middle - 1) / ratio;
        return std::array<Span, 3>{Span{0, middle, start, before},
                                   Span{middle, 1, start + before, size - before - after},
                                   Span{middle + 1, pixels - middle - 1, start + size - after, after}};
    };
    const auto columns = spans(core.width(), shape.left() - reach, shape.width() + 2 * reach);
    const auto rows = spans(core.height(), shape.top() - reach, shape.height() + 2 * reach + offsetY);
    for (const Span& row : rows) {
        for (const Span& column : columns) {
            // The middle row and column start past the corners and the blur: where they cross lies within
            // the shape.
            const bool middle = &row == &rows[1] && &column == &columns[1];
            if (middle && underOpaqueShape) {
                // An opaque shape hides this patch; under a translucent one the gap would show.
                continue;
            }
            if (row.length > 0 && column.length > 0 && row.size > 0 && column.size > 0) {
                const QRectF target(column.start, row.start, column.size, row.size);
                RasterBands::paint(painter, target, [&] {
                    painter.drawImage(target, core, QRectF(column.from, row.from, column.length, row.length));
                });
            }
        }
    }
}

void TarviloShadow::applyTo(QWidget& widget) const {
    auto* effect = new TarviloShadowEffect(&widget);
    effect->setOffset(0, offsetY);
    effect->setBlurRadius(radius());
    effect->setColor(color());
    // The widget takes ownership of the effect and deletes one set earlier.
    widget.setGraphicsEffect(effect);
}

} // namespace tarvilo

/*
 * Turns the flat run of path records into a painter path that fits a given rectangle. The fit
 * yields one scale and one offset, and decoding applies both to each coordinate pair, so the
 * outline keeps its proportions wherever it is drawn.
 */
#include "design/logo/TarviloLogoShape.h"

#include "design/logo/TarviloLogoPathData.h"

#include <algorithm>

namespace tarvilo {

TarviloLogoShape::Fit TarviloLogoShape::fit(const QRectF& rect) {
    constexpr double width = TarviloLogoPathData::designWidth;
    constexpr double height = TarviloLogoPathData::designHeight;
    // The tighter axis decides: a 400 × 400 rectangle gives min(0.191, 0.274) = 0.191, so the mark
    // is about 278.5 high and starts 60.7 below the top. A negative side is clamped to scale 0,
    // which would otherwise mirror the outline.
    const double scale = std::max(0.0, std::min(rect.width() / width, rect.height() / height));
    return {scale, QPointF(rect.left() + (rect.width() - width * scale) / 2,
                           rect.top() + (rect.height() - height * scale) / 2)};
}

QPainterPath TarviloLogoShape::path(const QRectF& rect) {
    return decode(TarviloLogoPathData::commands(), fit(rect));
}

QPainterPath TarviloLogoShape::decode(const std::vector<double>& commands, const Fit& fit) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    const auto point = [&](std::size_t at) {
        return QPointF(commands[at] * fit.scale + fit.offset.x(),
                       commands[at + 1] * fit.scale + fit.offset.y());
    };
    std::size_t at = 0;
    while (at < commands.size()) {
        const auto opcode = static_cast<int>(commands[at]);
        // The length counts the opcode itself, so a cubic record is 1 + 6 numbers.
        const std::size_t length = opcode == 0 || opcode == 1 ? 3 : opcode == 2 ? 5 : opcode == 3 ? 7 : 1;
        if (at + length > commands.size()) {
            break;
        }
        switch (opcode) {
        case 0:
            path.moveTo(point(at + 1));
            break;
        case 1:
            path.lineTo(point(at + 1));
            break;
        case 2:
            // Records store the end point before the controls, while Qt takes the controls first.
            path.quadTo(point(at + 3), point(at + 1));
            break;
        case 3:
            path.cubicTo(point(at + 3), point(at + 5), point(at + 1));
            break;
        default:
            path.closeSubpath();
            break;
        }
        at += length;
    }
    return path;
}

} // namespace tarvilo

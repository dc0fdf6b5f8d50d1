/*
 * Ties each poster format to its raw text, ratio label and canvas size, and derives the exported
 * pixel size from the canvas. Parsing walks the list of cases and compares raw texts, so a format
 * missing from that list cannot be read back.
 */
#include "design/poster/PosterFormat.h"

#include "design/poster/PosterMetrics.h"

#include <cmath>

namespace tarvilo {

const std::vector<PosterFormat>& PosterFormat::allCases() {
    static const std::vector<PosterFormat> cases{square, portrait, story};
    return cases;
}

std::optional<PosterFormat> PosterFormat::fromRawValue(const QString& rawValue) {
    for (const PosterFormat format : allCases()) {
        if (format.rawValue() == rawValue) {
            return format;
        }
    }
    return std::nullopt;
}

QString PosterFormat::rawValue() const {
    switch (value_) {
    case square:
        return QStringLiteral("square");
    case portrait:
        return QStringLiteral("portrait");
    case story:
        return QStringLiteral("story");
    }
    return {};
}

QString PosterFormat::ratioLabel() const {
    switch (value_) {
    case square:
        return QStringLiteral("1:1");
    case portrait:
        return QStringLiteral("4:5");
    case story:
        return QStringLiteral("9:16");
    }
    return {};
}

QSizeF PosterFormat::canvasSize() const {
    switch (value_) {
    case square:
        return {PosterMetrics::canvasWidth, 540};
    case portrait:
        return {PosterMetrics::canvasWidth, 675};
    case story:
        return {PosterMetrics::canvasWidth, 960};
    }
    // A default QSizeF is invalid, with both sides -1, rather than an empty canvas.
    return {};
}

QSize PosterFormat::exportPixelSize() const {
    // Portrait, 540 × 675 points, becomes 1080 × 1350 pixels. Rounding to the nearest integer
    // keeps a floating-point result just below a whole number from losing a pixel.
    const QSizeF size = canvasSize() * PosterMetrics::exportScale;
    return {static_cast<int>(std::lround(size.width())), static_cast<int>(std::lround(size.height()))};
}

} // namespace tarvilo

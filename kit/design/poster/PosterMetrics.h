#pragma once

#include <QtGlobal>

namespace tarvilo {

/// The fixed measures of every poster, in points unless stated.
struct PosterMetrics {
    /// The width of every poster, of its view and of the measuring layout.
    static constexpr qreal canvasWidth = 540;
    /// Pixels per point of an exported image.
    static constexpr qreal exportScale = 2;
    /// The size of the header and footer texts.
    static constexpr qreal onBackgroundTextSize = 15;
    static constexpr qreal arabicMin = 24;
    static constexpr qreal arabicMax = 38;
    static constexpr qreal translationMin = 15;
    static constexpr qreal translationMax = 19;
    static constexpr qreal footnoteMin = 12;
    /// The footnote size as a share of the translation size.
    static constexpr qreal footnoteRatio = 0.8;
    static constexpr qreal arabicLineHeightFactor = 1.875;
    static constexpr qreal arabicWordGapFactor = 0.25;
    /// The rule between the Arabic and the translation.
    static constexpr qreal dividerWidth = 44;
    static constexpr qreal dividerHeight = 3;
    /// Taken off the canvas height when a page is tested for fit.
    static constexpr qreal fitSafetyMargin = 8;
    static constexpr qreal footerLogoHeight = 20;
};

} // namespace tarvilo

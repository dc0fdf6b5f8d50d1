#pragma once

#include <QtGlobal>

namespace tarvilo {

/// Fixed sizes, ratios and opacities of the shared components and panels. Lengths in points; ratios are
/// fractions of a text size.
struct TarviloComponentMetrics {
    static constexpr qreal buttonHeight = 52;
    static constexpr qreal iconButtonWidth = 36;
    static constexpr qreal iconButtonHeight = 32;
    static constexpr qreal playerButtonSize = 32;
    static constexpr qreal playerProgressWidth = 120;
    static constexpr qreal playerProgressHeight = 3;
    static constexpr qreal optionCardMinHeight = 64;
    static constexpr qreal selectedStrokeWidth = 2;
    static constexpr qreal strokeWidth = 1;
    static constexpr double disabledOpacity = 0.5;
    static constexpr qreal optionIndicatorSize = 22;
    static constexpr qreal surahDiamondSize = 40;
    static constexpr qreal surahDiamondInsetRatio = 0.12;
    static constexpr qreal surahItemMinHeight = 52;
    static constexpr qreal sidePanelWidth = 320;
    static constexpr qreal tadabburPanelWidth = 400;
    static constexpr qreal pageTurnButtonSize = 56;
    static constexpr qreal panelIconSize = 12;
    static constexpr qreal longTextLineSpacingRatio = 0.35;
    static constexpr qreal longTextArabicRatio = 1.25;
    static constexpr qreal longTextColumnEm = 36;
    static constexpr qreal footnoteMarkerSizeRatio = 0.7;
    static constexpr qreal footnoteMarkerRiseRatio = 0.35;
    static constexpr qreal quoteRuleWidth = 3;

    /// The width left for the number inside the surah diamond at `textHeight`: the inner diagonal of the
    /// inset, turned square less the text height. Not clamped; negative above a text height of about 43.
    static qreal surahDiamondInnerTextWidth(qreal textHeight);
};

} // namespace tarvilo

#pragma once

#include "playback/PlayerScene.h"
#include "playback/RecitationPlayerBarContent.h"

namespace tarvilo {

/// The layout of the window's recitation player bar: a capsule as large as its content with 8 before, 12
/// after and 8 above and below it, holding 12 apart either the controls (play or pause, previous, next, the
/// reciter over the reference, the progress bar, the return, repeat and speed chips) or the notice with its
/// open-downloads button, and then the close button.
struct RecitationPlayerBarScene {
    static constexpr qreal spacing = 12;
    static constexpr qreal leadingPadding = 8;
    static constexpr qreal trailingPadding = 12;
    static constexpr qreal verticalPadding = 8;
    static constexpr qreal playSide = 32;
    static constexpr qreal iconWidth = 36;
    static constexpr qreal iconHeight = 32;
    static constexpr qreal symbolSide = 14;
    static constexpr qreal progressWidth = 120;
    static constexpr qreal progressHeight = 3;
    static constexpr qreal noticeWidth = 320;

    /// The scene of `content`; the notice's open-downloads button only when `offersDownloads` (the window
    /// has a way to open them).
    static PlayerScene layout(const RecitationPlayerBarContent& content, bool offersDownloads);
};

} // namespace tarvilo

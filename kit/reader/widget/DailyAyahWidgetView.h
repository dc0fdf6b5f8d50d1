#pragma once

#include "design/TarviloTheme.h"
#include "design/poster/PosterGlyphs.h"
#include "reader/widget/WidgetArabic.h"
#include "reader/widget/WidgetLabels.h"
#include "reader/widget/WidgetScene.h"
#include "reader/widget/WidgetSnapshot.h"

#include <optional>

namespace tarvilo {

/// The daily-ayah widget's content: a header with the title and the ayah's reference badge, and below it,
/// centred, the ayah's Arabic (its glyph words, or its plain text), its translation and the attribution; or
/// the empty text.
struct DailyAyahWidgetView {
    static constexpr qreal spacing = 4;
    /// The least space between the title and the badge.
    static constexpr qreal headerGap = 8;
    /// The badge takes at most this share of the width; the title the rest.
    static constexpr qreal badgeMaximumShare = 0.62;

    std::optional<WidgetSnapshot::DailyAyah> ayah;
    /// How the Arabic is drawn; none draws the ayah's plain Arabic text.
    std::optional<WidgetArabic> arabic;
    WidgetLabels labels;
    /// The translation in the caption style (else the body style), for the smaller widget.
    bool isCompact = true;

    /// The content laid out in `size` (the widget less its inset) in `theme`, the glyph words measured with
    /// `glyphs`; a right-to-left interface mirrors the header. The body is centred in the height below the
    /// header; a body taller than that starts right below the header and is cut at the bottom.
    WidgetScene layout(const QSizeF& size, TarviloTheme theme, Qt::LayoutDirection direction = Qt::LeftToRight) const;
    WidgetScene layout(const QSizeF& size, TarviloTheme theme, Qt::LayoutDirection direction,
                       const PosterGlyphs& glyphs) const;
};

} // namespace tarvilo

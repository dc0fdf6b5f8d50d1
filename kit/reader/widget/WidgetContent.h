#pragma once

#include "design/TarviloTheme.h"
#include "reader/widget/WidgetFamily.h"
#include "reader/widget/WidgetKind.h"
#include "reader/widget/WidgetLabels.h"
#include "reader/widget/WidgetLink.h"
#include "reader/widget/WidgetScene.h"
#include "reader/widget/WidgetSnapshot.h"

#include <QLocale>
#include <optional>

namespace tarvilo {

class MushafPageFontRegistry;

/// Everything one desktop widget draws, from the snapshot it shows: the background in the widget's surface
/// colour and, inset on every edge, the content of its kind in its theme. A widget without a snapshot shows
/// its empty state (with the unavailable texts when the labels carry them).
struct WidgetContent {
    /// The space between the widget's edges and its content.
    static constexpr qreal inset = 12;

    WidgetKind kind = WidgetKind::continueReading;
    WidgetFamily family = WidgetFamily::small;
    std::optional<WidgetSnapshot> snapshot;
    /// The day key ("2024-01-31") whose daily ayah the daily widget shows.
    QString day;
    /// The desktop's light or dark appearance, which a snapshot without a sepia or dark theme follows.
    TarviloColorScheme colorScheme = TarviloColorScheme::light;
    /// The page fonts of the daily ayah's glyph words; none draws its plain Arabic text. Not owned.
    MushafPageFontRegistry* fonts = nullptr;
    WidgetLabels labels;
    /// The interface's direction: right to left mirrors the content.
    Qt::LayoutDirection layoutDirection = Qt::LeftToRight;
    /// The locale numbers are written in (the khatam percentage).
    QLocale locale;

    /// The snapshot's theme (sepia and dark imposed), else the desktop's appearance.
    TarviloTheme theme() const;
    /// The background token of the widget's kind.
    TarviloColorToken surface() const;
    /// The snapshot's daily ayah of `day`, if any.
    std::optional<WidgetSnapshot::DailyAyah> dailyAyah() const;

    /// Where a click on the widget goes: continue reading for the continue and khatam widgets when the
    /// snapshot has a last-read summary, the day's ayah for the daily widget; none otherwise.
    std::optional<WidgetLink> link() const;

    /// The widget laid out at its family's size.
    WidgetScene layout() const;
    /// The widget laid out at `size`: the background fills it, the content is inset by `inset`. The daily
    /// ayah's Arabic form is resolved here (registering its page font on first use); GUI thread only.
    WidgetScene layout(const QSizeF& size) const;
};

} // namespace tarvilo

#pragma once

#include "design/TarviloTheme.h"
#include "host/SnapshotEntry.h"
#include "reader/widget/WidgetFamily.h"
#include "reader/widget/WidgetKind.h"
#include "reader/widget/WidgetLink.h"

#include <QColor>
#include <QRect>
#include <QSize>
#include <optional>

namespace tarvilo {

/// How a widget's frame is drawn for one entry: the theme its content is drawn in, the background filling
/// the whole widget, the content's place inside a 12-point inset and the link a click opens.
struct WidgetFrameScene {
    /// The content's inset on every edge.
    static constexpr int inset = 12;

    QSize size;
    TarviloTheme theme;
    /// The surface token's colour in `theme`.
    QColor background;
    QRect content;
    /// None when the widget has nothing to open.
    std::optional<WidgetLink> link;

    bool operator==(const WidgetFrameScene&) const = default;

    /// The scene of widget `kind` in `family` for `entry`: the snapshot's theme imposed (sepia, dark) or the
    /// desktop's appearance; continue and khatam open continue reading when the snapshot has a last-read
    /// position, the daily widget opens the day's ayah when the day has one.
    static WidgetFrameScene make(WidgetKind kind, WidgetFamily family, const SnapshotEntry& entry,
                                 bool prefersDark);
};

} // namespace tarvilo

#pragma once

#include "design/TarviloTheme.h"
#include "reader/widget/WidgetLabels.h"
#include "reader/widget/WidgetScene.h"
#include "reader/widget/WidgetSnapshot.h"

#include <QLocale>
#include <optional>

namespace tarvilo {

/// The khatam widget's content: the khatam in progress, its percentage, its page count and a progress bar;
/// or only the empty text, centred vertically.
struct KhatamWidgetView {
    static constexpr qreal spacing = 4;
    static constexpr qreal barHeight = 4;
    /// Space added above the bar, besides the stack's spacing.
    static constexpr qreal barTopPadding = 4;

    std::optional<WidgetSnapshot::Khatam> khatam;
    WidgetLabels labels;
    /// The locale the percentage is written in.
    QLocale locale;

    /// The whole percent of the pages read, rounded down (100 only when every page is read; above that,
    /// 100; 0 without pages), written in `locale` with its percent sign.
    static QString percentage(const WidgetSnapshot::Khatam& khatam, const QLocale& locale);

    /// The content laid out in `size` (the widget less its inset) in `theme`; a right-to-left interface
    /// mirrors it.
    WidgetScene layout(const QSizeF& size, TarviloTheme theme, Qt::LayoutDirection direction = Qt::LeftToRight) const;
};

} // namespace tarvilo

#pragma once

#include "design/TarviloTheme.h"
#include "reader/widget/WidgetLabels.h"
#include "reader/widget/WidgetScene.h"
#include "reader/widget/WidgetSnapshot.h"

#include <optional>

namespace tarvilo {

/// The continue-reading widget's content: where the reader stopped (the title and the surah's Arabic name at
/// the top, the position and juz lines at the bottom), or the empty text centred below the title.
struct ContinueWidgetView {
    static constexpr qreal spacing = 4;
    /// The Arabic surah name stays on one line, shrunk to no less than this before it is cut short.
    static constexpr qreal surahNameMinimumScale = 0.6;
    /// The position line may shrink to this to fit the height left.
    static constexpr qreal positionMinimumScale = 0.8;

    std::optional<WidgetSnapshot::LastRead> lastRead;
    WidgetLabels labels;

    /// The Latin surah name as the position line shows it: each "-" a non-breaking hyphen (U+2011), so the
    /// name never breaks at its hyphen.
    static QString unbreakable(const QString& surahName);

    /// The content laid out in `size` (the widget less its inset) in `theme`; a right-to-left interface
    /// mirrors it.
    WidgetScene layout(const QSizeF& size, TarviloTheme theme, Qt::LayoutDirection direction = Qt::LeftToRight) const;
};

} // namespace tarvilo

#pragma once

#include "reader/navigation/PageRange.h"
#include "reader/navigation/PageSliderPreview.h"

#include <QLocale>
#include <QString>

namespace tarvilo {

/// The texts of the page slider's bubble and of its accessibility value.
class PageSliderText {
public:
    PageSliderText() = delete;

    /// The lower page in `locale` without grouping; for two or more pages an en dash and the upper page.
    static QString pages(PageRange pages, const QLocale& locale);
    /// The page part, the surah names and the juz, joined by ", " (current locale).
    static QString accessibilityValue(const PageSliderPreview& preview);
    /// The page part in `locale`, then " · " and the juz when there is one.
    static QString detail(const PageSliderPreview& preview, const QLocale& locale);
};

} // namespace tarvilo

/*
 * Converts between slider positions and pages, and derives from a page what the slider shows: its
 * spread, juz marks and preview bubble. The count is at least 1, and the one-page case is answered
 * separately to keep the division by `pageCount - 1` valid. A separate check decides from pointer
 * and reader state whether the slider is visible.
 */
#include "reader/navigation/PageSlider.h"

#include "reader/navigation/TableOfContents.h"

#include <algorithm>
#include <cmath>

namespace tarvilo {

PageSlider::PageSlider(qint64 pageCount) : pageCount(std::max<qint64>(pageCount, 1)) {}

// The inverse of `fraction` up to rounding. With 11 pages, 0.25 gives 10 * 0.25 = 2.5, rounded to
// 3, hence page 8.
qint64 PageSlider::page(double fraction) const {
    if (pageCount < 2) {
        return 1;
    }
    // Tested before clamping because NaN would pass through `std::clamp` unchanged; negative
    // infinity also lands on the right end.
    const double position = !std::isfinite(fraction) ? 1.0 : std::clamp(fraction, 0.0, 1.0);
    // std::round rounds halves away from zero.
    return pageCount - static_cast<qint64>(std::round(static_cast<double>(pageCount - 1) * position));
}

double PageSlider::fraction(qint64 page) const {
    if (pageCount < 2) {
        return 1.0;
    }
    const qint64 clamped = std::clamp<qint64>(page, 1, pageCount);
    return static_cast<double>(pageCount - clamped) / static_cast<double>(pageCount - 1);
}

PageRange PageSlider::shownPages(qint64 page, bool doublePage) const {
    const qint64 shown = std::min(pageCount, std::max<qint64>(page, 1));
    if (!doublePage) {
        return PageRange::single(shown);
    }
    // Page 5 gives the pair 5 and 6; with only 5 pages, 6 exceeds the count and the range is 5
    // alone.
    const qint64 even = shown % 2 == 0 ? shown : shown + 1;
    const qint64 odd = even - 1;
    return PageRange(odd, even > pageCount ? odd : even);
}

std::vector<double> PageSlider::juzMarks(const TableOfContents* contents) const {
    std::vector<double> marks;
    if (!contents) {
        return marks;
    }
    for (const TableOfContents::JuzEntry& entry : contents->juz()) {
        if (entry.startPage > 1) {
            marks.push_back(fraction(entry.startPage));
        }
    }
    return marks;
}

PageSliderPreview PageSlider::preview(qint64 page, bool doublePage, const TableOfContents* contents) const {
    PageSliderPreview preview;
    preview.pages = shownPages(page, doublePage);
    if (!contents) {
        return preview;
    }
    for (const TableOfContents::SurahEntry& entry : contents->surahs(preview.pages)) {
        preview.surahNames.append(entry.nameSimple);
    }
    const std::vector<TableOfContents::JuzEntry>& juz = contents->juz();
    // Searched from the back for the last juz starting at or before the lower page, which relies
    // on the table being in ascending page order. For pages 21 and 22, a juz starting on 22 is
    // passed over for the one before it.
    const auto found = std::find_if(juz.rbegin(), juz.rend(), [&](const TableOfContents::JuzEntry& entry) {
        return entry.startPage <= preview.pages.lower;
    });
    if (found != juz.rend()) {
        preview.juz = found->number;
    }
    return preview;
}

bool PageSliderReveal::isRevealed(std::optional<QPointF> cursor, QSizeF size, bool isDragging,
                                  bool hasSelection, bool isPanelOpen) {
    // Tested first so that a drag keeps the slider shown even when the pointer leaves the strip.
    if (isDragging) {
        return true;
    }
    if (hasSelection || isPanelOpen || !cursor) {
        return false;
    }
    // Both edges count: in a reader 800 high, y from 704 to 800 reveals the slider.
    return cursor->x() >= 0 && cursor->x() <= size.width() && cursor->y() >= size.height() - zoneHeight &&
           cursor->y() <= size.height();
}

} // namespace tarvilo

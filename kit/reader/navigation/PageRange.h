#pragma once

#include <QtGlobal>
#include <algorithm>

namespace tarvilo {

/// A closed range of page numbers, `lower...upper`; `lower` is never above `upper`.
struct PageRange {
    qint64 lower = 1;
    qint64 upper = 1;

    PageRange() = default;
    /// The range between the two pages, whichever order they come in.
    PageRange(qint64 first, qint64 last) : lower(std::min(first, last)), upper(std::max(first, last)) {}

    /// The range of one page.
    static PageRange single(qint64 page) { return PageRange(page, page); }

    bool contains(qint64 page) const { return lower <= page && page <= upper; }
    /// True when the two ranges have a page in common.
    bool overlaps(qint64 otherLower, qint64 otherUpper) const {
        return otherLower <= upper && otherUpper >= lower;
    }

    bool operator==(const PageRange&) const = default;
};

} // namespace tarvilo

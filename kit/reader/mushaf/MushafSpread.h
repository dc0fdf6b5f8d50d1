#pragma once

#include <QtGlobal>
#include <optional>
#include <vector>

namespace tarvilo {

/// Two facing pages: an odd page on the right and the next page on the left.
struct MushafSpread {
    /// Stands in where an edition's page count cannot be read.
    static constexpr qint64 defaultPageCount = 604;

    /// Always odd.
    qint64 right = 1;
    /// `right` + 1; none when the edition has no such page.
    std::optional<qint64> left;

    MushafSpread() = default;
    MushafSpread(qint64 right, std::optional<qint64> left) : right(right), left(left) {}
    /// Two plain numbers could mean a right and left page or a page and a page count: say which with the
    /// constructor above (an optional left page) or `containing`.
    MushafSpread(qint64, qint64) = delete;
    /// The spread holding `page`, clamped to 1 through the page count (a count below 1 counts as 1).
    static MushafSpread containing(qint64 page, qint64 pageCount);

    bool operator==(const MushafSpread&) const = default;

    /// The right page, then the left page when there is one.
    std::vector<qint64> pages() const;
};

} // namespace tarvilo

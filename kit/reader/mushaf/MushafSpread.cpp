/*
 * Finds a page's spread from its even page number and lists the spread's pages.
 */
#include "reader/mushaf/MushafSpread.h"

#include <algorithm>

namespace tarvilo {

MushafSpread MushafSpread::containing(qint64 page, qint64 pageCount) {
    const qint64 count = std::max<qint64>(pageCount, 1);
    const qint64 clamped = std::clamp<qint64>(page, 1, count);
    // Pages 3 and 4 both give 4; with pageCount 3, 4 exceeds it and left stays empty.
    const qint64 even = clamped % 2 == 1 ? clamped + 1 : clamped;
    return MushafSpread(even - 1, even <= pageCount ? std::optional<qint64>(even) : std::nullopt);
}

std::vector<qint64> MushafSpread::pages() const {
    std::vector<qint64> result{right};
    if (left) {
        result.push_back(*left);
    }
    return result;
}

} // namespace tarvilo

#include "reader/mushaf/MushafSpread.h"

#include <algorithm>

namespace tarvilo {

MushafSpread::MushafSpread(qint64 page, qint64 pageCount) {
    const qint64 count = std::max<qint64>(pageCount, 1);
    const qint64 clamped = std::clamp<qint64>(page, 1, count);
    const qint64 even = clamped % 2 == 1 ? clamped + 1 : clamped;
    right = even - 1;
    if (even <= pageCount) {
        left = even;
    }
}

std::vector<qint64> MushafSpread::pages() const {
    std::vector<qint64> result{right};
    if (left) {
        result.push_back(*left);
    }
    return result;
}

} // namespace tarvilo

/*
 * Works out page turns within a page count. `target` computes the destination without changing
 * anything, and both `turn` and `canTurn` go through it, so they agree.
 */
#include "reader/navigation/MushafPageNavigator.h"

#include <algorithm>

namespace tarvilo {

// `pageCount` is declared before `page` and so initialized first; the page is clamped against the
// count already raised to 1.
MushafPageNavigator::MushafPageNavigator(qint64 page, qint64 pageCount)
    : pageCount(std::max<qint64>(pageCount, 1)), page(std::min(this->pageCount, std::max<qint64>(page, 1))) {}

std::optional<qint64> MushafPageNavigator::target(PageTurnDirection direction, bool doublePage) const {
    if (!doublePage) {
        if (direction == PageTurnDirection::next) {
            return page < pageCount ? std::optional<qint64>(page + 1) : std::nullopt;
        }
        return page >= 2 ? std::optional<qint64>(page - 1) : std::nullopt;
    }
    // The right (odd) page of the current spread.
    qint64 right = 1;
    if (page >= 2 && pageCount >= 2) {
        const qint64 shown = std::min(page, pageCount);
        // With 7 pages, page 4 belongs to spread (3, 4), so `right` is 3: next leads to 5 and
        // previous to 1. From page 7, next would be 9, past the count, so there is none.
        right = shown % 2 == 1 ? shown : shown - 1;
    }
    if (direction == PageTurnDirection::next) {
        return right + 2 <= pageCount ? std::optional<qint64>(right + 2) : std::nullopt;
    }
    return right >= 3 ? std::optional<qint64>(right - 2) : std::nullopt;
}

bool MushafPageNavigator::turn(PageTurnDirection direction, bool doublePage) {
    const std::optional<qint64> destination = target(direction, doublePage);
    if (!destination) {
        return false;
    }
    page = *destination;
    return true;
}

} // namespace tarvilo

#pragma once

#include "reader/navigation/PageTurnDirection.h"

#include <QtGlobal>
#include <optional>

namespace tarvilo {

/// The current page within a page count, and where a turn leads. In two-page display a spread is an odd
/// page on the right with the following even page on its left ((1, 2), (3, 4), ...); a spread whose even
/// page would exceed the count has only its odd page.
struct MushafPageNavigator {
    /// At least 1.
    qint64 pageCount = 1;
    /// Within 1...pageCount.
    qint64 page = 1;

    MushafPageNavigator() = default;
    /// The count raised to at least 1, the page clamped into 1...count.
    MushafPageNavigator(qint64 page, qint64 pageCount);

    /// The page one turn leads to: the neighbouring page, or in two-page display the odd page of the
    /// neighbouring spread; none at either end.
    std::optional<qint64> target(PageTurnDirection direction, bool doublePage) const;
    bool canTurn(PageTurnDirection direction, bool doublePage) const {
        return target(direction, doublePage).has_value();
    }
    /// Moves to the target and answers true, or changes nothing and answers false.
    bool turn(PageTurnDirection direction, bool doublePage);

    bool operator==(const MushafPageNavigator&) const = default;
};

} // namespace tarvilo

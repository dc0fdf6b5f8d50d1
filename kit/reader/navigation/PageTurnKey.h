#pragma once

#include "reader/navigation/PageTurnDirection.h"

#include <optional>

namespace tarvilo {

/// A key that turns pages. Use it like an enumeration: `PageTurnKey::space`, `switch`, `==`.
class PageTurnKey {
public:
    enum Value { leftArrow, rightArrow, space, pageDown, pageUp };

    constexpr PageTurnKey(Value value) : value_(value) {}
    constexpr operator Value() const { return value_; }

    /// Left arrow, Page Down and Space turn to the next page, right arrow and Page Up to the previous one;
    /// Shift turns Space around.
    std::optional<PageTurnDirection> direction(bool shift) const;

    /// The page-turn key of a Qt key code (Qt::Key), else none.
    static std::optional<PageTurnKey> fromQtKey(int key);

private:
    Value value_;
};

} // namespace tarvilo

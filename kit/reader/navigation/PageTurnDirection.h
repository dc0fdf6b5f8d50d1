#pragma once

namespace tarvilo {

/// A turn towards the next or the previous page. The next page lies to the left, as in the printed book.
/// Use it like an enumeration: `PageTurnDirection::next`, `switch`, `==`.
class PageTurnDirection {
public:
    enum Value { next, previous };

    constexpr PageTurnDirection(Value value) : value_(value) {}
    constexpr operator Value() const { return value_; }

    constexpr PageTurnDirection opposite() const { return value_ == next ? previous : next; }

private:
    Value value_;
};

} // namespace tarvilo

#pragma once

#include <QtGlobal>

namespace tarvilo {

/// The side of a page away from the fold. Use it like an enumeration (`MushafOuterEdge::trailing`, `==`).
class MushafOuterEdge {
public:
    enum Value { leading, trailing };

    constexpr MushafOuterEdge(Value value) : value_(value) {}
    constexpr operator Value() const { return value_; }

    /// Odd pages (the right page of a spread) have their outer edge trailing; even, zero and negative page
    /// numbers leading.
    static constexpr MushafOuterEdge forPage(qint64 page) { return page % 2 == 1 ? trailing : leading; }

private:
    Value value_;
};

} // namespace tarvilo

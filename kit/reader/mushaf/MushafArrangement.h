#pragma once

#include "reader/mushaf/MushafSpread.h"

#include <variant>
#include <vector>

namespace tarvilo {

/// What a reader window shows: one page, or two facing pages.
struct MushafArrangement {
    struct Single {
        Single() : page(1) {}
        explicit Single(qint64 page) : page(page) {}
        qint64 page;
        bool operator==(const Single&) const = default;
    };

    std::variant<Single, MushafSpread> value;

    static MushafArrangement single(qint64 page) { return {Single(page)}; }
    static MushafArrangement spread(MushafSpread spread) { return {spread}; }

    bool operator==(const MushafArrangement&) const = default;

    /// 1 for a single page, 2 for a spread.
    int columnCount() const { return std::holds_alternative<Single>(value) ? 1 : 2; }
    /// The spread shown, else nullptr.
    const MushafSpread* spreadValue() const { return std::get_if<MushafSpread>(&value); }
    /// The page numbers to load: the single page, or the spread's pages (right first).
    std::vector<qint64> pages() const;
};

} // namespace tarvilo

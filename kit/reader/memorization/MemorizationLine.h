#pragma once

#include "reader/navigation/MushafAyahKey.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace tarvilo {

struct MushafPageContent;

/// One coverable line of a page on screen.
struct MemorizationLine {
    qint64 page = 0;
    /// The line number on the page (the row identity of the page's display rows).
    qint64 line = 0;
    /// The ayah of the line's first drawn word.
    MushafAyahKey firstAyah;

    bool operator==(const MemorizationLine&) const = default;

    /// The ayah rows of the page that draw at least one word, in row order. Surah headers and basmalah rows
    /// (stored or inserted) are never covered.
    static std::vector<MemorizationLine> coverable(const MushafPageContent& content);
};

/// Combines page, line, surah and ayah in that order.
size_t qHash(const MemorizationLine& line, size_t seed = 0) noexcept;

} // namespace tarvilo

template <> struct std::hash<tarvilo::MemorizationLine> {
    size_t operator()(const tarvilo::MemorizationLine& line) const noexcept { return tarvilo::qHash(line); }
};

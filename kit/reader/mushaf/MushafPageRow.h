#pragma once

#include "reader/mushaf/MushafPageContent.h"

#include <cstddef>
#include <functional>
#include <optional>

namespace tarvilo {

/// One drawn row of a page: a stored line, or a surah header or basmalah fitted into a free line slot.
struct MushafPageRow {
    /// A stable identifier: the same page gives the same identifiers every time.
    struct ID {
        enum class Kind { line, surahHeader, basmalah };

        static ID line(qint64 lineNumber) { return {Kind::line, lineNumber}; }
        static ID surahHeader(qint64 surah) { return {Kind::surahHeader, surah}; }
        static ID basmalah(qint64 surah) { return {Kind::basmalah, surah}; }

        Kind kind = Kind::line;
        /// The line number of a `line`, the surah number of the other two.
        qint64 number = 0;

        bool operator==(const ID&) const = default;
    };

    ID id;
    MushafPageContent::Kind kind;

    /// The line number of a `line` row; none for inserted rows.
    std::optional<qint64> lineNumber() const {
        return id.kind == ID::Kind::line ? std::optional<qint64>(id.number) : std::nullopt;
    }

    bool operator==(const MushafPageRow&) const = default;
};

/// Combines the case, then the number.
size_t qHash(const MushafPageRow::ID& id, size_t seed = 0) noexcept;

} // namespace tarvilo

template <> struct std::hash<tarvilo::MushafPageRow::ID> {
    size_t operator()(const tarvilo::MushafPageRow::ID& id) const noexcept { return tarvilo::qHash(id); }
};

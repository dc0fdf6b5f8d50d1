#pragma once

#include <exception>

namespace tarvilo {

/// Why a data location gave no mushaf store (besides the store's own SQLiteStoreError).
struct MushafDataLocationError : std::exception {
    enum class Kind {
        /// The edition is not installed at the location.
        notInstalled,
        /// The database opened but holds no pages.
        emptyStore,
    };

    explicit MushafDataLocationError(Kind kind) : kind(kind) {}
    static MushafDataLocationError notInstalled() { return MushafDataLocationError(Kind::notInstalled); }
    static MushafDataLocationError emptyStore() { return MushafDataLocationError(Kind::emptyStore); }

    Kind kind;

    const char* what() const noexcept override {
        return kind == Kind::notInstalled ? "mushaf data not installed" : "mushaf store has no pages";
    }
    bool operator==(const MushafDataLocationError& other) const { return kind == other.kind; }
};

} // namespace tarvilo

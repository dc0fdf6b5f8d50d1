#pragma once

#include <QString>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace tarvilo {

class BookmarkFolderColor;

/// The three built-in bookmark folders. Use it like an enumeration. Stored as its raw value, the case name.
class BookmarkFolderPreset {
public:
    enum Value { memorization, reflection, review };

    constexpr BookmarkFolderPreset(Value value) : value_(value) {}
    constexpr operator Value() const { return value_; }

    /// memorization, reflection, review: also the order in which folder lists show them.
    static const std::vector<BookmarkFolderPreset>& allCases();
    QString rawValue() const;
    /// The preset whose raw value equals `rawValue` exactly (case-sensitive), else none.
    static std::optional<BookmarkFolderPreset> fromRawValue(const QString& rawValue);
    /// The colour the store gives the folder when it creates it: sage, gold, ribbon.
    BookmarkFolderColor seedColor() const;

private:
    Value value_;
};

inline size_t qHash(BookmarkFolderPreset preset, size_t seed = 0) noexcept {
    return std::hash<int>()(static_cast<int>(static_cast<BookmarkFolderPreset::Value>(preset))) ^ seed;
}

} // namespace tarvilo

template <> struct std::hash<tarvilo::BookmarkFolderPreset> {
    size_t operator()(tarvilo::BookmarkFolderPreset preset) const noexcept { return tarvilo::qHash(preset); }
};

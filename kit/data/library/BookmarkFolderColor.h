#pragma once

#include <QString>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace tarvilo {

/// The four colours of bookmark folders. Use it like an enumeration. Stored as its raw value.
class BookmarkFolderColor {
public:
    enum Value { sage, gold, ribbon, textMuted };

    constexpr BookmarkFolderColor(Value value) : value_(value) {}
    constexpr operator Value() const { return value_; }

    /// sage, gold, ribbon, textMuted.
    static const std::vector<BookmarkFolderColor>& allCases();
    /// "sage", "gold", "ribbon", "text-muted".
    QString rawValue() const;
    /// The colour whose raw value equals `rawValue` exactly (case-sensitive), else none.
    static std::optional<BookmarkFolderColor> fromRawValue(const QString& rawValue);

private:
    Value value_;
};

inline size_t qHash(BookmarkFolderColor color, size_t seed = 0) noexcept {
    return std::hash<int>()(static_cast<int>(static_cast<BookmarkFolderColor::Value>(color))) ^ seed;
}

} // namespace tarvilo

template <> struct std::hash<tarvilo::BookmarkFolderColor> {
    size_t operator()(tarvilo::BookmarkFolderColor color) const noexcept { return tarvilo::qHash(color); }
};

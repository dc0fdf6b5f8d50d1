#pragma once

#include "design/TarviloThemeID.h"
#include "design/tokens/TarviloColorToken.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace tarvilo {

/// The colour names of bookmark folders; each resolves to a colour token per theme.
class TarviloBookmarkFolderToken {
public:
    enum Value : unsigned char {
        bookmarkFolderMemorization,
        bookmarkFolderReflection,
        bookmarkFolderReview,
        bookmarkFolderCustom
    };

    constexpr TarviloBookmarkFolderToken(Value value) : value_(value) {}
    constexpr operator Value() const { return value_; }

    static const std::vector<TarviloBookmarkFolderToken>& allCases();
    /// The folder name whose raw value ("bookmark-folder-…") equals `rawValue` exactly, else none.
    static std::optional<TarviloBookmarkFolderToken> fromRawValue(const QString& rawValue);
    QString rawValue() const;

    /// The colour token this folder name stands for in `theme`.
    TarviloColorToken resolved(TarviloThemeID theme) const;
    /// The colour of `resolved(theme)` in `theme`, as 0xRRGGBB.
    std::uint32_t hex(TarviloThemeID theme) const { return resolved(theme).hex(theme); }

private:
    Value value_;
};

inline std::size_t qHash(TarviloBookmarkFolderToken token, std::size_t seed = 0) noexcept {
    return static_cast<std::size_t>(static_cast<TarviloBookmarkFolderToken::Value>(token)) ^ seed;
}

} // namespace tarvilo

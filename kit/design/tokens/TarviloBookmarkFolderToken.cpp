/*
 * Ties each bookmark folder name to a raw string and a colour token. The string functions share
 * one table read by enum value, while resolved() uses a switch in which only the review folder
 * depends on the theme.
 */
#include "design/tokens/TarviloBookmarkFolderToken.h"

#include "design/tokens/RawValueTable.h"

namespace tarvilo {

namespace {

// Strings stand in enum order: bookmarkFolderReview is 2 and reads the third. Reordering one side
// alone would silently swap names.
constexpr RawValueTable<TarviloBookmarkFolderToken, 4> kBookmarkFolderTokenRawValues{{
    "bookmark-folder-memorization",
    "bookmark-folder-reflection",
    "bookmark-folder-review",
    "bookmark-folder-custom",
}};

} // namespace

const std::vector<TarviloBookmarkFolderToken>& TarviloBookmarkFolderToken::allCases() {
    return kBookmarkFolderTokenRawValues.allCases();
}

std::optional<TarviloBookmarkFolderToken> TarviloBookmarkFolderToken::fromRawValue(const QString& rawValue) {
    return kBookmarkFolderTokenRawValues.fromRawValue(rawValue);
}

QString TarviloBookmarkFolderToken::rawValue() const {
    return kBookmarkFolderTokenRawValues.rawValue(*this);
}

TarviloColorToken TarviloBookmarkFolderToken::resolved(TarviloThemeID theme) const {
    switch (value_) {
    case bookmarkFolderMemorization:
        return TarviloColorToken::sageInk;
    case bookmarkFolderReflection:
        return TarviloColorToken::frame;
    case bookmarkFolderReview:
        return theme == TarviloThemeID::dark ? TarviloColorToken::tjMad : TarviloColorToken::ribbon;
    case bookmarkFolderCustom:
        return TarviloColorToken::textMuted;
    }
    // Catches a value_ outside the four named cases.
    return TarviloColorToken::textMuted;
}

} // namespace tarvilo

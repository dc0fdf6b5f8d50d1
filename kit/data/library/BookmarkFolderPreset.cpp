/*
 * Maps the built-in folders to their stored strings and back, and gives each its starting colour.
 * Reading back searches `allCases()`, so a preset absent from that list cannot be restored from
 * its string.
 */
#include "data/library/BookmarkFolderPreset.h"

#include "data/library/BookmarkFolderColor.h"

namespace tarvilo {

const std::vector<BookmarkFolderPreset>& BookmarkFolderPreset::allCases() {
    static const std::vector<BookmarkFolderPreset> cases{memorization, reflection, review};
    return cases;
}

QString BookmarkFolderPreset::rawValue() const {
    switch (value_) {
    case memorization:
        return QStringLiteral("memorization");
    case reflection:
        return QStringLiteral("reflection");
    case review:
        return QStringLiteral("review");
    }
    return {};
}

std::optional<BookmarkFolderPreset> BookmarkFolderPreset::fromRawValue(const QString& rawValue) {
    for (const BookmarkFolderPreset preset : allCases()) {
        if (preset.rawValue() == rawValue) {
            return preset;
        }
    }
    return std::nullopt;
}

// Returns the colour class by value, so its full definition must be included here; the header
// merely declares it. The final return covers a value outside the enumerators.
BookmarkFolderColor BookmarkFolderPreset::seedColor() const {
    switch (value_) {
    case memorization:
        return BookmarkFolderColor::sage;
    case reflection:
        return BookmarkFolderColor::gold;
    case review:
        return BookmarkFolderColor::ribbon;
    }
    return BookmarkFolderColor::sage;
}

} // namespace tarvilo

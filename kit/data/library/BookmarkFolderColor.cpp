/*
 * Maps folder colours to their stored strings and back. The reverse lookup walks `allCases()` and
 * compares `rawValue()` results, so a new colour must be added to both, or its stored string will
 * not be read back.
 */
#include "data/library/BookmarkFolderColor.h"

namespace tarvilo {

const std::vector<BookmarkFolderColor>& BookmarkFolderColor::allCases() {
    static const std::vector<BookmarkFolderColor> cases{sage, gold, ribbon, textMuted};
    return cases;
}

QString BookmarkFolderColor::rawValue() const {
    switch (value_) {
    case sage:
        return QStringLiteral("sage");
    case gold:
        return QStringLiteral("gold");
    case ribbon:
        return QStringLiteral("ribbon");
    case textMuted:
        return QStringLiteral("text-muted");
    }
    return {};
}

std::optional<BookmarkFolderColor> BookmarkFolderColor::fromRawValue(const QString& rawValue) {
    for (const BookmarkFolderColor color : allCases()) {
        if (color.rawValue() == rawValue) {
            return color;
        }
    }
    return std::nullopt;
}

} // namespace tarvilo

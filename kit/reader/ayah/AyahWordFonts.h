#pragma once

#include "data/mushaf/MushafModels.h"

#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace tarvilo {

/// The page fonts an ayah's words are drawn in.
class AyahWordFonts {
public:
    AyahWordFonts() = delete;

    struct Entry {
        MushafWord word;
        /// None when the store gave no page for the word.
        std::optional<qint64> page;
        /// The registered page font of `page`; none without a page or a font.
        std::optional<QString> fontName;
        bool operator==(const Entry&) const = default;
    };

    /// Page number → registered font name, none when the page has no usable font.
    using FontName = std::function<std::optional<QString>(qint64 page)>;

    /// The distinct pages of the words, ascending; words without a page are left out.
    static std::vector<qint64> pages(const std::vector<MushafWord>& words,
                                     const std::map<qint64, qint64>& wordPages);
    /// One entry per word in order; `fontName` is asked at most once per distinct page.
    static std::vector<Entry> entries(const std::vector<MushafWord>& words,
                                      const std::map<qint64, qint64>& wordPages, const FontName& fontName);
    /// True when there is an entry and every entry has a font.
    static bool isFullyGlyphBased(const std::vector<Entry>& entries);
};

} // namespace tarvilo

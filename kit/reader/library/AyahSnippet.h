#pragma once

#include "reader/navigation/MushafAyahKey.h"
#include "reader/share/PosterWordSource.h"

#include <optional>
#include <vector>

namespace tarvilo {

class MushafPageFontRegistry;
class MushafStore;

/// The first words of an ayah that identify it in a list: up to `maxWords` of the words the collector gives,
/// never the last one (the ayah's end marker).
struct AyahSnippet {
    static constexpr int defaultMaxWords = 8;

    /// In reading order.
    std::vector<PosterWordSource> words;
    /// True when the ayah had more showable words than were selected.
    bool isTruncated = false;

    bool operator==(const AyahSnippet&) const = default;

    /// The first `maxWords` of `words` without its last word; none when nothing is left or `maxWords` is
    /// below 1.
    static std::optional<AyahSnippet> select(const std::vector<PosterWordSource>& words, int maxWords);
    /// The snippet of `ayah` from `store`; none when the store fails, lacks the ayah or gives too few words.
    static std::optional<AyahSnippet> load(const MushafAyahKey& ayah, MushafStore& store, int maxWords);

    /// The distinct pages of the words, in order of first appearance.
    std::vector<qint64> fontPages() const;
    /// The drawable words in the page fonts of `fonts`; none when a page has no font.
    std::optional<std::vector<PosterArabicWord>> arabicWords(MushafPageFontRegistry& fonts) const;
};

} // namespace tarvilo

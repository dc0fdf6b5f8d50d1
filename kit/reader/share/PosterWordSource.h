#pragma once

#include "data/mushaf/MushafModels.h"
#include "design/poster/PosterArabicWord.h"

#include <QtGlobal>
#include <optional>
#include <vector>

namespace tarvilo {

class MushafPageFontRegistry;
class MushafStore;

/// One glyph word of an ayah with the mushaf page it was found on: the system's one way of turning an ayah
/// into drawable glyph words (posters, the ayah snippet of the bookmark list, the daily-ayah picker).
struct PosterWordSource {
    /// The page the word was collected on.
    qint64 page = 0;
    MushafWord word;

    bool operator==(const PosterWordSource&) const = default;
};

/// Every glyph word of `ayah` in page, line and word order, each with its page, or none at all: the pages
/// from the ayah's first page on (at most four) are read until the ayah's word count is reached; ayah lines
/// only, a word id taken once. A store failure, a missing page or an ayah not complete within four pages
/// gives the empty list. Never throws.
std::vector<PosterWordSource> collectWords(const MushafAyah& ayah, MushafStore& store);

/// The distinct pages of `words`, in order of first appearance.
std::vector<qint64> fontPages(const std::vector<PosterWordSource>& words);

/// The drawable words of `words` with the page fonts of `fonts` (registering them on first use, one lookup
/// per page): none for an empty list, and none when any page has no font name, so words are never drawn
/// with a mix of page fonts and missing ones. GUI thread only.
std::optional<std::vector<PosterArabicWord>> arabicWords(const std::vector<PosterWordSource>& words,
                                                        MushafPageFontRegistry& fonts);

} // namespace tarvilo

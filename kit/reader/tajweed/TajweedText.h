#pragma once

#include "data/mushaf/MushafModels.h"
#include "data/tajweed/TajweedModels.h"
#include "reader/mushaf/MushafHighlight.h"
#include "reader/tajweed/TajweedTextRun.h"

#include <optional>
#include <unordered_map>
#include <vector>

namespace tarvilo {

/// Tajweed words keyed by word id (equal to the mushaf word's id).
using TajweedWordMap = std::unordered_map<qint64, TajweedWord>;

/// Builders of coloured runs for one tajweed word and for a whole ayah.
struct TajweedText {
    /// One run per colour segment of the word: `inkQuran` when `plain` or for plain segments, else the
    /// group's colour; every run on `background`.
    static std::vector<TajweedTextRun> runs(const TajweedWord& word, bool plain,
                                            std::optional<TarviloColorToken> background);
    /// The words' runs with a single-space separator between words (on the ayah band when both neighbours
    /// share it). Absent for no words or when any word lacks its tajweed entry: an ayah is coloured whole or
    /// not at all.
    static std::optional<std::vector<TajweedTextRun>> ayahRuns(const std::vector<MushafWord>& words,
                                                               const TajweedWordMap& tajweed,
                                                               const MushafHighlight& highlight);
};

/// The rule classes of a word for the hover card.
struct TajweedWordRules {
    /// Every class of the word once, in the order of its earliest span (stable by start). Spans that touch no
    /// scalar of the text (reversed, or wholly before or after it) are left out.
    static std::vector<TajweedSourceClass> classes(const TajweedWord& word);
};

/// The colour groups the legend shows.
struct TajweedLegend {
    /// The groups some class maps to, in declaration order (izhar, which no class has, is left out).
    static const std::vector<TajweedGroup>& groups();
};

} // namespace tarvilo

/*
 * Turns tajweed words into coloured runs, lists the rule classes of a word, and works out which
 * colour groups the legend needs. runs() handles one word; ayahRuns() calls it for each word of an
 * ayah, puts a separator run between neighbours and takes colouring and backgrounds from the
 * highlight. The rule and legend functions do not depend on the runs. The only state kept between
 * calls is the legend's list.
 */
#include "reader/tajweed/TajweedText.h"

#include "reader/tajweed/TajweedColoring.h"

#include <algorithm>
#include <set>

namespace tarvilo {

std::vector<TajweedTextRun> TajweedText::runs(const TajweedWord& word, bool plain,
                                              std::optional<TarviloColorToken> background) {
    std::vector<TajweedTextRun> result;
    for (TajweedSegment& segment : TajweedColoring::segments(word)) {
        // Read before the text is moved out of the segment in the next statement.
        const std::optional<TarviloColorToken> token = segment.token();
        result.push_back(TajweedTextRun{
            std::move(segment.text),
            plain || !token ? TarviloColorToken(TarviloColorToken::inkQuran) : *token, background});
    }
    return result;
}

std::optional<std::vector<TajweedTextRun>> TajweedText::ayahRuns(const std::vector<MushafWord>& words,
                                                                 const TajweedWordMap& tajweed,
                                                                 const MushafHighlight& highlight) {
    if (words.empty()) {
        return std::nullopt;
    }
    // Checking all the words before building anything means that no partial result is made and
    // that at() below always finds its entry.
    for (const MushafWord& word : words) {
        if (!tajweed.contains(word.id)) {
            return std::nullopt;
        }
    }
    std::vector<TajweedTextRun> result;
    const MushafWord* previous = nullptr;
    for (const MushafWord& word : words) {
        if (previous != nullptr) {
            const std::optional<TarviloColorToken> before = highlight.ayahBandToken(*previous);
            const std::optional<TarviloColorToken> band = highlight.ayahBandToken(word);
            // Two absent bands also compare equal and leave the space without a background. Where
            // a band starts or ends, the space beside it stays bare.
            result.push_back(
                TajweedTextRun{QStringLiteral(" "), std::nullopt, before == band ? band : std::nullopt});
        }
        std::vector<TajweedTextRun> wordRuns =
            runs(tajweed.at(word.id), !highlight.showsTajweedColors(word), highlight.token(word));
        std::move(wordRuns.begin(), wordRuns.end(), std::back_inserter(result));
        previous = &word;
    }
    return result;
}

std::vector<TajweedSourceClass> TajweedWordRules::classes(const TajweedWord& word) {
    // Spans read from a database may be reversed, negative or past the text: only what touches the text
    // counts.
    const auto length = static_cast<qint64>(TajweedColoring::scalars(word.text).size());
    std::vector<TajweedSpan> spans;
    for (const TajweedSpan& span : word.spans) {
        // An empty span counts if its point lies in the text, another one if something is left
        // after clipping. With a length of 5, the spans 3 to 3 and -2 to 1 count, while 5 to 5, 4
        // to 2 and 7 to 9 do not.
        const bool inside = span.charStart == span.charEnd
                                ? 0 <= span.charStart && span.charStart < length
                                : std::max<qint64>(span.charStart, 0) < std::min(span.charEnd, length);
        if (inside) {
            spans.push_back(span);
        }
    }
    // Sorting comes before the duplicates are dropped, so the first span found of each class is
    // its earliest one.
    std::stable_sort(spans.begin(), spans.end(),
                     [](const TajweedSpan& a, const TajweedSpan& b) { return a.charStart < b.charStart; });
    std::vector<TajweedSourceClass> result;
    for (const TajweedSpan& span : spans) {
        if (std::find(result.begin(), result.end(), span.sourceClass) == result.end()) {
            result.push_back(span.sourceClass);
        }
    }
    return result;
}

const std::vector<TajweedGroup>& TajweedLegend::groups() {
    // Built on the first call and shared by later ones; C++ makes this initialisation safe across
    // threads.
    static const std::vector<TajweedGroup> shown = [] {
        std::set<TajweedGroup> used;
        for (const TajweedSourceClass sourceClass : TajweedSourceClasses::allCases()) {
            used.insert(group(sourceClass));
        }
        std::vector<TajweedGroup> result;
        // The set only answers whether a group is used; the order of the result comes from
        // allCases.
        for (const TajweedGroup group : TajweedGroups::allCases) {
            if (used.contains(group)) {
                result.push_back(group);
            }
        }
        return result;
    }();
    return shown;
}

} // namespace tarvilo

/*
 * Lays out evenly spaced ayahs and words for one surah, with no pause between ayahs, so that tests
 * can work out each time by hand.
 */
#include "support/RecitationTimings.h"

namespace tarvilo::test {

std::vector<AyahTiming> RecitationTimings::surah(qint64 surah, int ayahCount, int wordsPerAyah, qint64 ayahMs,
                                                 qint64 firstWordId) {
    std::vector<AyahTiming> ayahs;
    ayahs.reserve(static_cast<std::size_t>(ayahCount));
    // Integer division drops the remainder: 1000 ms over 3 words gives 333 ms each, and the last
    // word ends at 999. Without words there is nothing to divide by.
    const qint64 wordMs = wordsPerAyah > 0 ? ayahMs / wordsPerAyah : ayahMs;
    for (qint64 ayah = 1; ayah <= ayahCount; ++ayah) {
        AyahTiming timing;
        timing.location = AyahLocation{surah, ayah};
        timing.fromMs = (ayah - 1) * ayahMs;
        timing.toMs = ayah * ayahMs;
        timing.durationMs = ayahMs;
        for (qint64 word = 1; word <= wordsPerAyah; ++word) {
            const qint64 start = timing.fromMs + (word - 1) * wordMs;
            timing.segments.push_back(WordSegment{
                word - 1, word, wordId(firstWordId, wordsPerAyah, ayah, word), start, start + wordMs});
        }
        ayahs.push_back(std::move(timing));
    }
    return ayahs;
}

} // namespace tarvilo::test

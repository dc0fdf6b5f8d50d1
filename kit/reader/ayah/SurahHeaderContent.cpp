/*
 * Loads a surah's record and, when its flag asks for one, takes the basmalah from the opening
 * ayah; only a failure of the first read loses the header.
 */
#include "reader/ayah/SurahHeaderContent.h"

#include "data/mushaf/MushafStore.h"

namespace tarvilo {

std::optional<SurahHeaderContent> SurahHeaderContent::load(qint64 surah, MushafStore& store) noexcept {
    std::optional<MushafSurah> record;
    try {
        record = store.surah(surah);
    } catch (...) {
        return std::nullopt;
    }
    if (!record) {
        return std::nullopt;
    }
    SurahHeaderContent content{std::move(*record), {}};
    if (!content.surah.bismillahPre) {
        return content;
    }
    try {
        const std::optional<MushafAyah> opening = store.ayah(1, 1);
        // With `wordsCount` 4 and five stored words the first four are taken; with four stored
        // words none are. The checks also keep the iterator range inside the vector.
        if (opening && opening->wordsCount >= 0 && qint64(opening->words.size()) > opening->wordsCount) {
            content.basmalah.assign(opening->words.begin(), opening->words.begin() + opening->wordsCount);
        }
    } catch (...) {
        // No basmalah is drawn when the opening ayah cannot be read.
    }
    return content;
}

} // namespace tarvilo

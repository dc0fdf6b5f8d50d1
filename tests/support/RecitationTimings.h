#pragma once

#include "data/recitation/RecitationModels.h"

#include <vector>

namespace tarvilo::test {

/// Regular timings of one surah made in code: ayah a (from 1) starts at (a − 1) × ayahMs and has
/// `wordsPerAyah` words of equal length; word w (from 1) of ayah a has the id
/// firstWordId + (a − 1) × wordsPerAyah + (w − 1).
struct RecitationTimings {
    static std::vector<AyahTiming> surah(qint64 surah, int ayahCount, int wordsPerAyah, qint64 ayahMs,
                                         qint64 firstWordId = 1);
    static qint64 wordId(qint64 firstWordId, int wordsPerAyah, qint64 ayah, qint64 word) {
        return firstWordId + (ayah - 1) * wordsPerAyah + (word - 1);
    }
};

} // namespace tarvilo::test

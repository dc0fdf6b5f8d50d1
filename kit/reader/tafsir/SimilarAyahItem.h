#pragma once

#include "reader/navigation/MushafAyahKey.h"
#include "reader/tafsir/SimilarAyahWord.h"

#include <QString>
#include <vector>

namespace tarvilo {

/// One ayah whose wording resembles the studied ayah; identified by `ayah`.
struct SimilarAyahItem {
    MushafAyahKey ayah;
    QString surahName;
    /// The page of the active edition on which the ayah stands.
    qint64 page = 0;
    /// In reading order, words without letters left out.
    std::vector<SimilarAyahWord> words;
    /// As stored, whatever the number of marked words.
    qint64 matchedWordsCount = 0;

    bool operator==(const SimilarAyahItem&) const = default;
};

} // namespace tarvilo

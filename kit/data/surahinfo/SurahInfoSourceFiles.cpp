/*
 * Finds the export file of each language in a folder and lists those present with their language.
 */
#include "data/surahinfo/SurahInfoSourceFiles.h"

#include "data/storage/ReadableFile.h"

namespace tarvilo {

SurahInfoSourceFiles::SurahInfoSourceFiles(const QString& directory)
    : SurahInfoSourceFiles(readableFileIn(directory, indonesianPath),
                           readableFileIn(directory, englishPath)) {}

// An absent file adds no pair, so an empty list means there is nothing to import.
std::vector<std::pair<SurahInfoLanguage, QString>> SurahInfoSourceFiles::entries() const {
    std::vector<std::pair<SurahInfoLanguage, QString>> result;
    if (indonesian) {
        result.emplace_back(SurahInfoLanguage::indonesian, *indonesian);
    }
    if (english) {
        result.emplace_back(SurahInfoLanguage::english, *english);
    }
    return result;
}

} // namespace tarvilo

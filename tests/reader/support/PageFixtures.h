#pragma once

#include "data/mushaf/MushafStore.h"
#include "reader/mushaf/MushafPageContent.h"

#include <map>
#include <stdexcept>
#include <vector>

namespace tarvilo::test {

/// A word with its numbers; location "surah:ayah:position", glyph code and text derived from the id.
MushafWord word(qint64 id, qint64 surah, qint64 ayah, qint64 position);
/// The words `firstId`, `firstId + 1`, ... of one ayah, positions from `firstPosition`.
std::vector<MushafWord> ayahWords(qint64 firstId, qint64 surah, qint64 ayah, qint64 count,
                                  qint64 firstPosition = 1);
/// The lists one after the other.
template <class T, class... Rest> std::vector<T> joined(std::vector<T> first, const Rest&... rest) {
    (first.insert(first.end(), rest.begin(), rest.end()), ...);
    return first;
}

/// A surah with a name derived from its number.
MushafSurah surah(qint64 number);
/// A surah of `verses` ayahs with nothing else set: all a page-ayah index reads of it.
MushafSurah surahWithVerses(qint64 number, qint64 verses);

MushafPageContent::Line ayahLine(qint64 number, std::vector<MushafWord> words, bool isCentered = false);
MushafPageContent::Line surahNameLine(qint64 number, qint64 surahNumber);
MushafPageContent::Line basmalahLine(qint64 number);

/// `count` justified ayah lines numbered from `firstNumber`, one ayah per line counting from `firstAyah` of
/// `surahNumber`, three words each with ids counting from `firstWordId`.
std::vector<MushafPageContent::Line> plainLines(qint64 firstNumber, qint64 count, qint64 firstWordId,
                                                qint64 surahNumber, qint64 firstAyah);

/// A content value of `edition` holding `lines`; header surah 1, no juz, no basmalah words.
MushafPageContent content(qint64 number, std::vector<MushafPageContent::Line> lines,
                          MushafLayoutEdition edition = MushafLayoutEdition::madinah1405,
                          std::vector<MushafSurah> slotSurahs = {});

/// The error a FakeMushafStore throws when told to fail.
struct FakeStoreFailure : std::runtime_error {
    FakeStoreFailure() : std::runtime_error("fake store failure") {}
};

/// An in-memory store of the reads page content makes, counting them. Other operations answer nothing.
class FakeMushafStore final : public MushafStore {
public:
    std::map<qint64, MushafPage> pages;
    std::map<qint64, MushafSurah> surahsByNumber;
    std::vector<MushafSection> juzSections;
    std::map<std::pair<qint64, qint64>, MushafAyah> ayahsByKey;
    bool failsAllJuz = false;

    int pageReads = 0;
    int juzReads = 0;
    std::vector<qint64> surahReads;
    std::vector<std::pair<qint64, qint64>> ayahReads;

    void replaceAll(const MushafDataset&, const std::vector<MushafSourceRecord>&) override {}
    std::vector<MushafSourceRecord> sources() override { return {}; }
    std::optional<MushafPage> page(qint64 number) override;
    qint64 pageCount() override { return static_cast<qint64>(pages.size()); }
    std::optional<MushafAyah> ayah(qint64 surah, qint64 ayah) override;
    std::vector<MushafAyah> ayahs(qint64) override { return {}; }
    std::optional<MushafSurah> surah(qint64 number) override;
    std::vector<MushafSurah> surahs() override { return {}; }
    std::optional<qint64> pageNumber(qint64, qint64) override { return std::nullopt; }
    std::map<qint64, qint64> wordPages(qint64, qint64) override { return {}; }
    std::optional<qint64> startPage(qint64) override { return std::nullopt; }
    std::optional<MushafSection> juz(qint64) override { return std::nullopt; }
    std::vector<MushafSection> allJuz() override;
    std::optional<MushafSection> hizb(qint64) override { return std::nullopt; }
    std::vector<MushafSection> allHizb() override { return {}; }
};

/// A store line of `page` with the given type and words.
MushafLine storeLine(qint64 page, qint64 number, MushafLineType type, std::vector<MushafWord> words = {},
                     bool isCentered = false, std::optional<qint64> surahNumber = std::nullopt);

} // namespace tarvilo::test

#pragma once

#include "data/mushaf/MushafStore.h"

#include <functional>
#include <map>
#include <set>
#include <tuple>
#include <utility>

namespace tarvilo::test {

/// A mushaf store held in memory, for search tests: surahs, ayahs with their text and words, the page of each
/// ayah and the source records, set directly. Operations named in `failing` throw
/// SQLiteStoreError::statement.
class MemoryMushafStore final : public MushafStore {
public:
    enum class Operation { sources, surahs, ayahs, ayah, pageNumber, page, pageCount };

    std::vector<MushafSourceRecord> sourceRecords;
    std::vector<MushafSurah> surahList;
    /// By (surah, ayah); `words` filled when the ayah's words matter.
    std::map<std::pair<qint64, qint64>, MushafAyah> ayahMap;
    std::map<std::pair<qint64, qint64>, qint64> pages;
    /// Words placed on another page than their ayah's, by (surah, ayah, word position).
    std::map<std::tuple<qint64, qint64, qint64>, qint64> wordPage;
    /// What `pageCount` answers.
    qint64 pageTotal = 0;
    std::set<Operation> failing;
    /// How often each operation was called, failing calls included.
    std::map<Operation, int> calls;
    /// Called with each operation as it is counted, before it answers or fails.
    std::function<void(Operation)> onCall;

    /// Adds surah `number` (named "Surah <number>") when missing, then its ayah with `text`, on `page` when
    /// given, and raises the surah's verse count to the ayah number. Words are the text's pieces between
    /// spaces, numbered from 1.
    MemoryMushafStore& add(qint64 surah, qint64 ayah, const QString& text, std::optional<qint64> page = 1);

    void replaceAll(const MushafDataset& dataset, const std::vector<MushafSourceRecord>& sources) override;
    std::vector<MushafSourceRecord> sources() override;
    /// One ayah line holding the words standing on the page, in ayah and word order, each with an id and the
    /// glyph code "g<surah>:<ayah>:<position>"; none for a page without words.
    std::optional<MushafPage> page(qint64 number) override;
    qint64 pageCount() override {
        check(Operation::pageCount);
        return pageTotal;
    }
    std::optional<MushafAyah> ayah(qint64 surah, qint64 ayah) override;
    std::vector<MushafAyah> ayahs(qint64 surah) override;
    std::optional<MushafSurah> surah(qint64 number) override;
    std::vector<MushafSurah> surahs() override;
    std::optional<qint64> pageNumber(qint64 surah, qint64 ayah) override;
    std::map<qint64, qint64> wordPages(qint64, qint64) override { return {}; }
    std::optional<qint64> startPage(qint64) override { return std::nullopt; }
    std::optional<MushafSection> juz(qint64) override { return std::nullopt; }
    std::vector<MushafSection> allJuz() override { return {}; }
    std::optional<MushafSection> hizb(qint64) override { return std::nullopt; }
    std::vector<MushafSection> allHizb() override { return {}; }

private:
    void check(Operation operation);
};

} // namespace tarvilo::test

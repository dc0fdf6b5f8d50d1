#pragma once

#include "data/mushaf/MushafStore.h"

#include <QString>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <mutex>
#include <set>

namespace tarvilo::test {

/// A real mushaf store whose chosen operations fail with SQLiteStoreError: either a SQLite store of a dataset
/// in a temporary folder, or a store given (for example one that a data location opened).
class FaultyMushafStore final : public MushafStore {
public:
    enum class Operation {
        page, pageCount, pageNumber, wordPages, surahs, startPage, allJuz, pageAyahSpans, ayah, ayahs, surah
    };

    explicit FaultyMushafStore(const MushafDataset& dataset);
    /// Passes every call on to `store`.
    explicit FaultyMushafStore(std::shared_ptr<MushafStore> store);

    /// The operations that throw.
    std::set<Operation> failing;
    /// Pages for which page() throws even when `page` is not failing.
    std::set<qint64> failingPages;
    /// When true, surahs() hands the surahs out in reverse order.
    bool reversesSurahs = false;
    /// How often each operation was called, failing calls included (counted under a lock: a reader calls
    /// the store from a worker thread too).
    std::map<Operation, int> calls;

    void replaceAll(const MushafDataset& dataset, const std::vector<MushafSourceRecord>& sources) override;
    std::vector<MushafSourceRecord> sources() override;
    std::optional<MushafPage> page(qint64 number) override;
    qint64 pageCount() override;
    std::optional<MushafAyah> ayah(qint64 surah, qint64 ayah) override;
    std::vector<MushafAyah> ayahs(qint64 surah) override;
    std::optional<MushafSurah> surah(qint64 number) override;
    std::vector<MushafSurah> surahs() override;
    std::optional<qint64> pageNumber(qint64 surah, qint64 ayah) override;
    std::map<qint64, qint64> wordPages(qint64 surah, qint64 ayah) override;
    std::optional<qint64> startPage(qint64 surah) override;
    std::optional<MushafSection> juz(qint64 number) override;
    std::vector<MushafSection> allJuz() override;
    std::optional<MushafSection> hizb(qint64 number) override;
    std::vector<MushafSection> allHizb() override;
    std::vector<MushafPageAyahSpan> pageAyahSpans() override;

private:
    void check(Operation operation);

    std::mutex callsLock_;
    QTemporaryDir folder_;
    std::shared_ptr<MushafStore> store_;
};

} // namespace tarvilo::test

/*
 * Forwards mushaf reads to a real store after a check that counts the call and may throw. The lock
 * in check covers only the counters and the failure lookup and is released before the wrapped
 * store is asked, so parallel reads do not wait for each other's queries here. replaceAll,
 * sources, juz, hizb and allHizb skip the check.
 */
#include "support/FaultyMushafStore.h"

#include "data/storage/SQLiteStoreError.h"
#include "support/MushafDatabaseBuilder.h"

#include <algorithm>

namespace tarvilo::test {

// folder_ is declared before store_, so the temporary directory exists when the database file is
// created in it. Destruction runs the other way round: store_ gives up its share before the
// directory is deleted.
FaultyMushafStore::FaultyMushafStore(const MushafDataset& dataset)
    : store_(createMushafDatabase(folder_.filePath(QStringLiteral("mushaf.sqlite")), dataset)) {}

// folder_ is still constructed here, but nothing is put into it.
FaultyMushafStore::FaultyMushafStore(std::shared_ptr<MushafStore> store) : store_(std::move(store)) {}

void FaultyMushafStore::check(Operation operation) {
    // A reader's page preparation calls the store from a worker thread while the test's thread does too.
    const std::lock_guard lock(callsLock_);
    ++calls[operation];
    // Tests change `failing` without taking this lock, so it has to be set before a worker thread
    // starts.
    if (failing.contains(operation)) {
        throw SQLiteStoreError::statement(QStringLiteral("gagal untuk uji"));
    }
}

void FaultyMushafStore::replaceAll(const MushafDataset& dataset,
                                   const std::vector<MushafSourceRecord>& sources) {
    store_->replaceAll(dataset, sources);
}

std::vector<MushafSourceRecord> FaultyMushafStore::sources() {
    return store_->sources();
}

std::optional<MushafPage> FaultyMushafStore::page(qint64 number) {
    check(Operation::page);
    // A page refused here has already been counted. With failingPages {3}, page(2) is forwarded,
    // page(3) throws, and calls[page] ends at 2.
    if (failingPages.contains(number)) {
        throw SQLiteStoreError::statement(QStringLiteral("halaman gagal untuk uji"));
    }
    return store_->page(number);
}

qint64 FaultyMushafStore::pageCount() {
    check(Operation::pageCount);
    return store_->pageCount();
}

std::optional<MushafAyah> FaultyMushafStore::ayah(qint64 surah, qint64 ayah) {
    check(Operation::ayah);
    return store_->ayah(surah, ayah);
}

std::vector<MushafAyah> FaultyMushafStore::ayahs(qint64 surah) {
    check(Operation::ayahs);
    return store_->ayahs(surah);
}

std::optional<MushafSurah> FaultyMushafStore::surah(qint64 number) {
    check(Operation::surah);
    return store_->surah(number);
}

std::vector<MushafSurah> FaultyMushafStore::surahs() {
    check(Operation::surahs);
    std::vector<MushafSurah> surahs = store_->surahs();
    // Only this local vector is reversed, so clearing the flag brings back the stored order at the
    // next call.
    if (reversesSurahs) {
        std::reverse(surahs.begin(), surahs.end());
    }
    return surahs;
}

std::optional<qint64> FaultyMushafStore::pageNumber(qint64 surah, qint64 ayah) {
    check(Operation::pageNumber);
    return store_->pageNumber(surah, ayah);
}

std::map<qint64, qint64> FaultyMushafStore::wordPages(qint64 surah, qint64 ayah) {
    check(Operation::wordPages);
    return store_->wordPages(surah, ayah);
}

std::optional<qint64> FaultyMushafStore::startPage(qint64 surah) {
    check(Operation::startPage);
    return store_->startPage(surah);
}

std::optional<MushafSection> FaultyMushafStore::juz(qint64 number) {
    return store_->juz(number);
}

std::vector<MushafSection> FaultyMushafStore::allJuz() {
    check(Operation::allJuz);
    return store_->allJuz();
}

std::optional<MushafSection> FaultyMushafStore::hizb(qint64 number) {
    return store_->hizb(number);
}

std::vector<MushafSection> FaultyMushafStore::allHizb() {
    return store_->allHizb();
}

std::vector<MushafPageAyahSpan> FaultyMushafStore::pageAyahSpans() {
    check(Operation::pageAyahSpans);
    return store_->pageAyahSpans();
}

} // namespace tarvilo::test

#pragma once

#include "data/mushaf/MushafStore.h"
#include "data/mushaf/VarozaVmportSummary.h"
#include "data/storage/LockedSQLiteConnection.h"
#include "data/tafsir/AyahLocation.h"

#include <QHash>
#include <QString>
#include <functional>
#include <set>

namespace tarvilo {

class SQLiteStatement;

/// The mushaf database of one edition ("mushaf.sqlite"). Opened read-only for built-in data and writable
/// elsewhere; only replaceAll() writes. Every operation holds the store's lock for its whole duration and
/// throws SQLiteStoreError (::statement for any engine failure or a stored value it cannot map).
class SQLiteMushafStore final : public MushafStore {
public:
    /// "mushaf.sqlite", the database's file name inside an edition folder.
    static const QString& fileName();
    /// The schema, run at every writable open (CREATE ... IF NOT EXISTS only).
    static const QString& schemaScript();
    /// The statement `page` runs, its one parameter the page number: every line of the page with its words
    /// (a line without words once, with NULL word columns), by line number and word id.
    static const QString& pageSQL();

    /// When the writes of a writable store reach the disk.
    enum class Commits {
        /// Each commit is on the disk when it returns.
        durable,
        /// Commits are not waited for: only for a file that nothing relies on until its owner has synced it
        /// and moved it into place (an install's staging database). A failed write is still rolled back.
        syncedByOwner,
    };

    /// The page cache of a read-only store, in KiB.
    static constexpr int readOnlyCacheKiB = 256;

    /// Opens `path`; a writable open creates a missing file and runs the schema script.
    /// Throws SQLiteStoreError::open, or ::statement when the script fails.
    SQLiteMushafStore(const QString& path, bool readOnly, Commits commits = Commits::durable);

    bool isReadOnly() const { return connection_.isReadOnly(); }
    /// The bytes the connection's page cache takes now.
    qint64 pageCacheBytes();

    /// Empties every table and writes `dataset` and `sources` in one immediate transaction; at the first
    /// failure everything is rolled back and that failure is thrown, so the previous content stays.
    void replaceAll(const MushafDataset& dataset, const std::vector<MushafSourceRecord>& sources) override;
    void replaceAllCompact(const MushafDataset& dataset, const MushafWordTable& words,
                           const std::vector<MushafSourceRecord>& sources) override;
    /// The words are written as their batches come, in the same one transaction as the rest; an abandoned
    /// feed rolls it back.
    void replaceAllFed(MushafWordFeed& feed) override;
    std::vector<MushafSourceRecord> sources() override;
    std::optional<MushafPage> page(qint64 number) override;
    qint64 pageCount() override;
    std::optional<MushafAyah> ayah(qint64 surah, qint64 ayah) override;
    /// One kept statement reading the word texts alone.
    std::optional<std::vector<QString>> ayahWordTexts(qint64 surah, qint64 ayah) override;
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
    /// One grouped statement over the whole mushaf.
    std::vector<MushafPageAyahSpan> pageAyahSpans() override;
    /// One read transaction, one statement per listed surah.
    std::map<std::pair<qint64, qint64>, QString>
    ayahTexts(const std::vector<std::pair<qint64, qint64>>& ayahs) override;
    /// One read transaction for every lookup.
    std::vector<std::optional<qint64>>
    ayahPageNumbers(const std::vector<std::pair<qint64, qint64>>& ayahs) override;

    /// The distinct page numbers that have lines, ascending (the page fonts an edition needs).
    std::vector<qint64> pageNumbers();
    /// The seven counts: surahs, ayahs, words, lines, distinct pages, juz, hizb.
    VarozaVmportSummary summary();
    /// This edition's layout-independent text, read as one consistent snapshot.
    MushafSharedText sharedText();
    /// Every word's location key ("surah:ayah:position") with its id.
    QHash<QString, qint64> wordIdsByLocation();
    /// Every ayah of the `ayah` table.
    std::set<AyahLocation> ayahLocations();

private:
    /// Replaces everything in one transaction; `insertWords` writes the words with the statement given.
    void writeAll(const MushafDataset& dataset, const std::vector<MushafSourceRecord>& sources,
                  const std::function<void(SQLiteStatement&)>& insertWords);

    LockedSQLiteConnection connection_;
};

} // namespace tarvilo

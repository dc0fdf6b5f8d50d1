#pragma once

#include "data/mushaf/MushafModels.h"
#include "data/mushaf/MushafStore.h"
#include "data/mushaf/QULSourceBytes.h"
#include "data/mushaf/QULSourceFiles.h"
#include "data/mushaf/VarozaVmportResult.h"
#include "data/mushaf/VarozaVmportSummary.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

namespace tarvilo {

/// Imports one edition's QUL export into its mushaf store. Every source file is fingerprinted with MD5 first;
/// when the store already records exactly those fingerprints (and the import is not forced) nothing is parsed
/// or written. Otherwise the export is read, checked for consistency and written by the store's one bulk
/// replace, so a failure at any point leaves the store as it was. Runs synchronously on the caller's thread.
class VarozaVmporter {
public:
    explicit VarozaVmporter(std::shared_ptr<MushafStore> store);

    /// Asked while the layout database is queried; a cancelled import throws VarozaVnstallError::cancelled.
    using Cancellation = std::function<bool()>;

    const std::shared_ptr<MushafStore>& store() const { return store_; }

    /// Imports a complete export (all seven files of `files.roles()`).
    /// Throws VarozaVmportError, or the store's error (SQLiteStoreError) unchanged.
    VarozaVmportResult importQUL(const QULSourceFiles& files, bool force, const QDateTime& now,
                                 const Cancellation& isCancelled = {});

    /// Imports an edition that brings only its layout database and glyph codes, taking surahs, ayahs, word
    /// texts, juz and hizb from the shared text of an installed edition. `shared.sources` must hold exactly
    /// the five shared source keys; they are recorded with this import's time.
    VarozaVmportResult importQUL(const QString& layoutDatabase, const QString& glyphCodes,
                                 const MushafSharedText& shared, bool force, const QDateTime& now,
                                 const Cancellation& isCancelled = {});

    /// True when the store records exactly the digests of these files (what a not forced import would answer
    /// with `alreadyCurrent`); reads the store and hashes the files, writes nothing. Throws as the imports
    /// do.
    bool isCurrent(const QULSourceFiles& files) const;
    bool isCurrent(const QString& layoutDatabase, const QString& glyphCodes,
                   const MushafSharedText& shared) const;

    /// Throws VarozaVmportError::inconsistent when a word's ayah is missing, or when the ayah lines, walked
    /// in page and line order, lack a word range, name words that do not exist, or go backwards or overlap
    /// the previous ayah line by more than five words.
    static void checkConsistency(const MushafDataset& dataset);

    /// Throws VarozaVmportError::inconsistent when the metadata names no surah, juz or hizb, numbers a surah,
    /// ayah, juz or hizb outside the mushaf's range, or maps a juz or hizb to a reversed or impossible ayah
    /// range. Both imports run it before `checkConsistency`.
    static void checkMetadata(const MushafDataset& dataset);

    /// The seven counts of a dataset; pages are the distinct page numbers of its lines.
    static VarozaVmportSummary summary(const MushafDataset& dataset);

private:
    struct HashedFile {
        QString key;
        QString path;
        QString md5;
    };

    static std::vector<HashedFile> hashedFiles(const QULSourceFiles& files);
    static std::vector<HashedFile> hashedFiles(const QString& layoutDatabase, const QString& glyphCodes);
    static std::vector<std::pair<QString, QString>> expectedDigests(const std::vector<HashedFile>& files,
                                                                    const MushafSharedText* shared);
    static void checkSharedKeys(const MushafSharedText& shared);

    bool isCurrent(const std::vector<std::pair<QString, QString>>& expected) const;
    VarozaVmportResult write(const MushafDataset& dataset, const std::vector<MushafSourceRecord>& sources);
    static std::vector<MushafSourceRecord> records(const std::vector<HashedFile>& files,
                                                   const QString& layoutName, const QDateTime& now);
    static HashedFile hashed(const QString& key, const QString& path, qint64 maxBytes);

    std::shared_ptr<MushafStore> store_;
};

} // namespace tarvilo

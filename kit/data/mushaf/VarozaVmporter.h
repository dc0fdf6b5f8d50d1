#pragma once

#include "data/mushaf/MushafModels.h"
#include "data/mushaf/MushafStore.h"
#include "data/mushaf/QULSourceBytes.h"
#include "data/mushaf/QULSourceFiles.h"
#include "data/mushaf/QULSourceReader.h"
#include "data/mushaf/VarozaVmportResult.h"
#include "data/mushaf/VarozaVmportSummary.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

namespace tarvilo {

/// Imports one edition's QUL export into its mushaf store. Every source file is read once, whole, and
/// fingerprinted with MD5; when the store already records exactly those fingerprints (and the import is not
/// forced) nothing is parsed or written. Otherwise the bytes that were fingerprinted are parsed, checked for
/// consistency and written by the store's one bulk replace, so a failure at any point leaves the store as it
/// was, and a file changed on disk meanwhile changes nothing. Runs synchronously on the caller's thread; a
/// whole export's words are written on a thread of its own as they are read, within that one replace, which
/// is committed only once everything is read and checked.
class VarozaVmporter {
public:
    /// Receives each source file's path and the MD5 of the bytes read from it, before they are used.
    using SourceCheck = QULSourceCheck;
    /// The MD5 of a file whose bytes are not needed (to tell whether the store is current); the file's
    /// limit is its kind's (QULSourceBytes). Streams the file when empty.
    using Digest = std::function<QString(const QString& path, qint64 maxBytes)>;

    explicit VarozaVmporter(std::shared_ptr<MushafStore> store, SourceCheck check = {});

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
    /// with `alreadyCurrent`); reads the store and digests the files with `digest`, writes nothing. Throws
    /// as the imports do.
    bool isCurrent(const QULSourceFiles& files, const Digest& digest = {}) const;
    bool isCurrent(const QString& layoutDatabase, const QString& glyphCodes, const MushafSharedText& shared,
                   const Digest& digest = {}) const;

    /// Throws VarozaVmportError::inconsistent when a word's ayah is missing, or when the ayah lines, walked
    /// in page and line order, lack a word range, name words that do not exist, or go backwards or overlap
    /// the previous ayah line by more than five words.
    static void checkConsistency(const MushafDataset& dataset);
    /// The same for a dataset whose words are in `words`.
    static void checkConsistency(const MushafDataset& dataset, const MushafWordTable& words);

    /// Throws VarozaVmportError::inconsistent when the metadata names no surah, juz or hizb, numbers a surah,
    /// ayah, juz or hizb outside the mushaf's range, or maps a juz or hizb to a reversed or impossible ayah
    /// range. Both imports run it before `checkConsistency`.
    static void checkMetadata(const MushafDataset& dataset);

    /// Throws VarozaVmportError::inconsistent unless the layout is one the reader can show: its pages are
    /// exactly 1 to their count, every page holds at most MushafLayoutEdition::linesPerPage lines numbered
    /// within 1 to that number, each number once, and the words in id order follow each other in the
    /// order of their locations. Both imports run it after `checkConsistency`.
    static void checkLayout(const MushafDataset& dataset);
    static void checkLayout(const MushafDataset& dataset, const MushafWordTable& words);

    /// The seven counts of a dataset; pages are the distinct page numbers of its lines.
    static VarozaVmportSummary summary(const MushafDataset& dataset);
    static VarozaVmportSummary summary(const MushafDataset& dataset, const MushafWordTable& words);

private:
    struct HashedFile {
        QString key;
        QString path;
        /// Of the bytes read; empty until the file is read.
        QString md5;
    };
    using Roles = std::vector<std::pair<QString, QString>>;

    static std::vector<HashedFile> digestFiles(const Roles& roles, const Digest& digest);
    static std::vector<HashedFile> unread(const Roles& roles);
    static Roles roles(const QString& layoutDatabase, const QString& glyphCodes);
    static std::vector<std::pair<QString, QString>> expectedDigests(const std::vector<HashedFile>& files,
                                                                    const MushafSharedText* shared);
    static void checkSharedKeys(const MushafSharedText& shared);
    /// Reads each file when the reader asks for it: whole, digested and checked, its digest kept in `files`.
    /// Each file read on the calling thread is read into `buffer`, whose memory the next file uses again.
    QULSourceReader::Loader loader(std::vector<HashedFile>& files, QByteArray& buffer) const;
    /// Digests and checks the files the reader did not read.
    void digestUnread(std::vector<HashedFile>& files, QByteArray& buffer) const;
    /// Throws what reading the first file that cannot be read would throw, files in the order given;
    /// returns the size of the largest.
    static qint64 requireReadable(const Roles& roles);
    /// Whether a not forced import can stop: the store records exactly the files' digests (and the shared
    /// text's). Files are only streamed for this, and only when the store records any digest.
    bool storeIsCurrent(const Roles& roles, const MushafSharedText* shared) const;

    bool isCurrent(const std::vector<std::pair<QString, QString>>& expected) const;
    static bool matches(const std::vector<MushafSourceRecord>& stored,
                        const std::vector<std::pair<QString, QString>>& expected);
    VarozaVmportResult write(const QULParsedWords& parsed, const std::vector<MushafSourceRecord>& sources);
    static VarozaVmportSummary summaryOf(const MushafDataset& dataset, std::size_t wordCount);
    static std::vector<MushafSourceRecord> records(const std::vector<HashedFile>& files,
                                                   const QString& layoutName, const QDateTime& now);

    std::shared_ptr<MushafStore> store_;
    SourceCheck check_;
};

} // namespace tarvilo

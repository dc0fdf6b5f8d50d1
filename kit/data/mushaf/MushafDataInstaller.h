#pragma once

#include "data/mushaf/MushafDataLocation.h"
#include "data/mushaf/MushafModels.h"
#include "data/mushaf/QULSourceAllowlist.h"
#include "data/mushaf/VarozaVnstallProgress.h"
#include "data/mushaf/VarozaVnstallResult.h"
#include "data/storage/FileDigest.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace tarvilo {

class FileDigestCache;

/// Installs one layout edition from a QUL export folder into one data location: the edition folder's
/// "mushaf.sqlite", its "Fonts" and its manifest "install.json". Everything is built and verified in a
/// hidden ".staging-<UUID>" folder inside the edition folder; only then are the files renamed into place and
/// the manifest written last, so an install that did not finish never reads as installed. An installed
/// edition is kept current: its database is the starting point of the import (which skips unchanged text)
/// and unchanged fonts are reused; when nothing changed nothing is written.
///
/// Runs synchronously on the caller's thread and throws only VarozaVnstallError. It first puts right what an
/// install that died left behind (see InstallCommitJournal), unless an install of the edition is running.
/// An edition that is already current is then found so without writing anything. Otherwise the install
/// holds the edition folder's lock file while it writes, so two installs of one edition never interleave.
///
/// Nothing installed is trusted: an installed database that does not read as a whole database is not a
/// starting point, and one with a journal or log beside it is replaced. Nothing imported is trusted either:
/// with an allowlist, every file is checked on the bytes that are parsed or copied, and before the commit
/// the layout and the manifest must be ones the reader and the location will accept.
class MushafDataInstaller {
public:
    using Progress = std::function<void(const VarozaVnstallProgress&)>;
    using Cancellation = std::function<bool()>;
    using Clock = std::function<QDateTime()>;

    /// The name prefix of staging folders (a process that died during an install leaves one behind).
    static inline const QString stagingPrefix = QStringLiteral(".staging-");
    /// The lock file in the edition folder that an install holds while it writes the folder.
    static inline const QString lockFileName = QStringLiteral(".install.lock");

    /// `clock` gives the import and install times; the current UTC time when empty. Touches nothing on disk.
    explicit MushafDataInstaller(MushafDataLocation location, Clock clock = {});

    const MushafDataLocation& location() const { return location_; }

    /// Installs the location's edition from the export `folder`. With `sharedFrom`, only the layout database
    /// and the glyph codes are read from the folder and the shared text comes from that value; the fonts
    /// always come from the folder. `progress` and `isCancelled` are called on this thread during the call
    /// only; either may be empty.
    VarozaVnstallResult install(const QString& folder, const std::optional<MushafSharedText>& sharedFrom = {},
                                const Progress& progress = {}, const Cancellation& isCancelled = {}) const;

    /// The size in bytes of the file at `path`. Throws FileSystemError when it cannot be inspected.
    static qint64 fileSize(const QString& path);
    /// The SHA-256 of the file at `path` as 64 lower-case hexadecimal digits, read in 1 MiB chunks.
    /// Throws FileSystemError when it cannot be opened or read.
    static QString sha256(const QString& path);

    /// Called before each step of the commit with its index: every rename, then the manifest write, then
    /// once more when the manifest is written and the staging folder is about to go.
    void setCommitStepObserver(std::function<void(int)> observer);

    /// Checks every file the install reads from the folder against `allowlist`, on the bytes it imports or
    /// copies (a copied font is checked as copied): a file that differs from what the list accepts ends the
    /// install with `notOfficial`, even when it changed after the folder as a whole was checked.
    void setAllowlist(QULSourceAllowlist allowlist);
    /// Digests taken only to tell whether the edition is current (not of bytes that are installed) come
    /// from `digests`, which reads again only the files that changed since it last read them.
    void setDigestCache(std::shared_ptr<FileDigestCache> digests);

    /// The first problem the engine finds in the database at `path` ("file is not a database", "database
    /// disk image is malformed", a hot journal that cannot be rolled back ...), or none when it reads
    /// whole. Never throws.
    static std::optional<QString> databaseDamage(const QString& path) noexcept;

private:
    /// The SHA-256 of a source font and, `withMd5`, its MD5 from the same read.
    FileDigest::Both sourceFontDigests(const QString& path, bool withMd5) const;

    VarozaVnstallResult installChecked(const QString& folder,
                                       const std::optional<MushafSharedText>& sharedFrom,
                                       const Progress& progress, const Cancellation& isCancelled) const;
    QDateTime now() const;

    MushafDataLocation location_;
    Clock clock_;
    std::function<void(int)> commitStep_;
    std::shared_ptr<const QULSourceAllowlist> allowlist_;
    std::shared_ptr<FileDigestCache> digests_;
};

} // namespace tarvilo

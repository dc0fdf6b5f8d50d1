#pragma once

#include "data/mushaf/MushafDataLocation.h"
#include "data/mushaf/MushafModels.h"
#include "data/mushaf/VarozaVnstallProgress.h"
#include "data/mushaf/VarozaVnstallResult.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace tarvilo {

/// Installs one layout edition from a QUL export folder into one data location: the edition folder's
/// "mushaf.sqlite", its "Fonts" and its manifest "install.json". Everything is built and verified in a
/// hidden ".staging-<UUID>" folder inside the edition folder; only then are the files renamed into place and
/// the manifest written last, so an install that did not finish never reads as installed. An installed
/// edition is kept current: its database is the starting point of the import (which skips unchanged text)
/// and unchanged fonts are reused; when nothing changed nothing is written.
///
/// Runs synchronously on the caller's thread and throws only VarozaVnstallError. An edition that is already
/// current is found so without writing anything. Otherwise the install holds the edition folder's lock file
/// while it writes, so two installs of one edition never interleave, and first puts right what an install
/// that died left behind (see InstallCommitJournal).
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

private:
    static QString sourceFontDigest(const QString& path);

    VarozaVnstallResult installChecked(const QString& folder,
                                       const std::optional<MushafSharedText>& sharedFrom,
                                       const Progress& progress, const Cancellation& isCancelled) const;
    QDateTime now() const;

    MushafDataLocation location_;
    Clock clock_;
    std::function<void(int)> commitStep_;
};

} // namespace tarvilo

#pragma once

#include "data/download/MushafDownloadTransport.h"
#include "data/download/MushafEditionDownloadFailure.h"
#include "data/download/MushafEditionDownloadPhase.h"
#include "data/download/MushafEditionPackage.h"
#include "data/mushaf/MushafDataLocation.h"
#include "data/mushaf/MushafModels.h"
#include "data/mushaf/QULSourceAllowlist.h"
#include "data/mushaf/VarozaVnstallResult.h"

#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace tarvilo {

/// Turns an edition package into an installed edition inside a writable data root: checks that the default
/// edition's shared text is the official one, checks free space, fetches the archives (continuing partial
/// ones, keeping complete ones), checks each archive's size and MD5, unpacks it while checking every file
/// against the allowlist, installs the result and removes its work folder. Also removes an installed edition,
/// discards a partial download and counts its bytes.
///
/// Immutable: a copy may be used from any thread. `run` blocks its thread for the whole download; the other
/// operations are meant for the GUI thread while no `run` is active.
///
/// Work folder "<root>/editions/.download-<edition>": the archives under their file names, the transport's
/// resume records, and "extracted" with one folder per archive.
class MushafEditionDownloader {
public:
    using SharedText = std::function<MushafSharedText()>;
    using Progress = std::function<void(const MushafEditionDownloadPhase&)>;
    /// The bytes available on the volume of a folder; none when it does not say. Called from any thread.
    using FreeSpace = std::function<std::optional<qint64>(const QString& folder)>;
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    /// Transfer reports closer together than this are dropped.
    static constexpr std::chrono::milliseconds progressInterval{250};
    /// The fixed wording of a wrong entry list.
    static inline const QString entriesMismatch = QStringLiteral(": isi arsip tidak sesuai");
    static inline const QString extractedFolderName = QStringLiteral("extracted");
    static inline const QString workFolderPrefix = QStringLiteral(".download-");

    /// `clock` measures the time between transfer reports (the steady clock when empty).
    MushafEditionDownloader(MushafEditionPackage package, MushafDataLocation root,
                            std::shared_ptr<const MushafDownloadTransport> transport,
                            QULSourceAllowlist allowlist, FreeSpace freeSpace, Clock clock = {});

    const MushafEditionPackage& package() const { return package_; }
    /// The package's edition in the root's folder and read-only flag.
    MushafDataLocation location() const;
    QString workDirectory() const;
    QString extractedDirectory() const;

    /// Downloads, checks and installs the package. `shared` gives the default edition's shared text (or
    /// throws); `progress` receives every phase, from this thread and from the transport's. Throws
    /// MushafEditionDownloadFailure or MushafEditionDownloadCancelled, nothing else; a stop requested on
    /// `stop` is noticed before each archive and entry, inside the transfer, the unpacking and the install.
    VarozaVnstallResult run(const SharedText& shared, const Progress& progress,
                            std::stop_token stop = {}) const;

    /// Removes the work folder (ignoring failure), then the edition's manifest, then its folder. Throws
    /// FileSystemError when the manifest or the folder cannot be removed. No removal here follows a link: a
    /// link in the place of the work or edition folder, or anywhere below them, goes as a link.
    void remove() const;
    /// Removes the work folder; throws FileSystemError when it cannot.
    void discardPartial() const;
    /// The package bytes in the work folder: each archive file counted up to its size.
    qint64 downloadedBytes() const;

    /// The default free-space probe: the available bytes of the volume of the nearest existing folder
    /// at or above `path`; none when the volume cannot be read.
    static std::optional<qint64> volumeFreeSpace(const QString& path);

private:
    struct ProgressGate;

    void sweepLeftovers() const;
    void verifyShared(const MushafSharedText& text) const;
    void checkSpace() const;
    void downloadArchives(const Progress& progress, const std::stop_token& stop) const;
    void extractAndVerify(const std::stop_token& stop) const;
    VarozaVnstallResult install(const MushafSharedText& shared, const std::stop_token& stop) const;
    QString archivePath(const MushafEditionPackage::Archive& archive) const;
    static std::optional<qint64> fileSize(const QString& path);

    MushafEditionPackage package_;
    MushafDataLocation root_;
    std::shared_ptr<const MushafDownloadTransport> transport_;
    QULSourceAllowlist allowlist_;
    FreeSpace freeSpace_;
    Clock clock_;
};

} // namespace tarvilo

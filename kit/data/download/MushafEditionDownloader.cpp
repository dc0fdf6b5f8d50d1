/*
 * Runs an edition download as a fixed sequence in run: clean up, check the shared text, check
 * space, fetch the archives, unpack them, install. The steps hand files to each other through the
 * work folder, where they are found again by path, so the object itself keeps no progress.
 * Expected errors become a failure kind, and run decides by that kind what stays on disk. Stop
 * requests travel as a token through the long steps and surface as a cancellation. remove and
 * discardPartial delete from the same folders, so they must not overlap a run.
 */
#include "data/download/MushafEditionDownloader.h"

#include "data/download/MushafDownloadTransportError.h"
#include "data/download/URLLoadingError.h"
#include "data/download/ZipArchive.h"
#include "data/download/ZipArchiveError.h"
#include "data/mushaf/MushafDataInstaller.h"
#include "data/mushaf/QULSourceFiles.h"
#include "data/mushaf/VarozaVnstallError.h"
#include "data/storage/FileSystemError.h"
#include "data/storage/RegularFile.h"
#include "data/storage/SafeRemoval.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>
#include <map>
#include <mutex>
#include <set>

namespace tarvilo {

namespace {

QString describe(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

/// Removes a folder with everything in it (a link in its place as a link), ignoring failure.
void removeQuietly(const QString& folder) {
    // The result is dropped on purpose: run cleans up inside its catch blocks, where a failed
    // removal must not replace the error being reported.
    SafeRemoval::remove(folder);
}

void throwIfStopped(const std::stop_token& stop) {
    if (stop.stop_requested()) {
        throw MushafEditionDownloadCancelled();
    }
}

/// Source key → path relative to an export folder, for the default edition's files.
std::map<QString, QString> sharedSourcePaths() {
    // The root "/" serves as a dummy export folder: stripping the leading slashes from "/a/b"
    // leaves "a/b", the form in which verifyShared looks paths up in the allowlist.
    std::map<QString, QString> table;
    for (const auto& [key, path] :
         QULSourceFiles(QStringLiteral("/"), MushafLayoutEdition::required).roles()) {
        QString relative = path;
        while (relative.startsWith(QLatin1Char('/'))) {
            relative.remove(0, 1);
        }
        table.emplace(key, relative);
    }
    return table;
}

} // namespace

/// One transfer's throttle: the time of the last report passed on.
struct MushafEditionDownloader::ProgressGate {
    // Guards last, since reports can come from the transport's thread.
    std::mutex lock;
    // Empty until the first report, which therefore passes at once.
    std::optional<std::chrono::steady_clock::time_point> last;
};

MushafEditionDownloader::MushafEditionDownloader(MushafEditionPackage package, MushafDataLocation root,
                                                 std::shared_ptr<const MushafDownloadTransport> transport,
                                                 QULSourceAllowlist allowlist, FreeSpace freeSpace,
                                                 Clock clock)
    : package_(std::move(package)), root_(std::move(root)), transport_(std::move(transport)),
      allowlist_(std::move(allowlist)), freeSpace_(std::move(freeSpace)), clock_(std::move(clock)) {
    // An empty std::function throws when called, so the throttle needs a real clock. An empty
    // freeSpace_ is left as it is; checkSpace skips the check then.
    if (!clock_) {
        clock_ = [] { return std::chrono::steady_clock::now(); };
    }
}

MushafDataLocation MushafEditionDownloader::location() const {
    return {root_.root, root_.isReadOnly, package_.edition};
}

// The name depends on the root and the edition alone, so a later run finds the archives an earlier
// one left behind.
QString MushafEditionDownloader::workDirectory() const {
    return QDir(QDir(root_.root).filePath(MushafDataLocation::editionsFolderName()))
        .filePath(workFolderPrefix + package_.edition.rawValue());
}

QString MushafEditionDownloader::extractedDirectory() const {
    return QDir(workDirectory()).filePath(extractedFolderName);
}

QString MushafEditionDownloader::archivePath(const MushafEditionPackage::Archive& archive) const {
    return QDir(workDirectory()).filePath(archive.fileName);
}

// None for a missing path or a folder. An empty optional never equals a byte count, so callers can
// compare the result directly.
std::optional<qint64> MushafEditionDownloader::fileSize(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile()) {
        return std::nullopt;
    }
    return info.size();
}

VarozaVnstallResult MushafEditionDownloader::run(const SharedText& shared, const Progress& progress,
                                                 std::stop_token stop) const {
    const auto report = [&](const MushafEditionDownloadPhase& phase) {
        if (progress) {
            progress(phase);
        }
    };
    try {
        // Runs before the space check, so that what it deletes already counts as free space. The
        // archives stay, because downloadArchives can reuse them.
        sweepLeftovers();
        RegularFile::makeFolder(workDirectory());
        std::optional<MushafSharedText> text;
        // Whatever the callback throws, even something that is not a std::exception, means that
        // the reference text is unavailable.
        try {
            text = shared();
        } catch (...) {
            throw MushafEditionDownloadFailure::referenceMissing();
        }
        // Checked before the transfer, so an unusable reference text costs no download.
        verifyShared(*text);
        checkSpace();
        downloadArchives(report, stop);
        throwIfStopped(stop);
        report(MushafEditionDownloadPhase::verifying());
        extractAndVerify(stop);
        throwIfStopped(stop);
        report(MushafEditionDownloadPhase::installing());
        VarozaVnstallResult result = install(*text, stop);
        // The installer reads from the extracted folder, so the work folder may go only after
        // install has returned.
        removeQuietly(workDirectory());
        return result;
    } catch (const MushafEditionDownloadFailure& failure) {
        // A network failure keeps the archives so that the next run continues them.
        removeQuietly(failure.kind == MushafEditionDownloadFailure::Kind::network ? extractedDirectory()
                                                                                  : workDirectory());
        throw;
    } catch (const MushafEditionDownloadCancelled&) {
        removeQuietly(workDirectory());
        throw;
    } catch (const std::exception& error) {
        // Clean up first, then look at the stop token: an error raised while a stop was requested
        // is reported as a cancellation, not as a storage failure.
        removeQuietly(workDirectory());
        throwIfStopped(stop);
        throw MushafEditionDownloadFailure::storage(describe(error));
    } catch (...) {
        removeQuietly(workDirectory());
        throwIfStopped(stop);
        throw MushafEditionDownloadFailure::storage(QStringLiteral("Unknown error"));
    }
}

void MushafEditionDownloader::sweepLeftovers() const {
    // A link in the work folder's place goes as a link, before anything below it is looked for through it.
    if (QFileInfo(workDirectory()).isSymLink()) {
        removeQuietly(workDirectory());
    }
    removeQuietly(extractedDirectory());
    // Staging entries left in the edition folder by an install that did not finish. Hidden and
    // System widen the listing to dot names and special files; a missing folder gives an empty
    // list.
    const QDir editionRoot(location().editionRoot());
    const QStringList names =
        editionRoot.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (!name.startsWith(MushafDataInstaller::stagingPrefix)) {
            continue;
        }
        removeQuietly(editionRoot.filePath(name));
    }
}

// Accepts the text when each record's key has a known path, the allowlist holds that path with the
// same MD5, and together the records cover exactly the expected keys.
void MushafEditionDownloader::verifyShared(const MushafSharedText& text) const {
    const std::map<QString, QString> table = sharedSourcePaths();
    std::set<QString> keys;
    for (const MushafSourceRecord& record : text.sources) {
        const auto path = table.find(record.key);
        if (table.empty() || path == table.end()) {
            throw MushafEditionDownloadFailure::referenceMissing();
        }
        const auto expected = allowlist_.files().find(path->second);
        // Only the record's MD5 is lowercased, so the allowlist has to hold lowercase digests for
        // this comparison to succeed.
        if (expected == allowlist_.files().end() || expected->second != record.md5.toLower()) {
            throw MushafEditionDownloadFailure::referenceMissing();
        }
        keys.insert(record.key);
    }
    // The loop rejects wrong records but cannot notice an absent one; comparing the sets does. A
    // repeated key collapses in the set and passes if each of its records matched.
    if (keys != MushafSharedText::sourceKeys()) {
        throw MushafEditionDownloadFailure::referenceMissing();
    }
}

void MushafEditionDownloader::checkSpace() const {
    // Bytes already in the work folder are passed in, so a continued download can be judged by
    // what it still needs.
    const qint64 required = package_.requiredFreeBytes(downloadedBytes());
    if (!freeSpace_) {
        return;
    }
    const std::optional<qint64> available = freeSpace_(workDirectory());
    // An unknown amount does not block the download. Exactly enough is enough: with 500 required,
    // 500 passes and 499 fails.
    if (available && *available < required) {
        throw MushafEditionDownloadFailure::diskSpace(required, *available);
    }
}

void MushafEditionDownloader::downloadArchives(const Progress& progress, const std::stop_token& stop) const {
    // At least 1, so a package with a total of 0 bytes does not divide by zero.
    const qint64 divisor = std::max<qint64>(1, package_.downloadBytes());
    // Bytes of the archives that passed their checks. With a total of 100 and archives of 30 and
    // 70, the first one done gives 0.3, and 35 bytes of the second give (30 + 35) / 100 = 0.65.
    qint64 completed = 0;
    progress(MushafEditionDownloadPhase::downloading(0));
    for (const MushafEditionPackage::Archive& archive : package_.archives) {
        throwIfStopped(stop);
        const QString destination = archivePath(archive);
        // The size is compared first because it is cheap; the whole file is hashed only when it
        // matches. A partial file falls through to the transport.
        if (fileSize(destination) == archive.byteCount) {
            bool complete = false;
            try {
                complete = QULSourceAllowlist::md5(destination) == archive.md5;
            } catch (const std::exception&) {
                // A file that cannot be read counts as incomplete and goes to the transport
                // instead of ending the run.
                complete = false;
            }
            if (complete) {
                completed += archive.byteCount;
                progress(MushafEditionDownloadPhase::downloading(static_cast<double>(completed) / divisor));
                continue;
            }
        }

        // Shared through a pointer, so copies of the callback use the same gate. Each archive gets
        // a new one, so its first report is not held back by the previous archive.
        auto gate = std::make_shared<ProgressGate>();
        // Captures locals by reference, so it must not be called after this function returns.
        // completed is copied: it is the sum before this archive, to which the bytes written are
        // added.
        const DownloadProgress throttled = [&, gate, completed](qint64 written, std::optional<qint64>) {
            {
                const std::lock_guard<std::mutex> hold(gate->lock);
                const auto now = clock_();
                // With the 250 ms interval, reports at 0, 100 and 250 ms pass at 0 and 250; the
                // one at 100 is dropped and does not move last.
                if (gate->last && now - *gate->last < progressInterval) {
                    return;
                }
                gate->last = now;
            }
            // Keeps a count below zero or above the archive's size from pushing the fraction out
            // of its range. The gate is already unlocked here, so a slow receiver does not block
            // it.
            const qint64 received = std::clamp<qint64>(written, 0, archive.byteCount);
            progress(MushafEditionDownloadPhase::downloading(
                std::min(1.0, static_cast<double>(completed + received) / divisor)));
        };
        // The kind chosen below decides what survives: run keeps the archives for a network
        // failure, while a gone source or a wrong checksum discards them.
        try {
            // The archive's size is its limit: a longer answer is stopped before it can fill the disk.
            transport_->download(archive.url, destination, throttled, stop, archive.byteCount);
        } catch (const MushafDownloadTransportError& gone) {
            throw MushafEditionDownloadFailure::sourceGone(archive.fileName + QStringLiteral(": HTTP ") +
                                                           QString::number(gone.status));
        } catch (const URLLoadingError& error) {
            if (error.code == URLLoadingError::Code::cancelled || stop.stop_requested()) {
                throw MushafEditionDownloadCancelled();
            }
            if (error.code == URLLoadingError::Code::badServerResponse) {
                // More bytes than the archive has (or than the server announced): not this archive.
                throw MushafEditionDownloadFailure::checksum(archive.fileName);
            }
            throw MushafEditionDownloadFailure::network(error.message);
        } catch (const std::exception& error) {
            // A transport may answer a stop with an error of its own; that must not be shown as a
            // network failure.
            throwIfStopped(stop);
            throw MushafEditionDownloadFailure::network(describe(error));
        }
        // A short or missing file is caught here without hashing it.
        if (fileSize(destination) != archive.byteCount) {
            throw MushafEditionDownloadFailure::checksum(archive.fileName);
        }
        // Hashes the complete file, so bytes continued from an earlier run are checked together
        // with the new ones.
        if (QULSourceAllowlist::md5(destination) != archive.md5) {
            throw MushafEditionDownloadFailure::checksum(archive.fileName);
        }
        completed += archive.byteCount;
        // Not throttled, so the finished archive is reported even if its last transfer report was
        // dropped.
        progress(MushafEditionDownloadPhase::downloading(static_cast<double>(completed) / divisor));
    }
}

void MushafEditionDownloader::extractAndVerify(const std::stop_token& stop) const {
    const auto isCancelled = [&stop] { return stop.stop_requested(); };
    for (const MushafEditionPackage::Archive& archive : package_.archives) {
        const QString path = archivePath(archive);
        // An optional lets the archive be opened inside the try block and still be used after it.
        std::optional<ZipArchive> zip;
        try {
            zip.emplace(path, archive.uncompressedBytes);
        } catch (const ZipArchiveError& error) {
            throw MushafEditionDownloadFailure::checksum(archive.fileName + QStringLiteral(": ") +
                                                         describe(error));
        } catch (const FileSystemError& error) {
            throw MushafEditionDownloadFailure::checksum(archive.fileName + QStringLiteral(": ") +
                                                         describe(error));
        }
        std::set<QString> names;
        for (const ZipArchive::Entry& entry : zip->entries()) {
            names.insert(entry.name);
        }
        // The set alone would hide duplicates: entries a, a, b form the set {a, b}, but their
        // count is 3, not 2. As this runs before extraction, no unexpected entry name becomes a
        // path on disk.
        if (names != archive.entries || zip->entries().size() != archive.entries.size()) {
            throw MushafEditionDownloadFailure::checksum(archive.fileName + entriesMismatch);
        }
        const QString folder = QDir(extractedDirectory()).filePath(archive.folder);
        RegularFile::makeFolder(folder);
        for (const ZipArchive::Entry& entry : zip->entries()) {
            throwIfStopped(stop);
            const QString destination = QDir(folder).filePath(entry.name);
            try {
                zip->extract(entry, destination, isCancelled);
            } catch (const ZipArchiveError& error) {
                if (error.kind == ZipArchiveError::Kind::cancelled) {
                    throw MushafEditionDownloadCancelled();
                }
                throw MushafEditionDownloadFailure::checksum(archive.fileName + QLatin1Char('/') +
                                                             entry.name + QStringLiteral(": ") +
                                                             describe(error));
            }
            // The allowlist is keyed by folder and entry name: folder "x" and entry "y" are looked
            // up as "x/y". A file without an entry there fails the download.
            const QString key = archive.folder + QLatin1Char('/') + entry.name;
            const auto expected = allowlist_.files().find(key);
            if (expected == allowlist_.files().end()) {
                throw MushafEditionDownloadFailure::checksum(key);
            }
            if (QULSourceAllowlist::md5(destination) != expected->second) {
                throw MushafEditionDownloadFailure::checksum(key);
            }
        }
        // Frees the archive's space before the next one is unpacked. Failure is ignored, since run
        // deletes the work folder at the end anyway.
        QFile::remove(path);
    }
}

VarozaVnstallResult MushafEditionDownloader::install(const MushafSharedText& shared,
                                                     const std::stop_token& stop) const {
    try {
        // The extracted files were checked as they came out of the archives; the installer checks what it
        // reads of them again, on the bytes it installs.
        MushafDataInstaller installer(location());
        installer.setAllowlist(allowlist_);
        return installer.install(extractedDirectory(), shared, {}, [&stop] { return stop.stop_requested(); });
    } catch (const VarozaVnstallError& error) {
        // A stop arrives here as an installer error and has to be told apart, or run would report
        // it as a storage failure.
        if (error.kind == VarozaVnstallError::Kind::cancelled) {
            throw MushafEditionDownloadCancelled();
        }
        throw MushafEditionDownloadFailure::storage(error.description());
    }
}

void MushafEditionDownloader::remove() const {
    removeQuietly(workDirectory());
    const MushafDataLocation at = location();
    // The default edition's folder is the data root itself: it is never removed here.
    const bool hasOwnFolder = package_.edition.storageFolderName().has_value();
    const QString editionRoot = at.editionRoot();
    // A link in the edition folder's place goes as a link: nothing it names is touched, the manifest
    // included.
    if (!hasOwnFolder || !QFileInfo(editionRoot).isSymLink()) {
        // The manifest goes before the folder, so a folder removal that fails halfway leaves no
        // manifest claiming a complete edition. A missing manifest is no error, which allows a
        // second attempt. For the default edition this is the only deletion besides the work
        // folder.
        const QString manifest = at.manifestURL();
        if (QFileInfo::exists(manifest) && !QFile::remove(manifest)) {
            throw FileSystemError(manifest, QStringLiteral("The manifest cannot be removed."));
        }
    }
    if (hasOwnFolder && !SafeRemoval::remove(editionRoot)) {
        throw FileSystemError(editionRoot, QStringLiteral("The edition folder cannot be removed."));
    }
}

// Unlike the cleanup in run, this reports failure, so the caller can tell that bytes are still on
// disk.
void MushafEditionDownloader::discardPartial() const {
    const QString folder = workDirectory();
    if (!SafeRemoval::remove(folder)) {
        throw FileSystemError(folder, QStringLiteral("The download folder cannot be removed."));
    }
}

qint64 MushafEditionDownloader::downloadedBytes() const {
    qint64 total = 0;
    for (const MushafEditionPackage::Archive& archive : package_.archives) {
        // Goes by size without hashing. For an archive of 100 bytes, a file of 40 counts 40, one
        // of 130 counts 100 and a missing one 0.
        total += std::min(fileSize(archivePath(archive)).value_or(0), archive.byteCount);
    }
    return total;
}

std::optional<qint64> MushafEditionDownloader::volumeFreeSpace(const QString& path) {
    // Climbs to the nearest existing path, because the volume of a missing folder cannot be
    // queried: for "/a/b/c" with just "/a" present, "/a" is asked.
    QString current = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    while (!QFileInfo::exists(current)) {
        const QString parent = QFileInfo(current).path();
        // The root is its own parent; without this test the loop would not end when nothing
        // exists.
        if (parent == current || parent.isEmpty()) {
            return std::nullopt;
        }
        current = parent;
    }
    const QStorageInfo storage(current);
    if (!storage.isValid() || !storage.isReady()) {
        return std::nullopt;
    }
    const qint64 available = storage.bytesAvailable();
    // Qt gives a negative number when the size is unknown, which must not pass for a full disk.
    return available >= 0 ? std::optional(available) : std::nullopt;
}

} // namespace tarvilo

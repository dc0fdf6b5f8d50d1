// The content databases of a data root: opening them, importing them from a QUL export folder, and putting
// the tajweed font in place.

#include "data/morphology/MorphologyImporter.h"
#include "data/morphology/SQLiteMorphologyStore.h"
#include "data/mushaf/MushafDataLocation.h"
#include "data/mushaf/QULSourceAllowlist.h"
#include "data/mushaf/SQLiteMushafStore.h"
#include "data/mushaf/VarozaVmportError.h"
#include "data/recitation/RecitationImporter.h"
#include "data/recitation/SQLiteRecitationStore.h"
#include "data/storage/FileDigest.h"
#include "data/storage/FileSystemError.h"
#include "data/storage/ReadableFile.h"
#include "data/storage/RegularFile.h"
#include "data/surahinfo/SQLiteSurahInfoStore.h"
#include "data/surahinfo/SurahInfoImporter.h"
#include "data/tafsir/SQLiteTafsirStore.h"
#include "data/tafsir/TafsirImporter.h"
#include "data/tajweed/SQLiteTajweedStore.h"
#include "data/tajweed/TajweedImporter.h"
#include "data/tajweed/TajweedSourceFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace tarvilo {

namespace {

// Every import keeps one order: look at the source folder, turn away read-only locations, require
// an installed edition where its word or ayah keys are needed, read those keys, and only then
// create the root and open the target database writable. The early answers therefore leave the
// disk unwritten. Openers share one path instead, which turns a missing file and any exception
// from the store into null. The tajweed font is a plain file, so it goes through a staging copy
// and a rename, run after the tajweed words.
template <typename Store> std::shared_ptr<Store> openExisting(const QString& path, bool readOnly) noexcept {
    // A writable store creates a missing database, which the imports rely on; without this test,
    // merely opening one would leave a new file behind.
    if (!QFileInfo::exists(path)) {
        return nullptr;
    }
    try {
        return std::make_shared<Store>(path, readOnly);
    } catch (...) {
        return nullptr;
    }
}

// UTC keeps the recorded times independent of the machine's time zone.
QDateTime importTime() {
    return QDateTime::currentDateTimeUtc();
}

/// The edition's words or ayahs, read through a read-only connection of its own that closes when done.
std::shared_ptr<SQLiteMushafStore> openEditionReadOnly(const MushafDataLocation& location) {
    return std::make_shared<SQLiteMushafStore>(location.databaseURL(), true);
}

// Serves for the data root and for "TajweedFonts" alike; a folder that cannot be created ends the
// caller with FileSystemError.
void createRoot(const QString& folder) {
    RegularFile::makeFolder(folder);
}

/// Removes the staging file on every way out; a failed removal is of no consequence.
class StagingFile {
public:
    // Only takes the path and creates nothing, so the object can exist before the copy starts and
    // covers a copy that fails halfway.
    explicit StagingFile(QString path) : path_(std::move(path)) {}
    // After a successful rename nothing is left under this path, so the removal then finds no file
    // and the installed font stays.
    ~StagingFile() { QFile::remove(path_); }
    // Not copyable: the first of two owners to go would delete the file while the other still
    // works with it.
    StagingFile(const StagingFile&) = delete;
    StagingFile& operator=(const StagingFile&) = delete;
    const QString& path() const { return path_; }

private:
    QString path_;
};

} // namespace

std::shared_ptr<SQLiteSurahInfoStore> MushafDataLocation::openSurahInfoStore() const noexcept {
    return openExisting<SQLiteSurahInfoStore>(surahInfoURL(), isReadOnly);
}

std::shared_ptr<SQLiteTafsirStore> MushafDataLocation::openTafsirStore() const noexcept {
    return openExisting<SQLiteTafsirStore>(tafsirURL(), isReadOnly);
}

std::shared_ptr<SQLiteRecitationStore> MushafDataLocation::openRecitationStore() const noexcept {
    return openExisting<SQLiteRecitationStore>(recitationURL(), isReadOnly);
}

std::shared_ptr<SQLiteTajweedStore> MushafDataLocation::openTajweedStore() const noexcept {
    return openExisting<SQLiteTajweedStore>(tajweedURL(), isReadOnly);
}

std::shared_ptr<SQLiteMorphologyStore> MushafDataLocation::openMorphologyStore() const noexcept {
    return openExisting<SQLiteMorphologyStore>(morphologyURL(), isReadOnly);
}

// The one import not bound to an edition: it reads no keys from the mushaf database, so it runs in
// a root where no mushaf is installed.
SurahInfoImportResult MushafDataLocation::importSurahInfo(const QString& from, bool force,
                                                          const QULSourceCheck& check) const {
    const SurahInfoSourceFiles files(from);
    if (isReadOnly || files.entries().empty()) {
        return SurahInfoImportResult::noSource();
    }
    createRoot(root);
    // Writable is stated outright; `isReadOnly` is known to be false past the return above.
    auto store = std::make_shared<SQLiteSurahInfoStore>(surahInfoURL(), false);
    return SurahInfoImporter(store).importQUL(files, force, importTime(), check);
}

TafsirImportResult MushafDataLocation::importTafsir(const QString& from, bool force,
                                                    const QULSourceCheck& check) const {
    const TafsirSourceFiles files(from);
    if (isReadOnly || files.isEmpty()) {
        return TafsirImportResult::noSource();
    }
    if (!isInstalled(status())) {
        return TafsirImportResult::mushafNotInstalled();
    }
    // The store is a temporary, so its connection to the mushaf database closes at the end of this
    // statement, before the target opens. Reading first also means a failure here leaves the
    // tafsir database untouched.
    const std::set<AyahLocation> ayahs = openEditionReadOnly(*this)->ayahLocations();
    createRoot(root);
    auto store = std::make_shared<SQLiteTafsirStore>(tafsirURL(), false);
    return TafsirImporter(store).importQUL(files, ayahs, force, importTime(), check);
}

RecitationImportResult MushafDataLocation::importRecitations(const QString& from, bool force,
                                                             const QULSourceCheck& check) const {
    // The configured server is filled in only here; an empty `audioServer` given to the other
    // overload is passed on as it is.
    return importRecitations(from, force, ReciterAudioCorrection::configuredAudioServer(), check);
}

RecitationImportResult MushafDataLocation::importRecitations(const QString& from, bool force,
                                                             const std::optional<QUrl>& audioServer,
                                                             const QULSourceCheck& check) const {
    const std::vector<RecitationSourceFiles> reciters = RecitationSourceFiles::available(from);
    if (isReadOnly || reciters.empty()) {
        return RecitationImportResult::noSource();
    }
    if (!isInstalled(status())) {
        return RecitationImportResult::mushafNotInstalled();
    }
    // Read once and shared by all reciters, as are the importer and its store below.
    const QHash<QString, qint64> wordIds = openEditionReadOnly(*this)->wordIdsByLocation();
    createRoot(root);
    RecitationImporter importer(std::make_shared<SQLiteRecitationStore>(recitationURL(), false), audioServer);
    std::vector<RecitationImportSummary> summaries;
    for (const RecitationSourceFiles& files : reciters) {
        // An empty answer means the reciter was skipped as current. With three reciters of which
        // two are skipped, the result is `imported` with one summary; with all three skipped it is
        // `alreadyCurrent`.
        if (std::optional<RecitationImportSummary> summary =
                importer.importQUL(files, wordIds, force, importTime(), check)) {
            summaries.push_back(std::move(*summary));
        }
    }
    if (summaries.empty()) {
        return RecitationImportResult::alreadyCurrent();
    }
    return RecitationImportResult::imported(std::move(summaries));
}

TajweedImportResult MushafDataLocation::importTajweed(const QString& from, bool force,
                                                      const QULSourceCheck& check) const {
    const TajweedSourceFiles files(from);
    if (isReadOnly || !files.hasWords()) {
        return TajweedImportResult::noSource();
    }
    if (!isInstalled(status())) {
        return TajweedImportResult::mushafNotInstalled();
    }
    const QHash<QString, qint64> wordIds = openEditionReadOnly(*this)->wordIdsByLocation();
    createRoot(root);
    auto store = std::make_shared<SQLiteTajweedStore>(tajweedURL(), false);
    TajweedImportResult result = TajweedImporter(store).importQUL(files, wordIds, force, importTime(), check);
    // Runs even when the words were skipped as current, so a new font still arrives with unchanged
    // words. `force` does not reach it: an identical font is left alone either way, and the
    // returned bool is dropped.
    installTajweedFont(files, {}, check);
    return result;
}

MorphologyImportResult MushafDataLocation::importMorphology(const QString& from, bool force,
                                                            const QULSourceCheck& check) const {
    const MorphologySourceFiles files(from);
    if (isReadOnly || files.readable().empty()) {
        return MorphologyImportResult::noSource();
    }
    if (!isInstalled(status())) {
        return MorphologyImportResult::mushafNotInstalled();
    }
    const QHash<QString, qint64> wordIds = openEditionReadOnly(*this)->wordIdsByLocation();
    createRoot(root);
    auto store = std::make_shared<SQLiteMorphologyStore>(morphologyURL(), false);
    return MorphologyImporter(store).importQUL(files, wordIds, force, importTime(), check);
}

// Digests the source, compares it with the installed font, then copies, digests the copy, checks
// it and renames it. Up to the rename the target is only read, so an exception from any earlier
// step leaves the old font in place.
bool MushafDataLocation::installTajweedFont(const TajweedSourceFiles& files,
                                            const std::function<void(const QString&)>& copied,
                                            const QULSourceCheck& check) const {
    if (isReadOnly || !files.hasFont()) {
        return false;
    }
    const QString sourceDigest = FileDigest::md5(files.font, QULSourceBytes::maxFontBytes);
    const QString target = tajweedFontURL();
    // `exists` follows links and reports false for one whose destination is gone; `isSymLink`
    // brings that case into the comparison too.
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
        try {
            if (QULSourceAllowlist::md5(target) == sourceDigest) {
                return false;
            }
        } catch (const FileSystemError&) {
            // A target that cannot be read is replaced.
        }
    }
    const QString folder = tajweedFontsDirectory();
    createRoot(folder);
    // Staging sits in the target's own folder because a rename cannot cross file systems. The
    // fresh UUID keeps two installs running at once from writing to the same file.
    const StagingFile staging(QDir(folder).filePath(QStringLiteral(".staging-") +
                                                    QUuid::createUuid().toString(QUuid::WithoutBraces)));
    RegularFile::copy(files.font, staging.path(), QULSourceBytes::maxFontBytes);
    // Called before the copy is digested, so whatever it changes in the file is caught by the
    // comparison below.
    if (copied) {
        copied(staging.path());
    }
    // Read back from the staging file, so a source that changed between its digest and the copy
    // shows up as a mismatch.
    const QString copyDigest = QULSourceAllowlist::md5(staging.path());
    if (copyDigest != sourceDigest) {
        throw VarozaVmportError::inconsistent(QStringLiteral("salinan font ") +
                                              QFileInfo(files.font).fileName() +
                                              QStringLiteral(" tidak sama dengan sumber"));
    }
    // The copy is what is installed: it is the file checked.
    if (check) {
        // Passes the source's path, not the staging name, together with the digest of the bytes
        // about to be installed. If it throws, `staging` removes the copy.
        check(files.font, copyDigest);
    }
    // One rename replaces the target, so it never goes missing between removing the old font and moving
    // the new one in.
    std::error_code error;
    // The overload with an error code does not throw on a failed rename, so the failure can be
    // reported as FileSystemError like the other file errors here.
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(staging.path()).toStdString()),
                            std::filesystem::path(QFile::encodeName(target).toStdString()), error);
    if (error) {
        throw FileSystemError(target, RegularFile::reason(error.value()));
    }
    return true;
}

} // namespace tarvilo

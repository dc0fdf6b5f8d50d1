#include "data/mushaf/MushafDataLocation.h"

#include "data/mushaf/InstallCommitJournal.h"
#include "data/mushaf/MushafDataInstaller.h"
#include "data/mushaf/MushafDataLocationError.h"
#include "data/mushaf/SQLiteMushafStore.h"
#include "data/recitation/SQLiteRecitationStore.h"
#include "data/storage/FileLock.h"
#include "data/storage/FileSystemError.h"
#include "data/storage/ReadableFile.h"
#include "data/storage/SQLiteConnection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace tarvilo {

namespace {

/// A manifest is a few kilobytes; anything far larger is not one and is not read into memory.
constexpr qint64 kMaximumManifestBytes = 4 * 1024 * 1024;

std::optional<QByteArray> readSmallFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaximumManifestBytes) {
        return std::nullopt;
    }
    QByteArray bytes = file.read(kMaximumManifestBytes + 1);
    if (bytes.size() > kMaximumManifestBytes || file.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    return bytes;
}

/// The files SQLite may keep beside a database.
const QString kCompanionSuffixes[] = {QStringLiteral("-journal"), QStringLiteral("-wal"),
                                      QStringLiteral("-shm")};

quint32 bigEndian(const unsigned char* bytes, int count) {
    quint32 value = 0;
    for (int index = 0; index < count; ++index) {
        value = (value << 8) | bytes[index];
    }
    return value;
}

/// Why the database file at `path` cannot be the database of an installed edition, told from its header and
/// size alone (a file whose header promises more pages than it holds was cut short), or from a journal or
/// log beside it, which no install leaves; none when it looks whole (or is empty, which the engine reads
/// as an empty database).
std::optional<QString> databaseFileDamage(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    for (const QString& suffix : kCompanionSuffixes) {
        const QFileInfo companion(path + suffix);
        if (companion.exists() || companion.isSymLink()) {
            return QStringLiteral("%1%2 tertinggal di samping %1").arg(name, suffix);
        }
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QStringLiteral("%1 tidak dapat dibaca: %2").arg(name, file.errorString());
    }
    if (file.size() == 0) {
        // The engine reads an empty file as an empty database: the store opens and finds no pages.
        return std::nullopt;
    }
    // The header of an SQLite file: its magic text, page size (1 stands for 65536), and the page count,
    // valid when the change counter equals the version it is valid for.
    constexpr qint64 kHeaderBytes = 100;
    const QByteArray header = file.read(kHeaderBytes);
    if (header.size() < kHeaderBytes || !header.startsWith(QByteArrayLiteral("SQLite format 3\0"))) {
        return QStringLiteral("%1 bukan berkas database SQLite").arg(name);
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(header.constData());
    quint32 pageSize = bigEndian(bytes + 16, 2);
    pageSize = pageSize == 1 ? 65536 : pageSize;
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) {
        return QStringLiteral("%1 bukan berkas database SQLite").arg(name);
    }
    const quint32 pageCount = bigEndian(bytes + 28, 4);
    const bool countValid = pageCount > 0 && bigEndian(bytes + 24, 4) == bigEndian(bytes + 92, 4);
    const qint64 expected = static_cast<qint64>(pageCount) * pageSize;
    if (countValid && file.size() < expected) {
        return QStringLiteral("%1 terpotong: %2 dari %3 bita").arg(name).arg(file.size()).arg(expected);
    }
    return std::nullopt;
}

/// Why the engine cannot read the database at `path` at all when it opens it as every reader does
/// (read-only, its schema read and checked): it finds the file malformed or no database, although its header
/// and size look whole. None when it opens, and also when it fails for a reason that says nothing of the
/// file's bytes (busy, a refused schema object), which the store's own open reports.
std::optional<QString> databaseOpenDamage(const QString& path) {
    try {
        SQLiteConnection connection(path, true);
    } catch (const SQLiteStoreError& error) {
        if (error.isDamagedFile()) {
            return QStringLiteral("%1 rusak: %2").arg(QFileInfo(path).fileName(), error.message);
        }
    }
    return std::nullopt;
}

} // namespace

QString MushafDataLocation::editionRoot() const {
    const std::optional<QString> folder = edition.storageFolderName();
    if (!folder) {
        return root;
    }
    return joinPath(joinPath(root, editionsFolderName()), *folder);
}

QString MushafDataLocation::manifestURL() const {
    return joinPath(editionRoot(), VarozaVnstallManifest::manifestFileName());
}
QString MushafDataLocation::databaseURL() const {
    return joinPath(editionRoot(), QStringLiteral("mushaf.sqlite"));
}
QString MushafDataLocation::fontsDirectory() const {
    return joinPath(editionRoot(), QStringLiteral("Fonts"));
}

std::optional<QString> MushafDataLocation::singleFontURL() const {
    const std::optional<QString> name = edition.singleFontFileName();
    if (!name) {
        return std::nullopt;
    }
    return joinPath(fontsDirectory(), *name);
}

QString MushafDataLocation::surahInfoURL() const {
    return joinPath(root, QStringLiteral("surah-info.sqlite"));
}
QString MushafDataLocation::tafsirURL() const {
    return joinPath(root, QStringLiteral("tafsir.sqlite"));
}
QString MushafDataLocation::recitationURL() const {
    return joinPath(root, SQLiteRecitationStore::fileName());
}
QString MushafDataLocation::tajweedURL() const {
    return joinPath(root, QStringLiteral("tajweed.sqlite"));
}
QString MushafDataLocation::morphologyURL() const {
    return joinPath(root, QStringLiteral("morphology.sqlite"));
}
QString MushafDataLocation::tajweedFontsDirectory() const {
    return joinPath(root, QStringLiteral("TajweedFonts"));
}
QString MushafDataLocation::tajweedFontURL() const {
    return joinPath(tajweedFontsDirectory(), QStringLiteral("UthmanicHafs_V22.ttf"));
}

MushafDataStatus MushafDataLocation::status() const noexcept {
    try {
        const std::optional<QByteArray> bytes = readSmallFile(manifestURL());
        if (!bytes) {
            return MushafDataNotInstalled{};
        }
        std::optional<VarozaVnstallManifest> manifest = VarozaVnstallManifest::decode(*bytes);
        if (!manifest || !VarozaVnstallManifest::isSupportedVersion(manifest->version) ||
            manifest->edition != edition || !QFileInfo::exists(databaseURL())) {
            return MushafDataNotInstalled{};
        }
        if (std::optional<QString> damage = databaseFileDamage(databaseURL())) {
            return MushafDataNotInstalled{std::move(*damage)};
        }
        if (std::optional<QString> damage = databaseOpenDamage(databaseURL())) {
            return MushafDataNotInstalled{std::move(*damage)};
        }
        return MushafDataInstalled{std::move(*manifest)};
    } catch (...) {
        // Only allocation can fail here; a status that cannot be read is "not installed".
        return MushafDataNotInstalled{};
    }
}

std::shared_ptr<SQLiteMushafStore> MushafDataLocation::openStore() const {
    const MushafDataStatus current = status();
    if (const QString damage = damageOf(current); !damage.isEmpty()) {
        throw MushafDataLocationError::damaged(damage);
    }
    if (!isInstalled(current)) {
        throw MushafDataLocationError::notInstalled();
    }
    auto store = std::make_shared<SQLiteMushafStore>(databaseURL(), isReadOnly);
    if (store->pageCount() <= 0) {
        throw MushafDataLocationError::emptyStore();
    }
    return store;
}

bool MushafDataLocation::recoverInterruptedInstall() const noexcept {
    if (isReadOnly) {
        return false;
    }
    try {
        const QDir edition(editionRoot());
        const QStringList stagings =
            edition.entryList({MushafDataInstaller::stagingPrefix + QLatin1Char('*')},
                              QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        if (stagings.isEmpty()) {
            return false;
        }
        const std::unique_ptr<FileLock> lock =
            FileLock::tryAcquire(edition.filePath(MushafDataInstaller::lockFileName));
        return lock && InstallCommitJournal::recover(editionRoot());
    } catch (...) {
        return false;
    }
}

void MushafDataLocation::recoverInterruptedInstalls(const QString& root) noexcept {
    for (const MushafLayoutEdition edition : MushafLayoutEdition::allCases()) {
        MushafDataLocation{root, false, edition}.recoverInterruptedInstall();
    }
}

std::vector<MushafLayoutEdition> MushafDataLocation::installedEditions() const {
    std::vector<MushafLayoutEdition> editions;
    for (const MushafLayoutEdition candidate : MushafLayoutEdition::allCases()) {
        if (isInstalled(forEdition(candidate).status())) {
            editions.push_back(candidate);
        }
    }
    return editions;
}

MushafDataLocation MushafDataLocation::standard() {
    return standard(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

MushafDataLocation MushafDataLocation::standard(const QString& dataFolder) {
    if (dataFolder.isEmpty()) {
        throw FileSystemError(QStringLiteral("Tarvilo/Data"),
                              QStringLiteral("folder data pengguna tidak ditemukan"));
    }
    return {joinPath(dataFolder, QStringLiteral("Tarvilo/Data")), false, MushafLayoutEdition::required};
}

std::optional<QString> MushafDataLocation::applicationResourceFolder() {
    if (QCoreApplication::instance() == nullptr) {
        return std::nullopt;
    }
    const QString executableFolder = QCoreApplication::applicationDirPath();
    const QString installed = QDir::cleanPath(executableFolder + QStringLiteral("/../share/tarvilo"));
    return QFileInfo(installed).isDir() ? installed : executableFolder;
}

QString MushafDataLocation::bundledRoot(const QString& resourceFolder) {
    return joinPath(resourceFolder, QStringLiteral("MushafData"));
}

std::optional<MushafDataLocation> MushafDataLocation::bundled(const std::optional<QString>& resourceFolder) {
    if (!resourceFolder || resourceFolder->isEmpty()) {
        return std::nullopt;
    }
    const MushafDataLocation location{bundledRoot(*resourceFolder), true, MushafLayoutEdition::required};
    if (!isInstalled(location.status())) {
        return std::nullopt;
    }
    return location;
}

} // namespace tarvilo

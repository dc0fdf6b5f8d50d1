#include "data/mushaf/MushafDataLocation.h"

#include "data/mushaf/InstallCommitJournal.h"
#include "data/mushaf/MushafDataInstaller.h"
#include "data/mushaf/MushafDataLocationError.h"
#include "data/mushaf/SQLiteMushafStore.h"
#include "data/recitation/SQLiteRecitationStore.h"
#include "data/storage/FileLock.h"
#include "data/storage/FileSystemError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace tarvilo {

namespace {

/// A manifest is a few kilobytes; anything far larger is not one and is not read into memory.
constexpr qint64 kMaximumManifestBytes = 4 * 1024 * 1024;

QString join(const QString& folder, const QString& name) {
    return QDir(folder).filePath(name);
}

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

} // namespace

QString MushafDataLocation::editionRoot() const {
    const std::optional<QString> folder = edition.storageFolderName();
    if (!folder) {
        return root;
    }
    return join(join(root, editionsFolderName()), *folder);
}

QString MushafDataLocation::manifestURL() const {
    return join(editionRoot(), VarozaVnstallManifest::manifestFileName());
}
QString MushafDataLocation::databaseURL() const {
    return join(editionRoot(), QStringLiteral("mushaf.sqlite"));
}
QString MushafDataLocation::fontsDirectory() const {
    return join(editionRoot(), QStringLiteral("Fonts"));
}

std::optional<QString> MushafDataLocation::singleFontURL() const {
    const std::optional<QString> name = edition.singleFontFileName();
    if (!name) {
        return std::nullopt;
    }
    return join(fontsDirectory(), *name);
}

QString MushafDataLocation::surahInfoURL() const {
    return join(root, QStringLiteral("surah-info.sqlite"));
}
QString MushafDataLocation::tafsirURL() const {
    return join(root, QStringLiteral("tafsir.sqlite"));
}
QString MushafDataLocation::recitationURL() const {
    return join(root, SQLiteRecitationStore::fileName());
}
QString MushafDataLocation::tajweedURL() const {
    return join(root, QStringLiteral("tajweed.sqlite"));
}
QString MushafDataLocation::morphologyURL() const {
    return join(root, QStringLiteral("morphology.sqlite"));
}
QString MushafDataLocation::tajweedFontsDirectory() const {
    return join(root, QStringLiteral("TajweedFonts"));
}
QString MushafDataLocation::tajweedFontURL() const {
    return join(tajweedFontsDirectory(), QStringLiteral("UthmanicHafs_V22.ttf"));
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
        return MushafDataInstalled{std::move(*manifest)};
    } catch (...) {
        // Only allocation can fail here; a status that cannot be read is "not installed".
        return MushafDataNotInstalled{};
    }
}

std::shared_ptr<SQLiteMushafStore> MushafDataLocation::openStore() const {
    if (!isInstalled(status())) {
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
    return {join(dataFolder, QStringLiteral("Tarvilo/Data")), false, MushafLayoutEdition::required};
}

std::optional<QString> MushafDataLocation::applicationResourceFolder() {
    if (QCoreApplication::instance() == nullptr) {
        return std::nullopt;
    }
    const QString executableFolder = QCoreApplication::applicationDirPath();
    const QString installed = QDir::cleanPath(executableFolder + QStringLiteral("/../share/tarvilo"));
    return QFileInfo(installed).isDir() ? installed : executableFolder;
}

std::optional<MushafDataLocation> MushafDataLocation::bundled(const std::optional<QString>& resourceFolder) {
    if (!resourceFolder || resourceFolder->isEmpty()) {
        return std::nullopt;
    }
    const MushafDataLocation location{join(*resourceFolder, QStringLiteral("MushafData")), true,
                                      MushafLayoutEdition::required};
    if (!isInstalled(location.status())) {
        return std::nullopt;
    }
    return location;
}

} // namespace tarvilo

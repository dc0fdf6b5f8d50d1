#include "audio/ReciterAudioStorage.h"

#include "audio/ReciterAudioStorageError.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <stdexcept>

namespace tarvilo {

namespace {

QString surahFileName(const char* format, int surah) {
    return QString::asprintf(format, surah);
}

bool isSinglePathComponent(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

} // namespace

ReciterAudioStorage::ReciterAudioStorage(QString root) : root_(std::move(root)) {}

ReciterAudioStorage ReciterAudioStorage::standard() {
    return standard(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

ReciterAudioStorage ReciterAudioStorage::standard(const QString& dataFolder) {
    if (dataFolder.isEmpty()) {
        throw ReciterAudioStorageError(ReciterAudioStorageError::Kind::noDataFolder,
                                       QStringLiteral("The user's data folder cannot be resolved."));
    }
    return ReciterAudioStorage(QDir(dataFolder).filePath(QLatin1String(relativeFolder)));
}

QString ReciterAudioStorage::directory(const QString& reciterID) const {
    if (!isSinglePathComponent(reciterID)) {
        throw std::invalid_argument("a reciter identifier must be a single path component");
    }
    return QDir(root_).filePath(reciterID);
}

QString ReciterAudioStorage::filePath(const QString& reciterID, int surah) const {
    return QDir(directory(reciterID)).filePath(surahFileName("%03d.mp3", surah));
}

QString ReciterAudioStorage::partialFilePath(const QString& reciterID, int surah) const {
    return QDir(directory(reciterID)).filePath(surahFileName("partial-%03d.mp3", surah));
}

std::optional<QString> ReciterAudioStorage::playableFile(const QString& reciterID, int surah) const {
    const QString path = filePath(reciterID, surah);
    const QFileInfo info(path);
    if (!info.isFile() || info.size() < 1) {
        return std::nullopt;
    }
    return path;
}

std::vector<int> ReciterAudioStorage::downloadedSurahs(const QString& reciterID,
                                                       const std::vector<int>& surahs) const {
    std::vector<int> downloaded;
    for (const int surah : surahs) {
        if (playableFile(reciterID, surah)) {
            downloaded.push_back(surah);
        }
    }
    return downloaded;
}

ReciterDownloadStatus ReciterAudioStorage::status(const QString& reciterID,
                                                  const std::vector<int>& surahs) const {
    if (surahs.empty()) {
        return ReciterDownloadStatus::notDownloaded();
    }
    const auto completed = static_cast<int>(downloadedSurahs(reciterID, surahs).size());
    const auto total = static_cast<int>(surahs.size());
    if (completed == 0) {
        return ReciterDownloadStatus::notDownloaded();
    }
    if (completed == total) {
        return ReciterDownloadStatus::complete();
    }
    return ReciterDownloadStatus::partial(completed, total);
}

qint64 ReciterAudioStorage::bytesOnDisk(const QString& reciterID) const {
    // Files only: a folder's own size is file-system bookkeeping, not audio.
    QDirIterator entries(directory(reciterID),
                         QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    qint64 total = 0;
    while (entries.hasNext()) {
        entries.next();
        const QFileInfo info = entries.fileInfo();
        if (!info.isSymLink()) {
            total += info.size();
        }
    }
    return total;
}

void ReciterAudioStorage::deleteAll(const QString& reciterID) const {
    const QString path = directory(reciterID);
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
        return;
    }
    const bool removed =
        info.isDir() && !info.isSymLink() ? QDir(path).removeRecursively() : QFile::remove(path);
    if (!removed) {
        throw ReciterAudioStorageError(
            ReciterAudioStorageError::Kind::removal,
            QStringLiteral("Could not remove %1").arg(QDir::toNativeSeparators(path)));
    }
}

} // namespace tarvilo

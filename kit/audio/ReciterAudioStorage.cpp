/*
 * Maps a reciter and a surah number to paths below one root folder and reports what lies there.
 * Paths below the root are formed through directory(), which rejects identifiers that could lead
 * elsewhere. playableFile() is the one test of a usable recording; downloadedSurahs() filters with
 * it and status() only counts that result.
 */
#include "audio/ReciterAudioStorage.h"

#include "data/storage/FileSystemError.h"
#include "data/storage/SafeRemoval.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <stdexcept>

namespace tarvilo {

namespace {

// The format must hold exactly one int conversion. Padding widens but does not cut: 7 becomes
// "007", 114 stays "114".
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
    // An empty folder would make QDir stand for the current directory, and the audio would land
    // wherever the program was started.
    if (dataFolder.isEmpty()) {
        throw FileSystemError(QStringLiteral("The user's data folder cannot be resolved."));
    }
    return ReciterAudioStorage(QDir(dataFolder).filePath(QLatin1String(relativeFolder)));
}

QString ReciterAudioStorage::directory(const Reciter& reciter) const {
    // For an empty identifier filePath() would return the root itself, and deleteAll() would then
    // remove the audio of all reciters.
    if (!isSinglePathComponent(reciter.id)) {
        throw std::invalid_argument("a reciter identifier must be a single path component");
    }
    return QDir(root_).filePath(reciter.id);
}

QString ReciterAudioStorage::filePath(const Reciter& reciter, int surah) const {
    return QDir(directory(reciter)).filePath(surahFileName("%03d.mp3", surah));
}

QString ReciterAudioStorage::partialFilePath(const Reciter& reciter, int surah) const {
    return QDir(directory(reciter)).filePath(surahFileName("partial-%03d.mp3", surah));
}

std::optional<QString> ReciterAudioStorage::playableFile(const Reciter& reciter, int surah) const {
    const QString path = filePath(reciter, surah);
    const QFileInfo info(path);
    // Both calls follow symbolic links, so a link to a non-empty file is playable, although
    // bytesOnDisk() does not count it.
    if (!info.isFile() || info.size() < 1) {
        return std::nullopt;
    }
    return path;
}

std::vector<int> ReciterAudioStorage::downloadedSurahs(const Reciter& reciter,
                                                       const std::vector<int>& surahs) const {
    std::vector<int> downloaded;
    for (const int surah : surahs) {
        if (playableFile(reciter, surah)) {
            downloaded.push_back(surah);
        }
    }
    return downloaded;
}

ReciterDownloadStatus ReciterAudioStorage::status(const Reciter& reciter,
                                                  const std::vector<int>& surahs) const {
    if (surahs.empty()) {
        return ReciterDownloadStatus::notDownloaded();
    }
    const auto completed = static_cast<int>(downloadedSurahs(reciter, surahs).size());
    const auto total = static_cast<int>(surahs.size());
    // Three playable surahs of 114 pass both tests and become partial(3, 114). Repeats count on
    // both sides: the list 2, 2 with surah 2 on disk gives 2 of 2, which is complete.
    if (completed == 0) {
        return ReciterDownloadStatus::notDownloaded();
    }
    if (completed == total) {
        return ReciterDownloadStatus::complete();
    }
    return ReciterDownloadStatus::partial(completed, total);
}

qint64 ReciterAudioStorage::bytesOnDisk(const Reciter& reciter) const {
    // Files only: a folder's own size is file-system bookkeeping, not audio.
    QDirIterator entries(directory(reciter), QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    qint64 total = 0;
    while (entries.hasNext()) {
        entries.next();
        const QFileInfo info = entries.fileInfo();
        // The size of a link is that of its target, which may lie outside this folder. Linked
        // folders are not entered either, since the iterator is not told to follow links.
        if (!info.isSymLink()) {
            total += info.size();
        }
    }
    return total;
}

void ReciterAudioStorage::deleteAll(const Reciter& reciter) const {
    const QString path = directory(reciter);
    // A link in the folder's place, or below it, goes as a link, without anything it names.
    if (!SafeRemoval::remove(path)) {
        throw FileSystemError(path, QStringLiteral("The folder could not be removed completely."));
    }
}

} // namespace tarvilo

/*
 * Locates timing exports on disk, as paths only. For a given reciter, find joins the folder name
 * to the export directory, probes the two JSON files and picks at most one archive. The available
 * method repeats this for each built-in reciter and keeps the hits.
 */
#include "data/recitation/RecitationSourceFiles.h"

#include "data/storage/ReadableFile.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace tarvilo {

std::optional<RecitationSourceFiles> RecitationSourceFiles::find(const Reciter& reciter,
                                                                 const QString& directory) {
    const QDir folder(QDir(directory).filePath(reciter.sourceFolderName()));
    RecitationSourceFiles files{reciter, folder.filePath(surahFileName), folder.filePath(segmentsFileName),
                                std::nullopt};
    if (!isReadableFile(files.surahFile) && !isReadableFile(files.segmentsFile)) {
        return std::nullopt;
    }
    QStringList entries = folder.entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    // The listing is requested unsorted, so sorting by name makes the choice independent of the
    // file system: of "b.zip" and "a.zip", "a.zip" is taken wherever it was listed.
    std::sort(entries.begin(), entries.end());
    for (const QString& name : entries) {
        if (QFileInfo(name).suffix() == QLatin1String("zip")) {
            files.archiveFile = folder.filePath(name);
            break;
        }
    }
    return files;
}

std::vector<RecitationSourceFiles> RecitationSourceFiles::available(const QString& directory) {
    std::vector<RecitationSourceFiles> found;
    for (const Reciter& reciter : Reciter::all()) {
        if (std::optional<RecitationSourceFiles> files = find(reciter, directory)) {
            found.push_back(std::move(*files));
        }
    }
    return found;
}

} // namespace tarvilo

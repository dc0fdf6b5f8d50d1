#pragma once

#include "audio/ReciterDownloadStatus.h"
#include "data/recitation/Reciter.h"

#include <QString>
#include <optional>
#include <vector>

namespace tarvilo {

/// Where each reciter's surah recordings live and which of them are usable. Below `root`, one folder per
/// reciter named by the reciter's identifier holds "001.mp3" to "114.mp3" (complete, verified recordings,
/// the only files that are played), "partial-002.mp3" (an unfinished download) and
/// "partial-002.mp3.resume" (its resume record). An immutable value: nothing is cached, every question
/// reads the file system.
class ReciterAudioStorage {
public:
    /// The folder below the user's data folder that holds the audio.
    static constexpr const char* relativeFolder = "Tarvilo/Audio";

    explicit ReciterAudioStorage(QString root);

    /// The writable XDG data folder (~/.local/share by default) plus "Tarvilo/Audio"; the folder is not
    /// created. Throws FileSystemError when no data folder can be resolved.
    static ReciterAudioStorage standard();
    /// The same below the given data folder; an empty one throws FileSystemError.
    static ReciterAudioStorage standard(const QString& dataFolder);

    const QString& root() const { return root_; }

    /// `root` plus the reciter's identifier. Identifiers are single path components; anything else (empty,
    /// ".", "..", a separator) throws std::invalid_argument so that no path outside `root` is formed.
    QString directory(const Reciter& reciter) const;
    /// The reciter's folder plus the surah number as "%03d.mp3": surah 7 → "007.mp3".
    QString filePath(const Reciter& reciter, int surah) const;
    /// The reciter's folder plus "partial-%03d.mp3": where the download of a surah is written until verified.
    QString partialFilePath(const Reciter& reciter, int surah) const;

    /// The surah's file when it exists and has at least one byte.
    std::optional<QString> playableFile(const Reciter& reciter, int surah) const;
    /// The members of `surahs` (order and repeats kept) whose file is playable.
    std::vector<int> downloadedSurahs(const Reciter& reciter, const std::vector<int>& surahs) const;
    /// The reciter's status against `surahs`; an empty list is notDownloaded whatever lies on disk.
    ReciterDownloadStatus status(const Reciter& reciter, const std::vector<int>& surahs) const;
    /// The bytes of every file in the reciter's folder and its sub-folders, hidden ones included (surah
    /// files, partial files and resume records alike); 0 when the folder does not exist.
    qint64 bytesOnDisk(const Reciter& reciter) const;
    /// Removes the reciter's folder with everything in it; a missing folder is no error. A link in the
    /// folder's place or below it goes as a link, never followed. Throws FileSystemError when something
    /// stays.
    void deleteAll(const Reciter& reciter) const;

private:
    QString root_;
};

} // namespace tarvilo

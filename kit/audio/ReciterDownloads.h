#pragma once

#include "audio/AudioFileVerifier.h"
#include "audio/AudioTransport.h"
#include "audio/ProgressThrottle.h"
#include "audio/ReciterAudioStorage.h"
#include "audio/ReciterDownloadFailure.h"
#include "audio/ReciterDownloadProgress.h"
#include "audio/ReciterDownloadStatus.h"
#include "data/download/BackgroundWork.h"
#include "data/recitation/RecitationModels.h"
#include "data/recitation/Reciter.h"
#include "platform/MainThreadRelay.h"

#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <stop_token>
#include <vector>

namespace tarvilo {

/// The recitation audio downloads of the built-in reciters. For each reciter it publishes the status, the
/// bytes on disk, the progress of a running download and the last failure, and it starts, cancels and
/// deletes the reciter's audio. A download fetches the reciter's surahs one after another as a task of its
/// background work (fetch, verify, move into place); every change of the published maps is made on the
/// GUI thread. Failures never reach the caller: they are published in `failures`.
class ReciterDownloads : public QObject {
    Q_OBJECT

public:
    /// The surahs a reciter's audio consists of; callable from any thread.
    using SurahSource = std::function<std::vector<RecitationSurahAudio>(const Reciter&)>;
    /// Progress reaches the GUI thread at most this often per file, besides each file's last report.
    static constexpr double progressInterval = 0.25;

    /// Refreshes every built-in reciter once. `clock` drives the progress throttle; downloads run as tasks
    /// of `work`, whose shut-down stops them.
    ReciterDownloads(ReciterAudioStorage storage, std::shared_ptr<const AudioTransport> transport,
                     std::shared_ptr<const AudioFileVerifier> verifier, SurahSource surahs,
                     ProgressThrottle::Clock clock = ProgressThrottle::uptime,
                     std::shared_ptr<BackgroundWork> work = BackgroundWork::shared(), QObject* parent = nullptr);
    /// Stops every running download and waits for them within BackgroundWork::shutDownBound; none of them
    /// reports to this object afterwards.
    ~ReciterDownloads() override;

    const std::map<QString, ReciterDownloadStatus>& statuses() const { return statuses_; }
    const std::map<QString, qint64>& bytesOnDisk() const { return bytesOnDisk_; }
    const std::map<QString, ReciterDownloadProgress>& progress() const { return progress_; }
    const std::map<QString, ReciterDownloadFailure>& failures() const { return failures_; }
    const ReciterAudioStorage& storage() const { return storage_; }

    /// Recomputes every built-in reciter's status and bytes.
    void refresh();
    /// The reciter's last status; notDownloaded without one.
    ReciterDownloadStatus status(const Reciter& reciter) const;
    /// True while a download of the reciter runs.
    bool isDownloading(const Reciter& reciter) const;

    /// Starts downloading the reciter's missing surahs, unless a download of it runs.
    void start(const Reciter& reciter);
    /// Asks the reciter's download to stop and returns at once; what it finished stays.
    void cancel(const Reciter& reciter);
    /// Calls `done` on the GUI thread once the reciter's download has ended (at once when none runs).
    void waitUntilIdle(const Reciter& reciter, std::function<void()> done);
    /// Stops the reciter's download, waits for it, removes all its audio and refreshes it; then `done`.
    void deleteAudio(const Reciter& reciter, std::function<void()> done = {});

Q_SIGNALS:
    /// One entry of the map changed (also to an equal value).
    void statusesChanged(const QString& reciterID);
    void bytesOnDiskChanged(const QString& reciterID);
    void progressChanged(const QString& reciterID);
    void failuresChanged(const QString& reciterID);

private:
    struct Job {
        quint64 id = 0;
        std::optional<BackgroundWork::Task> task;
        std::vector<std::function<void()>> waiters;
    };
    struct Work;

    void refresh(const Reciter& reciter);
    void setProgress(const QString& reciterID, const ReciterDownloadProgress& progress);
    void removeProgress(const QString& reciterID);
    void setFailure(const QString& reciterID, const ReciterDownloadFailure& failure);
    void removeFailure(const QString& reciterID);
    bool isCurrent(const QString& reciterID, quint64 jobId) const;
    void finish(const Reciter& reciter, quint64 jobId);

    static void run(const Work& work);
    static ReciterDownloadProgress snapshot(const std::vector<RecitationSurahAudio>& surahs,
                                            const ReciterAudioStorage& storage, const Reciter& reciter,
                                            std::optional<int> currentSurah);

    ReciterAudioStorage storage_;
    std::shared_ptr<const AudioTransport> transport_;
    std::shared_ptr<const AudioFileVerifier> verifier_;
    SurahSource surahs_;
    ProgressThrottle::Clock clock_;
    std::shared_ptr<BackgroundWork> work_;

    std::map<QString, ReciterDownloadStatus> statuses_;
    std::map<QString, qint64> bytesOnDisk_;
    std::map<QString, ReciterDownloadProgress> progress_;
    std::map<QString, ReciterDownloadFailure> failures_;
    std::map<QString, Job> jobs_;
    quint64 nextJobId_ = 1;
    MainThreadRelay relay_{this};
};

} // namespace tarvilo

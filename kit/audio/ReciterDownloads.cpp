/*
 * Runs at most one download per reciter as a background task and publishes its state on the GUI
 * thread. start() registers a job and gives run() its own copy of what it needs; run() fetches,
 * verifies and renames one surah after another and posts its reports through the relay. Progress,
 * failures and the end of a job count only while its id is current. finish() drops the job,
 * refreshes and then calls the waiters. Finished files on disk are the record of what is done, so
 * a new start continues with the missing surahs.
 */
#include "audio/ReciterDownloads.h"

#include "data/download/PartialDownload.h"
#include "data/download/URLLoadingError.h"
#include "data/storage/FileSystemError.h"

#include <QDir>
#include <QFile>
#include <QDeadlineTimer>
#include <algorithm>

namespace tarvilo {

namespace {

/// The weight of a surah in the overall progress: its expected duration, at least 1.
double weight(const RecitationSurahAudio& surah) {
    return static_cast<double>(std::max<qint64>(surah.durationSeconds, 1));
}

// Durations of 0, 60 and 120 seconds add up to 1 + 60 + 120 = 181, so only an empty list totals 0.
double totalWeight(const std::vector<RecitationSurahAudio>& surahs) {
    double total = 0;
    for (const RecitationSurahAudio& surah : surahs) {
        total += weight(surah);
    }
    return total;
}

QString describe(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

} // namespace

/// Everything a download's worker needs; the worker touches nothing else of the manager.
struct ReciterDownloads::Work {
    ReciterAudioStorage storage;
    std::shared_ptr<const AudioTransport> transport;
    std::shared_ptr<const AudioFileVerifier> verifier;
    ProgressThrottle::Clock clock;
    Reciter reciter;
    std::vector<RecitationSurahAudio> surahs;
    quint64 jobId = 0;
    // Left empty by start() and set inside the task, because the token is only handed over when
    // the task runs.
    std::stop_token stop;
    MainThreadRelay::Poster post;
    // Only for use inside posted closures. The destructor waits for a limited time, so the worker
    // may outlive the manager and must not dereference this itself.
    ReciterDownloads* manager = nullptr;
};

ReciterDownloads::ReciterDownloads(ReciterAudioStorage storage,
                                   std::shared_ptr<const AudioTransport> transport,
                                   std::shared_ptr<const AudioFileVerifier> verifier, SurahSource surahs,
                                   ProgressThrottle::Clock clock, std::shared_ptr<BackgroundWork> work,
                                   QObject* parent)
    : QObject(parent), storage_(std::move(storage)), transport_(std::move(transport)),
      verifier_(std::move(verifier)), surahs_(std::move(surahs)), clock_(std::move(clock)),
      work_(std::move(work)) {
    // Calls the surah source and reads the disk for each built-in reciter, so both must be usable
    // at construction.
    refresh();
}

ReciterDownloads::~ReciterDownloads() {
    // Detached before the waits, so that what the workers still post while stopping does not reach
    // an object being destroyed.
    relay_.detach();
    // All tasks are asked to stop before the first wait, so they wind down side by side.
    for (auto& [id, job] : jobs_) {
        if (job.task) {
            job.task->requestStop();
        }
    }
    // One deadline covers all waits: if the first task uses it up, the others get 0 ms, and the
    // total does not grow with the number of jobs.
    const QDeadlineTimer deadline(BackgroundWork::shutDownBound);
    for (auto& [id, job] : jobs_) {
        if (job.task) {
            job.task->wait(std::chrono::milliseconds(std::max<qint64>(deadline.remainingTime(), 0)));
        }
    }
}

void ReciterDownloads::refresh() {
    for (const Reciter& reciter : Reciter::all()) {
        refresh(reciter);
    }
}

void ReciterDownloads::refresh(const Reciter& reciter) {
    std::vector<int> numbers;
    for (const RecitationSurahAudio& surah : surahs_(reciter)) {
        numbers.push_back(static_cast<int>(surah.surah));
    }
    statuses_.insert_or_assign(reciter.id, storage_.status(reciter, numbers));
    // Emitted before the bytes are recounted; a directly connected slot still reads the old byte
    // count here.
    Q_EMIT statusesChanged(reciter.id);
    bytesOnDisk_[reciter.id] = storage_.bytesOnDisk(reciter);
    Q_EMIT bytesOnDiskChanged(reciter.id);
}

ReciterDownloadStatus ReciterDownloads::status(const Reciter& reciter) const {
    const auto found = statuses_.find(reciter.id);
    return found == statuses_.end() ? ReciterDownloadStatus::notDownloaded() : found->second;
}

bool ReciterDownloads::isDownloading(const Reciter& reciter) const {
    return jobs_.count(reciter.id) > 0;
}

void ReciterDownloads::start(const Reciter& reciter) {
    if (isDownloading(reciter)) {
        return;
    }
    std::vector<RecitationSurahAudio> surahs = surahs_(reciter);
    if (surahs.empty()) {
        setFailure(reciter.id, ReciterDownloadFailure::dataMissing());
        return;
    }
    removeFailure(reciter.id);
    setProgress(reciter.id, snapshot(surahs, storage_, reciter, std::nullopt));

    // The entry must exist before any report or finish() checks the id, and std::map keeps this
    // reference valid while other entries are added.
    Job& job = jobs_[reciter.id];
    // Ids are not reused, so a closure left over from an earlier download of the same reciter
    // cannot match this job.
    job.id = nextJobId_++;
    // The list is moved away here, which is why the first progress snapshot is taken above.
    Work work{storage_, transport_, verifier_, clock_, reciter, std::move(surahs), job.id, {}, relay_.poster(),
              this};
    job.task = work_->start([work = std::move(work)](std::stop_token stop) mutable {
        work.stop = std::move(stop);
        run(work);
    });
    if (!job.task) {
        // The application is quitting: the download ends before it began.
        finish(reciter, job.id);
    }
}

// The job stays registered until the worker's finish() arrives. Until then isDownloading() is
// still true and start() does nothing.
void ReciterDownloads::cancel(const Reciter& reciter) {
    if (const auto found = jobs_.find(reciter.id); found != jobs_.end()) {
        if (found->second.task) {
            found->second.task->requestStop();
        }
    }
}

void ReciterDownloads::waitUntilIdle(const Reciter& reciter, std::function<void()> done) {
    const auto found = jobs_.find(reciter.id);
    if (found == jobs_.end()) {
        if (done) {
            done();
        }
        return;
    }
    found->second.waiters.push_back(std::move(done));
}

// Removal runs as a waiter, after the worker's last step, so that no download writes into the
// folder while it is being deleted. The reciter is captured by value because the caller's object
// may be gone by then.
void ReciterDownloads::deleteAudio(const Reciter& reciter, std::function<void()> done) {
    cancel(reciter);
    waitUntilIdle(reciter, [this, reciter, done = std::move(done)] {
        try {
            storage_.deleteAll(reciter);
        } catch (const std::exception& error) {
            setFailure(reciter.id, ReciterDownloadFailure::storage(describe(error)));
        }
        // finish() refreshed before it called the waiters, so the removal needs another refresh.
        // It also follows a failed removal, which may have deleted some of the files.
        refresh(reciter);
        if (done) {
            done();
        }
    });
}

void ReciterDownloads::setProgress(const QString& reciterID, const ReciterDownloadProgress& progress) {
    progress_[reciterID] = progress;
    Q_EMIT progressChanged(reciterID);
}

// Signals only if there was an entry, so clearing twice stays silent; removeFailure() does the
// same.
void ReciterDownloads::removeProgress(const QString& reciterID) {
    if (progress_.erase(reciterID) > 0) {
        Q_EMIT progressChanged(reciterID);
    }
}

void ReciterDownloads::setFailure(const QString& reciterID, const ReciterDownloadFailure& failure) {
    failures_.insert_or_assign(reciterID, failure);
    Q_EMIT failuresChanged(reciterID);
}

void ReciterDownloads::removeFailure(const QString& reciterID) {
    if (failures_.erase(reciterID) > 0) {
        Q_EMIT failuresChanged(reciterID);
    }
}

bool ReciterDownloads::isCurrent(const QString& reciterID, quint64 jobId) const {
    const auto found = jobs_.find(reciterID);
    return found != jobs_.end() && found->second.id == jobId;
}

void ReciterDownloads::finish(const Reciter& reciter, quint64 jobId) {
    if (!isCurrent(reciter.id, jobId)) {
        return;
    }
    // The waiters are taken out and the job is erased before any of them runs, so a waiter finds
    // the reciter idle and can start a new download.
    std::vector<std::function<void()>> waiters = std::move(jobs_[reciter.id].waiters);
    jobs_.erase(reciter.id);
    removeProgress(reciter.id);
    refresh(reciter);
    for (const std::function<void()>& waiter : waiters) {
        if (waiter) {
            waiter();
        }
    }
}

// Static, since both the GUI thread and the worker call it. With weights 60, 120 and 20 and only
// the first surah playable, the result is 1 of 3 and a fraction of 60 / 200 = 0.3.
ReciterDownloadProgress ReciterDownloads::snapshot(const std::vector<RecitationSurahAudio>& surahs,
                                                   const ReciterAudioStorage& storage, const Reciter& reciter,
                                                   std::optional<int> currentSurah) {
    const double total = totalWeight(surahs);
    ReciterDownloadProgress progress;
    double done = 0;
    for (const RecitationSurahAudio& surah : surahs) {
        if (storage.playableFile(reciter, static_cast<int>(surah.surah))) {
            ++progress.completedSurahs;
            done += weight(surah);
        }
    }
    progress.totalSurahs = static_cast<int>(surahs.size());
    progress.currentSurah = currentSurah;
    progress.fraction = total > 0 ? std::min(1.0, done / total) : 0.0;
    return progress;
}

// Runs on the worker thread. The early return and the loop's breaks all lead to finish(); without
// it the job would stay registered and its waiters would not be called.
void ReciterDownloads::run(const Work& work) {
    const Reciter reciter = work.reciter;
    const QString id = reciter.id;
    ReciterDownloads* const manager = work.manager;
    const quint64 jobId = work.jobId;
    // Must be posted before finish(): once the job is erased, the failure no longer matches a
    // current id and is dropped.
    const auto fail = [&](const ReciterDownloadFailure& failure) {
        work.post([manager, id, jobId, failure] {
            if (manager->isCurrent(id, jobId)) {
                manager->setFailure(id, failure);
            }
        });
    };
    const auto finish = [&] { work.post([manager, reciter, jobId] { manager->finish(reciter, jobId); }); };

    const QString folder = work.storage.directory(reciter);
    if (!QDir().mkpath(folder)) {
        fail(ReciterDownloadFailure::storage(QStringLiteral("cannot create ") + folder));
        finish();
        return;
    }
    const double total = totalWeight(work.surahs);
    for (const RecitationSurahAudio& entry : work.surahs) {
        if (work.stop.stop_requested()) {
            break;
        }
        const int surah = static_cast<int>(entry.surah);
        if (work.storage.playableFile(reciter, surah)) {
            continue;
        }
        const ReciterDownloadProgress before = snapshot(work.surahs, work.storage, reciter, surah);
        work.post([manager, id, jobId, before] {
            if (manager->isCurrent(id, jobId)) {
                manager->setProgress(id, before);
            }
        });
        const double share = total > 0 ? weight(entry) / total : 0.0;
        // Each file gets a fresh throttle, held by pointer so that copies of the callback share
        // one state.
        auto throttle = std::make_shared<ProgressThrottle>(progressInterval, work.clock);
        const DownloadProgress progress = [&work, throttle, manager, id, jobId, before,
                                           share](qint64 written, std::optional<qint64> expected) {
            // Without a known, positive size there is no ratio to show, and the progress stays at
            // the value posted before the fetch.
            if (!expected || *expected <= 0 || !throttle->shouldReport(written, *expected)) {
                return;
            }
            const double file =
                std::clamp(static_cast<double>(written) / static_cast<double>(*expected), 0.0, 1.0);
            ReciterDownloadProgress now = before;
            // Continues the example of weights 60, 120 and 20: the second surah has a share of 120
            // / 200 = 0.6, so half of its file gives 0.3 + 0.6 * 0.5 = 0.6.
            now.fraction = std::min(1.0, before.fraction + share * file);
            work.post([manager, id, jobId, now] {
                // A report that arrives after the download ended makes no entry.
                if (manager->isCurrent(id, jobId)) {
                    manager->setProgress(id, now);
                }
            });
        };

        const QString partial = work.storage.partialFilePath(reciter, surah);
        const QString final = work.storage.filePath(reciter, surah);
        DownloadedFile file;
        try {
            file = work.transport->download(entry.audioURL, partial, progress, work.stop);
        } catch (const URLLoadingError& error) {
            // A cancelled download is not published as a failure, whether the transport says so or
            // another error surfaces after the stop request. The partial file is not discarded
            // here, which leaves it for a later resume.
            if (error.code != URLLoadingError::Code::cancelled && !work.stop.stop_requested()) {
                fail(ReciterDownloadFailure::network(surah, describe(error)));
            }
            break;
        } catch (const std::exception& error) {
            if (!work.stop.stop_requested()) {
                fail(ReciterDownloadFailure::network(surah, describe(error)));
            }
            break;
        }
        try {
            work.verifier->verify(file, entry.durationSeconds);
        } catch (const AudioVerificationError& error) {
            // Content that failed verification must not be resumed, so it is discarded, unlike
            // after a network error.
            discardPartialDownload(partial);
            fail(ReciterDownloadFailure::verification(surah, error));
            break;
        } catch (const std::exception& error) {
            // The verifier gave no verdict on the content here, so the partial file is kept.
            if (!work.stop.stop_requested()) {
                fail(ReciterDownloadFailure::network(surah, describe(error)));
            }
            break;
        }
        // QFile::rename() does not overwrite, so a leftover such as an empty file has to go first;
        // a non-empty file would have been skipped as playable. Renaming only after verification
        // keeps unverified audio from the name that playableFile() looks for.
        QFile::remove(final);
        if (!QFile::rename(partial, final)) {
            discardPartialDownload(partial);
            fail(ReciterDownloadFailure::storage(QStringLiteral("cannot move ") + partial));
            break;
        }
        // Removed only after the move, when the partial file it belongs to no longer exists under
        // that name.
        QFile::remove(PartialDownload::resumeRecordPath(partial));
        // Needs no job check: it publishes what is on disk, which holds whichever job is current.
        work.post([manager, reciter] { manager->refresh(reciter); });
    }
    finish();
}

} // namespace tarvilo

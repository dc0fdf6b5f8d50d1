/*
 * Drives the downloader for the interface: it runs one download at a time on a background worker
 * and turns its reports into a state with change signals. The worker posts phases and the outcome
 * through the relay, and the posted calls update the model; task_ marks the current download, and
 * finish clears it. After a download ends, finish sets the state, carries out a removal that was
 * waiting, and then releases the idle waiters. refresh brings the state back in line with what is
 * on disk.
 */
#include "data/download/MushafEditionDownloads.h"

#include <QFileInfo>
#include <limits>
#include <stop_token>

namespace tarvilo {

/// One download: its work and, once the work has ended, its outcome.
struct MushafEditionDownloads::Task {
    // Empty until the worker has been started, and still empty if it could not be.
    std::optional<BackgroundWork::Task> work;
    bool selectsWhenDone = false;
    /// The outcome, handed over from the worker when it ends.
    std::optional<MushafEditionDownloadFailure> failure;
    bool succeeded = false;
};

MushafEditionDownloads::MushafEditionDownloads(MushafEditionDownloader downloader,
                                               MushafEditionDownloader::SharedText shared,
                                               std::shared_ptr<BackgroundWork> work, QObject* parent)
    : QObject(parent), downloader_(std::move(downloader)), shared_(std::move(shared)), work_(std::move(work)) {
    refresh();
}

MushafEditionDownloads::~MushafEditionDownloads() {
    // Detach first, so that no posted call reaches this object while it waits and is destroyed.
    // The wait is bounded, so a worker slow to stop cannot hold it up forever.
    relay_.detach();
    if (task_ && task_->work) {
        task_->work->requestStop();
        task_->work->wait(BackgroundWork::shutDownBound);
    }
}

bool MushafEditionDownloads::isInstalled() const {
    // The qualifier is needed: the member of the same name hides the free function.
    return tarvilo::isInstalled(downloader_.location().status());
}

std::optional<qint64> MushafEditionDownloads::installedBytes() const {
    const MushafDataLocation location = downloader_.location();
    const MushafDataStatus status = location.status();
    const VarozaVnstallManifest* manifest = installedManifest(status);
    if (!manifest) {
        return std::nullopt;
    }
    const QFileInfo database(location.databaseURL());
    const qint64 databaseBytes = database.exists() ? database.size() : 0;
    const qint64 fontBytes = manifest->fontBytes();
    // Tests by subtraction, because adding first could overflow, which is undefined for signed
    // numbers. A sum above the maximum is given as the maximum.
    return fontBytes > std::numeric_limits<qint64>::max() - databaseBytes ? std::numeric_limits<qint64>::max()
                                                                          : fontBytes + databaseBytes;
}

void MushafEditionDownloads::setState(MushafEditionDownloadState state) {
    if (state == state_) {
        return;
    }
    // Stored before the signal, so a receiver that reads the state sees the new one.
    state_ = std::move(state);
    Q_EMIT stateChanged();
}

void MushafEditionDownloads::setPartialBytes(qint64 bytes) {
    if (bytes == partialBytes_) {
        return;
    }
    partialBytes_ = bytes;
    Q_EMIT partialBytesChanged();
}

void MushafEditionDownloads::refresh() {
    if (state_.isBusy()) {
        return;
    }
    const bool installed = isInstalled();
    setPartialBytes(installed ? 0 : downloader_.downloadedBytes());
    // A failed removal stays visible even though the edition may still be installed; otherwise the
    // refresh at the end of removeNow would replace it at once.
    if (state_.is<MushafEditionDownloadState::RemoveFailed>()) {
        return;
    }
    if (isInstalled()) {
        setState(MushafEditionDownloadState::installed());
    } else if (state_.is<MushafEditionDownloadState::Installed>()) {
        // Installed alone falls back to idle when the edition is gone. Failed and cancelled stay,
        // so the user can still see how the last download ended.
        setState(MushafEditionDownloadState::idle());
    }
}

void MushafEditionDownloads::start(bool selectsWhenDone) {
    // A build without an archive source has nowhere to download from.
    if (task_ || isInstalled() || !package().isDownloadable()) {
        return;
    }
    setState(MushafEditionDownloadState::downloading(0));
    setPartialBytes(0);

    auto task = std::make_shared<Task>();
    task->selectsWhenDone = selectsWhenDone;
    // Set before the worker starts, because its reports are dropped unless their task is the
    // current one.
    task_ = task;
    // The worker reaches the model only through its relay, so nothing arrives once the model is gone, and
    // a report that arrives after the download ended is dropped.
    const std::weak_ptr<Task> weak = task;
    // The worker gets its own copies of the downloader and the text source. It holds the task
    // weakly: the task owns the work, so a strong reference back would keep both alive.
    task->work = work_->start([this, weak, downloader = downloader_, shared = shared_,
                               post = relay_.poster()](std::stop_token stop) {
        const auto report = [this, weak, post](const MushafEditionDownloadPhase& phase) {
            post([this, weak, phase] {
                const std::shared_ptr<Task> current = weak.lock();
                if (!current || current != task_) {
                    return;
                }
                if (const auto* downloading =
                        std::get_if<MushafEditionDownloadPhase::Downloading>(&phase.value)) {
                    setState(MushafEditionDownloadState::downloading(downloading->fraction));
                } else if (std::holds_alternative<MushafEditionDownloadPhase::Verifying>(phase.value)) {
                    setState(MushafEditionDownloadState::verifying());
                } else {
                    setState(MushafEditionDownloadState::installing());
                }
            });
        };
        bool succeeded = false;
        std::optional<MushafEditionDownloadFailure> failure;
        try {
            downloader.run(shared, report, stop);
            succeeded = true;
        } catch (const MushafEditionDownloadFailure& error) {
            failure = error;
        } catch (...) {
            // A cancellation: neither success nor failure.
        }
        // The outcome travels with the posted call instead of being written from the worker, so
        // the task's result fields need no lock.
        post([this, weak, succeeded, failure] {
            if (const std::shared_ptr<Task> ended = weak.lock()) {
                ended->succeeded = succeeded;
                ended->failure = failure;
                finish(ended);
            }
        });
    });
    if (!task->work) {
        // The application is quitting: nothing was downloaded.
        finish(task);
    }
}

void MushafEditionDownloads::finish(const std::shared_ptr<Task>& task) {
    if (task != task_) {
        return;
    }
    // Cleared first, so the callbacks, the refresh and the waiters below find no download running.
    task_.reset();
    if (task->succeeded) {
        setState(MushafEditionDownloadState::installed());
        if (onInstalled) {
            onInstalled(task->selectsWhenDone);
        }
    } else if (task->failure) {
        setState(MushafEditionDownloadState::failed(*task->failure));
    } else {
        setState(MushafEditionDownloadState::cancelled());
    }
    refresh();
    // A removal asked for during the download is carried out now, even if the download succeeded
    // in the meantime.
    if (removalPending_) {
        removalPending_ = false;
        removeNow();
    }
    Q_EMIT downloadEnded();
    std::vector<std::function<void()>> waiters;
    // Swapped out before the calls, since a waiter may call whenIdle again and change the list
    // during the loop.
    waiters.swap(idleWaiters_);
    for (const std::function<void()>& done : waiters) {
        done();
    }
}

// Merely asks the worker to stop; the state changes when its outcome arrives in finish.
void MushafEditionDownloads::cancel() {
    if (task_ && task_->work) {
        task_->work->requestStop();
    }
}

void MushafEditionDownloads::discardPartial() {
    if (task_) {
        return;
    }
    try {
        downloader_.discardPartial();
        if (state_.is<MushafEditionDownloadState::Failed>()) {
            setState(MushafEditionDownloadState::idle());
        }
        // With the edition still installed, the failed removal concerns the edition itself, and
        // discarding partial files does not settle it.
        if (state_.is<MushafEditionDownloadState::RemoveFailed>() && !isInstalled()) {
            setState(MushafEditionDownloadState::idle());
        }
    } catch (const std::exception&) {
        setState(MushafEditionDownloadState::removeFailed());
    }
    refresh();
}

void MushafEditionDownloads::remove() {
    if (state_.is<MushafEditionDownloadState::RemoveFailed>()) {
        setState(MushafEditionDownloadState::idle());
    }
    // The worker may still be writing to the folders to be deleted, so the removal is left to
    // finish.
    if (task_) {
        removalPending_ = true;
        if (task_->work) {
            task_->work->requestStop();
        }
        return;
    }
    removeNow();
}

void MushafEditionDownloads::removeNow() {
    try {
        downloader_.remove();
        setState(MushafEditionDownloadState::idle());
    } catch (const std::exception&) {
        setState(MushafEditionDownloadState::removeFailed());
    }
    refresh();
    if (onRemoved) {
        // True when the state is idle after the refresh; a removal that threw gives false.
        onRemoved(state_.is<MushafEditionDownloadState::Idle>());
    }
}

void MushafEditionDownloads::whenIdle(std::function<void()> done) {
    if (!task_) {
        done();
        return;
    }
    idleWaiters_.push_back(std::move(done));
}

} // namespace tarvilo

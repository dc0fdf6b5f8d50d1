#pragma once

#include "data/download/BackgroundWork.h"
#include "data/download/MushafEditionDownloadState.h"
#include "data/download/MushafEditionDownloader.h"
#include "platform/MainThreadRelay.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tarvilo {

/// The observable model of one downloadable edition: what its download is doing, how many bytes of an
/// interrupted download wait on disk, and the operations to start, cancel, discard, remove and re-read it.
///
/// Lives on the GUI thread. A download runs the downloader as a task of its background work; its progress
/// and outcome come back as queued calls and are applied only while that download is still the model's
/// task. Nothing here blocks the GUI thread for a download: `remove()` cancels a running one and removes the
/// files once it has ended, and `downloadEnded()` tells when a download is over. Destroying the model stops
/// a running download and waits for it within BackgroundWork::shutDownBound; shutting the work down stops
/// it too.
class MushafEditionDownloads : public QObject {
    Q_OBJECT

public:
    MushafEditionDownloads(MushafEditionDownloader downloader, MushafEditionDownloader::SharedText shared,
                           std::shared_ptr<BackgroundWork> work = BackgroundWork::shared(),
                           QObject* parent = nullptr);
    ~MushafEditionDownloads() override;

    const MushafEditionDownloadState& state() const { return state_; }
    /// The bytes of an interrupted download in the work folder; 0 while the edition is installed.
    qint64 partialBytes() const { return partialBytes_; }
    const MushafEditionDownloader& downloader() const { return downloader_; }
    const MushafEditionPackage& package() const { return downloader_.package(); }
    MushafLayoutEdition edition() const { return package().edition; }
    /// True while a download runs (its outcome has not been applied yet).
    bool isRunning() const { return task_ != nullptr; }

    /// Whether the edition is installed in the downloader's data root now.
    bool isInstalled() const;
    /// The installed size: the fonts of the manifest and the database; none when not installed.
    std::optional<qint64> installedBytes() const;

    /// Called with `selectsWhenDone` of the download that installed the edition.
    std::function<void(bool selectsWhenDone)> onInstalled;
    /// Called when a removal ended: true when it left the state idle.
    std::function<void(bool removed)> onRemoved;

    /// Re-reads the disk (nothing changes while a download runs).
    void refresh();
    /// Starts a download unless one runs, the edition is installed or the package cannot be fetched (the
    /// build names no archive source).
    void start(bool selectsWhenDone);
    /// Asks the running download to stop; its end sets the state.
    void cancel();
    /// Throws away an interrupted download (ignored while a download runs).
    void discardPartial();
    /// Cancels a running download and, once it has ended, removes the installed edition and the work folder.
    /// Returns at once; `onRemoved` reports the end.
    void remove();
    /// Calls `done` once no download runs: at once when none does, else when the running one has ended.
    void whenIdle(std::function<void()> done);

Q_SIGNALS:
    void stateChanged();
    void partialBytesChanged();
    /// A download has ended and its outcome has been applied.
    void downloadEnded();

private:
    struct Task;

    void setState(MushafEditionDownloadState state);
    void setPartialBytes(qint64 bytes);
    void finish(const std::shared_ptr<Task>& task);
    void removeNow();

    MushafEditionDownloader downloader_;
    MushafEditionDownloader::SharedText shared_;
    std::shared_ptr<BackgroundWork> work_;
    MushafEditionDownloadState state_;
    qint64 partialBytes_ = 0;
    std::shared_ptr<Task> task_;
    bool removalPending_ = false;
    std::vector<std::function<void()>> idleWaiters_;
    MainThreadRelay relay_{this};
};

} // namespace tarvilo

#pragma once

#include "data/download/MushafEditionDownloadState.h"

#include <QString>
#include <functional>
#include <optional>

namespace tarvilo {

class MushafEditionDownloads;

/// A snapshot of the edition download model for one view: its state, the package's download size and the
/// three actions, with the status line and failure message every caller shows.
struct MushafDownloadOption {
    MushafEditionDownloadState state;
    qint64 downloadBytes = 0;
    std::function<void()> start;
    std::function<void()> cancel;
    std::function<void()> remove;
    /// False when this build cannot download the edition (it names no archive source): nothing is offered.
    bool available = true;

    MushafDownloadOption(MushafEditionDownloadState state, qint64 downloadBytes, std::function<void()> start,
                         std::function<void()> cancel, std::function<void()> remove);
    /// The model's state and whether its package can be fetched now; `start` downloads with `selectsWhenDone`
    /// (the edition is then selected for reading), `cancel` cancels, `remove` asks the model to remove from
    /// the event loop and returns at once.
    MushafDownloadOption(MushafEditionDownloads& downloads, bool selectsWhenDone);

    /// The status line: progress, verifying, installing, else the size offer, or why nothing is offered
    /// when the download is not available in this build.
    QString subtitle() const;
    /// Whether choosing the offer starts the download: not while it runs, verifies or installs, nor after
    /// its archive was found gone from its address.
    bool startsOnChoice() const;
    /// The failure message of a failed download or removal; none otherwise.
    std::optional<QString> failureText() const;

    /// A byte count in the interface language.
    static QString byteText(qint64 bytes);
};

} // namespace tarvilo

/*
 * Takes one copy of the download model's state, size and availability, and wraps its start, cancel
 * and remove in closures that a view can keep. The text methods work from those copied fields, so
 * a view that wants newer wording has to build a new option. The status line and the failure
 * message are worked out separately, and a failed state can have both.
 */
#include "readingmenu/MushafDownloadOption.h"

#include "data/download/MushafEditionDownloads.h"
#include "data/settings/StorageFormat.h"
#include "localization/AppLanguage.h"

#include <QLocale>
#include <QPointer>
#include <QTimer>
#include <cmath>

namespace tarvilo {

MushafDownloadOption::MushafDownloadOption(MushafEditionDownloadState state, qint64 downloadBytes,
                                           std::function<void()> start, std::function<void()> cancel,
                                           std::function<void()> remove)
    : state(std::move(state)), downloadBytes(downloadBytes), start(std::move(start)),
      cancel(std::move(cancel)), remove(std::move(remove)) {}

MushafDownloadOption::MushafDownloadOption(MushafEditionDownloads& downloads, bool selectsWhenDone)
    : state(downloads.state()), downloadBytes(downloads.package().downloadBytes()),
      available(downloads.package().isDownloadable()) {
    // The actions hold the model weakly: one that runs after the model is destroyed does nothing.
    const QPointer<MushafEditionDownloads> model(&downloads);
    start = [model, selectsWhenDone] {
        if (model) {
            model->start(selectsWhenDone);
        }
    };
    cancel = [model] {
        if (model) {
            model->cancel();
        }
    };
    remove = [model] {
        if (model) {
            // Deferring the removal lets the clicked view finish its own handler before the model
            // changes state. The model is also the timer's context, so a pending call is dropped
            // if the model goes first.
            QTimer::singleShot(0, model.data(), [model] {
                if (model) {
                    model->remove();
                }
            });
        }
    };
}

QString MushafDownloadOption::byteText(qint64 bytes) {
    return StorageFormat::string(bytes, AppLanguage::current().rawValue());
}

bool MushafDownloadOption::startsOnChoice() const {
    if (state.isBusy()) {
        return false;
    }
    // A null failure means that nothing has failed, so the choice may start a download; after the
    // other kinds of failure it may start one again.
    const MushafEditionDownloadFailure* failure = state.failure();
    return failure == nullptr || failure->kind != MushafEditionDownloadFailure::Kind::sourceGone;
}

QString MushafDownloadOption::subtitle() const {
    if (const std::optional<double> fraction = state.fraction()) {
        // Rounded down, so 0.999 reads as 99 and 100 appears only when the fraction reaches 1. The
        // clamp keeps a fraction outside 0 to 1 within 0 to 100.
        const int percent = static_cast<int>(std::floor(std::clamp(*fraction, 0.0, 1.0) * 100));
        return qtTrId("mushaf.download.progress").arg(QLocale().toString(percent));
    }
    if (state.is<MushafEditionDownloadState::Verifying>()) {
        return qtTrId("mushaf.download.verifying");
    }
    if (state.is<MushafEditionDownloadState::Installing>()) {
        return qtTrId("mushaf.download.installing");
    }
    // Tested after the running states, so their progress text wins even when the edition is not
    // available.
    if (!available) {
        return qtTrId("mushaf.download.notInThisBuild");
    }
    return qtTrId("mushaf.download.offer").arg(byteText(downloadBytes));
}

std::optional<QString> MushafDownloadOption::failureText() const {
    if (state.is<MushafEditionDownloadState::RemoveFailed>()) {
        return qtTrId("mushaf.remove.error");
    }
    const MushafEditionDownloadFailure* failure = state.failure();
    if (!failure) {
        return std::nullopt;
    }
    using Kind = MushafEditionDownloadFailure::Kind;
    switch (failure->kind) {
    case Kind::sourceGone:
        return qtTrId("mushaf.download.error.gone");
    case Kind::network:
        return qtTrId("mushaf.download.error.network");
    case Kind::checksum:
        return qtTrId("mushaf.download.error.checksum");
    case Kind::diskSpace:
        // Names the space still missing: with 500 bytes required and 200 available it reports 300.
        // The floor of 0 avoids a negative size.
        return qtTrId("mushaf.download.error.disk")
            .arg(byteText(std::max<qint64>(0, failure->required - failure->available)));
    case Kind::storage:
        return qtTrId("mushaf.download.error.storage");
    case Kind::referenceMissing:
        return qtTrId("mushaf.download.error.reference");
    }
    // Reached only by a kind outside the cases above. The switch has no default, so a compiler can
    // warn when a new kind is not handled.
    return std::nullopt;
}

} // namespace tarvilo

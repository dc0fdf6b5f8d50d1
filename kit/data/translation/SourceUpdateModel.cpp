#include "data/translation/SourceUpdateModel.h"

#include "data/download/URLLoadingError.h"

#include <QThreadPool>

namespace tarvilo {

namespace {

bool isCancellation(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const URLLoadingError& loading) {
        return loading.code == URLLoadingError::Code::cancelled;
    } catch (...) {
        return false;
    }
}

} // namespace

SourceUpdateModel::SourceUpdateModel(std::optional<QDateTime> lastCheckedAt, Check check, QObject* parent)
    : QObject(parent), lastCheckedAt_(std::move(lastCheckedAt)), check_(std::move(check)) {}

// A running check goes on; what it reports is dropped.
SourceUpdateModel::~SourceUpdateModel() {
    relay_.detach();
}

void SourceUpdateModel::checkNow() {
    if (isChecking()) {
        return;
    }
    setState(Checking{});
    setProgress(std::nullopt);
    cancelRequested_ = false;
    stop_ = std::stop_source();

    // Reports and the outcome travel through one queue to this thread: in order, none lost.
    QThreadPool::globalInstance()->start(
        [this, check = check_, post = relay_.poster(), stop = stop_.get_token()] {
            std::optional<TranslationCheckResult> result;
            std::exception_ptr error;
            try {
                result = check(
                    [&post, this](const TranslationCheckProgress& progress) {
                        post([this, progress] { receive(progress); });
                    },
                    stop);
            } catch (...) {
                error = std::current_exception();
            }
            post([this, result = std::move(result), error] { finish(result, error); });
        });
}

void SourceUpdateModel::cancel() {
    if (!isChecking()) {
        return;
    }
    cancelRequested_ = true;
    stop_.request_stop();
}

void SourceUpdateModel::receive(const TranslationCheckProgress& progress) {
    setProgress(progress);
    if (progress.isSaved()) {
        raiseGeneration();
    }
}

void SourceUpdateModel::finish(const std::optional<TranslationCheckResult>& result,
                               const std::exception_ptr& error) {
    if (result) {
        if (lastCheckedAt_ != result->checkedAt) {
            lastCheckedAt_ = result->checkedAt;
            Q_EMIT lastCheckedAtChanged();
        }
        setState(result->updates.empty() ? State(UpToDate{})
                                         : State(Updated{qint64(result->applied.size())}));
    } else if (cancelRequested_ || isCancellation(error)) {
        setState(Cancelled{});
    } else {
        setState(Failed{});
    }
    setProgress(std::nullopt);
    raiseGeneration();
    Q_EMIT checkFinished();
}

void SourceUpdateModel::setState(State state) {
    if (state_ != state) {
        state_ = std::move(state);
        Q_EMIT stateChanged();
    }
}

void SourceUpdateModel::setProgress(std::optional<TranslationCheckProgress> progress) {
    if (progress_ != progress) {
        progress_ = std::move(progress);
        Q_EMIT progressChanged();
    }
}

void SourceUpdateModel::raiseGeneration() {
    ++generation_;
    Q_EMIT generationChanged();
}

} // namespace tarvilo

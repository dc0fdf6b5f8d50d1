/*
 * Runs a translation check on a worker and turns its reports into state and signals on the GUI
 * thread. checkNow() starts the task; the worker posts each report to receive() and the outcome to
 * finish() through relay_, so the members are changed on one thread and need no lock. A check
 * leaves the Checking state only in finish(), which also serves the case where no task could be
 * started.
 */
#include "data/translation/SourceUpdateModel.h"

#include "data/download/URLLoadingError.h"

namespace tarvilo {

namespace {

// The type of a stored exception can only be found by throwing it again. `error` must not be null,
// which holds in finish(): without a result there is an exception.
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

SourceUpdateModel::SourceUpdateModel(std::optional<QDateTime> lastCheckedAt, Check check,
                                     std::shared_ptr<BackgroundWork> work, QObject* parent)
    : QObject(parent), lastCheckedAt_(std::move(lastCheckedAt)), check_(std::move(check)),
      work_(std::move(work)) {}

SourceUpdateModel::~SourceUpdateModel() {
    // Detaching comes first, so that a report the stopping check still posts does not reach an
    // object being destroyed.
    relay_.detach();
    if (task_) {
        task_->requestStop();
    }
}

void SourceUpdateModel::checkNow() {
    if (isChecking()) {
        return;
    }
    setState(Checking{});
    setProgress(std::nullopt);
    cancelRequested_ = false;

    // Reports and the outcome travel through one queue to this thread: in order, none lost.
    task_ = work_->start(
        [this, check = check_, post = relay_.poster()](std::stop_token stop) {
            // The worker uses its own copies of the check and the poster. It only carries `this`
            // into the posted calls, which use it on the GUI thread.
            std::optional<TranslationCheckResult> result;
            std::exception_ptr error;
            try {
                // The handler refers to the local `post`, so the check must not keep it after
                // returning.
                result = check(
                    [&post, this](const TranslationCheckProgress& progress) {
                        post([this, progress] { receive(progress); });
                    },
                    stop);
            } catch (...) {
                // An exception must not leave the worker function; it travels to finish() as a
                // value.
                error = std::current_exception();
            }
            post([this, result = std::move(result), error] { finish(result, error); });
        });
    if (!task_) {
        // The application is quitting.
        finish(std::nullopt, std::make_exception_ptr(URLLoadingError::cancelled()));
    }
}

void SourceUpdateModel::cancel() {
    if (!isChecking()) {
        return;
    }
    cancelRequested_ = true;
    if (task_) {
        task_->requestStop();
    }
}

void SourceUpdateModel::receive(const TranslationCheckProgress& progress) {
    setProgress(progress);
    if (progress.isSaved()) {
        raiseGeneration();
    }
}

void SourceUpdateModel::finish(const std::optional<TranslationCheckResult>& result,
                               const std::exception_ptr& error) {
    // A result wins over a cancel request: a check that completed before it noticed the stop
    // counts as finished and updates the time.
    if (result) {
        if (lastCheckedAt_ != result->checkedAt) {
            lastCheckedAt_ = result->checkedAt;
            Q_EMIT lastCheckedAtChanged();
        }
        // The state depends on the updates found, the number on those applied: 3 found and 2
        // applied give Updated{2}, and 3 found with none applied give Updated{0}, not UpToDate.
        setState(result->updates.empty() ? State(UpToDate{})
                                         : State(Updated{qint64(result->applied.size())}));
    } else if (cancelRequested_ || isCancellation(error)) {
        setState(Cancelled{});
    } else {
        setState(Failed{});
    }
    setProgress(std::nullopt);
    // Raised after a failed or cancelled check too, since translations may have been saved before
    // it ended. Two saved reports and the end raise it by 3. checkFinished() comes last, so its
    // listeners see the final values.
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

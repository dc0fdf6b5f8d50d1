#pragma once

#include "data/download/BackgroundWork.h"
#include "data/translation/TranslationCheckProgress.h"
#include "data/translation/TranslationUpdate.h"
#include "platform/MainThreadRelay.h"

#include <QDateTime>
#include <QObject>
#include <functional>
#include <optional>
#include <stop_token>
#include <variant>

namespace tarvilo {

/// The state of a translation check that the user starts: runs the check on a worker, passes its
/// progress on while translations are downloaded and saved, keeps the time of the last finished check, can
/// be cancelled, and raises `generation` whenever translations may have changed so that views reload.
/// Lives on the GUI thread; each changed signal is emitted only for a real change.
class SourceUpdateModel : public QObject {
    Q_OBJECT

public:
    /// No check has finished since start-up.
    struct Idle {
        bool operator==(const Idle&) const = default;
    };
    struct Checking {
        bool operator==(const Checking&) const = default;
    };
    /// The last check found updates and applied this many.
    struct Updated {
        qint64 applied = 0;
        bool operator==(const Updated&) const = default;
    };
    struct UpToDate {
        bool operator==(const UpToDate&) const = default;
    };
    /// The last check failed; the error is not kept.
    struct Failed {
        bool operator==(const Failed&) const = default;
    };
    struct Cancelled {
        bool operator==(const Cancelled&) const = default;
    };
    using State = std::variant<Idle, Checking, Updated, UpToDate, Failed, Cancelled>;

    using ProgressHandler = std::function<void(const TranslationCheckProgress&)>;
    /// Runs one check, blocking a worker thread; reports progress from that thread and stops once `stop`
    /// is requested.
    using Check = std::function<TranslationCheckResult(const ProgressHandler&, std::stop_token stop)>;

    /// The check runs as a task of `work`, whose shut-down cancels it.
    SourceUpdateModel(std::optional<QDateTime> lastCheckedAt, Check check,
                      std::shared_ptr<BackgroundWork> work = BackgroundWork::shared(), QObject* parent = nullptr);
    /// Stops a running check; what it reports is dropped.
    ~SourceUpdateModel() override;

    const State& state() const { return state_; }
    bool isChecking() const { return std::holds_alternative<Checking>(state_); }
    const std::optional<QDateTime>& lastCheckedAt() const { return lastCheckedAt_; }
    /// Raised after every saved translation and after every finished check.
    qint64 generation() const { return generation_; }
    /// The latest report of the running check; none when no check runs.
    const std::optional<TranslationCheckProgress>& progress() const { return progress_; }

    /// Starts a check on a worker and returns at once; does nothing while a check runs.
    /// checkFinished() follows the final state.
    void checkNow();
    /// Asks the running check to stop; does nothing when none runs.
    void cancel();

Q_SIGNALS:
    void stateChanged();
    void lastCheckedAtChanged();
    void generationChanged();
    void progressChanged();
    /// A check ended; the state, the time and the generation are final.
    void checkFinished();

private:
    void receive(const TranslationCheckProgress& progress);
    void finish(const std::optional<TranslationCheckResult>& result, const std::exception_ptr& error);
    void setState(State state);
    void setProgress(std::optional<TranslationCheckProgress> progress);
    void raiseGeneration();

    State state_ = Idle{};
    std::optional<QDateTime> lastCheckedAt_;
    qint64 generation_ = 0;
    std::optional<TranslationCheckProgress> progress_;
    Check check_;
    std::shared_ptr<BackgroundWork> work_;
    std::optional<BackgroundWork::Task> task_;
    bool cancelRequested_ = false;
    MainThreadRelay relay_{this};
};

} // namespace tarvilo

/*
 * Runs a piece of work at intervals by comparing the wall clock with a due time on each timer
 * tick. schedule() derives the due time from the stored end of the last run, poll() starts the
 * work once it is due, and complete() stores the new end and sets the next due time. run_ changes
 * with each schedule() and invalidate(), so a late result of an earlier schedule cannot disturb
 * the present one.
 */
#include "platform/TimerBackgroundActivity.h"

#include "platform/UserDefaults.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkInformation>
#include <atomic>
#include <cmath>

namespace tarvilo {

namespace {

const QString kLastFinishedAt = QStringLiteral("lastFinishedAt");

bool networkSaysOffline() {
    // Loaded once, on the GUI thread that asks first; without a backend nothing is known and nothing defers.
    static const bool loaded =
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    const QNetworkInformation* information = loaded ? QNetworkInformation::instance() : nullptr;
    // Just Disconnected counts as offline; an unknown or local-only state does not.
    return information != nullptr &&
           information->reachability() == QNetworkInformation::Reachability::Disconnected;
}

} // namespace

TimerBackgroundActivity::TimerBackgroundActivity(Configuration configuration,
                                                 std::shared_ptr<UserDefaults> defaults, Timing timing,
                                                 Clock clock, std::function<bool()> isOffline)
    : configuration_(std::move(configuration)), defaults_(std::move(defaults)), timing_(timing),
      clock_(std::move(clock)), isOffline_(std::move(isOffline)) {
    timer_.setTimerType(Qt::VeryCoarseTimer);
    timer_.setInterval(timing_.pollInterval);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { poll(); });
}

TimerBackgroundActivity::~TimerBackgroundActivity() {
    relay_.detach();
}

BackgroundActivityMaker TimerBackgroundActivity::maker(std::shared_ptr<UserDefaults> defaults) {
    return [defaults](const Configuration& configuration) {
        return std::make_shared<TimerBackgroundActivity>(configuration, defaults);
    };
}

// The identifier "sync" gives "backgroundActivity.sync.v1"; with another pattern, records already
// stored would no longer be found.
QString TimerBackgroundActivity::recordKey(const QString& identifier) {
    return QStringLiteral("backgroundActivity.") + identifier + QStringLiteral(".v1");
}

QDateTime TimerBackgroundActivity::now() const {
    return clock_ ? clock_() : QDateTime::currentDateTimeUtc();
}

std::optional<QDateTime> TimerBackgroundActivity::lastFinishedAt() const {
    const std::optional<QByteArray> record = defaults_->data(recordKey(configuration_.identifier));
    if (!record) {
        return std::nullopt;
    }
    // Broken JSON ends as an undefined value here and is turned away below, as 1700000000.5 is.
    const QJsonValue seconds = QJsonDocument::fromJson(*record).object().value(kLastFinishedAt);
    // Whole seconds within a few million years; anything else is not a record this class wrote.
    const double value = seconds.toDouble(std::nan(""));
    if (!seconds.isDouble() || !std::isfinite(value) || std::fabs(value) > 1e14 ||
        value != std::floor(value)) {
        return std::nullopt;
    }
    return QDateTime::fromSecsSinceEpoch(qint64(value), Qt::UTC);
}

std::optional<QDateTime> TimerBackgroundActivity::dueAt() const {
    if (!scheduled_ || running_) {
        return std::nullopt;
    }
    return due_;
}

void TimerBackgroundActivity::schedule(Work work) {
    work_ = std::move(work);
    scheduled_ = true;
    running_ = false;
    ++run_;
    const QDateTime current = now();
    const std::optional<QDateTime> last = lastFinishedAt();
    // A last run "in the future" means the clock went back: count it as finished now.
    const QDateTime next =
        last ? std::min(*last, current).addSecs(configuration_.interval.count()) : QDateTime();
    // With an interval of 3600 s, a last end at 10:00 and now 10:20 give 11:00. An end at 09:00
    // gives 10:00, already past, so the start delay from now applies, as it does without a record.
    due_ = next.isValid() && next > current ? next : current.addSecs(timing_.startDelay.count());
    timer_.start();
}

void TimerBackgroundActivity::invalidate() {
    scheduled_ = false;
    running_ = false;
    ++run_;
    work_ = nullptr;
    timer_.stop();
}

bool TimerBackgroundActivity::shouldDefer() const {
    return isOffline_ ? isOffline_() : networkSaysOffline();
}

void TimerBackgroundActivity::poll() {
    if (!scheduled_ || running_) {
        return;
    }
    const QDateTime current = now();
    // The clock went back by more than an interval: wait one interval from now rather than until the old due
    // time comes round again.
    const QDateTime latest = current.addSecs(configuration_.interval.count() + timing_.startDelay.count());
    // With an interval of 3600 s and a start delay of 60 s, at 10:00 a due time after 11:01 moves
    // to 11:00.
    if (due_ > latest) {
        due_ = current.addSecs(configuration_.interval.count());
    }
    if (current < due_) {
        return;
    }
    running_ = true;
    const quint64 run = run_;
    auto called = std::make_shared<std::atomic_bool>(false);
    // A copy, since the work may call invalidate() or schedule(), which replace work_ while it is
    // still running.
    const Work work = work_;
    work([this, run, called, post = relay_.poster()](Result result) {
        // The first of several calls wins; the atomic exchange holds even when they come from
        // different threads.
        if (!called->exchange(true)) {
            post([this, run, result] { complete(run, result); });
        }
    });
}

void TimerBackgroundActivity::complete(quint64 run, Result result) {
    const QDateTime current = now();
    if (result == Result::finished) {
        QJsonObject record;
        record.insert(kLastFinishedAt, double(current.toSecsSinceEpoch()));
        defaults_->setData(recordKey(configuration_.identifier),
                           QJsonDocument(record).toJson(QJsonDocument::Compact));
    }
    // A finished run is recorded even when outdated, but only the current run may touch the
    // schedule: a result of run 1 that arrives after schedule() made run_ 2 leaves due_ alone.
    if (run != run_) {
        return;
    }
    running_ = false;
    // A deferred run has written no record, so a later schedule() still counts from the last
    // finished one.
    if (result == Result::deferred) {
        due_ = current.addSecs(timing_.retryDelay.count());
    } else if (configuration_.repeats) {
        due_ = current.addSecs(configuration_.interval.count());
    } else {
        invalidate();
    }
}

} // namespace tarvilo

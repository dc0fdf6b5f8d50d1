#pragma once

#include "platform/BackgroundActivity.h"
#include "platform/MainThreadRelay.h"

#include <QDateTime>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace tarvilo {

class UserDefaults;

/// A background activity driven by a coarse repeating timer on the GUI thread. Each tick compares the wall
/// clock with the due time: the last finished run (kept in the user defaults per identifier, so it survives
/// restarts) plus the interval, or a short delay after scheduling when that is already past or no run ever
/// finished. Because the comparison is made against the wall clock at every tick, a suspended machine runs an
/// overdue activity once when it wakes, and a clock that jumps runs it at most once. A deferred run is tried
/// again after a short delay.
class TimerBackgroundActivity final : public BackgroundActivity {
public:
    struct Timing {
        /// How often the clock is compared with the due time.
        std::chrono::milliseconds pollInterval = std::chrono::seconds(60);
        /// The wait after scheduling when a run is overdue or none ever finished.
        std::chrono::seconds startDelay{120};
        /// The wait after a deferred run.
        std::chrono::seconds retryDelay{900};

        bool operator==(const Timing&) const = default;
    };
    using Clock = std::function<QDateTime()>;

    /// `clock` gives the wall-clock time (the current time when empty); `isOffline` tells whether to defer
    /// (when empty: the system's network information says offline; without a backend never).
    TimerBackgroundActivity(Configuration configuration, std::shared_ptr<UserDefaults> defaults,
                            Timing timing, Clock clock = {}, std::function<bool()> isOffline = {});
    /// The default timing, the current time and the system's network information.
    TimerBackgroundActivity(Configuration configuration, std::shared_ptr<UserDefaults> defaults)
        : TimerBackgroundActivity(std::move(configuration), std::move(defaults), Timing{}) {}
    ~TimerBackgroundActivity() override;

    /// Makes timer activities over `defaults` with the default timing.
    static BackgroundActivityMaker maker(std::shared_ptr<UserDefaults> defaults);

    /// The user-defaults key of the last finished run of `identifier`.
    static QString recordKey(const QString& identifier);

    void schedule(Work work) override;
    void invalidate() override;
    bool shouldDefer() const override;

    /// Starts the work when it is due and no run is going on; the timer calls it at every tick.
    void poll();

    const Configuration& configuration() const { return configuration_; }
    /// When the next run starts; none while nothing is scheduled or a run is going on.
    std::optional<QDateTime> dueAt() const;
    /// The last finished run as stored; none when none is stored or the record is unreadable.
    std::optional<QDateTime> lastFinishedAt() const;

private:
    void complete(quint64 run, Result result);
    QDateTime now() const;

    Configuration configuration_;
    std::shared_ptr<UserDefaults> defaults_;
    Timing timing_;
    Clock clock_;
    std::function<bool()> isOffline_;
    Work work_;
    QDateTime due_;
    bool scheduled_ = false;
    bool running_ = false;
    /// Raised by schedule and invalidate: a completion of an earlier run changes nothing but the record.
    quint64 run_ = 0;
    QTimer timer_;
    MainThreadRelay relay_{&timer_};
};

} // namespace tarvilo

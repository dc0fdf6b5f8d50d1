#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <memory>

namespace tarvilo {

/// A piece of work that the system runs now and then in the background, such as a daily check. The
/// activity decides when the work runs; the work reports through its completion whether it finished or
/// should run again soon. Header-only over Qt Core, so that the data library can hold one without linking
/// anything of the GUI.
class BackgroundActivity {
public:
    /// How a run ended.
    enum class Result { finished, deferred };

    /// Tells the activity how a run ended; may be called once, from any thread.
    using Completion = std::function<void(Result)>;
    /// The work of one run. It returns at once or after starting work elsewhere, and calls the completion
    /// when the run is over.
    using Work = std::function<void(Completion)>;

    struct Configuration {
        /// Names the activity; the schedule is kept per identifier.
        QString identifier{};
        /// The time between two finished runs.
        std::chrono::seconds interval{86400};
        /// How far a run may move from its due time.
        std::chrono::seconds tolerance{21600};
        /// False: the activity runs once.
        bool repeats = true;

        bool operator==(const Configuration&) const = default;
    };

    virtual ~BackgroundActivity() = default;

    /// Starts running `work` on the activity's schedule, replacing any work scheduled before.
    virtual void schedule(Work work) = 0;
    /// Stops the schedule; a run in progress ends normally, no further run starts.
    virtual void invalidate() = 0;
    /// True when now is a bad moment for the work (no network, for instance): it should complete deferred.
    virtual bool shouldDefer() const = 0;
};

/// Makes the activity of a configuration; the application's makes timer-driven activities, tests make fakes.
using BackgroundActivityMaker =
    std::function<std::shared_ptr<BackgroundActivity>(const BackgroundActivity::Configuration&)>;

} // namespace tarvilo

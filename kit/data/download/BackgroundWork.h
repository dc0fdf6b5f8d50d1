#pragma once

#include <QThreadPool>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>

namespace tarvilo {

/// The worker threads of the work that runs away from the GUI thread: background checks, user-started checks
/// and downloads, which talk to the network, and the store reads and builds of models and views (the search
/// index, the table of contents, the verse list, storage measuring, study content). Each piece of work gets a
/// stop token; `shutDown` (when the application quits) requests every stop and waits for the workers within a
/// bound, so that no request or build can keep the process alive, whatever its server or its data. The work
/// must honour its token promptly (every network request here aborts on it, a long build polls it between
/// steps). Thread-safe.
class BackgroundWork {
public:
    /// How long quitting waits for the workers.
    static constexpr std::chrono::milliseconds shutDownBound{2000};

    /// One piece of work that was started: it can be asked to stop and waited for on its own.
    class Task {
    public:
        /// Asks the work to stop (its token fires); it ends when it next looks.
        void requestStop();
        /// Waits up to `bound` for the work to end; true when it has ended.
        bool wait(std::chrono::milliseconds bound) const;
        bool isDone() const;

    private:
        friend class BackgroundWork;
        struct State;
        explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}
        std::shared_ptr<State> state_;
    };

    using Work = std::function<void(std::stop_token stop)>;
    /// Starts work whose caller keeps no task and waits for none, as models and views do with their store
    /// work; the work gets its token as `start` gives it. After shut-down the work is dropped without
    /// running.
    using Runner = std::function<void(Work work)>;

    /// `maximumThreads` pieces of work run at once; the rest wait for a thread.
    explicit BackgroundWork(int maximumThreads = 16);
    /// Shuts down (see `shutDown`); work still running after the bound is left to the end of the process.
    ~BackgroundWork();
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    /// The instance of code that was given none; it lives until the process ends.
    static const std::shared_ptr<BackgroundWork>& shared();
    /// The runner that starts each piece of work on `work` (the shared instance when null).
    static Runner runner(std::shared_ptr<BackgroundWork> work = nullptr);

    /// Runs `work` on a worker; its token fires when the task is asked to stop or at shut-down. None after
    /// shut-down: `work` is dropped without running, and the caller ends what it started at once.
    std::optional<Task> start(Work work);

    /// Requests every stop, refuses further work and waits up to `bound` for every worker to end and its
    /// thread to exit. True when they did.
    bool shutDown(std::chrono::milliseconds bound = shutDownBound);
    bool isShutDown() const;
    /// Work started and not ended yet: a task that `wait` saw end no longer counts.
    int activeCount() const;

private:
    std::stop_source stop_;
    mutable std::mutex lock_;
    bool shutDown_ = false;
    /// Shared with the work, which may outlive this object when it ignores its token.
    std::shared_ptr<std::atomic_int> active_ = std::make_shared<std::atomic_int>(0);
    std::unique_ptr<QThreadPool> pool_;
};

} // namespace tarvilo

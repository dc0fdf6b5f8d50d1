#include "data/download/BackgroundWork.h"

#include <condition_variable>

namespace tarvilo {

struct BackgroundWork::Task::State {
    std::stop_source stop;
    mutable std::mutex lock;
    mutable std::condition_variable ended;
    bool done = false;

    void finish() {
        {
            std::lock_guard guard(lock);
            done = true;
        }
        ended.notify_all();
    }
};

void BackgroundWork::Task::requestStop() {
    state_->stop.request_stop();
}

bool BackgroundWork::Task::wait(std::chrono::milliseconds bound) const {
    std::unique_lock guard(state_->lock);
    return state_->ended.wait_for(guard, bound, [this] { return state_->done; });
}

bool BackgroundWork::Task::isDone() const {
    std::lock_guard guard(state_->lock);
    return state_->done;
}

BackgroundWork::BackgroundWork(int maximumThreads) : pool_(std::make_unique<QThreadPool>()) {
    pool_->setMaxThreadCount(maximumThreads);
}

BackgroundWork::~BackgroundWork() {
    if (!shutDown()) {
        // Work that ignores its token would hold the destructor (and the quitting process) forever: its
        // pool is left to the end of the process instead.
        static_cast<void>(pool_.release());
    }
}

const std::shared_ptr<BackgroundWork>& BackgroundWork::shared() {
    static const std::shared_ptr<BackgroundWork> instance = std::make_shared<BackgroundWork>();
    return instance;
}

BackgroundWork::Runner BackgroundWork::runner(std::shared_ptr<BackgroundWork> work) {
    if (!work) {
        work = shared();
    }
    return [work = std::move(work)](Work piece) { static_cast<void>(work->start(std::move(piece))); };
}

std::optional<BackgroundWork::Task> BackgroundWork::start(Work work) {
    std::lock_guard guard(lock_);
    if (shutDown_) {
        return std::nullopt;
    }
    auto state = std::make_shared<Task::State>();
    ++*active_;
    pool_->start([state, active = active_, work = std::move(work), shutDown = stop_.get_token()] {
        {
            // Shut-down stops the task's own token, for as long as the work runs.
            const std::stop_callback onShutDown(shutDown, [&state] { state->stop.request_stop(); });
            try {
                work(state->stop.get_token());
            } catch (...) {
                // Work reports its own failures; one that escapes must not take the process down.
            }
        }
        // Counted out before the task reports its end, so that whoever waited on it sees it gone; the pool's
        // own count of busy threads drops only once this function has returned.
        --*active;
        state->finish();
    });
    return Task(state);
}

bool BackgroundWork::shutDown(std::chrono::milliseconds bound) {
    {
        std::lock_guard guard(lock_);
        shutDown_ = true;
    }
    stop_.request_stop();
    // Waits for the work and then for the threads themselves to exit.
    return pool_->waitForDone(static_cast<int>(bound.count()));
}

bool BackgroundWork::isShutDown() const {
    std::lock_guard guard(lock_);
    return shutDown_;
}

int BackgroundWork::activeCount() const {
    return *active_;
}

} // namespace tarvilo

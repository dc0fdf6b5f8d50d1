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

std::optional<BackgroundWork::Task> BackgroundWork::start(Work work) {
    std::lock_guard guard(lock_);
    if (shutDown_) {
        return std::nullopt;
    }
    auto state = std::make_shared<Task::State>();
    pool_->start([state, work = std::move(work), shutDown = stop_.get_token()] {
        {
            // Shut-down stops the task's own token, for as long as the work runs.
            const std::stop_callback onShutDown(shutDown, [&state] { state->stop.request_stop(); });
            try {
                work(state->stop.get_token());
            } catch (...) {
                // Work reports its own failures; one that escapes must not take the process down.
            }
        }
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
    return pool_->activeThreadCount();
}

} // namespace tarvilo

#include "reader/mushaf/MushafFontWorker.h"

#include "platform/FontRegistrar.h"

#include <QThread>
#include <condition_variable>
#include <deque>
#include <exception>
#include <future>
#include <mutex>

namespace tarvilo {

struct MushafFontWorker::Thread {
    /// The removal count before the thread made any engine.
    const quint64 since = FontRegistrar::removedFontCount();
    /// Whether work on it draws with the engines it keeps; false for the thread that registers fonts.
    const bool keepsEngines;
    /// Where its work registers fonts; none on the registering thread.
    Thread* const aside;
    std::mutex lock;
    std::condition_variable wake;
    std::deque<std::function<void()>> queue;
    bool ending = false;
    QThread* thread = nullptr;

    Thread(bool keepsEngines, Thread* aside) : keepsEngines(keepsEngines), aside(aside) {
        thread = QThread::create([this] { loop(); });
        thread->start(QThread::LowPriority);
    }
    ~Thread() {
        end();
        thread->wait();
        delete thread;
    }

    void end() {
        {
            const std::lock_guard guard(lock);
            ending = true;
        }
        wake.notify_one();
    }

    bool isFresh() const { return FontRegistrar::removedFontCount() == since; }

    void post(std::function<void()> work) {
        {
            const std::lock_guard guard(lock);
            queue.push_back(std::move(work));
        }
        wake.notify_one();
    }

    void loop();
};

namespace {

/// The worker thread the calling thread is; null on any other thread.
thread_local const MushafFontWorker::Thread* current = nullptr;

} // namespace

void MushafFontWorker::Thread::loop() {
    current = this;
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock guard(lock);
            wake.wait(guard, [this] { return ending || !queue.empty(); });
            if (queue.empty()) {
                return;
            }
            work = std::move(queue.front());
            queue.pop_front();
        }
        work();
    }
}

MushafFontWorker::MushafFontWorker() : aside_(std::make_unique<Thread>(false, nullptr)) {}

MushafFontWorker::~MushafFontWorker() = default;

void MushafFontWorker::post(std::function<void()> work) {
    std::erase_if(retired_,
                  [](const std::unique_ptr<Thread>& thread) { return thread->thread->isFinished(); });
    if (thread_ && !thread_->isFresh()) {
        // Its font cache may hold a font that has left: it ends (after what it still runs) without holding up
        // the caller.
        thread_->end();
        retired_.push_back(std::move(thread_));
    }
    if (!thread_) {
        thread_ = std::make_unique<Thread>(true, aside_.get());
        ++threadCount_;
    }
    thread_->post(std::move(work));
}

void MushafFontWorker::runElsewhere(const std::function<void()>& work) {
    std::exception_ptr thrown;
    QThread* thread = QThread::create([&work, &thrown] {
        try {
            work();
        } catch (...) {
            thrown = std::current_exception();
        }
    });
    thread->start();
    thread->wait();
    delete thread;
    if (thrown) {
        std::rethrow_exception(thrown);
    }
}

void MushafFontWorker::runAside(const std::function<void()>& work) {
    if (current == nullptr || current->aside == nullptr) {
        runElsewhere(work);
        return;
    }
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    current->aside->post([&work, &done] {
        try {
            work();
            done.set_value();
        } catch (...) {
            done.set_exception(std::current_exception());
        }
    });
    finished.get();
}

bool MushafFontWorker::currentMayHoldGoneFonts() {
    return current != nullptr && current->keepsEngines && !current->isFresh();
}

} // namespace tarvilo

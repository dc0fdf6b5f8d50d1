#pragma once

#include <QMetaObject>
#include <QObject>
#include <memory>
#include <mutex>

namespace tarvilo {

/// Carries calls from worker threads to an object on its own thread. Each call is queued to the object, so
/// calls posted from one thread arrive in the order they were posted and none is lost while the object
/// lives. Once the owner detaches the relay (in its destructor), posts are dropped, so a worker never touches
/// an object that is gone.
///
///     class Model : public QObject {
///         MainThreadRelay relay_{this};
///         ... QThreadPool::globalInstance()->start([post = relay_.poster()] { post([] { ... }); });
///     };
class MainThreadRelay {
public:
    /// The sending end held by workers; copies share the relay.
    class Poster {
    public:
        /// Queues `call` to run on the target's thread; dropped once the relay was detached.
        template <class Call> void operator()(Call&& call) const {
            std::lock_guard guard(state_->lock);
            if (state_->target != nullptr) {
                QMetaObject::invokeMethod(state_->target, std::forward<Call>(call), Qt::QueuedConnection);
            }
        }

    private:
        friend class MainThreadRelay;
        struct State {
            std::mutex lock;
            QObject* target = nullptr;
        };
        explicit Poster(std::shared_ptr<State> state) : state_(std::move(state)) {}
        std::shared_ptr<State> state_;
    };

    explicit MainThreadRelay(QObject* target) : state_(std::make_shared<Poster::State>()) {
        state_->target = target;
    }
    ~MainThreadRelay() { detach(); }
    MainThreadRelay(const MainThreadRelay&) = delete;
    MainThreadRelay& operator=(const MainThreadRelay&) = delete;

    Poster poster() const { return Poster(state_); }

    /// Drops every later post; posts already queued are discarded by Qt with the target.
    void detach() {
        std::lock_guard guard(state_->lock);
        state_->target = nullptr;
    }

private:
    std::shared_ptr<Poster::State> state_;
};

} // namespace tarvilo

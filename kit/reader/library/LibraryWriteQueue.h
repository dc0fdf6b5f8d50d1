#pragma once

#include "data/storage/SQLiteStoreError.h"
#include "reader/library/NoteSaveTimer.h"

#include <QString>
#include <algorithm>
#include <chrono>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace tarvilo {

/// The writes of a library model that its store has not taken yet, in the order they were made. A write
/// goes behind those kept before it and they are tried first, so the store sees the writes in the order the
/// reader made them. A write the engine refuses (another program's lock, a full disk, a read-only file) is
/// kept, with the later ones behind it, and tried again: with the next write, when the model asks, and on
/// a timer, a quarter of a second after the refusal and then at doubling intervals up to two seconds. A write
/// refused for a reason of the library's own (a khatam count that does not read) does not go away by
/// waiting: it is dropped.
///
/// Each write comes with its change to the model's contents (`State`), so that the model can show the
/// reader's edits on top of what the store holds while they wait. Lives on the GUI thread.
template <class State> class LibraryWriteQueue {
public:
    /// Runs the write on the store; throws what the store throws.
    using Write = std::function<void()>;
    /// Makes the write's change to contents read from the store.
    using Apply = std::function<void(State&)>;
    enum class Outcome {
        /// The store took it.
        written,
        /// The engine refused it or a write before it: it waits to be tried again.
        kept,
        /// The store refused it for good: it is dropped.
        refused,
    };

    static constexpr std::chrono::milliseconds firstRetry{250};
    static constexpr std::chrono::milliseconds longestRetry{2000};

    /// `timer` is the wait before a retry (a Qt timer when null).
    explicit LibraryWriteQueue(std::unique_ptr<NoteSaveTimer> timer = nullptr)
        : timer_(timer ? std::move(timer) : NoteSaveTimer::qtTimer()) {}
    ~LibraryWriteQueue() { timer_->stop(); }
    LibraryWriteQueue(const LibraryWriteQueue&) = delete;
    LibraryWriteQueue& operator=(const LibraryWriteQueue&) = delete;

    /// Called after a retry on the timer wrote or dropped a write: the store changed, the model reads it.
    std::function<void()> onRetried;

    void setTimer(std::unique_ptr<NoteSaveTimer> timer) {
        const bool waiting = timer_->isActive();
        timer_->stop();
        timer_ = std::move(timer);
        if (waiting) {
            scheduleRetry();
        }
    }

    bool isEmpty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    /// Whether a retry waits on the timer.
    bool isRetryScheduled() const { return timer_->isActive(); }
    /// Whether a kept write carries `key`.
    bool holds(const QString& key) const {
        return std::any_of(entries_.begin(), entries_.end(),
                           [&](const Entry& entry) { return entry.key == key; });
    }
    /// The keys of the kept writes that have one, in order.
    std::vector<QString> keys() const {
        std::vector<QString> keys;
        for (const Entry& entry : entries_) {
            if (!entry.key.isEmpty()) {
                keys.push_back(entry.key);
            }
        }
        return keys;
    }

    /// Applies the changes of the kept writes, in order, to contents read from the store.
    void apply(State& state) const {
        for (const Entry& entry : entries_) {
            entry.apply(state);
        }
    }

    /// Appends a write and runs the kept writes in order, this one last. A non-empty `key` names what the
    /// write replaces whole (one note, say): a kept write with the same key is dropped first.
    Outcome submit(Write write, Apply apply, const QString& key = {}) {
        if (!key.isEmpty()) {
            std::erase_if(entries_, [&](const Entry& entry) { return entry.key == key; });
        }
        const quint64 id = ++lastId_;
        entries_.push_back({id, key, std::move(write), std::move(apply)});
        Outcome outcome = Outcome::kept;
        run(id, &outcome);
        return outcome;
    }

    /// Runs the kept writes in order until the engine refuses one. True when the store changed (a write was
    /// taken or dropped).
    bool flush() { return run(0, nullptr); }

private:
    struct Entry {
        quint64 id;
        QString key;
        Write write;
        Apply apply;
    };

    bool run(quint64 watched, Outcome* outcome) {
        bool changed = false;
        while (!entries_.empty()) {
            Entry& entry = entries_.front();
            Outcome result = Outcome::written;
            try {
                entry.write();
            } catch (const SQLiteStoreError&) {
                // The engine's refusal holds every write behind this one too; a lock makes each of them
                // wait in turn, so the rest is not even tried.
                break;
            } catch (const std::exception&) {
                result = Outcome::refused;
            }
            if (outcome && entry.id == watched) {
                *outcome = result;
            }
            entries_.pop_front();
            changed = true;
        }
        if (entries_.empty()) {
            timer_->stop();
            delay_ = firstRetry;
        } else if (!timer_->isActive()) {
            scheduleRetry();
        }
        return changed;
    }

    void scheduleRetry() {
        timer_->start(delay_, [this] {
            delay_ = std::min(delay_ * 2, longestRetry);
            if (run(0, nullptr) && onRetried) {
                onRetried();
            }
        });
    }

    std::unique_ptr<NoteSaveTimer> timer_;
    std::deque<Entry> entries_;
    quint64 lastId_ = 0;
    std::chrono::milliseconds delay_ = firstRetry;
};

} // namespace tarvilo

/*
 * Passes batches and parts between two threads through queues guarded by one mutex and one
 * condition variable. The reading side fills a private batch and queues it when full, waiting
 * while the queue is at capacity. The writing side takes parts first, then batches, until the feed
 * is closed and empty.
 */
#include "data/mushaf/MushafWordFeed.h"

#include <algorithm>
#include <utility>

namespace tarvilo {

// At least 1, because with a capacity of 0 push() would wait until the writer stopped.
MushafWordFeed::MushafWordFeed(std::size_t capacity) : capacity_(std::max<std::size_t>(capacity, 1)) {}

void MushafWordFeed::hand(const MushafWordTable& words, std::size_t from, std::size_t to) {
    for (std::size_t index = from; index < to; ++index) {
        filling_.append(words.numbers(index), words.location(index), words.glyphCode(index),
                        words.text(index));
        // Handing over 2500 words queues two batches of 1024 and keeps 452 back for finish().
        if (filling_.size() == batchSize) {
            push(false);
        }
    }
    // The guard keeps the unsigned subtraction from wrapping when `from` is past `to`.
    handed_ += to > from ? to - from : 0;
}

void MushafWordFeed::push(bool closing) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return stopped_ || waiting_.size() < capacity_; });
    if (!stopped_ && !filling_.empty()) {
        waiting_.push_back(std::move(filling_));
    }
    filling_ = {};
    closed_ = closing;
    changed_.notify_all();
}

void MushafWordFeed::finish(const Ending& ending) {
    {
        // The ending is stored before push() closes the feed, so a writer that sees it closed
        // finds the ending. The lock is released first because push() takes the same mutex.
        const std::lock_guard lock(mutex_);
        ending_ = ending;
    }
    push(true);
}

void MushafWordFeed::handPart(Part part) {
    const std::lock_guard lock(mutex_);
    if (!stopped_ && !closed_) {
        parts_.push_back(std::move(part));
        changed_.notify_all();
    }
}

// Clearing the queues makes next() give none at once, and the reset ending tells the writer
// nothing is to be written.
void MushafWordFeed::abandon() {
    const std::lock_guard lock(mutex_);
    filling_ = {};
    waiting_.clear();
    parts_.clear();
    ending_.reset();
    closed_ = true;
    changed_.notify_all();
}

std::optional<MushafWordFeed::Item> MushafWordFeed::next() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return closed_ || !waiting_.empty() || !parts_.empty(); });
    if (!parts_.empty()) {
        Part part = std::move(parts_.front());
        parts_.pop_front();
        return Item(std::move(part));
    }
    if (waiting_.empty()) {
        return std::nullopt;
    }
    MushafWordTable batch = std::move(waiting_.front());
    waiting_.pop_front();
    // Wakes a push() waiting for room; taking a part frees none, as parts do not count towards the
    // capacity.
    changed_.notify_all();
    return Item(std::move(batch));
}

std::optional<MushafWordTable> MushafWordFeed::nextBatch() {
    while (std::optional<Item> item = next()) {
        if (MushafWordTable* batch = std::get_if<MushafWordTable>(&*item)) {
            return std::move(*batch);
        }
    }
    return std::nullopt;
}

std::optional<MushafWordFeed::Ending> MushafWordFeed::ending() const {
    const std::lock_guard lock(mutex_);
    return ending_;
}

// Releases a reading side waiting in push(), but leaves the ending in place.
void MushafWordFeed::stop() {
    const std::lock_guard lock(mutex_);
    stopped_ = true;
    waiting_.clear();
    parts_.clear();
    changed_.notify_all();
}

} // namespace tarvilo

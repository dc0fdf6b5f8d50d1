/*
 * Simulates an audio player's clock without playing sound. Time moves either by explicit `advance`
 * calls or, when a wall clock is set, by computing the elapsed time on each read. Play, seek,
 * pause and rate changes first settle the running time, so that earlier wall time is counted at
 * the old rate.
 */
#include "support/FakeAudioPlaybackBackend.h"

#include "platform/AudioPlaybackError.h"

#include <algorithm>
#include <cmath>

namespace tarvilo::test {

void FakeAudioPlaybackBackend::State::advance(qint64 wallMs) {
    if (!playing) {
        return;
    }
    // At rate 1.5, 1000 ms of wall time adds 1500 ms.
    timeMs += std::llround(static_cast<double>(wallMs) * rate);
    if (timeMs >= durationMs) {
        timeMs = durationMs;
        playing = false;
    }
}

qint64 FakeAudioPlaybackBackend::State::now() const {
    if (!wallClock || !playing) {
        return timeMs;
    }
    // With `timeMs` 2000, 1000 ms since the anchor and rate 2, the result is 4000.
    return std::min(durationMs,
                    timeMs + std::llround(static_cast<double>(wallClock() - wallAnchorMs) * rate));
}

void FakeAudioPlaybackBackend::State::anchor() {
    if (wallClock) {
        // `now()` reads the old anchor, so it has to run before the anchor moves.
        timeMs = now();
        wallAnchorMs = wallClock();
    }
}

void FakeAudioPlaybackBackend::State::end() {
    timeMs = durationMs;
    playing = false;
}

void FakeAudioPlaybackBackend::load(const QString& filePath) {
    if (failsLoad_) {
        throw AudioPlaybackError(filePath, QStringLiteral("does not decode"));
    }
    state_->loadedPath = filePath;
    state_->loaded = true;
}

void FakeAudioPlaybackBackend::play() {
    if (state_->loaded && state_->timeMs < state_->durationMs) {
        // Anchoring while still paused leaves `timeMs` alone and drops the paused wall time.
        state_->anchor();
        state_->playing = true;
    }
}

void FakeAudioPlaybackBackend::seek(qint64 ms) {
    if (state_->loaded) {
        state_->anchor();
        state_->timeMs = ms;
        state_->seeks.push_back(ms);
    }
}

void FakeAudioPlaybackBackend::stop() {
    state_->playing = false;
    state_->loaded = false;
    state_->stopped = true;
}

std::function<std::unique_ptr<AudioPlaybackBackend>()> FakeAudioPlaybackFactory::factory() {
    return [this]() -> std::unique_ptr<AudioPlaybackBackend> {
        auto state = std::make_shared<FakeAudioPlaybackBackend::State>();
        made_->push_back(state);
        bool fails = failNext;
        // The flag applies to one backend only.
        failNext = false;
        return std::make_unique<FakeAudioPlaybackBackend>(state, fails);
    };
}

} // namespace tarvilo::test

#pragma once

#include "platform/AudioPlaybackBackend.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace tarvilo::test {

/// An audio backend whose clock the test moves. Its state lives in a shared record, so a test can watch and
/// steer a backend after handing it over, and see it after it was dropped.
class FakeAudioPlaybackBackend final : public AudioPlaybackBackend {
public:
    struct State {
        QString loadedPath;
        bool loaded = false;
        bool playing = false;
        bool stopped = false;
        qint64 timeMs = 0;
        double rate = 1.0;
        /// Reached at or past this time, playing ends by itself (as at the end of the file).
        qint64 durationMs = 10 * 60 * 60 * 1000;
        /// Every seek target, oldest first.
        std::vector<qint64> seeks;
        /// When set (milliseconds of a steady clock), the time runs by itself while playing: `timeMs` plus
        /// the wall time since the last play, seek or rate change, times the rate. For benchmarks of what
        /// follows the audio clock.
        std::function<qint64()> wallClock;
        qint64 wallAnchorMs = 0;
        /// The time now: `timeMs`, or where the running clock has got to.
        qint64 now() const;
        /// Settles a running clock into `timeMs` and restarts it from there.
        void anchor();
        /// Moves the clock by `wallMs` of wall time: rate × wallMs while playing, ending at the duration.
        void advance(qint64 wallMs);
        /// The file ends now.
        void end();
    };

    explicit FakeAudioPlaybackBackend(std::shared_ptr<State> state, bool failsLoad = false)
        : state_(std::move(state)), failsLoad_(failsLoad) {}

    void load(const QString& filePath) override;
    qint64 currentTimeMs() const override { return state_->now(); }
    bool isPlaying() const override { return state_->playing; }
    void play() override;
    void pause() override {
        state_->anchor();
        state_->playing = false;
    }
    void seek(qint64 ms) override;
    void stop() override;
    void setRate(double rate) override {
        state_->anchor();
        state_->rate = rate;
    }

private:
    std::shared_ptr<State> state_;
    bool failsLoad_;
};

/// Makes fake backends and keeps the state of each, oldest first.
class FakeAudioPlaybackFactory {
public:
    /// The player's backend factory.
    std::function<std::unique_ptr<AudioPlaybackBackend>()> factory();

    /// The next backend made fails every load.
    bool failNext = false;

    const std::vector<std::shared_ptr<FakeAudioPlaybackBackend::State>>& backends() const { return *made_; }
    /// The newest backend's state; none made yet is a test fault.
    FakeAudioPlaybackBackend::State& last() const { return *made_->back(); }
    std::size_t count() const { return made_->size(); }

private:
    std::shared_ptr<std::vector<std::shared_ptr<FakeAudioPlaybackBackend::State>>> made_ =
        std::make_shared<std::vector<std::shared_ptr<FakeAudioPlaybackBackend::State>>>();
};

} // namespace tarvilo::test

/*
 * Turns a playback backend's clock into a position in the recitation and keeps the player's state
 * in step with it. Starting playback checks file and timing first, then loads or reuses a backend,
 * seeks it and starts it. From then on a single-shot timer drives the reads: each one is corrected
 * by the last seek target, mapped through the timeline and followed by a new wait. The last two
 * readings decide how long that wait is.
 */
#include "audio/RecitationPlayer.h"

#include "audio/RecitationPlayerError.h"

#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>

namespace tarvilo {

RecitationPlayer::RecitationPlayer(ReciterAudioStorage storage, TimelineLookup timelines,
                                   BackendFactory makeBackend, std::chrono::milliseconds pollInterval,
                                   QObject* parent)
    : QObject(parent), storage_(std::move(storage)), timelines_(std::move(timelines)),
      makeBackend_(std::move(makeBackend)), pollInterval_(pollInterval), polling_(new QTimer(this)) {
    // Waits can be a few milliseconds long, and a coarse timer's tolerance would blur the
    // boundaries.
    polling_->setTimerType(Qt::PreciseTimer);
    polling_->setSingleShot(true);
    connect(polling_, &QTimer::timeout, this, [this] {
        if (state_ != State::playing) {
            return;
        }
        refresh();
        // A single-shot timer is already inactive when it fires, so refresh() does not rearm it.
        // This does, unless playback ended or a listener restarted the timer meanwhile.
        if (state_ == State::playing && !polling_->isActive()) {
            scheduleRead();
        }
    });
}

// Silences the backend without going through stop(), so no signal or callback fires during
// destruction.
RecitationPlayer::~RecitationPlayer() {
    polling_->stop();
    if (backend_) {
        backend_->stop();
    }
}

bool RecitationPlayer::isPolling() const {
    return polling_->isActive();
}

std::optional<std::chrono::milliseconds> RecitationPlayer::nextRead() const {
    if (!polling_->isActive()) {
        return std::nullopt;
    }
    return std::chrono::milliseconds(polling_->interval());
}

void RecitationPlayer::play(const Reciter& reciter, const AyahLocation& ayah) {
    const std::optional<QString> file = storage_.playableFile(reciter, static_cast<int>(ayah.surah));
    if (!file) {
        throw RecitationPlayerError(RecitationPlayerError::Kind::notDownloaded);
    }
    std::optional<RecitationTimeline> timeline = timelines_ ? timelines_(reciter, ayah.surah) : std::nullopt;
    if (!timeline || timeline->isEmpty()) {
        throw RecitationPlayerError(RecitationPlayerError::Kind::noTiming);
    }
    const std::optional<qint64> startMs = timeline->startMs(ayah.ayah);
    if (!startMs) {
        throw RecitationPlayerError(RecitationPlayerError::Kind::ayahNotInTiming);
    }

    // The same reciter and surah keep their backend and only seek; this also restarts a finished
    // file without loading it again.
    if (!(backend_ && reciter_ == reciter && surah_ == ayah.surah)) {
        if (backend_) {
            backend_->stop();
        }
        std::unique_ptr<AudioPlaybackBackend> fresh = makeBackend_();
        fresh->setRate(rate_);
        try {
            fresh->load(*file);
        } catch (...) {
            // The old file is already stopped: settle as stopped, so that nobody takes the silent backend
            // for a file that reached its end.
            stop();
            throw;
        }
        backend_ = std::move(fresh);
    }
    timeline_ = std::move(timeline);
    setLoaded(reciter, ayah.surah);

    backend_->seek(*startMs);
    seekFloorMs_ = *startMs;
    lastReadMs_.reset();
    readBeforeMs_.reset();
    backend_->play();
    setState(State::playing);
    // This read gives startPolling() a clock value to time the first boundary from; without one
    // the first wait would be a whole poll interval.
    refresh();
    startPolling();
}

void RecitationPlayer::seek(const AyahLocation& ayah) {
    if (!backend_ || !timeline_ || !surah_ || *surah_ != ayah.surah) {
        throw RecitationPlayerError(RecitationPlayerError::Kind::ayahNotInTiming);
    }
    const std::optional<qint64> startMs = timeline_->startMs(ayah.ayah);
    if (!startMs) {
        throw RecitationPlayerError(RecitationPlayerError::Kind::ayahNotInTiming);
    }
    backend_->seek(*startMs);
    seekFloorMs_ = *startMs;
    // No read follows here, so the target itself stands in as the last reading and the next wait
    // is measured from it.
    lastReadMs_ = *startMs;
    readBeforeMs_.reset();
    if (state_ == State::finished) {
        backend_->play();
        setState(State::playing);
        startPolling();
    } else if (polling_->isActive()) {
        scheduleRead();
    }
    setPosition(timeline_->position(*startMs));
}

void RecitationPlayer::pause() {
    if (state_ != State::playing) {
        return;
    }
    backend_->pause();
    // The state changes before refresh() runs: while it was still playing, a backend that no
    // longer plays would be taken for the end of the file.
    setState(State::paused);
    stopPolling();
    // The readings were just cleared, so this one, taken at the pause, is what resume() times its
    // first wait from.
    refresh();
}

void RecitationPlayer::resume() {
    if (state_ != State::paused) {
        return;
    }
    backend_->play();
    setState(State::playing);
    startPolling();
}

void RecitationPlayer::stop() {
    stopPolling();
    if (backend_) {
        backend_->stop();
        backend_.reset();
    }
    seekFloorMs_.reset();
    timeline_.reset();
    setLoaded(std::nullopt, std::nullopt);
    setState(State::idle);
    setPosition(std::nullopt);
}

void RecitationPlayer::setRate(double rate) {
    // Written as a negation so that NaN is turned away too.
    if (!(rate > 0)) {
        return;
    }
    const bool changed = rate != rate_;
    rate_ = rate;
    if (backend_) {
        backend_->setRate(rate);
    }
    // The pending wait was worked out at the old rate, so it is replaced.
    if (polling_->isActive()) {
        scheduleRead();
    }
    if (changed) {
        Q_EMIT rateChanged();
    }
}

void RecitationPlayer::refresh() {
    if (!backend_ || !timeline_ || (state_ != State::playing && state_ != State::paused)) {
        return;
    }
    if (state_ == State::paused || backend_->isPlaying()) {
        const qint64 now = clockMs(backend_->currentTimeMs());
        readBeforeMs_ = std::exchange(lastReadMs_, now);
        if (polling_->isActive()) {
            scheduleRead();
        }
        setPosition(timeline_->position(now));
        return;
    }
    // Playing, but the backend stopped on its own: the file has ended.
    stopPolling();
    // Backend, timeline and position stay, which lets seek() play the same file again.
    setState(State::finished);
}

// With a target of 10000, a reading of 9600 gives 10000, so the preceding ayah does not flash up.
// A reading of 10020 or 9400 is returned as it is and ends the correction until the next seek.
qint64 RecitationPlayer::clockMs(qint64 rawMs) {
    if (!seekFloorMs_ || rawMs == *seekFloorMs_) {
        return rawMs;
    }
    const qint64 floor = *seekFloorMs_;
    if (rawMs < floor && floor - rawMs <= seekFloorToleranceMs) {
        return floor;
    }
    seekFloorMs_.reset();
    return rawMs;
}

void RecitationPlayer::setState(State state) {
    if (state == state_) {
        return;
    }
    state_ = state;
    Q_EMIT stateChanged();
    if (onStateChange) {
        onStateChange(state);
    }
}

void RecitationPlayer::setPosition(const std::optional<RecitationPosition>& position) {
    if (position == position_) {
        return;
    }
    position_ = position;
    Q_EMIT positionChanged();
    if (onPositionChange) {
        // The callback gets a copy because it may call back into the player and change the stored
        // position while still using its argument.
        const std::optional<RecitationPosition> reported = position_;
        onPositionChange(reported);
    }
}

void RecitationPlayer::setLoaded(const std::optional<Reciter>& reciter, std::optional<qint64> surah) {
    const bool reciterChanges = reciter != reciter_;
    const bool surahChanges = surah != surah_;
    // Both values are stored before either signal, so a listener never sees the new reciter with
    // the old surah.
    reciter_ = reciter;
    surah_ = surah;
    if (reciterChanges) {
        Q_EMIT reciterChanged();
    }
    if (surahChanges) {
        Q_EMIT surahChanged();
    }
}

void RecitationPlayer::startPolling() {
    scheduleRead();
}

void RecitationPlayer::stopPolling() {
    polling_->stop();
    lastReadMs_.reset();
    readBeforeMs_.reset();
}

void RecitationPlayer::scheduleRead() {
    std::chrono::milliseconds wait = pollInterval_;
    // Two equal readings mean the clock stands still; waiting by the boundary would then repeat
    // the same short wait over and over.
    const bool clockMoved = !readBeforeMs_ || readBeforeMs_ != lastReadMs_;
    if (timeline_ && lastReadMs_ && clockMoved) {
        if (const std::optional<qint64> next = timeline_->nextChangeMs(*lastReadMs_)) {
            const double wall = static_cast<double>(*next - *lastReadMs_) / rate_;
            // Rounded up so that the read does not come before the boundary: from 1000 to 1125 at
            // rate 1.5 is 83.3 ms, hence 84. The clamp needs a poll interval of at least 1 ms.
            const auto untilBoundary = std::chrono::milliseconds(static_cast<qint64>(std::ceil(wall)));
            wait = std::clamp(untilBoundary, std::chrono::milliseconds(1), pollInterval_);
        }
    }
    polling_->start(wait);
}

} // namespace tarvilo

#include "audio/RecitationPlayer.h"

#include "audio/RecitationPlayerError.h"

#include <QTimer>

namespace tarvilo {

RecitationPlayer::RecitationPlayer(ReciterAudioStorage storage, TimelineLookup timelines,
                                   BackendFactory makeBackend, std::chrono::milliseconds pollInterval,
                                   QObject* parent)
    : QObject(parent), storage_(std::move(storage)), timelines_(std::move(timelines)),
      makeBackend_(std::move(makeBackend)), pollInterval_(pollInterval), polling_(new QTimer(this)) {
    polling_->setTimerType(Qt::PreciseTimer);
    polling_->setInterval(pollInterval_);
    connect(polling_, &QTimer::timeout, this, [this] {
        if (state_ != State::playing) {
            stopPolling();
            return;
        }
        refresh();
    });
}

RecitationPlayer::~RecitationPlayer() {
    polling_->stop();
    if (backend_) {
        backend_->stop();
    }
}

bool RecitationPlayer::isPolling() const {
    return polling_->isActive();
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
    backend_->play();
    setState(State::playing);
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
    if (state_ == State::finished) {
        backend_->play();
        setState(State::playing);
        startPolling();
    }
    setPosition(timeline_->position(*startMs));
}

void RecitationPlayer::pause() {
    if (state_ != State::playing) {
        return;
    }
    backend_->pause();
    setState(State::paused);
    stopPolling();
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
    if (!(rate > 0)) {
        return;
    }
    const bool changed = rate != rate_;
    rate_ = rate;
    if (backend_) {
        backend_->setRate(rate);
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
        setPosition(timeline_->position(clockMs(backend_->currentTimeMs())));
        return;
    }
    // Playing, but the backend stopped on its own: the file has ended.
    stopPolling();
    setState(State::finished);
}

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
        const std::optional<RecitationPosition> reported = position_;
        onPositionChange(reported);
    }
}

void RecitationPlayer::setLoaded(const std::optional<Reciter>& reciter, std::optional<qint64> surah) {
    const bool reciterChanges = reciter != reciter_;
    const bool surahChanges = surah != surah_;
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
    polling_->start();
}

void RecitationPlayer::stopPolling() {
    polling_->stop();
}

} // namespace tarvilo

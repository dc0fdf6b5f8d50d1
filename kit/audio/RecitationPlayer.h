#pragma once

#include "audio/ReciterAudioStorage.h"
#include "data/recitation/RecitationModels.h"
#include "data/recitation/RecitationTimeline.h"
#include "data/recitation/Reciter.h"
#include "platform/AudioPlaybackBackend.h"

#include <QObject>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QTimer;

namespace tarvilo {

/// Plays one surah of one reciter from its downloaded file and reports which ayah and word are recited.
/// While playing it reads the backend's clock and maps it through the surah's timeline; each read is
/// scheduled at the timeline's next word or ayah boundary (at the current rate), at most `pollInterval`
/// after the one before, so a new word is reported as its audio begins rather than up to a poll later. A
/// clock that did not move since the previous read is read again after `pollInterval`. Every change of state
/// or position is signalled and handed to the callbacks synchronously, from inside the operation that caused
/// it, so a listener may call back into the player. Lives on the GUI thread.
class RecitationPlayer : public QObject {
    Q_OBJECT

public:
    enum class State { idle, playing, paused, finished };

    /// The timeline of a reciter's surah, or none when there is no timing data (a failed read included).
    using TimelineLookup = std::function<std::optional<RecitationTimeline>(const Reciter&, qint64 surah)>;
    using BackendFactory = std::function<std::unique_ptr<AudioPlaybackBackend>()>;

    /// How far below the last seek target a clock reading is still taken for the target.
    static constexpr qint64 seekFloorToleranceMs = 500;

    RecitationPlayer(ReciterAudioStorage storage, TimelineLookup timelines, BackendFactory makeBackend,
                     std::chrono::milliseconds pollInterval, QObject* parent = nullptr);
    ~RecitationPlayer() override;

    State state() const { return state_; }
    double rate() const { return rate_; }
    /// The reciter whose file is loaded.
    const std::optional<Reciter>& reciter() const { return reciter_; }
    /// The surah whose file is loaded.
    std::optional<qint64> surah() const { return surah_; }
    const std::optional<RecitationPosition>& position() const { return position_; }
    std::chrono::milliseconds pollInterval() const { return pollInterval_; }
    /// True while the clock is being read.
    bool isPolling() const;
    /// The wait before the next read of the clock; none while not polling.
    std::optional<std::chrono::milliseconds> nextRead() const;

    /// Called with every new position (none when it is lost).
    std::function<void(const std::optional<RecitationPosition>&)> onPositionChange;
    /// Called with every new state.
    std::function<void(State)> onStateChange;

    /// Plays the reciter from the start of `ayah`. The loaded file is kept when the reciter and surah stay;
    /// otherwise a new backend loads the surah's file. Throws RecitationPlayerError (nothing changed) or the
    /// backend's AudioPlaybackError (the player is then stopped, as after stop()).
    void play(const Reciter& reciter, const AyahLocation& ayah);
    /// Moves to the start of an ayah of the loaded surah; a finished player plays again. Throws
    /// RecitationPlayerError::ayahNotInTiming (nothing changed).
    void seek(const AyahLocation& ayah);
    /// Only while playing.
    void pause();
    /// Only while paused.
    void resume();
    /// Drops the loaded file and the position.
    void stop();
    /// A rate not above 0 is ignored; the rate applies to the loaded file and to every later one.
    void setRate(double rate);

    /// One read of the clock: the position while playing or paused; the end of the file while playing.
    void refresh();
    /// The raw clock corrected by the last seek target: a reading up to 500 ms below it reports the target.
    qint64 clockMs(qint64 rawMs);

Q_SIGNALS:
    void stateChanged();
    void rateChanged();
    void reciterChanged();
    void surahChanged();
    void positionChanged();

private:
    void setState(State state);
    void setPosition(const std::optional<RecitationPosition>& position);
    void setLoaded(const std::optional<Reciter>& reciter, std::optional<qint64> surah);
    void startPolling();
    void stopPolling();
    /// Schedules the next read of the clock: at the timeline's next boundary, at most a poll interval away.
    void scheduleRead();

    ReciterAudioStorage storage_;
    TimelineLookup timelines_;
    BackendFactory makeBackend_;
    std::chrono::milliseconds pollInterval_;

    State state_ = State::idle;
    double rate_ = 1.0;
    std::optional<Reciter> reciter_;
    std::optional<qint64> surah_;
    std::optional<RecitationPosition> position_;
    std::optional<qint64> seekFloorMs_;
    /// The clock at the last read and at the one before, while playing.
    std::optional<qint64> lastReadMs_;
    std::optional<qint64> readBeforeMs_;

    std::unique_ptr<AudioPlaybackBackend> backend_;
    std::optional<RecitationTimeline> timeline_;
    QTimer* polling_;
};

} // namespace tarvilo

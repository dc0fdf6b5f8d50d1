#pragma once

#include "platform/AudioPlaybackBackend.h"

#include <QElapsedTimer>
#include <QObject>
#include <optional>

class QAudioOutput;
class QMediaPlayer;
class QTimer;

namespace tarvilo {

/// The audio backend over Qt Multimedia (QMediaPlayer with a QAudioOutput on the default device).
///
/// QMediaPlayer opens a file asynchronously; `load` first checks synchronously that the file decodes as MP3,
/// so that a damaged file fails here and never plays as silence or ends at once. A seek made before the
/// media can seek is applied once it can, outside the player's own signal handling (a seek asked from
/// there is dropped), and playback that was asked for meanwhile starts only then, so that the start of
/// the file is never heard in place of the target. A file that learns its duration only while it plays
/// (an MP3 without a header) plays muted until then. Until the clock has arrived at a seek target, the
/// target is reported as the time. `isPlaying` is true from play() until pause(), stop() or the end of the
/// media, loading included. The time reported never runs back while playing and never outruns the wall
/// clock by more than catchUpMs a reading. Lives on the GUI thread.
class QtAudioPlaybackBackend final : public QObject, public AudioPlaybackBackend {
    Q_OBJECT

public:
    /// How far before a seek target the clock may land and still count as arrived.
    static constexpr qint64 seekArrivalMs = 250;
    /// How long a seek may go on being asked once the media can seek; then playback goes on from
    /// wherever the media is.
    static constexpr qint64 seekPatienceMs = 1500;
    /// How long a seek may take to land before it is asked for again.
    static constexpr qint64 seekRetryMs = 300;
    /// How much faster than the wall clock the reported time may go, per reading, to catch up with the
    /// output's clock after that jumped ahead.
    static constexpr qint64 catchUpMs = 3;

    explicit QtAudioPlaybackBackend(QObject* parent = nullptr);
    ~QtAudioPlaybackBackend() override;

    /// Throws AudioPlaybackError when the file is missing or does not decode; the loaded file stays then.
    void load(const QString& filePath) override;
    qint64 currentTimeMs() const override;
    bool isPlaying() const override { return playing_; }
    void play() override;
    void pause() override;
    void seek(qint64 ms) override;
    void stop() override;
    void setRate(double rate) override;

    /// Throws AudioPlaybackError unless the file's first frames decode as MPEG audio.
    static void checkDecodes(const QString& filePath);

private:
    /// Loaded far enough to seek or play.
    bool isLoaded() const;
    /// Loaded and with a known duration: a seek now lands.
    bool canSeek() const;
    /// Runs advanceSeek() after the player's current signal has been handled.
    void scheduleSeek();
    /// Asks for the seek target when the media can seek, and starts playback that waited for it.
    void advanceSeek();
    /// Called every seekRetryMs while a target is outstanding: asks again or gives up.
    void checkSeek();
    /// Whether the player's clock has come to the target (or gone on from it).
    bool hasArrived(qint64 position) const;
    /// Forgets the seek target and lets muted playback be heard.
    void finishSeek();
    void release();

    QMediaPlayer* player_ = nullptr;
    QAudioOutput* output_ = nullptr;
    QTimer* seekTimer_ = nullptr;
    double rate_ = 1.0;
    bool playing_ = false;
    bool seekScheduled_ = false;
    /// The loaded media was asked for a target once before it could seek (see advanceSeek()).
    bool seekNudged_ = false;
    /// The time reported until the player's clock arrives there.
    mutable std::optional<qint64> seekTargetMs_;
    /// The target was asked of the player while it could seek; since when.
    bool seekAsked_ = false;
    QElapsedTimer seekAskedSince_;
    /// Since the media was first asked to seek or to play muted for the target.
    QElapsedTimer seekTrying_;
    /// The time last reported, and since when.
    mutable std::optional<qint64> reportedMs_;
    mutable QElapsedTimer reportedAt_;
};

} // namespace tarvilo

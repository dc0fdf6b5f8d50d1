#pragma once

#include "platform/AudioPlaybackBackend.h"

#include <QElapsedTimer>
#include <QObject>
#include <optional>

class QAudioOutput;
class QMediaPlayer;

namespace tarvilo {

/// The audio backend over Qt Multimedia (QMediaPlayer with a QAudioOutput on the default device).
///
/// QMediaPlayer opens a file asynchronously; `load` first checks synchronously that the file decodes as MP3,
/// so that a damaged file fails here and never plays as silence or ends at once. A seek made before the
/// media is ready is applied once it is; until the player's clock has arrived at a seek target, the
/// target is reported as the time. `isPlaying` is true from play() until pause(), stop() or the end of the
/// media, loading included. Lives on the GUI thread.
class QtAudioPlaybackBackend final : public QObject, public AudioPlaybackBackend {
    Q_OBJECT

public:
    /// How close the player's clock must come to a seek target before it is reported again.
    static constexpr qint64 seekArrivalMs = 250;
    /// How long the target is reported at most while a seek lands.
    static constexpr qint64 seekPatienceMs = 1500;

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
    bool isReady() const;
    void applyPendingSeek();
    void release();

    QMediaPlayer* player_ = nullptr;
    QAudioOutput* output_ = nullptr;
    double rate_ = 1.0;
    bool playing_ = false;
    /// A seek waiting for the media to be ready.
    std::optional<qint64> pendingSeekMs_;
    /// A seek applied whose target the clock has not reached yet, and since when.
    mutable std::optional<qint64> landingSeekMs_;
    QElapsedTimer landingSince_;
};

} // namespace tarvilo

#pragma once

#include <QString>
#include <QtGlobal>

namespace tarvilo {

/// Decodes and outputs one audio file. One backend holds at most one loaded file; without one it does
/// nothing, reports time 0 and reports that it is not playing. Used on the GUI thread.
class AudioPlaybackBackend {
public:
    virtual ~AudioPlaybackBackend() = default;

    /// Opens the file at `filePath` for playback, replacing nothing when it fails. Throws
    /// AudioPlaybackError when the file cannot be read or does not decode.
    virtual void load(const QString& filePath) = 0;
    /// The playback time in whole milliseconds.
    virtual qint64 currentTimeMs() const = 0;
    /// True from play() until pause(), stop() or the end of the file.
    virtual bool isPlaying() const = 0;
    virtual void play() = 0;
    /// Pauses output, keeping the time.
    virtual void pause() = 0;
    virtual void seek(qint64 ms) = 0;
    /// Stops output and releases the loaded file.
    virtual void stop() = 0;
    /// The speed factor; 1.0 is normal speed.
    virtual void setRate(double rate) = 0;
};

} // namespace tarvilo

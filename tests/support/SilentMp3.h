#pragma once

#include <QByteArray>
#include <QString>

namespace tarvilo::test {

/// Valid silent MP3 data made in code: MPEG-1 Layer III frames, mono, 48 kHz, 32 kbit/s, each frame a
/// 4-byte header, zeroed side information (no coded samples) and zeroed main data.
struct SilentMp3 {
    static constexpr int frameBytes = 96;
    static constexpr int samplesPerFrame = 1152;
    static constexpr int sampleRate = 48000;
    /// How long one frame plays: 24 ms.
    static constexpr double frameSeconds = double(samplesPerFrame) / sampleRate;

    /// `count` frames.
    static QByteArray frames(int count);
    /// The fewest whole frames that last at least `seconds`.
    static QByteArray lasting(double seconds);
    /// lasting(seconds) after a silent frame carrying an "Info" header with the frame count and byte size,
    /// as encoders write at the start of a constant-bitrate file.
    static QByteArray taggedLasting(double seconds);
    /// Writes `data` to `path`, replacing it; false on failure.
    static bool write(const QString& path, const QByteArray& data);
};

} // namespace tarvilo::test

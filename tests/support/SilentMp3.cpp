#include "support/SilentMp3.h"

#include <QFile>
#include <cmath>

namespace tarvilo::test {

QByteArray SilentMp3::frames(int count) {
    QByteArray frame(frameBytes, '\0');
    frame[0] = char(0xFF); // frame sync
    frame[1] = char(0xFB); // sync, MPEG-1, Layer III, no CRC
    frame[2] = char(0x14); // 32 kbit/s, 48 kHz, no padding
    frame[3] = char(0xC0); // mono
    return frame.repeated(count);
}

QByteArray SilentMp3::lasting(double seconds) {
    return frames(static_cast<int>(std::ceil(seconds * sampleRate / samplesPerFrame)));
}

QByteArray SilentMp3::taggedLasting(double seconds) {
    const QByteArray audio = lasting(seconds);
    QByteArray tag = frames(1);
    // The header follows the 4-byte frame header and 17 bytes of side information (MPEG-1, mono).
    constexpr int at = 4 + 17;
    const auto put = [&tag](int offset, quint32 value) {
        for (int i = 0; i < 4; ++i) {
            tag[offset + i] = char((value >> (24 - 8 * i)) & 0xFF);
        }
    };
    tag.replace(at, 4, "Info");
    put(at + 4, 0x3); // frame count and byte count present
    put(at + 8, quint32(audio.size() / frameBytes));
    put(at + 12, quint32(tag.size() + audio.size()));
    return tag + audio;
}

bool SilentMp3::write(const QString& path, const QByteArray& data) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

} // namespace tarvilo::test

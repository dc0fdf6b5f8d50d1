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

bool SilentMp3::write(const QString& path, const QByteArray& data) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

} // namespace tarvilo::test

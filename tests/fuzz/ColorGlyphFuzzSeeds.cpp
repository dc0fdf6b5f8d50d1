// Writes the 'COLR' and 'CPAL' tables of the font files named on the command line as seeds of the colour
// glyph table fuzzer, in its input form, into the corpus folder named first.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <cstdio>

namespace {

quint32 read32(const QByteArray& bytes, qsizetype at) {
    quint32 value = 0;
    for (qsizetype index = 0; index < 4; ++index) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + index]);
    }
    return value;
}

/// The table tagged `tag` of an sfnt font file; empty when it has none.
QByteArray table(const QByteArray& font, const char* tag) {
    if (font.size() < 12) {
        return {};
    }
    const qsizetype count = (static_cast<unsigned char>(font[4]) << 8) | static_cast<unsigned char>(font[5]);
    for (qsizetype index = 0; index < count && 12 + 16 * index + 16 <= font.size(); ++index) {
        const qsizetype record = 12 + 16 * index;
        if (font.mid(record, 4) == tag) {
            const quint64 offset = read32(font, record + 8);
            const quint64 length = read32(font, record + 12);
            if (offset + length <= static_cast<quint64>(font.size())) {
                return font.mid(static_cast<qsizetype>(offset), static_cast<qsizetype>(length));
            }
        }
    }
    return {};
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <corpus folder> <font file>...\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        return 1;
    }
    for (int index = 2; index < argc; ++index) {
        QFile file(QString::fromLocal8Bit(argv[index]));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", argv[index]);
            return 1;
        }
        const QByteArray font = file.readAll();
        const QByteArray colr = table(font, "COLR");
        QByteArray seed;
        for (int shift = 24; shift >= 0; shift -= 8) {
            seed.append(static_cast<char>((colr.size() >> shift) & 0xFF));
        }
        seed += colr + table(font, "CPAL");
        QFile out(folder.filePath(QFileInfo(file.fileName()).completeBaseName() + QStringLiteral(".seed")));
        if (!out.open(QIODevice::WriteOnly) || out.write(seed) != seed.size()) {
            return 1;
        }
    }
    return 0;
}

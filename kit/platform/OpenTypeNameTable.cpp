/*
 * Looks up one name in the raw bytes of an OpenType name table. The search walks the fixed-size
 * records after the header, ranks those with the wanted ID by platform, encoding and language, and
 * decodes the best one from the string storage. The helpers that read bytes check no bounds
 * themselves, so name() compares each position with the table size first.
 */
#include "platform/OpenTypeNameTable.h"

#include <limits>

namespace tarvilo {

namespace {

constexpr quint64 headerSize = 6;
constexpr quint64 recordSize = 12;

// Values are big-endian: the bytes 0x04 0x09 give 0x0409. The unsigned cast keeps bytes above 0x7F
// from turning negative, and the caller must make sure that offset + 1 lies inside the table.
quint16 readUInt16(const QByteArray& bytes, quint64 offset) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    return static_cast<quint16>((data[offset] << 8) | data[offset + 1]);
}

/// Lower is better; max() means the record cannot be decoded.
int preference(quint16 platform, quint16 encoding, quint16 language) {
    switch (platform) {
    case 3: // Windows: Unicode BMP or full repertoire, UTF-16BE
        if (encoding == 1 || encoding == 10) {
            return language == 0x0409 ? 0 : 1;
        }
        return std::numeric_limits<int>::max();
    case 0: // Unicode, UTF-16BE
        return 2;
    case 1: // Macintosh, Roman
        return encoding == 0 ? 3 : std::numeric_limits<int>::max();
    default:
        return std::numeric_limits<int>::max();
    }
}

QString decode(const QByteArray& bytes, quint64 offset, quint64 length, quint16 platform) {
    if (platform == 1) {
        // Names stored this way are plain ASCII in practice; other bytes are kept as Latin-1.
        return QString::fromLatin1(bytes.constData() + offset, static_cast<qsizetype>(length));
    }
    QString text;
    text.reserve(static_cast<qsizetype>(length / 2));
    // An odd last byte is dropped: a length of 5 gives two characters, a length of 1 an empty
    // string.
    for (quint64 at = 0; at + 1 < length; at += 2) {
        text.append(QChar(readUInt16(bytes, offset + at)));
    }
    return text;
}

} // namespace

std::optional<QString> OpenTypeNameTable::postScriptName(const QByteArray& table) {
    return name(table, postScriptNameID);
}

std::optional<QString> OpenTypeNameTable::name(const QByteArray& table, quint16 nameID) {
    const auto size = static_cast<quint64>(table.size());
    if (size < headerSize) {
        return std::nullopt;
    }
    const quint64 count = readUInt16(table, 2);
    const quint64 storage = readUInt16(table, 4);
    int best = std::numeric_limits<int>::max();
    std::optional<QString> found;
    for (quint64 index = 0; index < count; ++index) {
        const quint64 record = headerSize + recordSize * index;
        // Record 1 covers bytes 18 to 29, so it needs a table of at least 30 bytes. A count larger
        // than the table can hold ends the search here and keeps what was found.
        if (record + recordSize > size) {
            break;
        }
        if (readUInt16(table, record + 6) != nameID) {
            continue;
        }
        const quint16 platform = readUInt16(table, record);
        const int rank = preference(platform, readUInt16(table, record + 2), readUInt16(table, record + 4));
        const quint64 length = readUInt16(table, record + 8);
        const quint64 offset = storage + readUInt16(table, record + 10);
        // The comparison is strict, so the first of equally ranked records wins, and an
        // undecodable record, ranked max(), never passes.
        if (rank >= best || length == 0 || offset + length > size) {
            continue;
        }
        QString text = decode(table, offset, length, platform);
        if (!text.isEmpty()) {
            best = rank;
            found = std::move(text);
        }
    }
    return found;
}

} // namespace tarvilo

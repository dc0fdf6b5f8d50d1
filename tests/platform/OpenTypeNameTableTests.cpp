/*
 * Builds small OpenType 'name' tables byte by byte and checks which PostScript name is read from
 * them. Records are written as plain structs, nameTable turns them into the big-endian layout of
 * header, records and text storage, and each case compares the reader's answer with an expected
 * name or with nothing. Damaged tables come from the same builder, by shifting an offset,
 * overstating the count or cutting the bytes.
 */
#include "platform/OpenTypeNameTable.h"

#include <QtEndian>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

using namespace tarvilo;

namespace {

struct Record {
    quint16 platform;
    quint16 encoding;
    quint16 language;
    quint16 nameID;
    // Already encoded for the record's platform; nameTable copies it as it stands.
    QByteArray bytes;
    /// Added to the stored offset (to point a record past the end).
    quint16 offsetShift = 0;
};

// Encodes each UTF-16 code unit high byte first, without a byte order mark: "A" becomes 00 41.
QByteArray utf16(const QString& text) {
    QByteArray bytes;
    for (const QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() >> 8)).append(static_cast<char>(c.unicode() & 0xFF));
    }
    return bytes;
}

void append16(QByteArray& bytes, quint16 value) {
    bytes.append(static_cast<char>(value >> 8)).append(static_cast<char>(value & 0xFF));
}

/// A format 0 'name' table of `records`; `claimedCount` overrides the stored record count.
QByteArray nameTable(const std::vector<Record>& records, std::optional<quint16> claimedCount = std::nullopt) {
    QByteArray table;
    append16(table, 0);
    append16(table, claimedCount.value_or(static_cast<quint16>(records.size())));
    // Text storage begins after the 6-byte header and 12 bytes per record, at 30 for two records.
    // It follows the real record count, even when another count is claimed.
    append16(table, static_cast<quint16>(6 + 12 * records.size()));
    QByteArray storage;
    for (const Record& record : records) {
        append16(table, record.platform);
        append16(table, record.encoding);
        append16(table, record.language);
        append16(table, record.nameID);
        append16(table, static_cast<quint16>(record.bytes.size()));
        // Offsets count from the start of the storage, so the size before this record's bytes are
        // appended is where they will begin.
        append16(table, static_cast<quint16>(storage.size() + record.offsetShift));
        storage.append(record.bytes);
    }
    return table + storage;
}

TEST(OpenTypeNameTableTest, ReadsThePostScriptNameByPlatformPreference) {
    const Record windowsEnglish{3, 1, 0x0409, 6, utf16(QStringLiteral("Windows-English"))};
    const Record windowsOther{3, 1, 0x0401, 6, utf16(QStringLiteral("Windows-Arabic"))};
    const Record unicode{0, 3, 0, 6, utf16(QStringLiteral("Unicode-Platform"))};
    const Record mac{1, 0, 0, 6, QByteArray("Mac-Roman")};
    // Name ID 1 instead of 6: a preferred platform and language must not make up for the wrong
    // kind of name.
    const Record family{3, 1, 0x0409, 1, utf16(QStringLiteral("A Family"))};
    // A Macintosh record whose encoding is not Roman, so it must not be read as Roman text.
    const Record macJapanese{1, 1, 11, 6, QByteArray("\x82\xa0")};
    // After the 9-byte Mac-Roman record its offset becomes 209, while the storage holds only 17
    // bytes.
    const Record pastTheEnd{3, 1, 0x0409, 6, utf16(QStringLiteral("Lost")), 200};

    struct Case {
        const char* name;
        QByteArray table;
        std::optional<QString> expected;
    };
    // Mac comes first in the mixed tables, so taking the first match would fail. The 900-record
    // case is 55 bytes long, with room for four records, the last two overlapping the text; the
    // name must still be found.
    const Case cases[] = {
        {"Windows English first", nameTable({mac, unicode, windowsOther, windowsEnglish}),
         QStringLiteral("Windows-English")},
        {"any Windows language before other platforms", nameTable({mac, unicode, windowsOther}),
         QStringLiteral("Windows-Arabic")},
        {"Unicode platform before Macintosh", nameTable({mac, unicode}), QStringLiteral("Unicode-Platform")},
        {"Macintosh Roman alone", nameTable({family, mac}), QStringLiteral("Mac-Roman")},
        {"only other names", nameTable({family, macJapanese}), std::nullopt},
        {"a record whose text lies past the end is skipped", nameTable({mac, pastTheEnd}),
         QStringLiteral("Mac-Roman")},
        {"more records claimed than stored", nameTable({mac}, 4000).left(6 + 12), std::nullopt},
        {"records read up to the end of a short table", nameTable({family, mac}, 900),
         QStringLiteral("Mac-Roman")},
        {"header cut short", QByteArray("\0\0\0", 3), std::nullopt},
        {"empty", QByteArray(), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OpenTypeNameTable::postScriptName(c.table), c.expected);
    }
}

} // namespace

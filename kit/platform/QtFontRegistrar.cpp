/*
 * Registers fonts from bytes under a caller's key and counts the references to each key. A new
 * font has its tables read for name, weight and slant, then goes into Qt's font database, which
 * tells its families. It is taken out again if it clashes with a font already held. Unregistering
 * lowers the count and removes the font from Qt at zero. One mutex guards the entries.
 */
#include "platform/QtFontRegistrar.h"

#include "platform/OpenTypeNameTable.h"

#include <QFontDatabase>
#include <QRawFont>
#include <cstring>
#include <optional>
#include <tuple>
#include <utility>

namespace tarvilo {

namespace {

bool sharesAFamily(const QStringList& left, const QStringList& right) {
    for (const QString& family : left) {
        if (right.contains(family, Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

// Big-endian, as font files store numbers: the bytes 0x01 0x90 give 400. The casts keep bytes of
// 0x80 and above from being sign-extended. The caller must make sure that `at + 1` lies within the
// bytes.
quint16 fontTableUInt16(const QByteArray& bytes, qsizetype at) {
    return static_cast<quint16>((static_cast<unsigned char>(bytes[at]) << 8) |
                                static_cast<unsigned char>(bytes[at + 1]));
}

quint32 fontTableUInt32(const QByteArray& bytes, qsizetype at) {
    return (quint32(fontTableUInt16(bytes, at)) << 16) | fontTableUInt16(bytes, at + 2);
}

/// The font tables of a font file read straight from its bytes: the table directory of an OpenType or
/// TrueType file, or of the first face of a collection. Reading them this way opens no face.
class FontTables {
public:
    // Keeps a reference to `data`, which must outlive this object. An early return leaves count_
    // at 0, so isValid() is false and table() finds nothing.
    explicit FontTables(const QByteArray& data) : data_(data) {
        qsizetype directory = 0;
        if (data.size() >= 16 && data.startsWith("ttcf")) {
            directory = fontTableUInt32(data, 12);
        }
        // The 12-byte header must fit before it is read; with fewer than 12 bytes the right side
        // is negative and even directory 0 fails.
        if (directory < 0 || directory > data.size() - 12) {
            return;
        }
        const quint32 version = fontTableUInt32(data, directory);
        constexpr quint32 trueType = 0x00010000;
        if (version != trueType && !data.mid(directory, 4).startsWith("OTTO") &&
            !data.mid(directory, 4).startsWith("true")) {
            return;
        }
        const qsizetype count = fontTableUInt16(data, directory + 4);
        // Each table record takes 16 bytes after the 12-byte header, so 10 tables at directory 0
        // need 172 bytes. Checking this once lets table() read the records without further bounds
        // checks.
        if (count == 0 || directory + 12 + count * 16 > data.size()) {
            return;
        }
        directory_ = directory;
        count_ = count;
    }

    /// Whether the bytes begin as a font file does.
    bool isValid() const { return count_ > 0; }

    /// The bytes of the table `tag`; empty when there is none or it reaches past the file's end.
    QByteArray table(const char* tag) const {
        for (qsizetype index = 0; index < count_; ++index) {
            const qsizetype record = directory_ + 12 + index * 16;
            if (std::memcmp(data_.constData() + record, tag, 4) != 0) {
                continue;
            }
            // Offsets count from the start of the file, in a collection too. The sum is taken in
            // 64 bits, so two large 32-bit values cannot wrap round and pass the check.
            const qint64 offset = fontTableUInt32(data_, record + 8);
            const qint64 length = fontTableUInt32(data_, record + 12);
            if (offset + length > data_.size()) {
                return {};
            }
            return data_.mid(static_cast<qsizetype>(offset), static_cast<qsizetype>(length));
        }
        return {};
    }

private:
    const QByteArray& data_;
    qsizetype directory_ = 0;
    qsizetype count_ = 0;
};

/// The weight class and slant from the 'OS/2' table, else what Qt makes of the face.
std::pair<int, bool> weightAndSlant(const QByteArray& data, const QByteArray& os2) {
    constexpr quint16 italicBit = 1 << 0;
    constexpr quint16 obliqueBit = 1 << 9;
    if (os2.size() >= 64) {
        return {fontTableUInt16(os2, 4), (fontTableUInt16(os2, 62) & (italicBit | obliqueBit)) != 0};
    }
    // Only a font without a whole 'OS/2' table opens a face for what its table does not say.
    const QRawFont raw(data, 12);
    return {os2.size() >= 6 ? fontTableUInt16(os2, 4) : raw.weight(), raw.style() != QFont::StyleNormal};
}

} // namespace

std::optional<FontRegistration> QtFontRegistrar::registerFont(const QString& key, const QByteArray& data) {
    const std::lock_guard lock(mutex_);
    // A known key returns the stored registration and ignores `data`; the flag is set on the copy,
    // so the entry itself stays unchanged.
    if (auto found = entries_.find(key); found != entries_.end()) {
        ++found->references;
        FontRegistration registration = found->registration;
        registration.alreadyRegistered = true;
        return registration;
    }
    if (data.isEmpty()) {
        return std::nullopt;
    }
    // An OpenType or TrueType file is read as it stands; anything else (a wrapped font) through a face.
    const FontTables tables(data);
    std::optional<QRawFont> raw;
    if (!tables.isValid()) {
        raw.emplace(data, 12);
        if (!raw->isValid()) {
            return std::nullopt;
        }
    }
    const auto table = [&](const char* tag) { return raw ? raw->fontTable(tag) : tables.table(tag); };
    Entry entry;
    entry.registration.postScriptName = OpenTypeNameTable::postScriptName(table("name")).value_or(QString());
    std::tie(entry.registration.weight, entry.registration.italic) = weightAndSlant(data, table("OS/2"));
    entry.references = 1;
    entry.fontId = QFontDatabase::addApplicationFontFromData(data);
    if (entry.fontId < 0) {
        return std::nullopt;
    }
    entry.registration.families = QFontDatabase::applicationFontFamilies(entry.fontId);
    // The families are known only once Qt has the font, so the clash test comes after adding, and
    // a refusal has to take the font out again.
    if (entry.registration.families.isEmpty() || clashes(entry)) {
        countRemoval();
        QFontDatabase::removeApplicationFont(entry.fontId);
        return std::nullopt;
    }
    entries_.insert(key, entry);
    return entry.registration;
}

// The caller holds mutex_, which is not recursive, so no lock is taken here. With "Foo" at weight
// 400 upright held under another key, a second "Foo" at 400 upright is refused, while one at 700
// passes unless the PostScript names match.
bool QtFontRegistrar::clashes(const Entry& candidate) const {
    const QString& name = candidate.registration.postScriptName;
    for (const Entry& other : entries_) {
        if (!name.isEmpty() && other.registration.postScriptName == name) {
            return true;
        }
        if (other.registration.weight == candidate.registration.weight &&
            other.registration.italic == candidate.registration.italic &&
            sharesAFamily(other.registration.families, candidate.registration.families)) {
            return true;
        }
    }
    return false;
}

bool QtFontRegistrar::unregisterFont(const QString& key) {
    const std::lock_guard lock(mutex_);
    const auto found = entries_.find(key);
    if (found == entries_.end()) {
        return false;
    }
    if (--found->references == 0) {
        countRemoval();
        QFontDatabase::removeApplicationFont(found->fontId);
        entries_.erase(found);
    }
    return true;
}

int QtFontRegistrar::referenceCount(const QString& key) const {
    const std::lock_guard lock(mutex_);
    const auto found = entries_.constFind(key);
    return found == entries_.constEnd() ? 0 : found->references;
}

// Lists the whole font database, system fonts included, and reads no entry, hence no lock.
QStringList QtFontRegistrar::families() const {
    return QFontDatabase::families();
}

std::optional<FontRegistration> QtFontRegistrar::registeredFont(const QString& postScriptName) const {
    const std::lock_guard lock(mutex_);
    // clashes() keeps non-empty names unique among the entries, so the hash's order does not
    // matter for them.
    for (const Entry& entry : entries_) {
        if (entry.registration.postScriptName == postScriptName) {
            FontRegistration registration = entry.registration;
            registration.alreadyRegistered = true;
            return registration;
        }
    }
    return std::nullopt;
}

} // namespace tarvilo

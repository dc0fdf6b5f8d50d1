#include "platform/QtFontRegistrar.h"

#include "platform/OpenTypeNameTable.h"

#include <QFontDatabase>
#include <QRawFont>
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

quint16 fontTableUInt16(const QByteArray& bytes, qsizetype at) {
    return static_cast<quint16>((static_cast<unsigned char>(bytes[at]) << 8) |
                                static_cast<unsigned char>(bytes[at + 1]));
}

/// The weight class and slant from the 'OS/2' table, else what Qt makes of the face.
std::pair<int, bool> weightAndSlant(const QRawFont& raw) {
    const QByteArray os2 = raw.fontTable("OS/2");
    const int weight = os2.size() >= 6 ? fontTableUInt16(os2, 4) : raw.weight();
    constexpr quint16 italicBit = 1 << 0;
    constexpr quint16 obliqueBit = 1 << 9;
    const bool slanted = os2.size() >= 64 ? (fontTableUInt16(os2, 62) & (italicBit | obliqueBit)) != 0
                                          : raw.style() != QFont::StyleNormal;
    return {weight, slanted};
}

} // namespace

std::optional<FontRegistration> QtFontRegistrar::registerFont(const QString& key, const QByteArray& data) {
    const std::lock_guard lock(mutex_);
    if (auto found = entries_.find(key); found != entries_.end()) {
        ++found->references;
        FontRegistration registration = found->registration;
        registration.alreadyRegistered = true;
        return registration;
    }
    if (data.isEmpty()) {
        return std::nullopt;
    }
    const QRawFont raw(data, 12);
    if (!raw.isValid()) {
        return std::nullopt;
    }
    Entry entry;
    entry.registration.postScriptName =
        OpenTypeNameTable::postScriptName(raw.fontTable("name")).value_or(QString());
    std::tie(entry.registration.weight, entry.registration.italic) = weightAndSlant(raw);
    entry.references = 1;
    entry.fontId = QFontDatabase::addApplicationFontFromData(data);
    if (entry.fontId < 0) {
        return std::nullopt;
    }
    entry.registration.families = QFontDatabase::applicationFontFamilies(entry.fontId);
    if (entry.registration.families.isEmpty() || clashes(entry)) {
        QFontDatabase::removeApplicationFont(entry.fontId);
        return std::nullopt;
    }
    entries_.insert(key, entry);
    return entry.registration;
}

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

QStringList QtFontRegistrar::families() const {
    return QFontDatabase::families();
}

std::optional<FontRegistration> QtFontRegistrar::registeredFont(const QString& postScriptName) const {
    const std::lock_guard lock(mutex_);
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

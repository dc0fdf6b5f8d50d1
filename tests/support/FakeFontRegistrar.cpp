/*
 * Maps keys to reference-counted registrations in memory. registerFont adds an entry or raises its
 * count, unregisterFont lowers it, and the queries read whatever entries remain. Both kinds of
 * call are logged before their outcome is known, so rejected ones are recorded too.
 */
#include "support/FakeFontRegistrar.h"

namespace tarvilo::test {

std::optional<FontRegistration> FakeFontRegistrar::registerFont(const QString& key, const QByteArray& data) {
    registerCalls.append(key);
    // A known key wins before the bytes are looked at, so different data under the same key
    // returns the first registration. The flag is set on a copy; the stored entry keeps its own.
    if (auto found = entries_.find(key); found != entries_.end()) {
        ++found->references;
        FontRegistration registration = found->registration;
        registration.alreadyRegistered = true;
        return registration;
    }
    const auto font = fontFamiliesByData.constFind(data);
    if (font == fontFamiliesByData.constEnd()) {
        return std::nullopt;
    }
    FontRegistration registration;
    registration.families = *font;
    // Without a listed name, a first family of "Noto Sans" gives "NotoSans"; an empty family list
    // gives an empty name.
    registration.postScriptName = postScriptNamesByData.value(data, font->value(0).remove(QLatin1Char(' ')));
    entries_.insert(key, Entry{registration, 1});
    return registration;
}

bool FakeFontRegistrar::unregisterFont(const QString& key) {
    unregisterCalls.append(key);
    const auto found = entries_.find(key);
    if (found == entries_.end()) {
        return false;
    }
    // After two registrations the first call leaves a count of 1 and the second removes the entry.
    if (--found->references == 0) {
        entries_.erase(found);
    }
    return true;
}

int FakeFontRegistrar::referenceCount(const QString& key) const {
    const auto found = entries_.constFind(key);
    return found == entries_.constEnd() ? 0 : found->references;
}

QStringList FakeFontRegistrar::families() const {
    QStringList names = systemFamilies;
    for (const Entry& entry : entries_) {
        for (const QString& family : entry.registration.families) {
            if (!names.contains(family)) {
                names.append(family);
            }
        }
    }
    return names;
}

std::optional<FontRegistration> FakeFontRegistrar::registeredFont(const QString& postScriptName) const {
    for (const Entry& entry : entries_) {
        if (entry.registration.postScriptName == postScriptName) {
            FontRegistration registration = entry.registration;
            registration.alreadyRegistered = true;
            return registration;
        }
    }
    return std::nullopt;
}

} // namespace tarvilo::test

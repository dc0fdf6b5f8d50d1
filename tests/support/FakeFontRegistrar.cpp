#include "support/FakeFontRegistrar.h"

namespace tarvilo::test {

std::optional<QStringList> FakeFontRegistrar::registerFont(const QString& key, const QByteArray& data) {
    registerCalls.append(key);
    if (auto found = entries_.find(key); found != entries_.end()) {
        ++found->references;
        return found->families;
    }
    const auto font = fontFamiliesByData.constFind(data);
    if (font == fontFamiliesByData.constEnd()) {
        return std::nullopt;
    }
    entries_.insert(key, Entry{*font, 1});
    return *font;
}

bool FakeFontRegistrar::unregisterFont(const QString& key) {
    const auto found = entries_.find(key);
    if (found == entries_.end()) {
        return false;
    }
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
        for (const QString& family : entry.families) {
            if (!names.contains(family)) {
                names.append(family);
            }
        }
    }
    return names;
}

} // namespace tarvilo::test

#include "platform/QtFontRegistrar.h"

#include <QFontDatabase>

namespace tarvilo {

std::optional<QStringList> QtFontRegistrar::registerFont(const QString& key, const QByteArray& data) {
    const std::lock_guard lock(mutex_);
    if (auto found = entries_.find(key); found != entries_.end()) {
        ++found->references;
        return found->families;
    }
    if (data.isEmpty()) {
        return std::nullopt;
    }
    const int fontId = QFontDatabase::addApplicationFontFromData(data);
    if (fontId < 0) {
        return std::nullopt;
    }
    Entry entry{fontId, QFontDatabase::applicationFontFamilies(fontId), 1};
    entries_.insert(key, entry);
    return entry.families;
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

} // namespace tarvilo

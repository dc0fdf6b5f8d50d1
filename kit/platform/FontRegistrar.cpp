#include "platform/FontRegistrar.h"

#include "platform/QtFontRegistrar.h"

#include <QFile>
#include <QFileInfo>

namespace tarvilo {

std::optional<FontRegistration> FontRegistrar::registerFile(const QString& path) {
    const QString key = fileKey(path);
    if (referenceCount(key) > 0) {
        // Dropped by someone else between the two calls: fall through and read the file.
        if (auto registration = registerFont(key, {})) {
            return registration;
        }
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return registerFont(key, file.readAll());
}

bool FontRegistrar::unregisterFile(const QString& path) {
    return unregisterFont(fileKey(path));
}

QString FontRegistrar::fileKey(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

FontRegistrar& FontRegistrar::shared() {
    static QtFontRegistrar registrar;
    return registrar;
}

} // namespace tarvilo

#include "platform/FontRegistrar.h"

#include "platform/QtFontRegistrar.h"

#include <QFile>
#include <QFileInfo>
#include <atomic>

namespace tarvilo {

namespace {

std::atomic<quint64> removals{0};

/// The bytes of `file`, in a buffer of exactly their size: a registered font keeps its bytes for as long as
/// it stays, and `readAll` would leave them in a buffer grown to the next power of two.
QByteArray readWhole(QFile& file) {
    const qint64 size = file.size();
    if (size <= 0) {
        // A file whose size the system does not tell (or an empty one): read it as it comes.
        return file.readAll();
    }
    QByteArray data(static_cast<qsizetype>(size), Qt::Uninitialized);
    const qint64 read = file.read(data.data(), size);
    if (read < 0) {
        return {};
    }
    if (read < size) {
        // The file shrank meanwhile: the bytes read are what there is.
        data.truncate(static_cast<qsizetype>(read));
    }
    return data;
}

} // namespace

std::optional<FontRegistration> FontRegistrar::registerFile(const QString& path) {
    return registerFile(path, fileKey(path));
}

std::optional<FontRegistration> FontRegistrar::registerFile(const QString& path, const QString& key) {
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
    return registerFont(key, readWhole(file));
}

bool FontRegistrar::unregisterFile(const QString& path) {
    return unregisterFont(fileKey(path));
}

QString FontRegistrar::fileKey(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

quint64 FontRegistrar::removedFontCount() {
    return removals.load();
}

void FontRegistrar::countRemoval() {
    removals.fetch_add(1);
}

FontRegistrar& FontRegistrar::shared() {
    static QtFontRegistrar registrar;
    return registrar;
}

} // namespace tarvilo

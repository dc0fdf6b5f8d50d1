/*
 * Keeps one widget snapshot on disk as a bounded JSON document. Reading and writing share one
 * size-limited loader: read() decodes what it returns, while write() compares it with the new
 * encoding and replaces the file only when the two differ.
 */
#include "reader/widget/WidgetSnapshotFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace tarvilo {

const QString WidgetSnapshotFile::fileName = QStringLiteral("widget-snapshot.json");

namespace {

/// The whole file when it is a readable regular file of at most `limit` bytes.
std::optional<QByteArray> readWhole(const QString& path, qint64 limit) {
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    // Asking for one byte beyond the limit tells a file of exactly `limit` bytes from a longer one
    // without loading the rest.
    QByteArray bytes = file.read(limit + 1);
    if (bytes.size() > limit || file.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace

const char* WidgetSnapshotFileError::what() const noexcept {
    // The UTF-8 bytes are kept in a member because the returned pointer must outlive this call; a
    // later call replaces them.
    what_ = message.toUtf8();
    return what_.constData();
}

WidgetSnapshotFile WidgetSnapshotFile::inDirectory(const QString& directory) {
    return {QDir(directory).filePath(fileName)};
}

std::optional<WidgetSnapshot> WidgetSnapshotFile::read() const noexcept {
    try {
        const std::optional<QByteArray> bytes = readWhole(url, maximumSize);
        return bytes ? WidgetSnapshot::decode(*bytes) : std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
}

bool WidgetSnapshotFile::write(const WidgetSnapshot& snapshot) const {
    const QByteArray bytes = snapshot.encoded();
    // A missing or unreadable file gives an empty optional, which equals no byte array, so writing
    // goes ahead.
    if (readWhole(url, std::max<qint64>(bytes.size(), maximumSize)) == bytes) {
        return false;
    }
    const QString folder = QFileInfo(url).absolutePath();
    if (!QDir().mkpath(folder)) {
        throw WidgetSnapshotFileError(WidgetSnapshotFileError::Kind::folder,
                                      QStringLiteral("cannot create %1").arg(folder));
    }
    // QSaveFile fills a temporary file that takes the target's place only in commit(); leaving
    // before that discards it.
    QSaveFile file(url);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        throw WidgetSnapshotFileError(WidgetSnapshotFileError::Kind::write, file.errorString());
    }
    return true;
}

} // namespace tarvilo

#include "data/storage/FileDigest.h"

#include "data/storage/FileSystemError.h"

#include <QFile>
#include <QFileInfo>

namespace tarvilo {

QString FileDigest::of(const QString& path, QCryptographicHash::Algorithm algorithm) {
    QFile file(path);
    // A folder opens for reading on some systems; it has no bytes to hash.
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        throw FileSystemError(path, QStringLiteral("berkas tidak dapat dibuka: ") + file.errorString());
    }
    QCryptographicHash hash(algorithm);
    QByteArray chunk(chunkSize, Qt::Uninitialized);
    for (;;) {
        const qint64 count = file.read(chunk.data(), chunkSize);
        if (count < 0) {
            throw FileSystemError(path, QStringLiteral("berkas tidak dapat dibaca: ") + file.errorString());
        }
        if (count == 0) {
            break;
        }
        hash.addData(QByteArrayView(chunk.constData(), count));
    }
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace tarvilo

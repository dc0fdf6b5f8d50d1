#include "data/storage/FileDigest.h"

namespace tarvilo {

QString FileDigest::of(const QString& path, QCryptographicHash::Algorithm algorithm, qint64 maxBytes) {
    QCryptographicHash hash(algorithm);
    RegularFile::stream(path, maxBytes,
                        [&hash](const char* data, qint64 size) { hash.addData(QByteArrayView(data, size)); });
    return QString::fromLatin1(hash.result().toHex());
}

QString FileDigest::ofBytes(const QByteArray& bytes, QCryptographicHash::Algorithm algorithm) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, algorithm).toHex());
}

} // namespace tarvilo

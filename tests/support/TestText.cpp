/*
 * Converts the tests' UTF-8 literals to QString and turns raw bytes into printable MD5 text.
 */
#include "support/TestText.h"

#include <QCryptographicHash>

namespace tarvilo::test {

QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QString md5Of(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

} // namespace tarvilo::test

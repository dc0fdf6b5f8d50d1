#pragma once

#include <QByteArray>
#include <QString>

namespace tarvilo::test {

/// `utf8` as a QString: the tests write Arabic and accented text as UTF-8 literals.
QString u(const char* utf8);

/// The MD5 digest of `bytes` as lower-case hex, the form the source manifests list.
QString md5Of(const QByteArray& bytes);

} // namespace tarvilo::test

/*
 * Composes an error's byte text once, at construction, so that `what()` merely hands out a pointer
 * into the object's own storage, valid while the error lives and is not assigned to.
 */
#include "data/download/ZipArchiveError.h"

namespace tarvilo {

namespace {

QByteArray zipKindName(ZipArchiveError::Kind kind) {
    switch (kind) {
    case ZipArchiveError::Kind::unsupported:
        return QByteArrayLiteral("unsupported");
    case ZipArchiveError::Kind::unsafeName:
        return QByteArrayLiteral("unsafeName");
    case ZipArchiveError::Kind::corrupt:
        return QByteArrayLiteral("corrupt");
    case ZipArchiveError::Kind::notZip:
        return QByteArrayLiteral("notZip");
    case ZipArchiveError::Kind::cancelled:
        return QByteArrayLiteral("cancelled");
    }
    return {};
}

} // namespace

// `this->message` is needed because the parameter has been moved from. A corrupt error with
// message "x" reads "corrupt: x"; `notZip` has no message and so no colon.
ZipArchiveError::ZipArchiveError(Kind kind, QString message)
    : kind(kind), message(std::move(message)),
      utf8_(this->message.isEmpty() ? zipKindName(kind) : zipKindName(kind) + ": " + this->message.toUtf8()) {
}

} // namespace tarvilo

/*
 * Encodes the error text once at construction, so `what()` only has to return a pointer.
 */
#include "data/storage/FileSystemError.h"

namespace tarvilo {

FileSystemError::FileSystemError(QString message)
    : message(std::move(message)), utf8_(this->message.toUtf8()) {}

// `this->` picks the members, already set; the parameters are moved from by now.
FileSystemError::FileSystemError(QString path, QString message)
    : path(std::move(path)), message(std::move(message)),
      utf8_((this->path + QStringLiteral(": ") + this->message).toUtf8()) {}

} // namespace tarvilo

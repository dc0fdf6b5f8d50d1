/*
 * Joins path and message into UTF-8 once, so the noexcept what() needs no conversion.
 */
#include "data/download/FileSystemError.h"

namespace tarvilo {

FileSystemError::FileSystemError(QString path, QString message)
    : path(std::move(path)), message(std::move(message)),
      utf8_((this->path + QStringLiteral(": ") + this->message).toUtf8()) {}

} // namespace tarvilo

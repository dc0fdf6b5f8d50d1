/*
 * Builds the what() text from the members, because the parameters are already moved from.
 */
#include "audio/DownloadFileError.h"

namespace tarvilo {

DownloadFileError::DownloadFileError(QString path, QString message)
    : path(std::move(path)), message(std::move(message)),
      utf8_((this->path + QStringLiteral(": ") + this->message).toUtf8()) {}

} // namespace tarvilo

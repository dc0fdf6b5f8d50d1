/*
 * Encodes the message as UTF-8 once, so that what() can return a pointer that lives as long as the
 * error.
 */
#include "data/download/URLLoadingError.h"

namespace tarvilo {

URLLoadingError::URLLoadingError(Code code, QString message)
    : code(code), message(std::move(message)), utf8_(this->message.toUtf8()) {}

} // namespace tarvilo

/*
 * Stores the message and its UTF-8 form for what(), converted from the member because the
 * parameter is already moved from.
 */
#include "audio/ReciterAudioStorageError.h"

namespace tarvilo {

ReciterAudioStorageError::ReciterAudioStorageError(Kind kind, QString message)
    : kind(kind), message(std::move(message)), utf8_(this->message.toUtf8()) {}

} // namespace tarvilo

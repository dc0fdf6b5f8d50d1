/*
 * Builds the message once, at construction, so that what() can hand out a pointer into bytes the
 * error owns.
 */
#include "audio/AudioTransportError.h"

namespace tarvilo {

AudioTransportError::AudioTransportError(Kind kind, int status)
    : kind(kind), status(status),
      utf8_(kind == Kind::httpStatus ? "HTTP status " + QByteArray::number(status)
                                     : QByteArray("the partial answer does not continue the file")) {}

} // namespace tarvilo

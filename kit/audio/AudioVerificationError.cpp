/*
 * Builds the refusals that carry numbers: each factory starts from the private constructor, fills
 * its own pair of fields and replaces the message.
 */
#include "audio/AudioVerificationError.h"

namespace tarvilo {

// Every kind but empty starts with the unreadable text, so a factory for another kind must
// overwrite utf8_ before it returns.
AudioVerificationError::AudioVerificationError(Kind kind)
    : kind(kind), utf8_(kind == Kind::empty ? "the file is empty" : "no duration can be read from the file") {
}

AudioVerificationError AudioVerificationError::sizeMismatch(qint64 expected, qint64 actual) {
    AudioVerificationError error(Kind::sizeMismatch);
    error.expectedBytes = expected;
    error.actualBytes = actual;
    error.utf8_ = "expected " + QByteArray::number(expected) + " bytes, found " + QByteArray::number(actual);
    return error;
}

AudioVerificationError AudioVerificationError::tooShort(double expected, double actual) {
    AudioVerificationError error(Kind::tooShort);
    error.expectedSeconds = expected;
    error.actualSeconds = actual;
    error.utf8_ = "expected " + QByteArray::number(expected) + " seconds, the recording lasts " +
                  QByteArray::number(actual);
    return error;
}

} // namespace tarvilo

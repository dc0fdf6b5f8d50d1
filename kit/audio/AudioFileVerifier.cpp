/*
 * Judges a finished transfer by the byte counts it carries, and asks the reader for a duration
 * only once those pass; the first check that fails decides which error is thrown.
 */
#include "audio/AudioFileVerifier.h"

#include "audio/AudioVerificationError.h"

#include <algorithm>
#include <exception>

namespace tarvilo {

AudioFileVerifier::AudioFileVerifier(std::shared_ptr<const AudioDurationReader> reader, double minimumSlack,
                                     double fraction)
    : reader_(std::move(reader)), minimumSlack_(minimumSlack), fraction_(fraction) {}

void AudioFileVerifier::verify(const DownloadedFile& file, qint64 expectedDurationSeconds) const {
    if (file.byteCount <= 0) {
        throw AudioVerificationError::empty();
    }
    // An unannounced length skips this check, leaving the duration to decide.
    if (file.expectedByteCount && *file.expectedByteCount != file.byteCount) {
        throw AudioVerificationError::sizeMismatch(*file.expectedByteCount, file.byteCount);
    }
    double duration = 0;
    try {
        duration = reader_->duration(file.filePath);
    } catch (const std::exception&) {
        throw AudioVerificationError::unreadable();
    }
    const double expected = static_cast<double>(expectedDurationSeconds);
    // With a slack of 3.0 and a fraction of 0.02, 100 expected seconds give a tolerance of 3,
    // while 600 give 12, so 590 seconds pass and 580 do not.
    const double tolerance = std::max(minimumSlack_, fraction_ * expected);
    // Written so that a duration that is not a number is refused as well.
    if (!(duration >= expected - tolerance)) {
        throw AudioVerificationError::tooShort(expected, duration);
    }
}

} // namespace tarvilo

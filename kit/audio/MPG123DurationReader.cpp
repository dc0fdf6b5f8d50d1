/*
 * Measures an MP3 as its sample count divided by its sample rate, using mpg123. The file is
 * opened, its format read and its frames scanned before the length is taken, and a failure in any
 * of these steps ends as the same unreadable error.
 */
#include "audio/MPG123DurationReader.h"

#include "audio/AudioVerificationError.h"
#include "audio/MPG123HandleCloser.h"

#include <QFile>
#include <cmath>
#include <memory>
#include <mpg123.h>
#include <mutex>

namespace tarvilo {

namespace {

void initializeLibrary() {
    // Lets duration() calls on several threads share a single mpg123_init().
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });
}

} // namespace

double MPG123DurationReader::duration(const QString& filePath) const {
    initializeLibrary();
    int error = MPG123_OK;
    const std::unique_ptr<mpg123_handle, MPG123HandleCloser> handle(mpg123_new(nullptr, &error));
    if (!handle) {
        throw AudioVerificationError::unreadable();
    }
    mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    if (mpg123_open(handle.get(), QFile::encodeName(filePath).constData()) != MPG123_OK) {
        throw AudioVerificationError::unreadable();
    }
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_getformat(handle.get(), &rate, &channels, &encoding) != MPG123_OK || rate <= 0 ||
        mpg123_scan(handle.get()) != MPG123_OK) {
        throw AudioVerificationError::unreadable();
    }
    // A negative result means failure; it becomes 0.0 seconds below and is refused. 441000 samples
    // at 44100 Hz give 10 seconds.
    const off_t samples = mpg123_length(handle.get());
    const double seconds = samples > 0 ? static_cast<double>(samples) / static_cast<double>(rate) : 0.0;
    if (!std::isfinite(seconds) || seconds <= 0) {
        throw AudioVerificationError::unreadable();
    }
    return seconds;
}

} // namespace tarvilo

#pragma once

#include "audio/AudioDurationReader.h"

namespace tarvilo {

/// The duration of an MP3 file from the frames actually present: every frame is scanned, so a header that
/// announces the full length cannot make a truncated file look complete.
class MPG123DurationReader final : public AudioDurationReader {
public:
    /// Throws AudioVerificationError::unreadable when the file cannot be opened or decoded, or when the
    /// duration is not positive and finite.
    double duration(const QString& filePath) const override;
};

} // namespace tarvilo

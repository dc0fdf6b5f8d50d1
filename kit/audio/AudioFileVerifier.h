#pragma once

#include "audio/AudioDurationReader.h"
#include "audio/DownloadedFile.h"

#include <memory>

namespace tarvilo {

/// Checks a downloaded recording before it is accepted: it must have bytes, the announced length, a
/// readable duration, and last at least the expected duration less a tolerance. A longer recording passes.
class AudioFileVerifier {
public:
    /// The tolerance below the expected duration E is the larger of `minimumSlack` seconds and
    /// `fraction` × E (the application uses 3.0 and 0.02).
    AudioFileVerifier(std::shared_ptr<const AudioDurationReader> reader, double minimumSlack,
                      double fraction);

    /// Returns when the file passes; throws AudioVerificationError otherwise. Touches no file.
    void verify(const DownloadedFile& file, qint64 expectedDurationSeconds) const;

    double minimumSlack() const { return minimumSlack_; }
    double fraction() const { return fraction_; }

private:
    std::shared_ptr<const AudioDurationReader> reader_;
    double minimumSlack_;
    double fraction_;
};

} // namespace tarvilo

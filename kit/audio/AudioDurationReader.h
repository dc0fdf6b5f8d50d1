#pragma once

#include <QString>

namespace tarvilo {

/// Reads how long a recording lasts.
class AudioDurationReader {
public:
    virtual ~AudioDurationReader() = default;

    /// The duration of the file at `filePath` in seconds. Throws (a std::exception) when none can be read.
    virtual double duration(const QString& filePath) const = 0;
};

} // namespace tarvilo

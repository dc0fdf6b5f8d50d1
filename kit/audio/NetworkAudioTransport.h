#pragma once

#include "audio/AudioTransport.h"
#include "data/download/PartialDownload.h"

#include <chrono>

namespace tarvilo {

/// The audio transport over Qt's network access: one network access manager per attempt, created on the
/// calling thread, whose event loop runs while the transfer lasts. Meant for worker threads (a thread-pool
/// task); on the GUI thread the wait would be a nested event loop.
///
/// A transfer with a usable resume record asks for the rest of the file ("Range: bytes=<size>-" with
/// "If-Range: <validator>"); a full answer replaces the file and writes a new record from the answer's
/// strong ETag or, failing that, its Last-Modified date. A 416 answer or a partial answer that does not
/// continue the file discards the partial download and makes exactly one fresh attempt.
///
/// Each attempt has a deadline by size: `deadlineBase` plus the time the bytes still to come take at
/// `minimumBytesPerSecond`, counted from the largest file the transfer may write until the answer announces
/// the file's length. A server that drips its bytes fails with URLLoadingError::Code::timedOut there, keeping
/// what it sent for the next attempt.
class NetworkAudioTransport final : public AudioTransport {
public:
    struct Configuration {
        /// A transfer that receives nothing for this long fails with URLLoadingError::Code::timedOut.
        std::chrono::milliseconds inactivityTimeout = std::chrono::seconds(60);
        /// The part of every attempt's deadline that does not depend on its size.
        std::chrono::milliseconds deadlineBase = std::chrono::minutes(2);
        /// The slowest transfer that still finishes: each byte adds its share of a second to the deadline.
        qint64 minimumBytesPerSecond = 16 * 1024;
        /// Redirects followed; one more fails with URLLoadingError::Code::tooManyRedirects.
        int maximumRedirects = 10;
        /// The largest file a transfer may write when its caller names no limit (no recitation file comes
        /// near it).
        qint64 maxFileBytes = 200 * 1024 * 1024;

        bool operator==(const Configuration&) const = default;
    };

    NetworkAudioTransport() = default;
    explicit NetworkAudioTransport(Configuration configuration) : configuration_(configuration) {}

    const Configuration& configuration() const { return configuration_; }

    /// Only http and https addresses are fetched; any other address fails with
    /// URLLoadingError::Code::unsupportedURL before anything is requested or removed. Redirects are
    /// followed to http or https addresses, never from https to http, and at most `maximumRedirects` times.
    DownloadedFile download(const QUrl& source, const QString& destination, const DownloadProgress& progress,
                            std::stop_token stop = {},
                            std::optional<qint64> maxBytes = std::nullopt) const override;

private:
    DownloadedFile attempt(const QUrl& source, const QString& destination,
                           const std::optional<PartialDownload::ResumePoint>& resume,
                           const DownloadProgress& progress, const std::stop_token& stop,
                           qint64 maxBytes) const;
    /// The deadline of an attempt that still has `bytes` to fetch.
    std::chrono::milliseconds deadline(qint64 bytes) const;

    Configuration configuration_;
};

} // namespace tarvilo

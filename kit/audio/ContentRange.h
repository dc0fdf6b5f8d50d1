#pragma once

#include <QByteArray>
#include <optional>

namespace tarvilo {

/// The part of a "Content-Range" header that a continued transfer checks: where the bytes of the answer
/// start in the resource and the resource's full length.
struct ContentRange {
    qint64 firstByte = 0;
    /// None when the server gave "*" (or anything else that is not a number) as the length.
    std::optional<qint64> total;

    bool operator==(const ContentRange&) const = default;

    /// "bytes 1000-1999/2000" → first byte 1000, total 2000; none when the header is not of the form
    /// "bytes " first "-" last "/" total with a decimal first byte. The last byte is not read.
    static std::optional<ContentRange> parse(const QByteArray& header);
};

} // namespace tarvilo

/*
 * Takes the start offset and the full length out of a Content-Range header by splitting at its
 * separators; a missing start refuses the header, while an unreadable total only leaves the length
 * unknown.
 */
#include "audio/ContentRange.h"

#include <QList>
#include <limits>

namespace tarvilo {

namespace {

/// A non-negative decimal number of digits only; none on anything else or on overflow.
std::optional<qint64> decimal(const QByteArray& text) {
    if (text.isEmpty()) {
        return std::nullopt;
    }
    qint64 value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        const int digit = c - '0';
        // Tested before multiplying, because signed overflow is undefined. After
        // 922337203685477580, a final 7 still fits and gives the qint64 maximum; a final 8 lowers
        // the limit to 922337203685477579 and is refused.
        if (value > (std::numeric_limits<qint64>::max() - digit) / 10) {
            return std::nullopt;
        }
        value = value * 10 + digit;
    }
    return value;
}

QList<QByteArray> nonEmptyPieces(const QByteArray& text, char separator) {
    QList<QByteArray> pieces = text.split(separator);
    pieces.removeAll(QByteArray());
    return pieces;
}

} // namespace

std::optional<ContentRange> ContentRange::parse(const QByteArray& header) {
    static const QByteArray unit = QByteArrayLiteral("bytes ");
    if (!header.startsWith(unit)) {
        return std::nullopt;
    }
    const QList<QByteArray> pieces = nonEmptyPieces(header.mid(unit.size()), '/');
    if (pieces.size() != 2) {
        return std::nullopt;
    }
    const QList<QByteArray> bounds = nonEmptyPieces(pieces.at(0), '-');
    const std::optional<qint64> first = bounds.isEmpty() ? std::nullopt : decimal(bounds.at(0));
    if (!first) {
        return std::nullopt;
    }
    return ContentRange{*first, decimal(pieces.at(1))};
}

} // namespace tarvilo

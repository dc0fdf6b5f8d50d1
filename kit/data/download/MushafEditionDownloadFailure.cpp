/*
 * Composes the what() text of a failed download when the failure is created: the kind's name, then
 * the message or the byte counts.
 */
#include "data/download/MushafEditionDownloadFailure.h"

namespace tarvilo {

namespace {

QByteArray failureKindName(MushafEditionDownloadFailure::Kind kind) {
    switch (kind) {
    case MushafEditionDownloadFailure::Kind::sourceGone:
        return QByteArrayLiteral("sourceGone");
    case MushafEditionDownloadFailure::Kind::network:
        return QByteArrayLiteral("network");
    case MushafEditionDownloadFailure::Kind::checksum:
        return QByteArrayLiteral("checksum");
    case MushafEditionDownloadFailure::Kind::diskSpace:
        return QByteArrayLiteral("diskSpace");
    case MushafEditionDownloadFailure::Kind::storage:
        return QByteArrayLiteral("storage");
    case MushafEditionDownloadFailure::Kind::referenceMissing:
        return QByteArrayLiteral("referenceMissing");
    }
    // Reached only by a value outside the enumerators.
    return {};
}

} // namespace

// An empty message gives just "network", while "timeout" gives "network: timeout". The text reads
// this->message because the parameter has been moved from, so message must be declared before
// utf8_.
MushafEditionDownloadFailure::MushafEditionDownloadFailure(Kind kind, QString message)
    : kind(kind), message(std::move(message)),
      utf8_(this->message.isEmpty() ? failureKindName(kind)
                                    : failureKindName(kind) + ": " + this->message.toUtf8()) {}

MushafEditionDownloadFailure MushafEditionDownloadFailure::diskSpace(qint64 required, qint64 available) {
    MushafEditionDownloadFailure failure(Kind::diskSpace, {});
    failure.required = required;
    failure.available = available;
    // Replaces the bare kind name set by the constructor: 500 and 200 give "diskSpace: 500
    // required, 200 available". The message itself stays empty.
    failure.utf8_ = QByteArrayLiteral("diskSpace: ") + QByteArray::number(required) + " required, " +
                    QByteArray::number(available) + " available";
    return failure;
}

} // namespace tarvilo

/*
 * Builds the errors of the update check through one factory per kind, each pairing the kind with a
 * readable text and filling only the fields that kind uses.
 */
#include "data/appupdate/AppUpdateError.h"

namespace tarvilo {

// The UTF-8 bytes are kept in the object because what() returns a pointer into them.
AppUpdateError::AppUpdateError(Kind errorKind, const QString& description)
    : kind(errorKind), utf8_(description.toUtf8()) {}

AppUpdateError AppUpdateError::badStatus(qint64 status) {
    AppUpdateError error(Kind::badStatus, QStringLiteral("status HTTP %1").arg(status));
    error.status = status;
    return error;
}

AppUpdateError AppUpdateError::malformedResponse(const QString& detail) {
    AppUpdateError error(Kind::malformedResponse, detail);
    error.detail = detail;
    return error;
}

AppUpdateError AppUpdateError::untrustedURL() {
    return AppUpdateError(Kind::untrustedURL, QStringLiteral("alamat unduhan tidak tepercaya"));
}

AppUpdateError AppUpdateError::noRelease() {
    return AppUpdateError(Kind::noRelease, QStringLiteral("tidak ada rilis"));
}

} // namespace tarvilo

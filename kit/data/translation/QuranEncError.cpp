/*
 * Builds the service's errors through one named function per kind. Each sets the fields that
 * belong to its kind, leaves the others at their defaults and stores the finished text with
 * describe().
 */
#include "data/translation/QuranEncError.h"

namespace tarvilo {

QuranEncError::QuranEncError(Kind errorKind) : kind(errorKind) {}

void QuranEncError::describe(const QString& description) {
    // The text is kept as UTF-8 bytes in the error itself because what() returns a pointer into
    // them. A temporary here would leave that pointer dangling.
    utf8_ = description.toUtf8();
}

QuranEncError QuranEncError::badStatus(qint64 status) {
    QuranEncError error(Kind::badStatus);
    error.status = status;
    error.describe(QStringLiteral("status HTTP %1").arg(status));
    return error;
}

QuranEncError QuranEncError::malformedResponse(const QString& detail) {
    QuranEncError error(Kind::malformedResponse);
    error.detail = detail;
    error.describe(detail);
    return error;
}

QuranEncError QuranEncError::translationNotFound(const QString& key) {
    QuranEncError error(Kind::translationNotFound);
    error.key = key;
    error.describe(QStringLiteral("terjemahan tidak ditemukan: ") + key);
    return error;
}

QuranEncError QuranEncError::incompleteTranslation(const QString& key, qint64 expected, qint64 actual) {
    QuranEncError error(Kind::incompleteTranslation);
    error.key = key;
    error.expected = expected;
    error.actual = actual;
    // The text names the actual count first: with 10 expected and 7 received it reads "7 dari 10
    // ayat".
    error.describe(
        QStringLiteral("terjemahan %1 tidak lengkap: %2 dari %3 ayat").arg(key).arg(actual).arg(expected));
    return error;
}

} // namespace tarvilo

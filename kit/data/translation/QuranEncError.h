#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace tarvilo {

/// The error of the translation service and of importing its translations.
struct QuranEncError : std::exception {
    enum class Kind { badStatus, malformedResponse, translationNotFound, incompleteTranslation };

    /// The service answered with an HTTP status other than 200.
    static QuranEncError badStatus(qint64 status);
    /// A response did not decode or broke a rule; `detail` is a short Indonesian text.
    static QuranEncError malformedResponse(const QString& detail);
    /// The service's list has no entry with the requested key.
    static QuranEncError translationNotFound(const QString& key);
    /// A downloaded translation has another number of verses than expected.
    static QuranEncError incompleteTranslation(const QString& key, qint64 expected, qint64 actual);

    Kind kind = Kind::malformedResponse;
    /// badStatus: the status code.
    qint64 status = 0;
    /// malformedResponse: the detail text.
    QString detail;
    /// translationNotFound and incompleteTranslation: the translation key.
    QString key;
    /// incompleteTranslation: the verse counts.
    qint64 expected = 0;
    qint64 actual = 0;

    const char* what() const noexcept override { return utf8_.constData(); }
    bool operator==(const QuranEncError& other) const {
        return kind == other.kind && status == other.status && detail == other.detail && key == other.key &&
               expected == other.expected && actual == other.actual;
    }

private:
    explicit QuranEncError(Kind errorKind);
    void describe(const QString& description);

    QByteArray utf8_;
};

} // namespace tarvilo

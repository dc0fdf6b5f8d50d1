#pragma once

#include <QJsonValue>
#include <QString>

namespace tarvilo {

/// One translation as the translation service lists it.
struct RemoteTranslation {
    QString key;
    QString languageCode;
    /// The service's version text; only ever compared for equality.
    QString version;
    /// The service's last-update stamp, kept unchanged.
    qint64 lastUpdate = 0;
    QString title;
    QString description;

    /// Decodes one entry of the service's list. Every key ("key", "version", "title", "description",
    /// "language_iso_code", "last_update") is required with its JSON type (strings; an integer for
    /// "last_update"); other keys are ignored. Throws QuranEncError::malformedResponse ("list: " and what
    /// was wrong) and never guesses a value.
    static RemoteTranslation fromJson(const QJsonValue& entry);

    bool operator==(const RemoteTranslation&) const = default;
};

} // namespace tarvilo

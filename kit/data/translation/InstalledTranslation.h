#pragma once

#include <QDateTime>
#include <QString>

namespace tarvilo {

/// The translation service's display name, shown in every attribution line and in the credits.
inline constexpr QLatin1String quranEncSourceName("QuranEnc");

/// One translation as the translation database holds it.
struct InstalledTranslation {
    /// Service key; the primary key of the installed translation.
    QString key;
    QString languageCode;
    QString title;
    /// The service's version text at install time; the update check compares it for equality.
    QString version;
    /// The service's last-update stamp at install time.
    qint64 sourceUpdatedAt = 0;
    /// When the translation was last written into the database.
    QDateTime installedAt;

    /// "title · QuranEnc · v" + version: the line that credits the translation's source.
    QString attribution() const;

    bool operator==(const InstalledTranslation&) const = default;
};

} // namespace tarvilo

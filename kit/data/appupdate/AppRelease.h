#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <optional>

namespace tarvilo {

/// One published release of the application as the release feed describes it.
struct AppRelease {
    /// The version text exactly as the feed gives it.
    QString version;
    /// The build as the feed gives it: the string, or the decimal text of an integer.
    QString build;
    /// The download size in bytes; only ever greater than zero.
    std::optional<qint64> size;
    /// The download address; every release the decoder makes has passed isTrusted.
    QUrl url;
    /// Release notes, trimmed and plain text; none when empty.
    std::optional<QString> notes;
    std::optional<QDateTime> releasedAt;

    bool operator==(const AppRelease&) const = default;

    /// The release server's host name, fixed when the project is configured.
    static QString trustedHost();
    /// The feed's address: https://<trustedHost>/latest.json.
    static QUrl defaultURL();
    /// True only for an https address on exactly the trusted host (any case), without user name or password,
    /// with no port or port 443.
    static bool isTrusted(const QUrl& url);
};

} // namespace tarvilo

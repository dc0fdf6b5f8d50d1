#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace tarvilo {

/// Every failure of the application-update check.
struct AppUpdateError : std::exception {
    enum class Kind { badStatus, malformedResponse, untrustedURL, noRelease };

    /// The feed server answered a status other than 200 and 404.
    static AppUpdateError badStatus(qint64 status);
    /// The feed cannot be used; `detail` is a short Indonesian text.
    static AppUpdateError malformedResponse(const QString& detail);
    /// The release's address is no URL or is not trusted.
    static AppUpdateError untrustedURL();
    /// The server has no feed.
    static AppUpdateError noRelease();

    Kind kind = Kind::malformedResponse;
    qint64 status = 0;
    QString detail;

    const char* what() const noexcept override { return utf8_.constData(); }
    bool operator==(const AppUpdateError& other) const {
        return kind == other.kind && status == other.status && detail == other.detail;
    }

private:
    AppUpdateError(Kind errorKind, const QString& description);
    QByteArray utf8_;
};

} // namespace tarvilo

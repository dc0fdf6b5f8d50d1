/*
 * Makes a release feed as a JSON object, turns it into compact bytes and gives those to a loopback
 * server as a response body.
 */
#include "support/ReleaseFeeds.h"

#include "data/appupdate/AppRelease.h"
#include "support/LoopbackHttpServer.h"

#include <QJsonDocument>

namespace tarvilo::test {

QString ReleaseFeeds::downloadURL(const QString& file) {
    // The host is taken from AppRelease, so sample addresses keep matching the trusted host if it
    // changes.
    return QStringLiteral("https://") + AppRelease::trustedHost() + QStringLiteral("/downloads/") + file;
}

// The size is written as a JSON number, while the build is a string.
QJsonObject ReleaseFeeds::feed(const QString& version, const QString& build) {
    return QJsonObject{{QStringLiteral("version"), version},
                       {QStringLiteral("build"), build},
                       {QStringLiteral("size"), 48000000},
                       {QStringLiteral("url"), downloadURL()},
                       {QStringLiteral("notes"), QStringLiteral("Perbaikan kecil.")},
                       {QStringLiteral("releasedAt"), QStringLiteral("2026-05-01T08:00:00Z")}};
}

QByteArray ReleaseFeeds::document(const QJsonObject& feed) {
    return QJsonDocument(feed).toJson(QJsonDocument::Compact);
}

void ReleaseFeeds::serve(LoopbackHttpServer& server, const QJsonObject& feed) {
    server.serve(path, {.body = document(feed)});
}

} // namespace tarvilo::test

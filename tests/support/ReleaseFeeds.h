#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace tarvilo::test {

class LoopbackHttpServer;

/// Release feed documents made in code.
namespace ReleaseFeeds {

/// The path the feed is served at.
inline const QString path = QStringLiteral("/latest.json");

/// A download address on the trusted release host.
QString downloadURL(const QString& file = QStringLiteral("Tarvilo-1.5.tar.gz"));
/// A feed object with version, build (a string), size, url, notes and releasedAt; change or remove members
/// before writing it with `document`.
QJsonObject feed(const QString& version = QStringLiteral("1.5"), const QString& build = QStringLiteral("50"));
QByteArray document(const QJsonObject& feed);
/// Serves `feed` at `path`.
void serve(LoopbackHttpServer& server, const QJsonObject& feed);

} // namespace ReleaseFeeds

} // namespace tarvilo::test

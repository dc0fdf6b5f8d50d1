#pragma once

#include "data/translation/RemoteTranslation.h"
#include "data/translation/TranslationVerse.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace tarvilo::test {

class LoopbackHttpServer;

/// Answers of the translation service made in code, in its wire format.
namespace QuranEncResponses {

/// The service's path prefix under which the loopback server serves them.
inline const QString apiPath = QStringLiteral("/api/v1");

/// An entry of the list: language "id", title "Judul <key>", last update 1717171717.
RemoteTranslation entry(const QString& key, const QString& version);
/// {"translations": [...]} with every member of each entry.
QByteArray list(const std::vector<RemoteTranslation>& entries);
/// {"result": [...]}, numbers written as decimal texts.
QByteArray sura(const std::vector<TranslationVerse>& verses);
/// Verses 1...count of surah `sura`: "<key> <sura>:<aya>", with a footnote on every seventh.
std::vector<TranslationVerse> verses(const QString& key, qint64 sura, qint64 count);
/// The number of ayahs of surah `sura` (1...114).
qint64 ayahCount(qint64 sura);

/// Serves `entries` as the "id" list and every surah of each as whole surahs, under apiPath.
void serve(LoopbackHttpServer& server, const std::vector<RemoteTranslation>& entries);
/// The path of the "id" list, respectively of one surah of a translation, under apiPath.
QString listPath();
QString suraPath(const QString& key, qint64 sura);

} // namespace QuranEncResponses

} // namespace tarvilo::test

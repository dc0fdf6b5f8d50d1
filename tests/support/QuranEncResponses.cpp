/*
 * Produces the JSON answers of a translation service and registers them on a loopback HTTP server.
 * Verse texts are computed from key, sura and ayah, so a test can call verses() to get exactly
 * what was served and compare it with what was stored. The path functions are shared with serve(),
 * which keeps requests and registered answers aligned.
 */
#include "support/QuranEncResponses.h"

#include "support/LoopbackHttpServer.h"
#include "support/QuranSurahs.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tarvilo::test {

// Title and description contain the key, so entries stay distinguishable; language and update time
// are the same for all entries.
RemoteTranslation QuranEncResponses::entry(const QString& key, const QString& version) {
    return RemoteTranslation{key,        QStringLiteral("id"),           version,
                             1717171717, QStringLiteral("Judul ") + key, QStringLiteral("Deskripsi ") + key};
}

QByteArray QuranEncResponses::list(const std::vector<RemoteTranslation>& entries) {
    QJsonArray array;
    for (const RemoteTranslation& remote : entries) {
        array.append(QJsonObject{{QStringLiteral("key"), remote.key},
                                 {QStringLiteral("language_iso_code"), remote.languageCode},
                                 {QStringLiteral("version"), remote.version},
                                 {QStringLiteral("last_update"), remote.lastUpdate},
                                 {QStringLiteral("title"), remote.title},
                                 {QStringLiteral("description"), remote.description}});
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("translations"), array}}).toJson(QJsonDocument::Compact);
}

QByteArray QuranEncResponses::sura(const std::vector<TranslationVerse>& verses) {
    QJsonArray rows;
    for (const TranslationVerse& verse : verses) {
        // Sura and ayah numbers go out as strings, not as JSON numbers.
        rows.append(QJsonObject{{QStringLiteral("sura"), QString::number(verse.sura)},
                                {QStringLiteral("aya"), QString::number(verse.aya)},
                                {QStringLiteral("translation"), verse.text},
                                {QStringLiteral("footnotes"), verse.footnotes}});
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("result"), rows}}).toJson(QJsonDocument::Compact);
}

// Every seventh ayah carries a footnote and the others have an empty one, so both cases occur in
// any sura of seven or more ayahs. The note marker directly follows the ayah number: for key "k",
// ayah 2:7 reads "k 2:71)" with the footnote "1) Catatan 2:7".
std::vector<TranslationVerse> QuranEncResponses::verses(const QString& key, qint64 sura, qint64 count) {
    std::vector<TranslationVerse> list;
    for (qint64 aya = 1; aya <= count; ++aya) {
        const bool noted = aya % 7 == 0;
        list.push_back(
            TranslationVerse{sura, aya,
                             QStringLiteral("%1 %2:%3%4")
                                 .arg(key)
                                 .arg(sura)
                                 .arg(aya)
                                 .arg(noted ? QStringLiteral("1)") : QString()),
                             noted ? QStringLiteral("1) Catatan %1:%2").arg(sura).arg(aya) : QString()});
    }
    return list;
}

qint64 QuranEncResponses::ayahCount(qint64 sura) {
    // Suras count from 1 and the table from 0, so sura 1 reads index 0; passing 0 is not valid.
    return quranSurahEntries().at(std::size_t(sura - 1)).versesCount;
}

QString QuranEncResponses::listPath() {
    return apiPath + QStringLiteral("/translations/list/id");
}

QString QuranEncResponses::suraPath(const QString& key, qint64 sura) {
    return apiPath + QStringLiteral("/translation/sura/%1/%2").arg(key).arg(sura);
}

// Registers the list and then 114 sura answers for each entry, all built up front. Two entries
// therefore give 1 + 2 * 114 = 229 registered paths. Keys must differ, since the sura path is made
// from the key and number alone.
void QuranEncResponses::serve(LoopbackHttpServer& server, const std::vector<RemoteTranslation>& entries) {
    server.serve(listPath(), {.body = list(entries)});
    for (const RemoteTranslation& remote : entries) {
        for (qint64 number = 1; number <= 114; ++number) {
            server.serve(suraPath(remote.key, number),
                         {.body = sura(verses(remote.key, number, ayahCount(number)))});
        }
    }
}

} // namespace tarvilo::test

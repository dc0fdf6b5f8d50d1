/*
 * Generates study content over a given set of ayahs and writes it to SQLite stores. One function
 * fills a tafsir store directly, in the order tafsirs, themes, similar ayahs, topics, each set
 * handed over in a single replace call. The other builds a data root: it runs the first on the
 * mushaf's ayahs, then generates surah introductions as JSON files and sends them through the real
 * importer. The content follows from the ayahs and the studied ayah alone, so runs can be
 * compared.
 */
#include "support/StudyContentFixtures.h"

#include "data/surahinfo/SQLiteSurahInfoStore.h"
#include "data/surahinfo/SurahInfoImporter.h"
#include "data/tafsir/TafsirResource.h"
#include "support/ContentExportBuilder.h"

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <iterator>
#include <map>
#include <vector>

namespace tarvilo::test {

namespace {

// The checksum-like text and the time are constants, so the record of a resource is the same in
// every run.
TafsirSourceRecord tafsirSourceRecord(const QString& resource) {
    return {resource, resource, QString(32, u'0'), QDateTime::fromSecsSinceEpoch(1700000000)};
}

} // namespace

// `ayahs` must not be empty, because the topics below dereference an element of it. `studied` need
// not be a member.
std::shared_ptr<SQLiteTafsirStore> fullTafsirStore(const QString& path, const std::set<AyahLocation>& ayahs,
                                                   const AyahLocation& studied) {
    auto store = std::make_shared<SQLiteTafsirStore>(path, false);

    // The plain tafsir in the groups of the export builder; the html one ayah by ayah.
    std::vector<TafsirPassage> grouped;
    for (const ContentExportBuilder::TafsirRow& row : ContentExportBuilder::tafsir(ayahs)) {
        const QString text = std::get<QString>(row.text.value);
        if (text.isEmpty()) {
            continue;
        }
        // A passage spans its whole group, from the row's own ayah to the one in `toAyah`, while
        // rows without text were passed over above. Both keys must parse, as the results are
        // dereferenced unchecked.
        const AyahLocation first = *AyahLocation::fromKey(std::get<QString>(row.ayahKey.value));
        const AyahLocation last = *AyahLocation::fromKey(std::get<QString>(row.toAyah.value));
        grouped.push_back(
            {TafsirResource::mokhtasar().id, first, last,
             QStringLiteral("Penjelasan ayat %1.\nKalimat kedua tentang %1.").arg(first.key())});
    }
    store->replaceTafsir(TafsirResource::mokhtasar(), grouped,
                         tafsirSourceRecord(TafsirResource::mokhtasar().id));
    std::vector<TafsirPassage> single;
    for (const AyahLocation& ayah : ayahs) {
        single.push_back({TafsirResource::tevrani().id, ayah, ayah,
                          QStringLiteral("<p>Tafsir <b>%1</b> &ndash; <i>uraian</i></p><ul><li>satu</li>"
                                         "<li>dua</li></ul>")
                              .arg(ayah.key())});
    }
    store->replaceTafsir(TafsirResource::tevrani(), single, tafsirSourceRecord(TafsirResource::tevrani().id));

    // The numbers keep the order of the set, so the theme ranges below rely on the ayahs of a
    // surah sorting by ascending number.
    std::map<qint64, std::vector<qint64>> bySurah;
    for (const AyahLocation& ayah : ayahs) {
        bySurah[ayah.surah].push_back(ayah.ayah);
    }
    std::vector<AyahThemeRange> themes;
    for (const auto& [surah, numbers] : bySurah) {
        for (std::size_t i = 0; i < numbers.size(); i += 10) {
            // The last range of a surah may be shorter: 23 ayahs give the index ranges 0 to 9, 10
            // to 19 and 20 to 22.
            const std::size_t last = std::min(numbers.size(), i + 10) - 1;
            themes.push_back({QStringLiteral("Tema %1:%2").arg(surah).arg(numbers[i]), surah, numbers[i],
                              numbers[last], QStringLiteral("kata kunci")});
        }
    }
    store->replaceThemes(themes, tafsirSourceRecord(TafsirResource::themesId));

    std::vector<SimilarAyah> similar;
    // Starts at the first ayah after `studied`, so it is never listed as similar to itself. Near
    // the end of the set fewer than 20 follow.
    auto next = ayahs.upper_bound(studied);
    for (qint64 rank = 0; rank < 20 && next != ayahs.end(); ++rank, ++next) {
        // The value 100 - rank % 7 falls from 100 to 94 and starts again, so ranks 0, 7 and 14 tie
        // at 100.
        similar.push_back({studied, *next, 3, 60, 100 - rank % 7, {{1, 2}, {4}}});
    }
    store->replaceSimilarAyahs(similar, tafsirSourceRecord(TafsirResource::similarAyahId));

    std::vector<AyahTopicRecord> topics;
    for (qint64 id = 1; id <= 10; ++id) {
        std::vector<AyahLocation> listed{studied};
        auto other = ayahs.begin();
        // Picks ayahs spread 97 apart, capped at the last one: with 150 ayahs, topic 1 takes index
        // 97 and topics 2 to 10 all take 149. The check below keeps `studied` from being listed
        // twice.
        std::advance(other, std::min<std::size_t>(ayahs.size() - 1, std::size_t(id * 97)));
        if (*other != studied) {
            listed.push_back(*other);
        }
        topics.push_back({id, QStringLiteral("Topik %1").arg(id), std::nullopt, std::nullopt, std::nullopt,
                          std::nullopt, std::nullopt, std::nullopt, id % 2 == 0, id % 2 != 0, QString(),
                          QString(), listed});
    }
    store->replaceTopics(topics, tafsirSourceRecord(TafsirResource::topicsId));
    return store;
}

bool writeStudyContent(const QString& dataRoot, SQLiteMushafStore& mushaf, const AyahLocation& studied,
                       QString& why) {
    try {
        QDir().mkpath(dataRoot);
        fullTafsirStore(QDir(dataRoot).filePath(SQLiteTafsirStore::fileName()), mushaf.ayahLocations(), studied);
        // Removed with its files when the try block ends, so the import has to finish inside it.
        QTemporaryDir exportFolder;
        const int surahs = static_cast<int>(mushaf.surahs().size());
        const QString indonesian = QDir(exportFolder.path()).filePath(SurahInfoSourceFiles::indonesianPath);
        const QString english = QDir(exportFolder.path()).filePath(SurahInfoSourceFiles::englishPath);
        ContentExportBuilder::writeJson(indonesian, ContentExportBuilder::richSurahInfo(surahs, u"id"_qs));
        ContentExportBuilder::writeJson(english, ContentExportBuilder::richSurahInfo(surahs, u"en"_qs));
        auto store = std::make_shared<SQLiteSurahInfoStore>(
            QDir(dataRoot).filePath(SQLiteSurahInfoStore::fileName()), false);
        SurahInfoImporter(store).importQUL(SurahInfoSourceFiles(exportFolder.path()), true,
                                           QDateTime::currentDateTimeUtc());
        return true;
    } catch (const std::exception& error) {
        // Nothing is rolled back here: if the introductions fail, the tafsir database written
        // before them stays in the folder.
        why = QString::fromUtf8(error.what());
        return false;
    }
}

} // namespace tarvilo::test

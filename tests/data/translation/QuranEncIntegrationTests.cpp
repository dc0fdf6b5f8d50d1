/*
 * Imports a whole translation through the real client, update service and SQLite store, with a
 * loopback server answering from a folder of the service's data. The first check must download and
 * save everything, and the second must find nothing to do. Expected verses are read from the
 * served files, so the path from server to database is compared end to end. Without the folder the
 * test is skipped.
 */
#include "data/translation/NetworkQuranEncClient.h"
#include "data/translation/SQLiteTranslationStore.h"
#include "data/translation/TranslationUpdateService.h"
#include "support/FakeBackgroundActivity.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;
using namespace Qt::StringLiterals;

namespace {

/// One verse exactly as the served file holds it.
TranslationVerse servedVerse(const QString& folder, qint64 sura, qint64 aya) {
    // The file name is the surah number, and its "result" array holds the verses in order from 1,
    // so verse 2:3 is element 2 of file 2.
    QFile file(QDir(folder).filePath(u"translation/sura/indonesian_affairs/%1"_s.arg(sura)));
    if (!file.open(QIODevice::ReadOnly)) {
        // An empty verse then fails the caller's comparison with the stored one.
        return {};
    }
    const QJsonObject row =
        QJsonDocument::fromJson(file.readAll())["result"].toArray().at(aya - 1).toObject();
    // Both numbers are JSON strings. QJsonValue::toString() gives an empty string for a JSON
    // number, which would turn into 0 here.
    return TranslationVerse{row["sura"].toString().toLongLong(), row["aya"].toString().toLongLong(),
                            row["translation"].toString(), row["footnotes"].toString()};
}

TEST(QuranEncIntegrationTest, TheRealTranslationIsImportedWholeAndThenFoundCurrent) {
    const QString folder = quranEncFolder();
    if (folder.isEmpty()) {
        GTEST_SKIP()
            << "TARVILO_QURANENC_DATA does not name the translation service's data; nothing to serve";
    }
    LoopbackHttpServer server;
    server.serveFolder(u"/api/v1"_s, folder);
    QTemporaryDir dir;
    const auto store = SQLiteTranslationStore::defaultStore(dir.path());
    // The database file exists as soon as the store is made, before anything is saved.
    ASSERT_TRUE(QFile::exists(dir.filePath(u"translations.sqlite"_s)));
    const auto client = std::make_shared<NetworkQuranEncClient>(server.url(u"/api/v1"_s));
    TranslationUpdateService service(
        store, client, FakeBackgroundActivity::makerOf(std::make_shared<FakeBackgroundActivity>()));

    // One second earlier than now, so a check time that loses its fraction still compares as
    // later.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    const TranslationCheckResult result = service.checkNow();

    // Only the Ministry translation is listed: one update, applied with the list and 114 surahs in order.
    ASSERT_EQ(result.updates.size(), 1u);
    EXPECT_EQ(result.updates[0].remote.key, u"indonesian_affairs"_s);
    EXPECT_EQ(result.updates[0].installedVersion, std::nullopt);
    EXPECT_EQ(result.applied, (std::vector<QString>{u"indonesian_affairs"_s}));
    const auto requests = server.requests();
    // One list request and 114 surahs. The list takes index 0, so below the index of a request
    // equals its surah number.
    ASSERT_EQ(requests.size(), 115u);
    EXPECT_EQ(requests[0].target, "/api/v1/translations/list/id");
    for (std::size_t sura = 1; sura <= 114; ++sura) {
        EXPECT_EQ(requests[sura].target,
                  "/api/v1/translation/sura/indonesian_affairs/" + QByteArray::number(sura));
    }

    const std::optional<InstalledTranslation> installed = store->installed(u"indonesian_affairs"_s);
    ASSERT_TRUE(installed);
    EXPECT_EQ(installed->version, result.updates[0].remote.version);
    EXPECT_EQ(installed->title, result.updates[0].remote.title);
    EXPECT_TRUE(installed->attribution().endsWith(u" · v"_s + result.updates[0].remote.version));
    // The total number of verses in the common numbering of the Quran, so no surah was cut short.
    EXPECT_EQ(store->verseCount(u"indonesian_affairs"_s), 6236);
    // The first verse, one with a footnote number, and the last verse.
    for (const auto& [sura, aya] : {std::pair{1, 1}, std::pair{2, 3}, std::pair{114, 6}}) {
        EXPECT_EQ(store->verse(u"indonesian_affairs"_s, sura, aya), servedVerse(folder, sura, aya));
    }
    // 2:3 carries its footnote number inside the text.
    EXPECT_TRUE(store->verse(u"indonesian_affairs"_s, 2, 3)->text.contains(u"menginfakkan6)"_s));
    ASSERT_TRUE(store->lastCheckedAt());
    // The stored time must be the very one reported, milliseconds included.
    EXPECT_EQ(store->lastCheckedAt(), result.checkedAt);
    EXPECT_GE(*store->lastCheckedAt(), before);

    const TranslationCheckResult again = service.checkNow();
    EXPECT_TRUE(again.updates.empty());
    EXPECT_TRUE(again.applied.empty());
    // Only one request more than the 115 before: the list alone tells that the installed version
    // is current, and no surah is fetched again.
    EXPECT_EQ(server.requests().size(), 116u);
    EXPECT_EQ(server.requests().back().target, "/api/v1/translations/list/id");
}

} // namespace

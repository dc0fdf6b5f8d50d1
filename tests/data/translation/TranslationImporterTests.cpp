/*
 * Runs TranslationImporter against a fake client and a fake store, so a test can check the outcome
 * together with the requests made and the rows left behind. A typical test seeds an install,
 * scripts the client's list, surahs or errors, runs an import through the fixture, then inspects
 * the result or exception, the request log and the store. The recurring rule is that one
 * translation is replaced whole or not at all: a bad surah, a short total, a transport error or a
 * cancellation leaves the store as it was for that key.
 */
#include "data/download/URLLoadingError.h"
#include "data/translation/QuranEncError.h"
#include "data/translation/TranslationImporter.h"
#include "support/FakeQuranEncClient.h"
#include "support/FakeTranslationStore.h"
#include "support/QuranEncResponses.h"

#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;
using namespace Qt::StringLiterals;

namespace {

const QString kKey = u"indonesian_sabiq"_s;
// Fixed import clock, so installedAt can be compared for equality. Seeded installs are dated 30
// days before it, which tells an untouched install from a rewritten one.
const QDateTime kImportNow = QDateTime::fromSecsSinceEpoch(1750000000, Qt::UTC);

/// The whole translation `kKey` as FakeQuranEncClient serves it.
std::vector<TranslationVerse> wholeTranslation() {
    std::vector<TranslationVerse> all;
    // Surahs are appended in order, so a prefix of the result serves as a partial install. The
    // full run holds 6236 verses.
    for (qint64 sura = 1; sura <= 114; ++sura) {
        const auto verses = QuranEncResponses::verses(kKey, sura, QuranEncResponses::ayahCount(sura));
        all.insert(all.end(), verses.begin(), verses.end());
    }
    return all;
}

class TranslationImporterTest : public ::testing::Test {
protected:
    // The fakes are taken from the members at the time of the call, so a test that swaps client or
    // store must do so first. Passing std::nullopt drops the demand for a full verse total.
    TranslationImporter
    importer(std::optional<qint64> expected = TranslationImporter::totalVerseCount) const {
        return TranslationImporter(client, store, TranslationImporter::allSuraNumbers(), expected,
                                   [] { return kImportNow; });
    }
    /// Installs `kKey` at `version` with the first `count` verses of the whole translation.
    void installed(const QString& version, std::size_t count) {
        // count must not exceed 6236, because the range below is cut by iterator arithmetic
        // without a bounds check. A count of 0 stores the source entry with no verses.
        const auto all = wholeTranslation();
        store->replace(QuranEncResponses::entry(kKey, version), {all.begin(), all.begin() + qint64(count)},
                       kImportNow.addDays(-30));
    }
    // Leaves out the list request, logged as list/id, so the result counts surah downloads alone.
    qsizetype suraRequests() const { return client->requests().filter(u"sura/"_s).size(); }

    std::shared_ptr<FakeQuranEncClient> client = std::make_shared<FakeQuranEncClient>();
    std::shared_ptr<FakeTranslationStore> store = std::make_shared<FakeTranslationStore>();
    const RemoteTranslation remote = QuranEncResponses::entry(kKey, u"2.0"_s);
};

// The download is skipped when force is false, the stored version equals the remote one and the
// stored verse count is acceptable. With an expected total the count has to match it, so 6000 of
// 6236 is downloaded again. Without one, 6000 is enough but 0 is not.
TEST_F(TranslationImporterTest, DownloadsOnlyWhatIsNotCurrent) {
    struct Case {
        const char* name;
        QString installedVersion; ///< empty: nothing installed
        std::size_t installedVerses;
        bool force;
        std::optional<qint64> expected;
        TranslationImporter::Outcome outcome;
    };
    const Case cases[] = {
        {"current", u"2.0"_s, 6236, false, 6236, TranslationImporter::Outcome::alreadyCurrent},
        {"current without an expected total", u"2.0"_s, 6000, false, std::nullopt,
         TranslationImporter::Outcome::alreadyCurrent},
        {"forced", u"2.0"_s, 6236, true, 6236, TranslationImporter::Outcome::imported},
        {"6,000 stored", u"2.0"_s, 6000, false, 6236, TranslationImporter::Outcome::imported},
        {"none stored", u"2.0"_s, 0, false, std::nullopt, TranslationImporter::Outcome::imported},
        {"other version", u"1.0"_s, 6236, false, 6236, TranslationImporter::Outcome::imported},
        {"not installed", QString(), 0, false, 6236, TranslationImporter::Outcome::imported},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests and installs accumulate in the fakes. Without new ones, the count of 114 below
        // would include the requests of earlier cases.
        client = std::make_shared<FakeQuranEncClient>();
        store = std::make_shared<FakeTranslationStore>();
        if (!c.installedVersion.isEmpty()) {
            installed(c.installedVersion, c.installedVerses);
        }

        EXPECT_EQ(importer(c.expected).importTranslation(kKey, remote, c.force), c.outcome);

        if (c.outcome == TranslationImporter::Outcome::alreadyCurrent) {
            EXPECT_TRUE(client->requests().isEmpty());
            // The old date shows that a current translation is not written again, not even to
            // refresh its install time.
            EXPECT_EQ(store->installed(kKey)->installedAt, kImportNow.addDays(-30));
        } else {
            // One request per surah and none for the list, since the entry was passed in.
            EXPECT_EQ(client->requests().size(), 114);
            EXPECT_EQ(client->requests().first(), u"sura/indonesian_sabiq/1"_s);
            EXPECT_EQ(client->requests().last(), u"sura/indonesian_sabiq/114"_s);
            EXPECT_EQ(store->installed(kKey), (InstalledTranslation{kKey, u"id"_s, remote.title, u"2.0"_s,
                                                                    remote.lastUpdate, kImportNow}));
            EXPECT_EQ(store->verseCount(kKey), 6236);
            // Ayahs count from 1, so ayah 255 of surah 2 is at index 254.
            EXPECT_EQ(store->verse(kKey, 2, 255), QuranEncResponses::verses(kKey, 2, 286).at(254));
        }
    }
}

// With no entry passed, the importer fetches the list and picks the entry by key. The wanted one
// comes second here, so taking the first would store version 1 instead of 2.0.
TEST_F(TranslationImporterTest, WithoutAnEntryTheListDecides) {
    client->list = {QuranEncResponses::entry(u"indonesian_affairs"_s, u"1"_s), remote};
    EXPECT_EQ(importer().importTranslation(kKey, std::nullopt, false),
              TranslationImporter::Outcome::imported);
    EXPECT_EQ(client->requests().first(), u"list/id"_s);
    EXPECT_EQ(store->installed(kKey)->version, u"2.0"_s);

    try {
        importer().importTranslation(u"indonesian_complex"_s, std::nullopt, false);
        ADD_FAILURE() << "imported a translation the list lacks";
    } catch (const QuranEncError& error) {
        EXPECT_EQ(error, QuranEncError::translationNotFound(u"indonesian_complex"_s));
    }
}

TEST_F(TranslationImporterTest, ABrokenSurahOrTotalWritesNothing) {
    const auto verse = [](qint64 sura, qint64 aya) { return TranslationVerse{sura, aya, u"t"_s, {}}; };
    struct Case {
        const char* name;
        qint64 sura;
        std::vector<TranslationVerse> answer;
        QuranEncError error;
    };
    // A surah must be non-empty, carry the requested surah number throughout and count its ayahs
    // 1, 2, 3 without gap or repeat. The foreign case has ayahs 1 and 2 in order, so its surah
    // number alone gives it away. In the last case surah 114 has 5 of its 6 ayahs: they are
    // consecutive and pass the surah check, and only the total, 6236 - 1 = 6235, reveals the loss.
    const Case cases[] = {
        {"ayahs 1, 2, 4",
         5,
         {verse(5, 1), verse(5, 2), verse(5, 4)},
         QuranEncError::malformedResponse(u"sura 5 kosong atau nomor ayat tidak berurutan"_s)},
        {"ayahs from 2",
         5,
         {verse(5, 2), verse(5, 3)},
         QuranEncError::malformedResponse(u"sura 5 kosong atau nomor ayat tidak berurutan"_s)},
        {"repeated ayah",
         5,
         {verse(5, 1), verse(5, 1)},
         QuranEncError::malformedResponse(u"sura 5 kosong atau nomor ayat tidak berurutan"_s)},
        {"empty surah",
         9,
         {},
         QuranEncError::malformedResponse(u"sura 9 kosong atau nomor ayat tidak berurutan"_s)},
        {"foreign surah",
         2,
         {verse(2, 1), verse(3, 2)},
         QuranEncError::malformedResponse(u"sura 2 kosong atau nomor ayat tidak berurutan"_s)},
        {"6,235 in all", 114, QuranEncResponses::verses(kKey, 114, 5),
         QuranEncError::incompleteTranslation(kKey, 6236, 6235)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        client = std::make_shared<FakeQuranEncClient>();
        store = std::make_shared<FakeTranslationStore>();
        installed(u"1.0"_s, 6236);
        // Overrides the answer for one surah; the others keep their regular verses.
        client->suras[{kKey, c.sura}] = c.answer;
        try {
            importer().importTranslation(kKey, remote, true);
            ADD_FAILURE() << "imported";
        } catch (const QuranEncError& error) {
            EXPECT_EQ(error, c.error);
        }
        // The old version and its full count survive, so nothing may be written until the surahs
        // and the total have been checked.
        EXPECT_EQ(store->installed(kKey)->version, u"1.0"_s);
        EXPECT_EQ(store->verseCount(kKey), 6236);
    }
}

TEST_F(TranslationImporterTest, ATransportErrorPassesThroughUnchanged) {
    const URLLoadingError failure(URLLoadingError::Code::timedOut, u"The server stopped sending."_s);
    client->suraErrors[{kKey, 3}] = std::make_exception_ptr(failure);
    try {
        importer().importTranslation(kKey, remote, false);
        ADD_FAILURE() << "imported";
    } catch (const URLLoadingError& error) {
        EXPECT_EQ(error, failure);
    }
    // Surahs 1 and 2 succeed and 3 fails. A count of 3 means the failed request is neither retried
    // nor followed by surah 4, and the two surahs already received are not stored.
    EXPECT_EQ(suraRequests(), 3);
    EXPECT_EQ(store->installed(kKey), std::nullopt);
}

TEST_F(TranslationImporterTest, CancellingAfterASurahStopsBeforeTheNext) {
    installed(u"1.0"_s, 6236);
    std::stop_source stop;
    // The stop is requested during the fetch of surah 40. That fetch still completes, and the
    // importer has to notice the token before it asks for surah 41.
    client->onFetch = [&](const QString&, qint64 sura) {
        if (sura == 40) {
            stop.request_stop();
        }
    };
    try {
        importer().importTranslation(kKey, remote, true, stop.get_token());
        ADD_FAILURE() << "imported";
    } catch (const URLLoadingError& error) {
        // Cancellation arrives as a URLLoadingError, the same type as a transport failure, so
        // callers tell them apart by code.
        EXPECT_EQ(error.code, URLLoadingError::Code::cancelled);
    }
    EXPECT_EQ(client->requests().last(), u"sura/indonesian_sabiq/40"_s);
    EXPECT_EQ(suraRequests(), 40);
    EXPECT_EQ(store->installed(kKey)->version, u"1.0"_s);
}

TEST_F(TranslationImporterTest, AnEmptySurahListWritesTheSourceOnlyWhenNoTotalIsExpected) {
    // No surahs means no requests and no verses. With no expected total nothing contradicts that,
    // so the source entry is written with 0 verses.
    TranslationImporter unchecked(client, store, {}, std::nullopt, [] { return kImportNow; });
    EXPECT_EQ(unchecked.importTranslation(kKey, remote, false), TranslationImporter::Outcome::imported);
    EXPECT_EQ(store->installed(kKey)->version, u"2.0"_s);
    EXPECT_EQ(store->verseCount(kKey), 0);

    TranslationImporter checked(client, store, {}, 6236, [] { return kImportNow; });
    try {
        checked.importTranslation(u"indonesian_affairs"_s, remote, true);
        ADD_FAILURE() << "imported";
    } catch (const QuranEncError& error) {
        // The error names the key argument, not the key inside the entry that was passed.
        EXPECT_EQ(error, QuranEncError::incompleteTranslation(u"indonesian_affairs"_s, 6236, 0));
    }
}

// Imports run in the order affairs, sabiq, complex, and each one is stored before the next begins.
// The missing second key therefore leaves the first installed and the third untouched.
TEST_F(TranslationImporterTest, ImportingAllIndonesianStopsAtAMissingTranslation) {
    client->list = {QuranEncResponses::entry(u"indonesian_affairs"_s, u"1"_s),
                    QuranEncResponses::entry(u"indonesian_complex"_s, u"1"_s)};
    try {
        importer().importIndonesian(false);
        ADD_FAILURE() << "imported";
    } catch (const QuranEncError& error) {
        EXPECT_EQ(error, QuranEncError::translationNotFound(kKey));
    }
    EXPECT_EQ(store->installed(u"indonesian_affairs"_s)->version, u"1"_s);
    EXPECT_EQ(store->installed(u"indonesian_complex"_s), std::nullopt);

    // Once the list is complete, a second run picks up where the first stopped: affairs is already
    // current, and the other two are imported.
    client->list.push_back(remote);
    EXPECT_EQ(importer().importIndonesian(false),
              (std::map<QString, TranslationImporter::Outcome>{
                  {u"indonesian_affairs"_s, TranslationImporter::Outcome::alreadyCurrent},
                  {kKey, TranslationImporter::Outcome::imported},
                  {u"indonesian_complex"_s, TranslationImporter::Outcome::imported}}));
}

} // namespace

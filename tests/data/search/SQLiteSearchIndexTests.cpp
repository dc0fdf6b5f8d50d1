#include "data/download/BackgroundWorkStopped.h"
#include "data/search/SQLiteSearchIndex.h"
#include "data/storage/SQLiteConnection.h"
#include "data/storage/SQLiteStoreError.h"
#include "data/text/ArabicText.h"
#include "data/text/LatinText.h"
#include "support/FakeTranslationStore.h"
#include "support/MemoryMushafStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;
using namespace Qt::StringLiterals;

namespace {

const QString kKemenag = IndonesianTranslation(IndonesianTranslation::kemenag).key();
const QString kIndexedSabiq = IndonesianTranslation(IndonesianTranslation::sabiq).key();
const QString kIndexedComplex = IndonesianTranslation(IndonesianTranslation::kompleksRajaFahd).key();

MushafSourceRecord mushafSource(const QString& key, const QString& md5) {
    return MushafSourceRecord{key, u"res"_s, key + u".json"_s, md5,
                              QDateTime::fromSecsSinceEpoch(1, Qt::UTC)};
}

std::vector<SearchIndexHit> hits(std::initializer_list<std::pair<qint64, qint64>> keys) {
    std::vector<SearchIndexHit> result;
    for (const auto& [surah, ayah] : keys) {
        result.push_back({surah, ayah});
    }
    return result;
}

class SQLiteSearchIndexTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        mushaf.sourceRecords = {mushafSource(u"uthmani"_s, u"aa"_s), mushafSource(u"layout"_s, u"bb"_s),
                                mushafSource(u"surah_names"_s, u"cc"_s),
                                mushafSource(u"glyph_codes"_s, u"dd"_s),
                                mushafSource(u"ayah_metadata"_s, u"ee"_s)};
        mushaf.add(1, 1, u"بِسْمِ ٱللَّهِ ٱلرَّحْمَٰنِ ٱلرَّحِيمِ"_s)
            .add(1, 2, u"ٱلْحَمْدُ لِلَّهِ رَبِّ ٱلْعَٰلَمِينَ"_s)
            .add(1, 3, u"ٱلرَّحْمَٰنِ ٱلرَّحِيمِ"_s)
            .add(2, 1, u"ذَٰلِكَ ٱلْكِتَٰبُ"_s);
        translations->install(IndonesianTranslation::kemenag,
                              {{1, 1, u"Dengan nama Allah Yang Maha Pengasih[1] lagi Maha Penyayang."_s, {}},
                               {1, 2, u"Segala puji bagi Allah, Tuhan seluruh alam,"_s, {}}});
        translations->install(IndonesianTranslation::sabiq, {{1, 3, u"Maha Pengasih, Maha Penyayang"_s, {}}});
        // Installed but still without verses.
        translations->install(IndonesianTranslation::kompleksRajaFahd);
        index = std::make_unique<SQLiteSearchIndex>(dir.filePath(u"search.sqlite"_s));
    }

    SearchIndexPage arabic(const QString& query, qint64 limit = 30) {
        return index->searchArabic(ArabicText::searchTokens(query), limit);
    }
    SearchIndexPage latin(const QString& key, const QString& query) {
        return index->searchTranslation(key, LatinText::searchTokens(query), 30);
    }

    QTemporaryDir dir;
    MemoryMushafStore mushaf;
    std::shared_ptr<FakeTranslationStore> translations = std::make_shared<FakeTranslationStore>();
    std::unique_ptr<SQLiteSearchIndex> index;
};

TEST_F(SQLiteSearchIndexTest, FirstPrepareRebuildsWhatHasTextAndTheSecondNothing) {
    EXPECT_EQ(index->prepare(mushaf, translations), (SearchIndexBuild{true, {kKemenag, kIndexedSabiq}}));
    // Text sources only, sorted by key; the layout and glyph digests are left out.
    EXPECT_EQ(index->meta(u"arabic"_s), u"2|ayah_metadata=ee,surah_names=cc,uthmani=aa"_s);
    EXPECT_EQ(index->meta(u"tr:"_s + kKemenag), u"2.2|1.0|1700000000|2"_s);
    EXPECT_EQ(index->meta(u"tr:"_s + kIndexedComplex), std::nullopt);

    EXPECT_EQ(index->prepare(mushaf, translations), (SearchIndexBuild{false, {}}));
    EXPECT_EQ(mushaf.calls[MemoryMushafStore::Operation::ayahs], 2); // two surahs, read once

    // The footnote marker is a word break, not part of "Pengasih".
    EXPECT_EQ(latin(kKemenag, u"pengasih"_s), (SearchIndexPage{hits({{1, 1}}), 1}));
    EXPECT_EQ(latin(kIndexedSabiq, u"pengasih"_s), (SearchIndexPage{hits({{1, 3}}), 1}));
}

TEST_F(SQLiteSearchIndexTest, AnIndexOfTheEarlierTranslationKeysIsMadeAgain) {
    translations->install(IndonesianTranslation::kemenag,
                          {{1, 1, u"Dengan nama Allah Yang Maha Pengasih96) lagi Maha Penyayang."_s, {}},
                           {1, 2, u"Segala puji bagi Allah, Tuhan seluruh alam,"_s, {}}});
    index->prepare(mushaf, translations);
    EXPECT_EQ(latin(kKemenag, u"96"_s).total, 0);
    EXPECT_EQ(latin(kKemenag, u"pengasih lagi"_s).hits, hits({{1, 1}}));

    // As the earlier keys left it: the inline footnote number kept as a word, under that revision's
    // signature.
    {
        SQLiteConnection connection(dir.filePath(u"search.sqlite"_s), false);
        connection.run(
            u"UPDATE search_translation SET key = ? WHERE translation_key = ? AND surah = 1 AND ayah = 1"_s,
            {u"dengan nama allah yang maha pengasih96 lagi maha penyayang"_s, kKemenag});
        connection.run(u"UPDATE search_meta SET value = ? WHERE name = ?"_s,
                       {u"2.1|1.0|1700000000|2"_s, u"tr:"_s + kKemenag});
    }
    EXPECT_EQ(latin(kKemenag, u"96"_s).total, 1);
    EXPECT_EQ(index->prepare(mushaf, translations), (SearchIndexBuild{false, {kKemenag}}));
    EXPECT_EQ(latin(kKemenag, u"96"_s).total, 0);
    EXPECT_EQ(latin(kKemenag, u"pengasih"_s).hits, hits({{1, 1}}));
}

TEST_F(SQLiteSearchIndexTest, OnlyATextSourceChangeRebuildsTheArabicRows) {
    index->prepare(mushaf, translations);
    mushaf.sourceRecords[1].md5 = u"changed"_s; // layout
    mushaf.sourceRecords[3].md5 = u"changed"_s; // glyph_codes
    mushaf.ayahMap[{2, 1}].text = u"كَهيعٓصٓ"_s;
    EXPECT_FALSE(index->prepare(mushaf, translations).arabicRebuilt);
    EXPECT_EQ(arabic(u"الكتاب"_s).total, 1);

    mushaf.sourceRecords[0].md5 = u"new"_s; // uthmani
    EXPECT_TRUE(index->prepare(mushaf, translations).arabicRebuilt);
    EXPECT_EQ(arabic(u"الكتاب"_s).total, 0);
    EXPECT_EQ(arabic(u"كهيعص"_s).hits, hits({{2, 1}}));
}

TEST_F(SQLiteSearchIndexTest, ATranslationLosesItsVersesOrIsUninstalled) {
    translations->install(IndonesianTranslation::kompleksRajaFahd, {{1, 2, u"Segala puji"_s, {}}});
    EXPECT_EQ(index->prepare(mushaf, translations).rebuiltTranslations,
              (std::vector<QString>{kKemenag, kIndexedComplex, kIndexedSabiq}));

    // Still installed but without verses: passed over, its rows and signature stay.
    translations->install(IndonesianTranslation::kompleksRajaFahd);
    EXPECT_EQ(index->prepare(mushaf, translations), (SearchIndexBuild{false, {}}));
    EXPECT_EQ(latin(kIndexedComplex, u"puji"_s).total, 1);
    EXPECT_TRUE(index->meta(u"tr:"_s + kIndexedComplex));

    // Uninstalled: rows and signature go, the others stay.
    translations->uninstall(IndonesianTranslation::kompleksRajaFahd);
    translations->uninstall(IndonesianTranslation::sabiq);
    EXPECT_EQ(index->prepare(mushaf, translations), (SearchIndexBuild{false, {}}));
    EXPECT_EQ(latin(kIndexedComplex, u"puji"_s).total, 0);
    EXPECT_EQ(latin(kIndexedSabiq, u"maha"_s).total, 0);
    EXPECT_EQ(index->meta(u"tr:"_s + kIndexedComplex), std::nullopt);
    EXPECT_EQ(index->meta(u"tr:"_s + kIndexedSabiq), std::nullopt);
    EXPECT_EQ(latin(kKemenag, u"puji"_s).total, 1);
}

TEST_F(SQLiteSearchIndexTest, AFailingRebuildKeepsTheOldRowsAndSignature) {
    index->prepare(mushaf, translations);
    const std::optional<QString> arabicSignature = index->meta(u"arabic"_s);
    const std::optional<QString> kemenagSignature = index->meta(u"tr:"_s + kKemenag);

    mushaf.sourceRecords[0].md5 = u"new"_s;
    mushaf.failing = {MemoryMushafStore::Operation::ayahs};
    EXPECT_THROW(index->prepare(mushaf, translations), SQLiteStoreError);
    EXPECT_EQ(index->meta(u"arabic"_s), arabicSignature);
    EXPECT_EQ(arabic(u"الكتاب"_s).total, 1);

    mushaf.failing.clear();
    translations->install(IndonesianTranslation::kemenag, {{1, 1, u"Baru"_s, {}}});
    translations->failingVerseKeys = {kKemenag};
    EXPECT_THROW(index->prepare(mushaf, translations), SQLiteStoreError);
    EXPECT_EQ(index->meta(u"tr:"_s + kKemenag), kemenagSignature);
    EXPECT_EQ(latin(kKemenag, u"segala puji"_s).total, 1);

    // A store that cannot list its translations drops none of them; the retry then rebuilds.
    translations->failingVerseKeys.clear();
    translations->failsListing = true;
    EXPECT_EQ(index->prepare(mushaf, translations), (SearchIndexBuild{false, {}}));
    EXPECT_EQ(latin(kIndexedSabiq, u"pengasih"_s).total, 1);
    translations->failsListing = false;
    EXPECT_EQ(index->prepare(mushaf, translations), (SearchIndexBuild{false, {kKemenag}}));
    EXPECT_EQ(latin(kKemenag, u"baru"_s).total, 1);
}

TEST_F(SQLiteSearchIndexTest, AStoppedRebuildIsRolledBackAndMadeAgainNextTime) {
    struct Case {
        const char* name;
        /// The stop fires at this read of the Arabic text (counted from 1; 0 for none)...
        int atAyahsRead;
        /// ...or at this read of a translation's verse.
        int atVerseRead;
        /// What the next preparation makes again.
        SearchIndexBuild next;
    };
    const Case cases[] = {
        {"while the Arabic text is read", 1, 0, {true, {kKemenag}}},
        // The last read is followed by the writes: the stop lands inside their transaction.
        {"while the Arabic rows are written", 2, 0, {true, {kKemenag}}},
        {"while a translation is read", 0, 1, {false, {kKemenag}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh index of the fixture's text; then the text of 2:1 and the Kemenag translation change.
        index.reset();
        QFile::remove(dir.filePath(u"search.sqlite"_s));
        index = std::make_unique<SQLiteSearchIndex>(dir.filePath(u"search.sqlite"_s));
        mushaf.sourceRecords[0].md5 = u"aa"_s;
        mushaf.ayahMap[{2, 1}].text = u"ذَٰلِكَ ٱلْكِتَٰبُ"_s;
        translations->install(IndonesianTranslation::kemenag,
                              {{1, 2, u"Segala puji bagi Allah, Tuhan seluruh alam,"_s, {}}});
        index->prepare(mushaf, translations);
        const std::optional<QString> arabicSignature = index->meta(u"arabic"_s);
        const std::optional<QString> kemenagSignature = index->meta(u"tr:"_s + kKemenag);
        mushaf.sourceRecords[0].md5 = u"new"_s;
        mushaf.ayahMap[{2, 1}].text = u"كَهيعٓصٓ"_s;
        translations->install(IndonesianTranslation::kemenag, {{1, 1, u"Baru"_s, {}}, {1, 2, u"Lagi"_s, {}}});

        std::stop_source stop;
        int ayahsReads = 0;
        int verseReads = 0;
        mushaf.onCall = [&](MemoryMushafStore::Operation operation) {
            if (operation == MemoryMushafStore::Operation::ayahs && ++ayahsReads == c.atAyahsRead) {
                stop.request_stop();
            }
        };
        translations->onVerseRead = [&] {
            if (++verseReads == c.atVerseRead) {
                stop.request_stop();
            }
        };
        EXPECT_THROW(index->prepare(mushaf, translations, stop.get_token()), BackgroundWorkStopped);
        mushaf.onCall = nullptr;
        translations->onVerseRead = nullptr;

        // What was under way kept its old rows and signature.
        if (c.next.arabicRebuilt) {
            EXPECT_EQ(index->meta(u"arabic"_s), arabicSignature);
            EXPECT_EQ(arabic(u"الكتاب"_s).total, 1);
            EXPECT_EQ(arabic(u"كهيعص"_s).total, 0);
        }
        EXPECT_EQ(index->meta(u"tr:"_s + kKemenag), kemenagSignature);
        EXPECT_EQ(latin(kKemenag, u"segala puji"_s).total, 1);
        EXPECT_EQ(latin(kKemenag, u"baru"_s).total, 0);

        // The next preparation makes it again, and the one after that nothing.
        EXPECT_EQ(index->prepare(mushaf, translations), c.next);
        EXPECT_EQ(arabic(u"كهيعص"_s).hits, hits({{2, 1}}));
        EXPECT_EQ(latin(kKemenag, u"baru"_s).total, 1);
        EXPECT_EQ(index->prepare(mushaf, translations), (SearchIndexBuild{false, {}}));
    }
}

TEST_F(SQLiteSearchIndexTest, SearchNeedsEveryTokenAndCountsBeyondTheLimit) {
    index->prepare(mushaf, translations);
    EXPECT_EQ(arabic(u"الرحمن الرحيم"_s), (SearchIndexPage{hits({{1, 1}, {1, 3}}), 2}));
    EXPECT_EQ(arabic(u"الرحمن الرحيم"_s, 1), (SearchIndexPage{hits({{1, 1}}), 2}));
    EXPECT_EQ(arabic(u"الرحمن الرحيم"_s, -3), (SearchIndexPage{{}, 2}));
    EXPECT_EQ(arabic(u"بسم الرحيم"_s).hits, hits({{1, 1}}));
    EXPECT_EQ(index->searchArabic({}, 30), SearchIndexPage{});
    EXPECT_EQ(latin(kKemenag, u"allah"_s), (SearchIndexPage{hits({{1, 1}, {1, 2}}), 2}));
    EXPECT_EQ(latin(kIndexedSabiq, u"allah"_s).total, 0);

    // Tokens are bound, never read as SQL.
    for (const QString& token : {u"' OR 1=1 --"_s, u"\"); DROP TABLE search_ayah; --"_s, u"%"_s, u"\\"_s}) {
        EXPECT_EQ(index->searchArabic({token}, 30).total, 0) << token.toStdString();
        EXPECT_EQ(index->searchTranslation(token, {u"allah"_s}, 30).total, 0) << token.toStdString();
    }
    EXPECT_EQ(arabic(u"الكتاب"_s).total, 1);
}

TEST_F(SQLiteSearchIndexTest, TheTotalCountsEveryMatchWhateverTheLimit) {
    // Six Arabic matches (2:1 and surah 3); "kitab" in five verses of one translation and in the verses
    // between and after them of another, whose rows must never be counted for the first.
    std::vector<TranslationVerse> kemenag{{1, 1, u"Allah"_s, {}}};
    std::vector<TranslationVerse> sabiq;
    for (qint64 ayah = 1; ayah <= 5; ++ayah) {
        mushaf.add(3, ayah, u"ذَٰلِكَ ٱلْكِتَٰبُ"_s);
        kemenag.push_back({3, ayah * 2, u"Kitab"_s, {}});
        sabiq.push_back({3, ayah * 2 + 1, u"Kitab"_s, {}});
    }
    sabiq.push_back({4, 1, u"Kitab"_s, {}});
    mushaf.add(3, 11, u"كِتَٰب"_s).add(4, 1, u"كِتَٰب"_s);
    translations->install(IndonesianTranslation::kemenag, kemenag);
    translations->install(IndonesianTranslation::sabiq, sabiq);
    index->prepare(mushaf, translations);

    const auto firstHits = [](std::vector<SearchIndexHit> all, qint64 limit) {
        all.resize(static_cast<std::size_t>(std::clamp<qint64>(limit, 0, qint64(all.size()))));
        return all;
    };
    const std::vector<SearchIndexHit> arabicHits = hits({{2, 1}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}});
    const std::vector<SearchIndexHit> kemenagHits = hits({{3, 2}, {3, 4}, {3, 6}, {3, 8}, {3, 10}});
    for (const qint64 limit : {-1, 0, 1, 4, 5, 6, 7, 30}) {
        EXPECT_EQ(arabic(u"الكتاب"_s, limit), (SearchIndexPage{firstHits(arabicHits, limit), 6})) << limit;
        EXPECT_EQ(index->searchTranslation(kKemenag, {u"kitab"_s}, limit),
                  (SearchIndexPage{firstHits(kemenagHits, limit), 5}))
            << limit;
    }
    EXPECT_EQ(index->searchTranslation(kIndexedSabiq, {u"kitab"_s}, 2).total, 6);
}

TEST(SQLiteSearchIndexDefaultTest, OpensInTheGivenFolderCreatingIt) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"a/Tarvilo"_s);
    const auto index = SQLiteSearchIndex::defaultIndex(folder);
    ASSERT_TRUE(index);
    EXPECT_TRUE(QFile::exists(folder + u"/search.sqlite"_s));
    EXPECT_EQ(index->meta(u"arabic"_s), std::nullopt);
    // A folder that cannot be made (a file stands in its way) throws.
    QFile blocker(dir.filePath(u"file"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_THROW(SQLiteSearchIndex::defaultIndex(dir.filePath(u"file/sub"_s)), SQLiteStoreError);
}

} // namespace

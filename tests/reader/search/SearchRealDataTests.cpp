/*
 * Checks search over a real data set: references, Arabic text, translation text and roots. The
 * suite prepares one index file once and keeps the report of that first preparation, because a
 * later one has nothing left to do. The tests then build their own engines over the shared index
 * and data. When the data is not there, the suite setup stops early and the tests are skipped.
 */
#include "data/search/SQLiteSearchIndex.h"
#include "reader/search/SearchEngine.h"
#include "support/SearchRealData.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;
using namespace Qt::StringLiterals;

namespace {

const QString kKemenag = IndonesianTranslation(IndonesianTranslation::kemenag).key();

class SearchRealDataTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        data = SearchRealData::shared();
        if (data == nullptr) {
            // Index stays null and the build report stays empty here. SetUp skips on the same
            // condition, so no test body reaches either of them.
            return;
        }
        index = std::make_shared<SQLiteSearchIndex>(QDir(data->folder()).filePath(u"real-search.sqlite"_s));
        build = index->prepare(*data->store(), data->translations());
    }
    // Only the index is released; data is a plain pointer to the shared object and is not deleted
    // here.
    static void TearDownTestSuite() { index.reset(); }

    void SetUp() override {
        if (data == nullptr) {
            GTEST_SKIP() << SearchRealData::missingReason().toStdString();
        }
    }

    static SearchEngine engine() {
        return SearchEngine(data->store(), index, data->translations(), TableOfContents::load(*data->store()),
                            data->morphology());
    }

    static inline const SearchRealData* data = nullptr;
    static inline std::shared_ptr<SQLiteSearchIndex> index;
    static inline SearchIndexBuild build;
};

TEST_F(SearchRealDataTest, TheFirstPreparationIndexesTheTextAndTheTranslationOnce) {
    EXPECT_EQ(build, (SearchIndexBuild{true, {kKemenag}}));
    // A second preparation of unchanged data reports a default build: no Arabic text indexed and
    // no translation keys listed.
    EXPECT_EQ(index->prepare(*data->store(), data->translations()), SearchIndexBuild{});
    EXPECT_TRUE(index->meta(u"arabic"_s)->startsWith(u"2|"_s));
    // Fields count from zero and the section runs to the end of the string, so the fourth field
    // must also be the last and read exactly 6236.
    EXPECT_EQ(index->meta(u"tr:"_s + kKemenag)->section(u'|', 3), u"6236"_s);
}

TEST_F(SearchRealDataTest, ReferencesOpenTheirPage) {
    const SearchEngine searcher = engine();
    // One reference in four spellings: numbers with a colon, a Latin surah name, an Arabic name
    // with Arabic-Indic digits, and a prefix with a dot.
    for (const QString& query : {u"2:255"_s, u"al baqarah 255"_s, u"البقرة ٢٥٥"_s, u"QS 2.255"_s}) {
        const SearchResults results =
            searcher.search(query, SearchScope::all, IndonesianTranslation::kemenag);
        ASSERT_TRUE(results.reference) << query.toStdString();
        EXPECT_EQ(results.reference->surah.number, 2);
        EXPECT_EQ(results.reference->ayah, 255);
        EXPECT_EQ(results.referencePage, 42) << query.toStdString();
    }
}

TEST_F(SearchRealDataTest, ArabicTypedInPlainSpellingFindsTheAyah) {
    const SearchResults results =
        engine().search(u"الحمد لله رب العالمين"_s, SearchScope::all, IndonesianTranslation::kemenag);
    ASSERT_TRUE(results.arabic);
    ASSERT_FALSE(results.arabic->hits.empty());
    EXPECT_EQ(results.arabic->hits.front().ayah, MushafAyahKey(1, 2));
    EXPECT_EQ(results.arabic->hits.front().page, 1);
    // A group without hits is absent, not present and empty, even when the scope is all.
    EXPECT_EQ(results.translation, std::nullopt);
}

TEST_F(SearchRealDataTest, AnIndonesianWordFindsTranslationHitsWithTheirCredit) {
    // The search names sabiq while the suite's preparation indexed only the kemenag key, so the
    // hits must carry the credit of the translation they really come from.
    const SearchResults results =
        engine().search(u"pengasih"_s, SearchScope::all, IndonesianTranslation::sabiq);
    ASSERT_TRUE(results.translation);
    EXPECT_EQ(results.translation->attribution, data->translations()->installed(kKemenag)->attribution());
    // The total counts matches beyond the returned list, which stops at 30 hits; a total above
    // that is what makes the group truncated.
    EXPECT_GT(results.translation->group.total, 30);
    EXPECT_EQ(results.translation->group.hits.size(), 30u);
    EXPECT_TRUE(results.translation->group.isTruncated());
    EXPECT_EQ(results.translation->group.hits.front().ayah, MushafAyahKey(1, 1));
    EXPECT_TRUE(results.translation->group.hits.front().text.contains(u"Pengasih"_s, Qt::CaseInsensitive));
}

TEST_F(SearchRealDataTest, AGeneratedRootListsItsAyahsBySurah) {
    const std::optional<WordMorphology> word = data->morphology()->morphologyOfWordLocation(u"2:255:1"_s);
    ASSERT_TRUE(word && word->root);
    const SearchEngine searcher = engine();
    const SearchResults results =
        searcher.search(word->root->arabicTrilateral, SearchScope::root, IndonesianTranslation::kemenag);
    ASSERT_EQ(results.roots.size(), 1u);
    const SearchRootMatch& match = results.roots.front();
    EXPECT_EQ(match.root, *word->root);
    // An ayah with two words of the root adds 2 to the word count but 1 to the ayah count, so the
    // word count can't be the smaller one.
    EXPECT_GE(match.wordCount, match.ayahCount);

    const std::optional<SearchRootDetail> detail = searcher.rootDetail(match);
    ASSERT_TRUE(detail);
    const std::vector<SearchRootAyah> ayahs = detail->ayahs();
    EXPECT_EQ(static_cast<qint64>(ayahs.size()), match.ayahCount);
    qint64 matches = 0;
    for (std::size_t index = 0; index < ayahs.size(); ++index) {
        EXPECT_GE(ayahs[index].matchCount(), 1);
        matches += ayahs[index].matchCount();
        if (index > 0) {
            // Strictly rising keys also rule out an ayah listed twice across the surah groups.
            EXPECT_LT(ayahs[index - 1].ayah, ayahs[index].ayah);
        }
    }
    EXPECT_EQ(matches, match.wordCount);
    for (std::size_t index = 1; index < detail->groups.size(); ++index) {
        EXPECT_LT(detail->groups[index - 1].surah, detail->groups[index].surah);
    }
}

} // namespace

/*
 * Checks how the surahs of a table of contents become searchable items and how those items are
 * found again. Reindexing first deletes the surah domain and adds the new items only after that
 * deletion has succeeded; a fake index records the calls and can fail or delay them. The fixture
 * then puts the D-Bus index on a private bus and queries it as the desktop would. The last test
 * repeats the checks on a real imported edition and skips itself when no export folder is set.
 */
#include "data/mushaf/SQLiteMushafStore.h"
#include "data/mushaf/VarozaVmporter.h"
#include "integrations/SurahSpotlightIndexer.h"
#include "platform/DBusSearchableIndex.h"
#include "reader/navigation/SurahSpotlightIdentifier.h"
#include "reader/navigation/TableOfContents.h"
#include "support/FakeSearchableIndex.h"
#include "support/PrivateBusConnections.h"
#include "support/QuranSurahs.h"
#include "support/TestPaths.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvilo;
using test::FakeSearchableIndex;

namespace {

/// The 114 surahs, without juz.
TableOfContents quranContents() {
    return TableOfContents(test::quranSurahEntries(), {});
}

// An item left over from an earlier run, with a title that no surah has, so a survivor is easy to
// tell from a new item.
SearchableItem stale(const QString& identifier, const QString& domain) {
    SearchableItem item;
    item.uniqueIdentifier = identifier;
    item.domainIdentifier = domain;
    item.title = QStringLiteral("stale");
    return item;
}

TEST(SurahSpotlightIndexerTest, ReindexReplacesTheSurahDomainWithTheSurahsOfTheContents) {
    FakeSearchableIndex index;
    const SearchableItem other = stale(QStringLiteral("elsewhere.1"), QStringLiteral("elsewhere."));
    // Surah 200 does not exist, so no new item overwrites that identifier; only deleting the whole
    // domain removes it. The item of the other domain stands between the two stale ones and has to
    // stay.
    index.items = {stale(SurahSpotlightIdentifier::identifier(200), SurahSpotlightIdentifier::prefix), other,
                   stale(SurahSpotlightIdentifier::identifier(1), SurahSpotlightIdentifier::prefix)};
    // Counts completions, since the callback must run exactly once for each run.
    int done = 0;
    SurahSpotlightIndexer::reindex(quranContents(), index, [&] { ++done; });

    const std::vector<SearchableItem> expected = SurahSpotlightIndexer::items(quranContents());
    // Fatal, because the comparison below walks through the expected items.
    ASSERT_EQ(expected.size(), 114u);
    // Comparing the whole list also rules out extra calls, such as one indexing call per surah.
    EXPECT_EQ(index.calls, (std::vector<FakeSearchableIndex::Call>{
                               FakeSearchableIndex::Deletion{{SurahSpotlightIdentifier::prefix}},
                               FakeSearchableIndex::Indexing{expected}}));
    // The 114 new items and the one of the other domain, which moves to the front once the stale
    // one before it is gone.
    ASSERT_EQ(index.items.size(), 115u);
    EXPECT_EQ(index.items.front(), other);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), index.items.begin() + 1));
    EXPECT_EQ(done, 1);
}

// Neither error reaches the caller: in both runs the completion is called once, and only the
// index's contents tell what happened.
TEST(SurahSpotlightIndexerTest, AFailedDeletionIndexesNothingAndAFailedIndexingIsSwallowed) {
    FakeSearchableIndex failingDeletion;
    failingDeletion.deletionError = SearchableIndexError{QStringLiteral("index unavailable")};
    const SearchableItem kept =
        stale(SurahSpotlightIdentifier::identifier(1), SurahSpotlightIdentifier::prefix);
    failingDeletion.items = {kept};
    int done = 0;
    SurahSpotlightIndexer::reindex(quranContents(), failingDeletion, [&] { ++done; });
    // The deletion is the only call. Adding items after it failed would mix new ones with stale
    // ones, so the old index is left as it was.
    EXPECT_EQ(failingDeletion.calls, (std::vector<FakeSearchableIndex::Call>{
                                         FakeSearchableIndex::Deletion{{SurahSpotlightIdentifier::prefix}}}));
    EXPECT_EQ(failingDeletion.items, std::vector<SearchableItem>{kept});
    EXPECT_EQ(done, 1);

    // Completions that come later: nothing is indexed before the deletion has completed, and an indexing
    // error still ends the run.
    FakeSearchableIndex slow;
    // The fake now holds each completion back until completeNext(), which makes the order of the
    // two steps visible.
    slow.holdsCompletions = true;
    slow.indexingError = SearchableIndexError{QStringLiteral("quota")};
    done = 0;
    SurahSpotlightIndexer::reindex(quranContents(), slow, [&] { ++done; });
    // Only the deletion has been asked for so far.
    EXPECT_EQ(slow.calls.size(), 1u);
    ASSERT_TRUE(slow.completeNext());
    ASSERT_EQ(slow.calls.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<FakeSearchableIndex::Indexing>(slow.calls[1]));
    // The indexing call is out but not completed, so the run must not be reported as done yet.
    EXPECT_EQ(done, 0);
    // This completion carries the quota error; the run ends all the same and leaves the index
    // empty.
    ASSERT_TRUE(slow.completeNext());
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(slow.items.empty());
}

/// The surahs in the index the desktop's search asks over the bus, folded as the table of contents'
/// filter folds names.
class SurahSearchProviderTest : public ::testing::Test {
protected:
    // A skip or a fatal failure here keeps the test body from running, so the tests may take
    // index_ to be set and filled.
    void SetUp() override {
        if (bus_.skipReason()) {
            GTEST_SKIP() << "skipped: " << bus_.skipReason()->toStdString();
        }
        SearchableIndexHandlers handlers;
        // Records what activation passes on, so a test can see which identifiers get through and
        // which are dropped.
        handlers.continueItem = [this](const QString& identifier) { continued_.push_back(identifier); };
        // The matching function is handed in, so the index itself does not decide how names are
        // compared.
        index_ = std::make_unique<DBusSearchableIndex>(bus_.server(), &TableOfContents::nameMatches,
                                                       std::move(handlers));
        ASSERT_TRUE(index_->isServing());
        SurahSpotlightIndexer::reindex(quranContents(), *index_);
    }

    QDBusMessage call(const QString& method, const QVariantList& arguments) {
        return bus_.call(QString::fromLatin1(DBusSearchableIndex::objectPath),
                         QString::fromLatin1(DBusSearchableIndex::interfaceName), method, arguments);
    }

    // Declared before index_ and so destroyed after it: the index must not outlive the connection
    // it serves on.
    test::PrivateBusConnections bus_;
    std::unique_ptr<DBusSearchableIndex> index_;
    std::vector<QString> continued_;
};

TEST_F(SurahSearchProviderTest, FindsSurahsByFoldedNameArabicNameAndNumber) {
    const QString yasin = SurahSpotlightIdentifier::identifier(36);
    struct Case {
        QStringList terms;
        QStringList expected;
    };
    // The expected lists are complete, so no other surah may turn up: "36" finds surah 36 alone.
    // Case and hyphen are ignored, which makes "YA-SIN" the same as "yasin".
    const Case cases[] = {
        {{QStringLiteral("yasin")}, {yasin}},
        {{QStringLiteral("YA-SIN")}, {yasin}},
        {{QStringLiteral("يس")}, {yasin}},
        {{QStringLiteral("36")}, {yasin}},
        // Every term must occur: "al" alone finds many surahs, with "baqarah" only one.
        {{QStringLiteral("al"), QStringLiteral("baqarah")}, {SurahSpotlightIdentifier::identifier(2)}},
        {{QStringLiteral("yasin"), QStringLiteral("baqarah")}, {}},
        // A term that folds to nothing finds nothing.
        {{QStringLiteral("-")}, {}},
    };
    for (const Case& c : cases) {
        const QDBusMessage reply = call(QStringLiteral("GetInitialResultSet"), {c.terms});
        // Fatal, because an error reply would not carry the list that is read on the next line.
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        EXPECT_EQ(reply.arguments().first().toStringList(), c.expected) << c.terms.join(u' ').toStdString();
    }
}

TEST_F(SurahSearchProviderTest, MetasDescribeTheSurahAndActivationContinuesIt) {
    const QString yasin = SurahSpotlightIdentifier::identifier(36);
    const QList<QVariantMap> metas =
        test::dictionaryList(call(QStringLiteral("GetResultMetas"), {QStringList{yasin}}));
    ASSERT_EQ(metas.size(), 1);
    // Items follow the order of the surahs from index 0, so surah 36 is at 35.
    const SearchableItem item = SurahSpotlightIndexer::items(quranContents())[35];
    // The whole map is compared, so an additional key would fail as well.
    EXPECT_EQ(metas[0], (QVariantMap{{QStringLiteral("id"), yasin},
                                     {QStringLiteral("name"), QStringLiteral("Ya-Sin")},
                                     {QStringLiteral("description"), item.contentDescription}}));
    EXPECT_FALSE(item.contentDescription.isEmpty());

    call(QStringLiteral("ActivateResult"), {yasin, QStringList{QStringLiteral("yasin")}, 0u});
    // An identifier outside the surahs, and one that only looks like a surah's, reach nothing.
    call(QStringLiteral("ActivateResult"), {SurahSpotlightIdentifier::identifier(115), QStringList{}, 0u});
    // Appending "0" makes the number 360, so an identifier that merely starts with a valid one is
    // refused; 115 above is the first number past the last surah.
    call(QStringLiteral("ActivateResult"), {yasin + QStringLiteral("0"), QStringList{}, 0u});
    // One entry after three activations shows that the other two were dropped.
    ASSERT_EQ(continued_, std::vector<QString>{yasin});
    EXPECT_EQ(SurahSpotlightIdentifier::surah(continued_.front()), 36);
}

TEST(SurahSpotlightIndexerTest, AnEmptyTableGivesNoItems) {
    // A default-constructed table has no surahs, and the result is an empty list, not an error.
    EXPECT_TRUE(SurahSpotlightIndexer::items(TableOfContents(), AppLanguage::english).empty());
}

TEST(SurahSpotlightIndexerRealExportTest, OneItemPerSurahOfTheDefaultEdition) {
    const QString folder = test::qulExportFolder();
    if (folder.isEmpty()) {
        GTEST_SKIP() << "TARVILO_QUL_EXPORT does not name a QUL export folder";
    }
    // The database lies in this folder, which is removed with everything in it when the test ends.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto store = std::make_shared<SQLiteMushafStore>(dir.filePath(QStringLiteral("mushaf.sqlite")), false);
    VarozaVmporter(store).importQUL(QULSourceFiles(folder, MushafLayoutEdition::madinah1405), false,
                                    QDateTime::currentDateTimeUtc());
    // Read back from the store after the import, so the test covers the path from the export files
    // to the items.
    const TableOfContents contents = TableOfContents::load(*store);

    const std::vector<SearchableItem> items = SurahSpotlightIndexer::items(contents, AppLanguage::indonesian);
    ASSERT_EQ(items.size(), 114u);
    for (size_t index = 0; index < items.size(); ++index) {
        const qint64 number = static_cast<qint64>(index) + 1;
        // The identifier is written out here instead of built with identifier(), so a change of
        // its format shows up; the check of surah() below covers the way back.
        EXPECT_EQ(items[index].uniqueIdentifier, QStringLiteral("com.brenmoor.tarvilo.surah.%1").arg(number));
        EXPECT_EQ(items[index].domainIdentifier, SurahSpotlightIdentifier::prefix);
        EXPECT_EQ(SurahSpotlightIdentifier::surah(items[index].uniqueIdentifier), number);
    }
    const TableOfContents::SurahEntry& fatihah = contents.surahs().front();
    const SearchableItem& first = items.front();
    EXPECT_EQ(first.title, fatihah.nameSimple);
    EXPECT_EQ(first.displayName, fatihah.nameSimple);
    EXPECT_EQ(first.alternateNames, QStringList{fatihah.nameArabic});
    // The number is a keyword too, which lets a search for "1" find the surah.
    EXPECT_EQ(first.keywords, (QStringList{fatihah.nameSimple, fatihah.nameArabic, QStringLiteral("1")}));
    EXPECT_FALSE(fatihah.nameArabic.isEmpty());

    // The description: number, verse count and start page, written as the interface language writes numbers.
    const TableOfContents::SurahEntry& baqarah = contents.surahs()[1];
    // Fatal, since the descriptions below are built from this count.
    ASSERT_EQ(baqarah.versesCount, 286);
    const QString format = qtTrId("spotlight.surah.description");
    const QLocale arabic(QStringLiteral("ar"));
    const QString arabicDescription =
        SurahSpotlightIndexer::items(contents, AppLanguage::arabic)[1].contentDescription;
    // Surah 2 also starts on page 2, so the first and third values are equal, and this comparison
    // would not notice if they were swapped.
    EXPECT_EQ(arabicDescription, format.arg(arabic.toString(2), arabic.toString(286), arabic.toString(2)));
    EXPECT_TRUE(arabicDescription.contains(arabic.toString(286)));
    EXPECT_FALSE(arabicDescription.contains(QStringLiteral("286"))) << "Latin digits under Arabic";
    // The same count under Indonesian keeps its Latin digits, so the digits follow the language
    // passed in.
    EXPECT_TRUE(items[1].contentDescription.contains(QStringLiteral("286")));

    // The real names are found as the desktop's search asks for them.
    DBusSearchableIndex index(QDBusConnection(QStringLiteral("not-connected")), &TableOfContents::nameMatches,
                              {});
    // The index sits on a connection that was never opened and is asked by direct calls, so this
    // part needs no bus.
    SurahSpotlightIndexer::reindex(contents, index);
    for (const QString& term : {QStringLiteral("yasin"), QStringLiteral("يس"), QStringLiteral("36")}) {
        EXPECT_EQ(index.initialResultSet({term}), QStringList{SurahSpotlightIdentifier::identifier(36)})
            << term.toStdString();
    }
}

} // namespace

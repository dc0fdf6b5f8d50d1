/*
 * Runs SearchEngine against in-memory stores and a real SQLite index in a temporary directory,
 * then checks SearchHighlight on plain strings. The fixture fills the mushaf, translation and
 * morphology stores first and prepares the index from them afterwards, so an ayah added later
 * stays unfound until a prepare that sees changed source records. Tests keep shared pointers to
 * the stores and switch failures on in them while an engine is in use. Many expectations go
 * through summary, which flattens a result to one line; it leaves out the token lists, so those
 * are compared separately.
 */
#include "data/search/SQLiteSearchIndex.h"
#include "data/text/ArabicText.h"
#include "data/text/LatinText.h"
#include "data/storage/SQLiteStoreError.h"
#include "reader/search/SearchEngine.h"
#include "reader/search/SearchHighlight.h"
#include "support/FakeTranslationStore.h"
#include "support/MemoryMorphologyStore.h"
#include "support/MemoryMushafStore.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>

using namespace tarvilo;
using namespace tarvilo::test;
using namespace Qt::StringLiterals;

namespace {

// Fifteen surahs in number order, each with its two names, ayah count, first page and last page.
// The ayah count bounds references: 2:255 fits into the 286 ayahs of surah 2, while 2:300 does
// not. A surah outside this list, such as 4, has no name to show.
TableOfContents smallContents() {
    std::vector<TableOfContentsSurahEntry> surahs{
        {1, u"Al-Fatihah"_s, u"الفاتحة"_s, 7, 1, 1},
        {2, u"Al-Baqarah"_s, u"البقرة"_s, 286, 2, 49},
        {3, u"Ali 'Imran"_s, u"آل عمران"_s, 200, 50, 76},
        {55, u"Ar-Rahman"_s, u"الرحمن"_s, 78, 531, 533},
    };
    // Ten names holding "nas", the exact one last.
    for (qint64 number = 100; number < 110; ++number) {
        // The letter comes from the distance to 100, so 100 is Nasa, 103 is Nasd and 109 is Nasj.
        // The range must stay below 26 steps to remain within the letters.
        surahs.push_back(
            {number, u"Nas"_s + QChar(static_cast<char16_t>(u'a' + (number - 100))), u"ن"_s, 5, 600, 600});
    }
    // Since the exact name stands last here, it can lead the results only by ranking above the
    // names that merely begin with the query, not by table order.
    surahs.push_back({110, u"Nas"_s, u"الناس"_s, 6, 604, 604});
    return TableOfContents(surahs, {});
}

// Keeps the order of the hits, so comparing the string checks ranking as well as membership:
// "1:1,1:3" is not "1:3,1:1". No hits give an empty string.
QString hitKeys(const std::vector<SearchAyahHit>& hits) {
    QStringList list;
    for (const SearchAyahHit& hit : hits) {
        list.append(u"%1:%2"_s.arg(hit.ayah.surah).arg(hit.ayah.ayah));
    }
    return list.join(u',');
}

/// One line per non-empty part of the results, so a failing case shows what differed.
QString summary(const SearchResults& results) {
    // The parts are added in a fixed order: reference, surahs, roots, Arabic, translation. An
    // absent part leaves no trace, so a result with nothing found becomes the empty string.
    QStringList parts;
    if (results.reference) {
        // A reference without a page would print as @-1 instead of throwing, so a test fails with
        // readable text.
        parts.append(u"ref %1:%2@%3"_s.arg(results.reference->surah.number)
                         .arg(results.reference->ayah)
                         .arg(results.referencePage.value_or(-1)));
    }
    if (!results.surahs.empty()) {
        QStringList numbers;
        for (const auto& surah : results.surahs) {
            numbers.append(QString::number(surah.number));
        }
        parts.append(u"surahs "_s + numbers.join(u','));
    }
    if (!results.roots.empty()) {
        QStringList ids;
        for (const auto& match : results.roots) {
            ids.append(QString::number(match.root.id));
        }
        parts.append(u"roots "_s + ids.join(u','));
    }
    if (results.arabic) {
        // Up to three hits are listed by key, more are printed as a count: 30 shown hits out of 45
        // read "arabic 30 of 45". A group that exists without hits prints two spaces, as in
        // "arabic  of 2", which tells it apart from a group that is absent.
        parts.append(u"arabic %1 of %2"_s
                         .arg(results.arabic->hits.size() > 3 ? QString::number(results.arabic->hits.size())
                                                              : hitKeys(results.arabic->hits))
                         .arg(results.arabic->total));
    }
    if (results.translation) {
        parts.append(u"translation %1 of %2"_s.arg(hitKeys(results.translation->group.hits))
                         .arg(results.translation->group.total));
    }
    return parts.join(u"; "_s);
}

// Each test gets fresh stores and a fresh index file, so failures and extra ayahs set by one test
// do not reach the next.
class SearchEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The ayah-end number is part of the stored text here, which lets tests check that hits
        // and word lists leave it out. 3:1 has text but no page, the case where an ayah exists and
        // still cannot be opened.
        mushaf->add(1, 1, u"بِسْمِ ٱللَّهِ ٱلرَّحْمَٰنِ ٱلرَّحِيمِ ١"_s, 1)
            .add(1, 2, u"ٱلْحَمْدُ لِلَّهِ رَبِّ ٱلْعَٰلَمِينَ ٢"_s, 1)
            .add(1, 3, u"ٱلرَّحْمَٰنِ ٱلرَّحِيمِ ٣"_s, 1)
            .add(2, 1, u"الٓمٓ ١"_s, 2)
            .add(2, 255, u"ٱللَّهُ لَآ إِلَٰهَ إِلَّا هُوَ ٱلْحَىُّ ٱلْقَيُّومُ ٢٥٥"_s, 42)
            .add(3, 1, u"الٓمٓ"_s, std::nullopt);
        // Forty-five ayahs that hold "the book".
        for (qint64 ayah = 100; ayah < 145; ++ayah) {
            mushaf->add(2, ayah, u"ذَٰلِكَ ٱلْكِتَٰبُ"_s, 10);
        }
        // Both verses hold "Allah" and just the first holds "Pengasih", so one query can hit two
        // verses and another can hit one. The footnote marker [1] must survive into the shown
        // text.
        translations->install(IndonesianTranslation::sabiq,
                              {{1, 1, u"Dengan nama Allah Yang Maha Pengasih[1], Maha Penyayang."_s, {}},
                               {1, 2, u"Segala puji bagi Allah, Tuhan seluruh alam."_s, {}}});
        // Three roots share the same letters: one with four words, one with a single word, and one
        // with none, which searches are expected to leave out. A word's place is written
        // surah:ayah:word, so 1:1:3 and 1:1:4 are two words of the same ayah.
        morphology
            ->addRoot(1, u"ر ح م"_s, {u"1:1:3"_s, u"1:1:4"_s, u"1:3:1"_s, u"2:255:1"_s},
                      {u"رَحْمَٰن"_s, u"رَحِيم"_s, u"رَحْمَة"_s, u"رَحِمَ"_s})
            .addRoot(2, u"ر ح م"_s, {u"2:1:1"_s})
            .addRoot(3, u"ر ح م"_s, {})
            .addRoot(4, u"ك ت ب"_s, {u"2:100:2"_s});
        // GoogleTest skips the test body when a fatal assertion fails in SetUp, so no test runs
        // against an index without a directory.
        ASSERT_TRUE(dir.isValid());
        index = std::make_shared<SQLiteSearchIndex>(dir.filePath(u"search.sqlite"_s));
        // Must come after the stores are filled, because the index takes its text from them at
        // this point.
        index->prepare(*mushaf, translations);
    }

    // Builds a new engine on each call, over the same stores and index. A test that needs
    // something the engine keeps between searches, such as the roots it has read, must hold on to
    // one engine.
    SearchEngine engine() const {
        return SearchEngine(mushaf, index, translations, smallContents(), morphology);
    }

    // Declared before the index so that it is destroyed after it: members go in reverse order, and
    // the directory is removed once the fixture has let go of the index.
    QTemporaryDir dir;
    std::shared_ptr<MemoryMushafStore> mushaf = std::make_shared<MemoryMushafStore>();
    std::shared_ptr<FakeTranslationStore> translations = std::make_shared<FakeTranslationStore>();
    std::shared_ptr<MemoryMorphologyStore> morphology = std::make_shared<MemoryMorphologyStore>();
    std::shared_ptr<SQLiteSearchIndex> index;
};

// Runs one query under different scopes to show which parts a scope may fill. "رحم" gives surahs,
// roots and Arabic hits under all, but just surah 55 under surahAndAyah and just roots under root.
TEST_F(SearchEngineTest, EachScopeRunsItsOwnSteps) {
    struct Case {
        QString query;
        SearchScope scope;
        QString expected;
    };
    // An empty expected string means that no part was filled, not that a group came back empty.
    // For the Latin name query, 110 comes first and 100 to 106 fill the other seven places, so 107
    // to 109 fall away.
    const Case cases[] = {
        {u"2:255"_s, SearchScope::all, u"ref 2:255@42"_s},
        {u"2:255"_s, SearchScope::surahAndAyah, u"ref 2:255@42"_s},
        {u"2:255"_s, SearchScope::arabic, u""_s},
        {u"al baqarah 255"_s, SearchScope::all, u"ref 2:255@42"_s},
        // The index has no page for 3:1: neither reference nor page.
        {u"3:1"_s, SearchScope::all, u""_s},
        {u"2:300"_s, SearchScope::all, u""_s},
        // Arabic text finds the surah name too, never the translation.
        {u"الرحمن"_s, SearchScope::all, u"surahs 55; arabic 1:1,1:3 of 2"_s},
        {u"الرحمن"_s, SearchScope::arabic, u"arabic 1:1,1:3 of 2"_s},
        {u"الرحمن"_s, SearchScope::translation, u""_s},
        {u"رحم"_s, SearchScope::all, u"surahs 55; roots 1,2; arabic 1:1,1:3 of 2"_s},
        {u"ر ح م"_s, SearchScope::root, u"roots 1,2"_s},
        {u"رحم"_s, SearchScope::surahAndAyah, u"surahs 55"_s},
        {u"كتب"_s, SearchScope::root, u"roots 4"_s},
        {u"رح"_s, SearchScope::root, u""_s},
        // A Latin query: translation hits, no Arabic ones.
        {u"pengasih"_s, SearchScope::all, u"translation 1:1 of 1"_s},
        {u"Allah"_s, SearchScope::translation, u"translation 1:1,1:2 of 2"_s},
        {u"allah"_s, SearchScope::arabic, u""_s},
        // Eight surahs at most, the exact name first.
        {u"nas"_s, SearchScope::surahAndAyah, u"surahs 110,100,101,102,103,104,105,106"_s},
        {u"الكتاب"_s, SearchScope::arabic, u"arabic 30 of 45"_s},
        // Hostile or odd input finds nothing and throws nothing.
        {u"' OR 1=1; DROP TABLE search_ayah; --"_s, SearchScope::all, u""_s},
        {u"\"\"%_\\"_s, SearchScope::all, u""_s},
        {u"ًٌٍَُِ"_s, SearchScope::all, u""_s},
        {QString(QChar(0xD800)) + u"ab"_s + QChar(0xDC00), SearchScope::all, u""_s},
        {u"1234567890"_s, SearchScope::all, u""_s},
    };
    // One engine serves all the cases, so a query that disturbed the state of the engine would
    // show up in a later case.
    const SearchEngine searcher = engine();
    for (const Case& c : cases) {
        EXPECT_EQ(summary(searcher.search(c.query, c.scope, IndonesianTranslation::sabiq)), c.expected)
            << c.query.toStdString() << " scope " << static_cast<int>(c.scope);
    }
    // A query of nothing but white space must equal a default result in each scope. Comparing the
    // whole value also proves that no tokens are left behind, which summary would not show.
    for (SearchScope scope : allSearchScopes) {
        EXPECT_EQ(searcher.search(u" \n\t "_s, scope, IndonesianTranslation::sabiq), SearchResults{});
    }
    // No text holds the long word, so no group appears, yet the tokens are still reported, in
    // query order. The word of 100000 letters comes back at full length: a single token is not
    // shortened.
    SearchResults onlyTokens;
    onlyTokens.translationTokens = {QString(100000, u'a'), u"al"_s};
    EXPECT_EQ(
        searcher.search(QString(100000, u'a') + u" al"_s, SearchScope::all, IndonesianTranslation::sabiq),
        onlyTokens);
}

// Looks at the content of single hits, which summary reduces to their keys: surah name, page,
// text, and the tokens a view needs for marking.
TEST_F(SearchEngineTest, HitsCarryTheirSurahNamePageAndShownText) {
    const SearchResults arabic = engine().search(u"بسم"_s, SearchScope::all, IndonesianTranslation::sabiq);
    ASSERT_TRUE(arabic.arabic);
    // The token is the query without change here, and the text that matches it carries vowel
    // marks, so the index compares without those marks.
    EXPECT_EQ(arabic.arabicTokens, (std::vector<QString>{u"بسم"_s}));
    // The copy text: no ayah-end number.
    EXPECT_EQ(arabic.arabic->hits,
              (std::vector<SearchAyahHit>{{{1, 1}, u"Al-Fatihah"_s, 1, u"بِسْمِ ٱللَّهِ ٱلرَّحْمَٰنِ ٱلرَّحِيمِ"_s}}));
    // The single hit is also the whole total, so nothing was cut off.
    EXPECT_FALSE(arabic.arabic->isTruncated());

    // The preferred translation is not installed: the first installed one is searched and credited.
    const SearchResults latin =
        engine().search(u"maha pengasih"_s, SearchScope::all, IndonesianTranslation::kemenag);
    ASSERT_TRUE(latin.translation);
    // The expected credit is read from the store, so it must belong to the translation that was
    // searched and not to the one asked for.
    EXPECT_EQ(latin.translation->attribution, translations->installed(u"indonesian_sabiq"_s)->attribution());
    EXPECT_EQ(latin.translationTokens, (std::vector<QString>{u"maha"_s, u"pengasih"_s}));
    // The text is shown as stored, with capitals and the footnote marker, although the tokens are
    // lower case.
    EXPECT_EQ(latin.translation->group.hits.at(0).text,
              u"Dengan nama Allah Yang Maha Pengasih[1], Maha Penyayang."_s);
    // A Latin query yields no Arabic tokens, so a view has nothing to mark in Arabic text.
    EXPECT_TRUE(latin.arabicTokens.empty());
    EXPECT_FALSE(latin.isEmpty());

    // A surah missing from the table of contents is named by its number.
    mushaf->add(4, 1, u"يَٰٓأَيُّهَا ٱلنَّاسُ"_s, 77);
    index->prepare(*mushaf, translations); // same signature: the new ayah is not indexed
    // The group is absent, not present with zero hits, when the index finds nothing.
    EXPECT_FALSE(engine().search(u"ايها"_s, SearchScope::arabic, IndonesianTranslation::sabiq).arabic);
    // Changing the source records changes the signature, and that makes the next prepare read the
    // ayahs again, now with 4:1 among them.
    mushaf->sourceRecords = {{u"uthmani"_s, {}, {}, u"new"_s, {}}};
    index->prepare(*mushaf, translations);
    const auto hits = engine().search(u"ايها"_s, SearchScope::arabic, IndonesianTranslation::sabiq).arabic;
    // Stops here if the second prepare found nothing, before the optional is dereferenced below.
    ASSERT_TRUE(hits);
    EXPECT_EQ(hits->hits.at(0).surahName, u"4"_s);
}

// Takes away or breaks one service at a time and checks that the parts which do not depend on it
// are still filled.
TEST_F(SearchEngineTest, MissingOrFailingServicesLeaveOnlyTheirPartEmpty) {
    // No translation installed: no translation group and no translation tokens.
    const auto none = std::make_shared<FakeTranslationStore>();
    // The index still holds the translation from SetUp, so it is the empty store that decides that
    // there is no translation to search. The missing morphology store covers the root search
    // below.
    const SearchEngine bare(mushaf, index, none, smallContents(), nullptr);
    const SearchResults latin = bare.search(u"pengasih"_s, SearchScope::all, IndonesianTranslation::sabiq);
    EXPECT_EQ(latin.translation, std::nullopt);
    EXPECT_TRUE(latin.translationTokens.empty());
    EXPECT_TRUE(bare.search(u"رحم"_s, SearchScope::root, IndonesianTranslation::sabiq).roots.empty());

    // No index: text search finds nothing, references still work.
    const SearchEngine unindexed(mushaf, nullptr, translations, smallContents(), morphology);
    // Surah names come from the table of contents, which needs no index, so this part survives
    // while the Arabic group goes.
    EXPECT_EQ(summary(unindexed.search(u"الرحمن"_s, SearchScope::all, IndonesianTranslation::sabiq)),
              u"surahs 55"_s);
    // The page 42 comes from the mushaf store, which is why a reference works without an index.
    EXPECT_EQ(summary(unindexed.search(u"2:255"_s, SearchScope::all, IndonesianTranslation::sabiq)),
              u"ref 2:255@42"_s);

    // No mushaf store: nothing can show a hit, so text search finds nothing; names and roots still work.
    const SearchEngine storeless(nullptr, index, translations, smallContents(), morphology);
    EXPECT_EQ(summary(storeless.search(u"الرحمن"_s, SearchScope::all, IndonesianTranslation::sabiq)),
              u"surahs 55"_s);
    EXPECT_EQ(summary(storeless.search(u"allah"_s, SearchScope::translation, IndonesianTranslation::sabiq)),
              u""_s);
    // The root is found through morphology alone, so front() has an element to return. The detail
    // also needs the ayah texts from the mushaf store and is therefore empty.
    EXPECT_EQ(storeless.rootDetail(storeless.search(u"رحم"_s, SearchScope::root, IndonesianTranslation::sabiq)
                                       .roots.front()),
              std::nullopt);

    // Failing stores: the page lookup drops the reference and the hits; a failing verse drops its hit.
    mushaf->failing = {MemoryMushafStore::Operation::pageNumber};
    // A reference is dropped whole when its page cannot be read; it is not reported with the page
    // left out.
    EXPECT_EQ(summary(engine().search(u"2:255"_s, SearchScope::all, IndonesianTranslation::sabiq)), u""_s);
    // The total of 2 comes from the index and stays, while both hits go for want of a page.
    EXPECT_EQ(summary(engine().search(u"الرحمن"_s, SearchScope::arabic, IndonesianTranslation::sabiq)),
              u"arabic  of 2"_s);
    // Assigning replaces the set, so page lookups work again and just the ayah texts fail.
    mushaf->failing = {MemoryMushafStore::Operation::ayahs};
    EXPECT_EQ(
        engine().search(u"الرحمن"_s, SearchScope::arabic, IndonesianTranslation::sabiq).arabic->hits.size(),
        0u);
    // Clears the mushaf failures so that the losses below come from the translation store alone.
    mushaf->failing.clear();
    // The translation itself can still be found, so its group remains with a total of 2, but
    // neither verse text can be read.
    translations->failingVerseKeys = {u"indonesian_sabiq"_s};
    EXPECT_EQ(summary(engine().search(u"allah"_s, SearchScope::translation, IndonesianTranslation::sabiq)),
              u"translation  of 2"_s);
    // Now the installed translation cannot be read either. The search then acts as if none were
    // installed: no group and no tokens, hence the comparison with a default result.
    translations->failingInstalledKeys = {u"indonesian_sabiq"_s};
    EXPECT_EQ(engine().search(u"allah"_s, SearchScope::translation, IndonesianTranslation::sabiq),
              SearchResults{});
}

// Checks that the token limit keeps the beginning of a query. In the translation case, "allah"
// alone would find 1:1 and 1:2; the expected single hit 1:1 shows that "pengasih", the first word,
// took part.
TEST_F(SearchEngineTest, AVeryLongQuerySearchesWithItsFirstTokens) {
    // A thousand words and one: the first ones find the ayahs that hold them, the rest are not searched for.
    struct Case {
        QString first;
        QString repeated;
        SearchScope scope;
        QString found;
    };
    const Case cases[] = {
        {u"الرحمن"_s, u"رحيم"_s, SearchScope::arabic, u"arabic 1:1,1:3 of 2"_s},
        {u"pengasih"_s, u"allah"_s, SearchScope::translation, u"translation 1:1 of 1"_s},
    };
    for (const Case& c : cases) {
        // The word that narrows the search goes in front of 1000 copies of the other one, so
        // cutting from the wrong end would lose it.
        QStringList words(1000, c.repeated);
        words.prepend(c.first);
        const SearchResults results = engine().search(words.join(u' '), c.scope, IndonesianTranslation::sabiq);
        EXPECT_EQ(summary(results), c.found);
        // Each script has its own token list and its own limit, so the case's scope picks the pair
        // to compare.
        const bool arabic = c.scope == SearchScope::arabic;
        EXPECT_EQ(qint64((arabic ? results.arabicTokens : results.translationTokens).size()),
                  arabic ? ArabicText::maximumSearchTokens : LatinText::maximumSearchTokens);
    }
}

/// Passes every read on to a memory store, except that the batch reads of ayah texts and pages can fail
/// while the single reads work, and the ayahs of chosen surahs cannot be read.
class BatchFailingMushafStore final : public MushafStore {
public:
    // Shares the fixture's memory store instead of copying it, so ayahs and pages set up there are
    // visible through this one.
    explicit BatchFailingMushafStore(std::shared_ptr<MemoryMushafStore> store) : store_(std::move(store)) {}

    // Both switches are public and may be changed after an engine has been built on this store, as
    // long as the test keeps its own pointer to it.
    bool batchFails = true;
    // Affects reading all ayahs of a surah. The single-ayah read and the page lookups ignore it.
    std::set<qint64> failingSurahs;

    void replaceAll(const MushafDataset& dataset, const std::vector<MushafSourceRecord>& sources) override {
        store_->replaceAll(dataset, sources);
    }
    std::vector<MushafSourceRecord> sources() override { return store_->sources(); }
    std::optional<MushafPage> page(qint64 number) override { return store_->page(number); }
    qint64 pageCount() override { return store_->pageCount(); }
    std::optional<MushafAyah> ayah(qint64 surah, qint64 ayah) override { return store_->ayah(surah, ayah); }
    std::vector<MushafAyah> ayahs(qint64 surah) override {
        if (failingSurahs.contains(surah)) {
            // Throws the error type of the SQLite store, so the engine meets the same kind of
            // failure as with a database.
            throw SQLiteStoreError::statement(u"ayahs"_s);
        }
        return store_->ayahs(surah);
    }
    std::optional<MushafSurah> surah(qint64 number) override { return store_->surah(number); }
    std::vector<MushafSurah> surahs() override { return store_->surahs(); }
    std::optional<qint64> pageNumber(qint64 surah, qint64 ayah) override {
        return store_->pageNumber(surah, ayah);
    }
    std::map<qint64, qint64> wordPages(qint64 surah, qint64 ayah) override {
        return store_->wordPages(surah, ayah);
    }
    std::optional<qint64> startPage(qint64 surah) override { return store_->startPage(surah); }
    std::optional<MushafSection> juz(qint64 number) override { return store_->juz(number); }
    std::vector<MushafSection> allJuz() override { return store_->allJuz(); }
    std::optional<MushafSection> hizb(qint64 number) override { return store_->hizb(number); }
    std::vector<MushafSection> allHizb() override { return store_->allHizb(); }
    std::map<std::pair<qint64, qint64>, QString>
    ayahTexts(const std::vector<std::pair<qint64, qint64>>& ayahs) override {
        if (batchFails) {
            throw SQLiteStoreError::statement(u"ayahTexts"_s);
        }
        // Calls the base class version on this object instead of forwarding to store_. Reads it
        // makes through virtual methods then still pass through the overrides here, so
        // failingSurahs applies to batch reads too.
        return MushafStore::ayahTexts(ayahs);
    }
    std::vector<std::optional<qint64>>
    ayahPageNumbers(const std::vector<std::pair<qint64, qint64>>& ayahs) override {
        if (batchFails) {
            throw SQLiteStoreError::statement(u"ayahPageNumbers"_s);
        }
        // Uses the base version for the same reason as ayahTexts, so single page lookups come back
        // to the override above.
        return MushafStore::ayahPageNumbers(ayahs);
    }

private:
    std::shared_ptr<MemoryMushafStore> store_;
};

// Compares two engines over the same index, one with broken batch reads and one without, so any
// difference comes from the fallback.
TEST_F(SearchEngineTest, AFailingBatchReadFallsBackToOneReadPerSurahAndHit) {
    const auto store = std::make_shared<BatchFailingMushafStore>(mushaf);
    const SearchEngine searcher(store, index, translations, smallContents(), morphology);
    const SearchEngine plain = engine();
    // The same hits as with working batch reads, Arabic and translated.
    for (const QString& query : {u"الله"_s, u"الكتاب"_s, u"الم"_s, u"allah"_s}) {
        // Compares entire results, so texts, pages, totals and tokens must agree, not just the
        // keys.
        EXPECT_EQ(searcher.search(query, SearchScope::all, IndonesianTranslation::sabiq),
                  plain.search(query, SearchScope::all, IndonesianTranslation::sabiq))
            << query.toStdString();
    }
    // Pins the actual hits, since two empty results would also be equal. 1:2 counts although its
    // text writes لِلَّهِ, without the alif of the query.
    EXPECT_EQ(summary(searcher.search(u"الله"_s, SearchScope::arabic, IndonesianTranslation::sabiq)),
              u"arabic 1:1,1:2,2:255 of 3"_s);
    // A surah whose ayahs cannot be read loses only its own hits.
    store->failingSurahs = {2};
    // 2:255 is gone from the hits, but the total stays 3 because it counts what the index found.
    EXPECT_EQ(summary(searcher.search(u"الله"_s, SearchScope::arabic, IndonesianTranslation::sabiq)),
              u"arabic 1:1,1:2 of 3"_s);
    // With batch reads working, surah 2 still fails. The outcome must be the same, so one bad
    // surah costs no other hits on either path.
    store->batchFails = false;
    EXPECT_EQ(summary(searcher.search(u"الله"_s, SearchScope::arabic, IndonesianTranslation::sabiq)),
              u"arabic 1:1,1:2 of 3"_s);
}

// Follows root search from the query to the counts. The vowelled "رَحِمَ" finds roots stored as
// spaced letters, and the third root with those letters is missing because it has no words.
TEST_F(SearchEngineTest, RootMatchesCountWordsAndAyahsInStoreOrder) {
    const SearchEngine searcher = engine();
    const std::vector<SearchRootMatch> roots =
        searcher.search(u"رَحِمَ"_s, SearchScope::root, IndonesianTranslation::sabiq).roots;
    ASSERT_EQ(roots.size(), 2u);
    // Two occurrences in 1:1 count twice as words, once as an ayah; at most three lemmas.
    EXPECT_EQ(roots[0].root.id, 1);
    // Words at 1:1:3, 1:1:4, 1:3:1 and 2:255:1 make four words in three ayahs.
    EXPECT_EQ(roots[0].wordCount, 4);
    EXPECT_EQ(roots[0].ayahCount, 3);
    // The fixture gives this root four lemmas; the first three are kept in store order.
    EXPECT_EQ(roots[0].sampleLemmas, (std::vector<QString>{u"رَحْمَٰن"_s, u"رَحِيم"_s, u"رَحْمَة"_s}));
    EXPECT_EQ(roots[1].root.id, 2);
    EXPECT_EQ(roots[1].wordCount, 1);
    EXPECT_TRUE(roots[1].sampleLemmas.empty());

    // The roots are read once per engine; failing lemmas leave a root without samples, failing words drop it.
    morphology->failingLemmas = {1};
    morphology->failingWords = {2};
    const auto again = searcher.search(u"رحم"_s, SearchScope::root, IndonesianTranslation::sabiq).roots;
    // Root 2 is gone and root 1 is still there. The failures were set after the first search, so
    // words and lemmas are read anew for this one.
    ASSERT_EQ(again.size(), 1u);
    EXPECT_TRUE(again[0].sampleLemmas.empty());
    EXPECT_EQ(morphology->allRootsCalls, 1);
    morphology->failsRoots = true;
    // Needs a new engine: the earlier one already holds the roots and would not notice that
    // reading them fails.
    EXPECT_TRUE(engine().search(u"رحم"_s, SearchScope::root, IndonesianTranslation::sabiq).roots.empty());
}

// Root 1 has words in 1:1, 1:3 and 2:255, so its detail has two groups: surah 1 with two ayahs and
// surah 2 with one.
TEST_F(SearchEngineTest, RootDetailGroupsAyahsBySurahWithTheRootsWordsMarked) {
    const SearchEngine searcher = engine();
    const SearchRootMatch match =
        searcher.search(u"رحم"_s, SearchScope::root, IndonesianTranslation::sabiq).roots.at(0);
    const std::optional<SearchRootDetail> detail = searcher.rootDetail(match);
    ASSERT_TRUE(detail);
    // The detail carries the match it was made from, so a view can show its counts without another
    // lookup.
    EXPECT_EQ(detail->match, match);
    ASSERT_EQ(detail->groups.size(), 2u);
    EXPECT_EQ(detail->groups[0].surah, 1);
    EXPECT_EQ(detail->groups[0].surahName, u"Al-Fatihah"_s);
    // Counts ayahs, not words: 1:1 holds two words of the root and still counts once.
    EXPECT_EQ(detail->groups[0].count(), 2);
    EXPECT_EQ(detail->groups[1].surah, 2);
    const SearchRootAyah& first = detail->groups[0].ayahs[0];
    EXPECT_EQ(first.ayah, MushafAyahKey(1, 1));
    EXPECT_EQ(first.page, 1);
    // The ayah-end number is not a word; both occurrences are marked.
    EXPECT_EQ(first.words,
              (std::vector<SearchRootWord>{
                  {u"بِسْمِ"_s, false}, {u"ٱللَّهِ"_s, false}, {u"ٱلرَّحْمَٰنِ"_s, true}, {u"ٱلرَّحِيمِ"_s, true}}));
    // Words 3 and 4 are marked because the root's places are 1:1:3 and 1:1:4. Marking goes by
    // place, not by comparing letters.
    EXPECT_EQ(first.matchCount(), 2);
    // The flat list runs through the groups in order, which puts 2:255 last.
    EXPECT_EQ(detail->ayahs().size(), 3u);
    EXPECT_EQ(detail->ayahs().back().ayah, MushafAyahKey(2, 255));

    // Ayahs without a page or record are skipped; a root whose ayahs are all gone has no detail.
    SearchRootMatch lost = match;
    // Just the ID changes, and the copied counts stay. The detail is built from the words stored
    // under that ID, so old counts cannot keep a root alive.
    lost.root.id = 9;
    // 3:1 has no page and 9:9 is not in the store, so both places fall away and no group remains.
    morphology->rootWords[9] = {{1, 3, 1, 1, u"3:1:1"_s}, {2, 9, 9, 1, u"9:9:1"_s}};
    EXPECT_EQ(searcher.rootDetail(lost), std::nullopt);
    // The words are read again for each detail, so a root that worked a moment ago can now have
    // none.
    morphology->failingWords = {1};
    EXPECT_EQ(searcher.rootDetail(match), std::nullopt);
    EXPECT_EQ(SearchEngine(mushaf, index, translations, smallContents(), nullptr).rootDetail(match),
              std::nullopt);
}

// Splits the text at white space and marks a word when it contains one of the tokens once vowel
// marks are ignored. The tokens are passed in search form, such as "لرحمن" without its alif.
TEST(SearchHighlightTest, ArabicWordsMarkThoseHoldingAToken) {
    using Word = SearchHighlight::Word;
    struct Case {
        QString text;
        std::vector<QString> tokens;
        std::vector<Word> expected;
    };
    // The double space in the first text and the outer spaces in the second make no empty words.
    // Without tokens the words still come back, unmarked, and empty text gives an empty list.
    const Case cases[] = {
        {u"بِسْمِ  ٱللَّهِ ٱلرَّحْمَٰنِ"_s, {u"لرحمن"_s}, {{u"بِسْمِ"_s, false}, {u"ٱللَّهِ"_s, false}, {u"ٱلرَّحْمَٰنِ"_s, true}}},
        // A token inside a longer word marks it; the ayah-end number never matches.
        {u" ٱلرَّحِيمِ ١ "_s, {u"رحي"_s, u"x"_s}, {{u"ٱلرَّحِيمِ"_s, true}, {u"١"_s, false}}},
        {u"ٱلْحَمْدُ"_s, {}, {{u"ٱلْحَمْدُ"_s, false}}},
        {u""_s, {u"لرحمن"_s}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SearchHighlight::arabicWords(c.text, c.tokens), c.expected) << c.text.toStdString();
    }
}

// Finds where tokens occur in the text as shown. A range is a start and an end one past the last
// unit, counted in UTF-16: in "Maha Pengasih", five units come before the match of eight, which
// gives 5 to 13.
TEST(SearchHighlightTest, TranslationRangesIgnoreCaseAndDiacriticsAndKeepOverlaps) {
    using Range = SearchHighlight::Range;
    struct Case {
        QString text;
        std::vector<QString> tokens;
        std::vector<Range> expected;
    };
    // The emoji takes two units, so in the footnote case "lagi" starts at 15, not 14. A lone
    // surrogate takes one, which moves "allah" to 1 to 6. An empty token matches nothing, though
    // an ordinary substring search would find it everywhere.
    const Case cases[] = {
        {u"Maha Pengasih, maha PENGASIH"_s, {u"pengasih"_s}, {{5, 13}, {20, 28}}},
        {u"Rahmân dan rahman"_s, {u"rahman"_s}, {{0, 6}, {11, 17}}},
        // One token inside the other: both kept, sorted by start, overlapping.
        {u"Maha Pengasih"_s, {u"asih"_s, u"pengasih"_s}, {{5, 13}, {9, 13}}},
        // Same start: the order of the tokens.
        {u"pengasih"_s, {u"pengasih"_s, u"peng"_s}, {{0, 8}, {0, 4}}},
        // UTF-16 positions in the text as shown, footnote markers included.
        {u"😀 Pengasih[1] lagi"_s, {u"lagi"_s}, {{15, 19}}},
        {u""_s, {u"allah"_s}, {}},
        {u"allah"_s, {u""_s}, {}},
        {QString(QChar(0xD800)) + u"allah"_s, {u"allah"_s}, {{1, 6}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SearchHighlight::translationRanges(c.text, c.tokens), c.expected) << c.text.toStdString();
    }
}

} // namespace

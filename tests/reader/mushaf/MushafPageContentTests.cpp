/*
 * Checks how a stored page becomes page content, mostly against an in-memory store that logs its
 * reads, and at the end against a small SQLite database. Loading converts the lines, picks an
 * anchor ayah from the first line with words, and derives the header surah and the juz from it.
 * The IndoPak edition also gets surahs for header slots, and a page that shows a basmalah takes
 * its words from ayah 1:1. The curved-page rules are checked on content built directly, without a
 * store.
 */
#include "reader/mushaf/MushafPageContent.h"
#include "reader/mushaf/MushafPageContentError.h"
#include "reader/mushaf/MushafPageRows.h"
#include "reader/support/PageFixtures.h"
#include "reader/support/ReaderPrinters.h"
#include "support/MushafDatabaseBuilder.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

using Type = MushafLineType;

MushafSection juzSection(qint64 number, std::vector<MushafAyahRange> ranges) {
    MushafSection section;
    section.number = number;
    section.ranges = std::move(ranges);
    return section;
}

/// Ayah 1:1 as imported: four words and the end-of-ayah glyph.
MushafAyah openingAyah() {
    MushafAyah ayah;
    ayah.id = 1;
    ayah.surah = 1;
    ayah.ayah = 1;
    ayah.verseKey = QStringLiteral("1:1");
    // The count leaves out the end-of-ayah glyph while the word list includes it, 4 against 5. The
    // loader relies on that difference to cut the glyph from the basmalah.
    ayah.wordsCount = 4;
    ayah.words = ayahWords(1, 1, 1, 5);
    return ayah;
}

// Gives each test a store with surahs 1, 2, 3 and 9, ayah 1:1 and three juz sections, but no
// pages. Any other surah number, such as 77 or 80, therefore counts as missing.
class MushafPageContentLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const qint64 number : {1, 2, 3, 9}) {
            store.surahsByNumber[number] = surah(number);
        }
        store.ayahsByKey[{1, 1}] = openingAyah();
        // Each range reads surah, first ayah, last ayah, both ends included: 2:252 is the last
        // ayah of juz 2 and 2:253 the first of juz 3.
        store.juzSections = {juzSection(1, {{1, 1, 7}, {2, 1, 141}}), juzSection(2, {{2, 142, 252}}),
                             juzSection(3, {{2, 253, 286}, {3, 1, 92}})};
    }

    void addPage(qint64 number, std::vector<MushafLine> lines) {
        store.pages[number] = {number, std::move(lines)};
    }

    // Returns the error that loading the page throws, so that tests can compare it as a value.
    // Other exception types pass through. If the page loads after all, the test is marked as
    // failed first; the value returned then only satisfies the signature, so a test that expects
    // basmalahNotFound still fails.
    MushafPageContentError loadError(qint64 page,
                                     MushafLayoutEdition edition = MushafLayoutEdition::madinah1405) {
        try {
            MushafPageContent::load(page, store, edition);
        } catch (const MushafPageContentError& error) {
            return error;
        }
        ADD_FAILURE() << "page " << page << " loaded";
        return MushafPageContentError::basmalahNotFound();
    }

    FakeMushafStore store;
};

TEST_F(MushafPageContentLoadTest, ConvertsLinesAndFindsHeaderJuzAndBasmalah) {
    // The first line runs over a juz boundary, from 2:252 to 2:253. Its first word is the anchor,
    // so the page belongs to surah 2 and juz 2, although juz 3 and surah 3 both begin on it.
    addPage(50, {storeLine(50, 1, Type::ayah, joined(ayahWords(900, 2, 252, 2), ayahWords(902, 2, 253, 3))),
                 storeLine(50, 2, Type::surahName, {}, true, 3),
                 storeLine(50, 3, Type::basmallah, ayahWords(1, 1, 1, 2)),
                 storeLine(50, 4, Type::ayah, ayahWords(950, 3, 1, 4), true, 3)});
    const MushafPageContent page = MushafPageContent::load(50, store, MushafLayoutEdition::madinah1405);

    EXPECT_EQ(page.number, 50);
    EXPECT_EQ(page.edition, MushafLayoutEdition::madinah1405);
    ASSERT_EQ(page.lines.size(), 4u);
    EXPECT_EQ(page.lines[0], ayahLine(1, joined(ayahWords(900, 2, 252, 2), ayahWords(902, 2, 253, 3))));
    EXPECT_EQ(page.lines[1], surahNameLine(2, 3));
    EXPECT_EQ(page.lines[2], basmalahLine(3));
    EXPECT_EQ(page.lines[3], ayahLine(4, ayahWords(950, 3, 1, 4), true));
    EXPECT_EQ(page.headerSurah, surah(2));
    EXPECT_EQ(page.juz, 2);
    // Four words from the stored ayah 1:1, not the two words that the basmalah line itself
    // carries; the converted line keeps none.
    EXPECT_EQ(page.basmalah, ayahWords(1, 1, 1, 4));
    EXPECT_TRUE(page.slotSurahs.empty());
    // One read of each kind; surah 3 (name line) and surah 2 (header) once each.
    EXPECT_EQ(store.pageReads, 1);
    EXPECT_EQ(store.juzReads, 1);
    // The order shows the path: name lines are resolved while the lines are converted, and the
    // header surah is looked up after that.
    EXPECT_EQ(store.surahReads, (std::vector<qint64>{3, 2}));
    EXPECT_EQ(store.ayahReads.size(), 1u);
}

TEST_F(MushafPageContentLoadTest, AnchorWithoutWordsFallsBackToTheFirstNamedSurah) {
    struct Case {
        const char* name;
        std::vector<MushafLine> lines;
        qint64 headerSurah;
        std::optional<qint64> juz;
    };
    // Without words, the first named surah decides: surah 3 falls in 3:1 to 3:92, so juz 3. With
    // no surah either, the page counts as surah 1, juz 1. Words win over a name line that stands
    // before them, and even words on a basmalah line count: 2:200 lies in 2:142 to 2:252, so juz
    // 2.
    const Case cases[] = {
        {"surah-name line",
         {storeLine(7, 1, Type::basmallah), storeLine(7, 2, Type::surahName, {}, false, 3)},
         3,
         3},
        {"no surah anywhere", {storeLine(7, 1, Type::basmallah)}, 1, 1},
        {"first line with words decides",
         {storeLine(7, 1, Type::surahName, {}, false, 3),
          storeLine(7, 2, Type::basmallah, ayahWords(600, 2, 200, 1))},
         2,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        addPage(7, c.lines);
        const MushafPageContent page = MushafPageContent::load(7, store, MushafLayoutEdition::madinah1405);
        EXPECT_EQ(page.headerSurah, surah(c.headerSurah));
        EXPECT_EQ(page.juz, c.juz);
    }
}

TEST_F(MushafPageContentLoadTest, JuzIsTheFirstSectionWhoseRangeHoldsTheAnchor) {
    // The anchor is 2:8. The range 10 to 5 runs backwards and holds nothing, so juz 4 never
    // matches. Juz 5 matches through its second range, 3 to 20, and comes before juz 6, whose
    // range 1 to 50 holds the anchor too. Once both are removed, no juz is left to report.
    store.juzSections = {juzSection(4, {{2, 10, 5}}), juzSection(5, {{1, 1, 7}, {2, 3, 20}}),
                         juzSection(6, {{2, 1, 50}})};
    addPage(4, {storeLine(4, 1, Type::ayah, ayahWords(40, 2, 8, 3))});
    EXPECT_EQ(MushafPageContent::load(4, store, MushafLayoutEdition::madinah1405).juz, 5);
    store.juzSections.erase(store.juzSections.begin() + 1);
    EXPECT_EQ(MushafPageContent::load(4, store, MushafLayoutEdition::madinah1405).juz, 6);
    store.juzSections.pop_back();
    EXPECT_EQ(MushafPageContent::load(4, store, MushafLayoutEdition::madinah1405).juz, std::nullopt);
}

TEST_F(MushafPageContentLoadTest, FailuresNameTheirPageLineOrSurah) {
    struct Case {
        const char* name;
        std::vector<MushafLine> lines;
        MushafPageContentError expected;
    };
    const std::vector<MushafWord> words = ayahWords(40, 2, 8, 3);
    const Case cases[] = {
        {"ayah line without words",
         {storeLine(12, 1, Type::ayah, words), storeLine(12, 4, Type::ayah),
          storeLine(12, 5, Type::surahName)},
         MushafPageContentError::ayahLineWithoutWords(12, 4)},
        {"surah-name line without surah",
         {storeLine(12, 1, Type::ayah, words), storeLine(12, 2, Type::surahName)},
         MushafPageContentError::surahNameLineWithoutSurah(12, 2)},
        {"surah missing from the store",
         {storeLine(12, 1, Type::surahName, {}, false, 77), storeLine(12, 2, Type::ayah, words)},
         MushafPageContentError::surahNotFound(77)},
        {"header surah missing from the store",
         {storeLine(12, 1, Type::ayah, ayahWords(40, 80, 2, 3))},
         MushafPageContentError::surahNotFound(80)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        addPage(12, c.lines);
        EXPECT_EQ(loadError(12), c.expected);
    }
    EXPECT_EQ(loadError(13), MushafPageContentError::pageNotFound(13));
}

TEST_F(MushafPageContentLoadTest, BasmalahNeedsAnAyahOneOneLongerThanItsWordCount) {
    addPage(2, {storeLine(2, 1, Type::surahName, {}, true, 2), storeLine(2, 2, Type::basmallah),
                storeLine(2, 3, Type::ayah, ayahWords(8, 2, 1, 3), true)});
    // With the glyph gone, ayah 1:1 has four words for a count of four, so nothing marks where the
    // basmalah ends. The loader rejects that in the same way as a missing ayah.
    MushafAyah exact = openingAyah();
    exact.words.pop_back();
    store.ayahsByKey[{1, 1}] = exact;
    EXPECT_EQ(loadError(2), MushafPageContentError::basmalahNotFound());
    store.ayahsByKey.erase({1, 1});
    EXPECT_EQ(loadError(2), MushafPageContentError::basmalahNotFound());
}

TEST_F(MushafPageContentLoadTest, PagesWithoutBasmalahNeverReadAyahOneOne) {
    // With ayah 1:1 gone, a page that needed a basmalah would fail to load, as the test above
    // shows.
    store.ayahsByKey.clear();
    addPage(3, {storeLine(3, 1, Type::ayah, ayahWords(40, 2, 8, 3))});
    addPage(4, {storeLine(4, 1, Type::ayah, ayahWords(40, 2, 8, 3)),
                storeLine(4, 2, Type::ayah, ayahWords(50, 9, 1, 3))});
    const MushafPageContent madinah = MushafPageContent::load(3, store, MushafLayoutEdition::madinah1405);
    EXPECT_TRUE(madinah.basmalah.empty());
    // Surah 9 takes a header slot but no basmalah.
    const MushafPageContent indoPak = MushafPageContent::load(4, store, MushafLayoutEdition::indopak15);
    EXPECT_EQ(indoPak.slotSurahs, std::vector<MushafSurah>{surah(9)});
    EXPECT_TRUE(indoPak.basmalah.empty());
    EXPECT_TRUE(store.ayahReads.empty());
}

TEST_F(MushafPageContentLoadTest, IndoPakSlotSurahsBringTheBasmalah) {
    // No line here is a surah name, so the slot comes from the words: surah 3 starts at 3:1 on the
    // second line. Its next ayah, 3:2, adds no second slot, and surah 2, which only ends here,
    // gets none.
    addPage(20, {storeLine(20, 1, Type::ayah, ayahWords(40, 2, 286, 3)),
                 storeLine(20, 2, Type::ayah, ayahWords(50, 3, 1, 3)),
                 storeLine(20, 3, Type::ayah, ayahWords(60, 3, 2, 3))});
    const MushafPageContent indoPak = MushafPageContent::load(20, store, MushafLayoutEdition::indopak15);
    EXPECT_EQ(indoPak.slotSurahs, std::vector<MushafSurah>{surah(3)});
    EXPECT_EQ(indoPak.basmalah, ayahWords(1, 1, 1, 4));
    // Checked before the second load, which would add to the same log. The header surah is read
    // first, then the slot surah.
    EXPECT_EQ(store.surahReads, (std::vector<qint64>{2, 3}));

    // The same lines in a Madinah edition give no slots, and so no basmalah either.
    const MushafPageContent madinah = MushafPageContent::load(20, store, MushafLayoutEdition::madinah1441);
    EXPECT_TRUE(madinah.slotSurahs.empty());
    EXPECT_TRUE(madinah.basmalah.empty());
}

TEST_F(MushafPageContentLoadTest, StoreErrorsReachTheCallerUnchanged) {
    addPage(3, {storeLine(3, 1, Type::ayah, ayahWords(40, 2, 8, 3))});
    store.failsAllJuz = true;
    // The store's own exception type must come out, not one wrapped in a MushafPageContentError.
    EXPECT_THROW(MushafPageContent::load(3, store, MushafLayoutEdition::madinah1405), FakeStoreFailure);
}

TEST(MushafPageContentTest, CurvedPagesByEdition) {
    struct Case {
        const char* name;
        MushafLayoutEdition edition;
        qint64 number;
        std::vector<MushafPageContent::Line> lines;
        bool isCurved;
        bool rendersCurved;
    };
    // Builds the given number of centred ayah lines, numbered from 1, with two words each.
    const auto centred = [](qint64 count) {
        std::vector<MushafPageContent::Line> lines;
        for (qint64 line = 1; line <= count; ++line) {
            lines.push_back(ayahLine(line, ayahWords(line * 10, 1, line, 2), true));
        }
        return lines;
    };
    std::vector<MushafPageContent::Line> oneJustified = centred(8);
    oneJustified[3] = ayahLine(4, ayahWords(40, 1, 4, 2), false);
    std::vector<MushafPageContent::Line> withHeaders = centred(7);
    withHeaders.insert(withHeaders.begin(), {surahNameLine(0, 1), basmalahLine(0)});
    // A page is curved when it has ayah lines, all of them centred, and fewer than fifteen: 14
    // pass, 15 do not, and headers alone are not enough. Whether it is drawn curved depends on the
    // edition. For 1405 the two answers agree. For 1441 pages 1 and 2 are drawn curved even with a
    // justified line, unless they have fifteen lines, and page 3 is not. The IndoPak page stays
    // straight although its lines are centred.
    const Case cases[] = {
        {"1405 centred opening", MushafLayoutEdition::madinah1405, 1, centred(8), true, true},
        {"1405 centred, headers between", MushafLayoutEdition::madinah1405, 2, withHeaders, true, true},
        {"1405 one justified line", MushafLayoutEdition::madinah1405, 2, oneJustified, false, false},
        {"1405 fourteen centred lines", MushafLayoutEdition::madinah1405, 600, centred(14), true, true},
        {"1405 fifteen centred lines", MushafLayoutEdition::madinah1405, 600, centred(15), false, false},
        {"1405 headers only",
         MushafLayoutEdition::madinah1405,
         1,
         {surahNameLine(1, 1), basmalahLine(2)},
         false,
         false},
        {"1441 page 1", MushafLayoutEdition::madinah1441, 1, centred(8), true, true},
        {"1441 page 2, justified", MushafLayoutEdition::madinah1441, 2, oneJustified, false, true},
        {"1441 page 2, fifteen lines", MushafLayoutEdition::madinah1441, 2, centred(15), false, false},
        {"1441 page 3", MushafLayoutEdition::madinah1441, 3, centred(8), true, false},
        {"IndoPak page 1", MushafLayoutEdition::indopak15, 1, centred(8), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MushafPageContent page = content(c.number, c.lines, c.edition);
        EXPECT_EQ(page.isCurved(), c.isCurved);
        EXPECT_EQ(page.rendersCurved(), c.rendersCurved);
    }
}

TEST(MushafPageContentTest, LoadsPagesOfTheSampleDatabase) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    MushafDataset dataset = sampleMushafDataset();
    // Line 2 of page 3 starts again with the last word of line 1.
    MushafLine* line = findLine(dataset, 3, 2);
    ASSERT_NE(line, nullptr);
    // Has to be set before the database is created, since the dataset is written out there.
    line->firstWordId = 86;
    const auto store = createMushafDatabase(folder.filePath("mushaf.sqlite"), dataset);

    const MushafPageContent second = MushafPageContent::load(2, *store, MushafLayoutEdition::madinah1405);
    EXPECT_EQ(second.headerSurah.number, 2);
    EXPECT_EQ(second.juz, 1);
    ASSERT_EQ(second.lines.size(), 8u);
    ASSERT_NE(MushafPageContent::surahNameLine(second.lines[0].kind), nullptr);
    EXPECT_EQ(MushafPageContent::surahNameLine(second.lines[0].kind)->surah.number, 2);
    EXPECT_TRUE(MushafPageContent::isBasmallah(second.lines[1].kind));
    // The basmalah is ayah 1:1 without its end-of-ayah glyph (word 5).
    std::vector<qint64> basmalahIds;
    for (const MushafWord& word : second.basmalah) {
        basmalahIds.push_back(word.id);
        // Checks surah 1 and ayah 1 in one number: 1 * 1000 + 1.
        EXPECT_EQ(word.surah * 1000 + word.ayah, 1001);
    }
    EXPECT_EQ(basmalahIds, (std::vector<qint64>{1, 2, 3, 4}));
    EXPECT_TRUE(second.isCurved());

    const MushafPageContent third = MushafPageContent::load(3, *store, MushafLayoutEdition::madinah1405);
    EXPECT_TRUE(third.basmalah.empty());
    EXPECT_FALSE(third.isCurved());
    const std::vector<MushafWord> words = third.words();
    // Word ids 78 to 102 make 25 words, so word 86, which stands on both lines, is counted once.
    ASSERT_EQ(words.size(), 25u);
    EXPECT_EQ(words.front().id, 78);
    EXPECT_EQ(words.back().id, 102);
    const std::vector<MushafPageRow> rows = third.displayRows();
    ASSERT_EQ(rows.size(), 3u);
    const auto* lineTwo = MushafPageContent::ayahLine(rows[1].kind);
    ASSERT_NE(lineTwo, nullptr);
    EXPECT_EQ(MushafPageContent::ayahLine(third.lines[1].kind)->words.front().id, 86);
    // The display row drops the repeated word 86 and starts at 87, while the loaded line still
    // starts at 86 as stored.
    EXPECT_EQ(lineTwo->words.front().id, 87);

    EXPECT_THROW(MushafPageContent::load(4, *store, MushafLayoutEdition::madinah1405),
                 MushafPageContentError);
}

} // namespace

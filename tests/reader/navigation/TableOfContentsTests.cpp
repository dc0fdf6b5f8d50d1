/*
 * Checks how a table of contents is loaded from a store and how it then answers by page, by typed
 * text and by last read. Loading turns surahs, start pages and juz into entries with page ranges,
 * and the lookups work on those entries, which is why some tests construct the contents directly.
 * A store error ends the load, whereas missing or unreadable data drops or shortens single
 * entries. Where an answer is a list, numbers() reduces it to entry numbers for comparison.
 */
#include "support/FaultyMushafStore.h"
#include "NavigationPrinters.h"
#include "data/search/SearchQueryParser.h"
#include "data/storage/SQLiteStoreError.h"
#include "reader/navigation/LastReadPosition.h"
#include "reader/navigation/TableOfContents.h"
#include "support/MushafDatabaseBuilder.h"
#include "support/QuranSurahs.h"
#include "support/TableOfContentsDataset.h"

#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

// The auto parameter makes this a template, so it takes surah and juz entries alike; it needs
// nothing but a number member.
std::vector<qint64> numbers(const auto& entries) {
    std::vector<qint64> result;
    for (const auto& entry : entries) {
        result.push_back(entry.number);
    }
    return result;
}

// Loads on the first call and returns the same object afterwards. The store is local to the lambda
// and gone once loading ends, so the contents mustn't depend on it.
const TableOfContents& fullContents() {
    static const TableOfContents contents = [] {
        FaultyMushafStore store(pagedTableOfContentsDataset());
        return TableOfContents::load(store);
    }();
    return contents;
}

TEST(TableOfContentsTest, LoadsEverySurahAndJuzWithTheirPageRanges) {
    const TableOfContents& contents = fullContents();
    ASSERT_EQ(contents.surahs().size(), 114u);
    // Names and verse counts are expected from this list and pages from quranSurahEntries(). They
    // are matched by index, so both have to be in surah order.
    const std::vector<MushafSurah> surahs = allMushafSurahs();
    for (size_t index = 0; index < surahs.size(); ++index) {
        const TableOfContents::SurahEntry& entry = contents.surahs().at(index);
        const TableOfContentsSurahEntry& expected = quranSurahEntries().at(index);
        EXPECT_EQ(entry, TableOfContentsSurahEntry(surahs[index].number, surahs[index].nameSimple,
                                                   surahs[index].nameArabic, surahs[index].versesCount,
                                                   expected.startPage, expected.endPage));
    }
    ASSERT_EQ(contents.juz().size(), 30u);
    EXPECT_EQ(contents.juz().front(), TableOfContents::JuzEntry(1, 1, 21));
    // Index 24 is juz 25, since positions start at 0; the other two values are its first and last
    // page.
    EXPECT_EQ(contents.juz().at(24), TableOfContents::JuzEntry(25, 482, 502));
    EXPECT_EQ(contents.juz().back(), TableOfContents::JuzEntry(30, 582, 604));
    EXPECT_EQ(contents.surah(114)->nameSimple, QStringLiteral("An-Nas"));
    EXPECT_EQ(contents.surah(115), std::nullopt);
}

TEST(TableOfContentsTest, LooksUpEntriesOverlappingPages) {
    struct Case {
        PageRange pages;
        std::vector<qint64> surahs;
        std::vector<qint64> juz;
    };
    // An entry is returned when its range overlaps the pages asked for, so borders give two. Juz 1
    // ends on page 21, so the range 21 to 22 finds both juz 1 and juz 2, while page 605 lies after
    // every range and finds nothing.
    const Case cases[] = {
        {PageRange::single(1), {1}, {1}},
        {PageRange(1, 2), {1, 2}, {1}},
        // Ali 'Imran ends on page 76, where An-Nisa's header stands.
        {PageRange::single(76), {3, 4}, {4}},
        {PageRange::single(106), {4, 5}, {6}},
        {PageRange(21, 22), {2}, {1, 2}},
        // The last ayah of Al-Jathiyah and the first of juz 26 share page 502.
        {PageRange::single(502), {45, 46}, {25, 26}},
        {PageRange::single(604), {112, 113, 114}, {30}},
        {PageRange::single(605), {}, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::PrintToString(test.pages));
        EXPECT_EQ(numbers(fullContents().surahs(test.pages)), test.surahs);
        EXPECT_EQ(numbers(fullContents().juz(test.pages)), test.juz);
    }
}

TEST(TableOfContentsTest, MissingDataShrinksTheIndexInsteadOfFailing) {
    MushafDataset dataset = pagedTableOfContentsDataset();
    // An-Nas loses its header and has no ayah placed at its start: no start page.
    std::erase_if(dataset.lines, [](const MushafLine& line) {
        return line.type == MushafLineType::surahName && line.surahNumber == 114;
    });
    // Al-Falaq's last ayah is placed on a page before its start.
    for (MushafWord& word : dataset.words) {
        if (word.surah == 113 && word.ayah == 5) {
            for (MushafLine& line : dataset.lines) {
                // Moves the line that starts with a word of 113:5 to page 3, far before the
                // surah's start on 604. Line number 20 sets it apart from the page's own lines.
                if (line.firstWordId == word.id) {
                    line.pageNumber = 3;
                    line.lineNumber = 20;
                }
            }
        }
    }
    // Indexes run one behind the numbers, so these edits hit juz 2 to 6. A juz is dropped when its
    // first verse is unreadable, as with 2:142:1, or has no page, as with 4:25.
    dataset.juz.at(1).firstVerseKey = QStringLiteral("2:142:1");
    // The doubled colon is still read as 2:253, so juz 3 stays and starts on page 42.
    dataset.juz.at(2).firstVerseKey = QStringLiteral("2::253");
    // The last verse has no page. The juz is kept but ends where it starts, on page 62.
    dataset.juz.at(3).lastVerseKey = QStringLiteral("4:999");
    dataset.juz.at(4).firstVerseKey = QStringLiteral("4:25");
    dataset.juz.at(5).lastVerseKey = QStringLiteral(" 5:81");
    FaultyMushafStore store(dataset);
    const TableOfContents contents = TableOfContents::load(store);

    EXPECT_EQ(contents.surahs().size(), 113u);
    EXPECT_EQ(contents.surah(114), std::nullopt);
    EXPECT_EQ(contents.surah(113)->startPage, 604);
    // The last ayah now lies on page 3, before the start. The end is raised to 604 so that the
    // range never runs backwards, which would break the overlap lookup.
    EXPECT_EQ(contents.surah(113)->endPage, 604);
    // Just 2 and 5 are absent: a bad first verse costs the whole juz, a bad last verse only its
    // length.
    EXPECT_EQ(numbers(contents.juz()),
              (std::vector<qint64>{1,  3,  4,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                   17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30}));
    EXPECT_EQ(contents.juz(PageRange::single(42)).front(), TableOfContents::JuzEntry(3, 42, 61));
    EXPECT_EQ(contents.juz(PageRange::single(62)).front(), TableOfContents::JuzEntry(4, 62, 62));
    // A verse key is read strictly: a space makes the end unreadable.
    EXPECT_EQ(contents.juz(PageRange::single(102)).front(), TableOfContents::JuzEntry(6, 102, 102));
}

TEST(TableOfContentsTest, StoreErrorsEndTheLoad) {
    // A fresh store with a single failing operation is used each time, which shows that an error
    // from any of the three calls reaches the caller and no partial index is returned.
    for (const auto operation :
         {FaultyMushafStore::Operation::surahs, FaultyMushafStore::Operation::startPage,
          FaultyMushafStore::Operation::allJuz}) {
        FaultyMushafStore store(tableOfContentsDataset());
        store.failing = {operation};
        EXPECT_THROW(TableOfContents::load(store), SQLiteStoreError);
    }
}

TEST(TableOfContentsTest, SortsEntriesStablyAndKeepsEndsAfterStarts) {
    // The entries are given out of order, and the last two numbers of each are its start and end
    // page. Surah 3 runs from 9 to 2 and juz 2 from 8 to 3, so both ends are raised to 9 and 8.
    const TableOfContents contents({TableOfContentsSurahEntry(3, QStringLiteral("c"), {}, 1, 9, 2),
                                    TableOfContentsSurahEntry(1, QStringLiteral("a"), {}, 1, 1, 1),
                                    TableOfContentsSurahEntry(1, QStringLiteral("b"), {}, 1, 1, 1)},
                                   {TableOfContents::JuzEntry(2, 8, 3), TableOfContents::JuzEntry(1, 1, 7)});
    // The two entries numbered 1 keep the order they were given in, which also decides that
    // surah(1) finds a and not b.
    EXPECT_EQ(contents.surahs().at(0).nameSimple, QStringLiteral("a"));
    EXPECT_EQ(contents.surahs().at(1).nameSimple, QStringLiteral("b"));
    EXPECT_EQ(contents.surahs().at(2).endPage, 9);
    EXPECT_EQ(numbers(contents.juz()), (std::vector<qint64>{1, 2}));
    EXPECT_EQ(contents.juz().at(1).endPage, 8);
    EXPECT_EQ(contents.surah(1)->nameSimple, QStringLiteral("a"));
}

TEST(TableOfContentsTest, QuickSearchReadsReferencesNumbersAndNames) {
    // No juz are passed, because the search uses surah entries only.
    const TableOfContents contents(quranSurahEntries(), {});
    // Builds the expected list from the contents' own entries, so whole entries are compared and
    // not just numbers. The wanted numbers must exist, as the lookup is dereferenced unchecked.
    const auto surahs = [&](std::vector<qint64> wanted) {
        TableOfContentsSurahsResult result;
        for (const qint64 number : wanted) {
            result.surahs.push_back(*contents.surah(number));
        }
        return TableOfContentsSearchResult(result);
    };
    const auto ayah = [&](qint64 surah, qint64 ayah) {
        return TableOfContentsSearchResult(TableOfContentsAyahResult{*contents.surah(surah), ayah});
    };
    struct Case {
        QString query;
        TableOfContentsSearchResult result;
    };
    // Blank text gives everything, and a lone number picks that surah. Two numbers name an ayah,
    // whatever the digits' script, and the colon, full stop and Arabic comma all separate them. A
    // reference out of range gives an empty list and not an error: surah 2 has 286 ayahs, so 2:287
    // finds nothing, as do 2:0 and 2:5:7. Names match without regard to case, accents, hyphens or
    // spaces, and a part is enough: nas finds both An-Nasr, 110, and An-Nas, 114.
    const Case cases[] = {
        {QStringLiteral(" \n\t "), TableOfContentsAllResult{}},
        {QStringLiteral("  2 "), surahs({2})},
        {QStringLiteral("2:255"), ayah(2, 255)},
        {QStringLiteral("٢:٢٥٥"), ayah(2, 255)},
        {QStringLiteral("2.255"), ayah(2, 255)},
        {QStringLiteral("2،255"), ayah(2, 255)},
        {QStringLiteral("2 : 255"), ayah(2, 255)},
        {QStringLiteral("2::286"), ayah(2, 286)},
        {QStringLiteral("۱۱۴:۶"), ayah(114, 6)},
        {QStringLiteral("2:0"), surahs({})},
        {QStringLiteral("2:287"), surahs({})},
        {QStringLiteral("115:1"), surahs({})},
        {QStringLiteral("2:5:7"), surahs({})},
        {QStringLiteral("٢٥٥٥"), surahs({})},
        {QStringLiteral("12345"), surahs({})},
        {QStringLiteral("AL FATIHAH"), surahs({1})},
        {QStringLiteral("Fātiḥah"), surahs({1})},
        {QStringLiteral("ali-imran"), surahs({3})},
        {QStringLiteral("baqara"), surahs({2})},
        {QStringLiteral("البقرة"), surahs({2})},
        {QStringLiteral("آل عمران"), surahs({3})},
        {QStringLiteral("آلعمران"), surahs({3})},
        {QStringLiteral("!?"), surahs({})},
        {QStringLiteral("nas"), surahs({110, 114})},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.query.toStdString());
        EXPECT_EQ(contents.search(test.query), test.result);
    }
}

TEST(TableOfContentsTest, SearchParserReadsTheLoadedContents) {
    const TableOfContents& contents = fullContents();
    // The parser resolves the name through the contents it is given, so the reference holds the
    // loaded surah entry next to the ayah number.
    EXPECT_EQ(SearchQueryParser::reference(QStringLiteral("al baqarah 255"), contents),
              (SearchReference{*contents.surah(2), 255}));
    // Surah 2 exists but has no ayah 300, and that makes the whole reference empty.
    EXPECT_EQ(SearchQueryParser::reference(QStringLiteral("2:300"), contents), std::nullopt);
    const std::vector<TableOfContentsSurahEntry> named =
        SearchQueryParser::surahs(QStringLiteral("yasin"), contents);
    // Stops the test here if nothing was found, since front() on an empty vector is undefined.
    ASSERT_FALSE(named.empty());
    EXPECT_EQ(named.front(), *contents.surah(36));
    // The page comes from the load, so this shows the parser returning loaded entries.
    EXPECT_EQ(named.front().startPage, 440);
}

TEST(TableOfContentsTest, ResumeSurahPrefersTheLastReadAyahsSurahOnThePage) {
    struct Case {
        LastReadPosition position;
        std::optional<qint64> surah;
    };
    // Surahs 3 and 4 share page 76, so the ayah decides: 4:1 gives 4 and 3:200 gives 3. Without an
    // ayah the first surah on the page is taken, and page 700 holds none, so there is nothing to
    // resume.
    const Case cases[] = {
        {LastReadPosition(76, MushafAyahKey(4, 1), LastReadSource::wordTap), 4},
        {LastReadPosition(76, MushafAyahKey(3, 200), LastReadSource::audio), 3},
        {LastReadPosition(76), 3},
        // The ayah is a hint from another page: the page's first surah is offered.
        {LastReadPosition(76, MushafAyahKey(9, 1), LastReadSource::wordTap), 3},
        {LastReadPosition(604, MushafAyahKey(114, 1), LastReadSource::audio), 114},
        {LastReadPosition(700), std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.position.page);
        const auto found = fullContents().resumeSurah(test.position);
        // Reduces the found entry to its number, and an empty result to nullopt, so both outcomes
        // compare in one line.
        EXPECT_EQ(found ? std::optional<qint64>(found->number) : std::nullopt, test.surah);
    }
}

} // namespace

/*
 * Checks how the stored lines of a page become the rows that are drawn. MushafPageRows::make drops
 * repeated words and, for IndoPak pages shorter than fifteen lines, inserts surah header and
 * basmalah rows before a surah's opening line. The tests build lines by hand with word ids they
 * control, then compare the row identifiers and, where it matters, the row contents. Further tests
 * cover the listing of surahs that open a line and the identity of rows.
 */
#include "reader/mushaf/MushafPageRows.h"
#include "reader/support/PageFixtures.h"
#include "reader/support/ReaderPrinters.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

using ID = MushafPageRow::ID;

std::vector<ID> ids(const std::vector<MushafPageRow>& rows) {
    std::vector<ID> result;
    for (const MushafPageRow& row : rows) {
        result.push_back(row.id);
    }
    return result;
}

// Both ends are included, so lineIds(5, 13) yields nine identifiers.
std::vector<ID> lineIds(qint64 first, qint64 last) {
    std::vector<ID> result;
    for (qint64 line = first; line <= last; ++line) {
        result.push_back(ID::line(line));
    }
    return result;
}

/// `count` lines of surah 1 in which line `startLine` opens ayah 1 of `startSurah` (ids from 1000 on).
std::vector<MushafPageContent::Line> pageStarting(qint64 count, qint64 startLine, qint64 startSurah) {
    std::vector<MushafPageContent::Line> lines = plainLines(1, startLine - 1, 1, 1, 1);
    // For pageStarting(13, 5, 2) this gives four lines of surah 1, then 13 - 5 + 1 = 9 lines of
    // surah 2. The separate id range matters because a word id already seen on the page would be
    // dropped.
    const std::vector<MushafPageContent::Line> rest =
        plainLines(startLine, count - startLine + 1, 1000, startSurah, 1);
    lines.insert(lines.end(), rest.begin(), rest.end());
    return lines;
}

TEST(MushafPageRowsTest, IndoPakSlotsTakeFreeLinesBeforeTheOpeningLine) {
    struct Case {
        const char* name;
        MushafLayoutEdition edition;
        std::vector<MushafPageContent::Line> lines;
        std::vector<MushafSurah> slotSurahs;
        std::vector<ID> expected;
    };
    // Twelve lines with surah 2 opening on line 3 and surah 3 on line 5: three free slots, two for surah 2.
    std::vector<MushafPageContent::Line> twoStarts = pageStarting(12, 3, 2);
    twoStarts[4] = ayahLine(5, ayahWords(2000, 3, 1, 3));
    // The free slots are fifteen minus the number of lines. A surah needs two, for its header and
    // basmalah, except surah 9, which needs only the header, and it gets all its rows or none.
    // With twelve lines there are three slots: surah 2 takes two, and the one left is too few for
    // surah 3. Stored name and basmalah lines do not count as those rows, so the last case shows
    // both kinds.
    const Case cases[] = {
        {"13 lines, surah 2 on line 5",
         MushafLayoutEdition::indopak15,
         pageStarting(13, 5, 2),
         {surah(2)},
         joined(lineIds(1, 4), std::vector<ID>{ID::surahHeader(2), ID::basmalah(2)}, lineIds(5, 13))},
        {"14 lines, one slot is too few for surah 2",
         MushafLayoutEdition::indopak15,
         pageStarting(14, 5, 2),
         {surah(2)},
         lineIds(1, 14)},
        {"14 lines, surah 9 needs one slot",
         MushafLayoutEdition::indopak15,
         pageStarting(14, 5, 9),
         {surah(9)},
         joined(lineIds(1, 4), std::vector<ID>{ID::surahHeader(9)}, lineIds(5, 14))},
        {"15 lines, surah 9 finds no slot",
         MushafLayoutEdition::indopak15,
         pageStarting(15, 5, 9),
         {surah(9)},
         lineIds(1, 15)},
        {"slots are used up in line order",
         MushafLayoutEdition::indopak15,
         twoStarts,
         {surah(2), surah(3)},
         joined(lineIds(1, 2), std::vector<ID>{ID::surahHeader(2), ID::basmalah(2)}, lineIds(3, 12))},
        {"surah 1 is never a slot surah",
         MushafLayoutEdition::indopak15,
         plainLines(1, 8, 1, 1, 1),
         {surah(1)},
         lineIds(1, 8)},
        {"a start without its slot surah",
         MushafLayoutEdition::indopak15,
         pageStarting(13, 5, 2),
         {},
         lineIds(1, 13)},
        {"Madinah pages never fill slots",
         MushafLayoutEdition::madinah1405,
         pageStarting(13, 5, 2),
         {surah(2)},
         lineIds(1, 13)},
        {"stored header lines stay as they are",
         MushafLayoutEdition::indopak15,
         {surahNameLine(1, 2), basmalahLine(2), ayahLine(3, ayahWords(1000, 2, 1, 3))},
         {surah(2)},
         joined(lineIds(1, 2), std::vector<ID>{ID::surahHeader(2), ID::basmalah(2)}, lineIds(3, 3))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<MushafPageRow> rows = MushafPageRows::make(c.lines, c.edition, c.slotSurahs);
        EXPECT_EQ(ids(rows), c.expected);
        for (const MushafPageRow& row : rows) {
            // The table compares identifiers only, so the content of inserted rows is checked
            // here. Stored name lines have line identifiers and do not enter this branch.
            if (row.id.kind == ID::Kind::surahHeader) {
                const auto* name = MushafPageContent::surahNameLine(row.kind);
                ASSERT_NE(name, nullptr);
                EXPECT_EQ(name->surah, surah(row.id.number));
                // An inserted row stands for no stored line, so it has no line number.
                EXPECT_EQ(row.lineNumber(), std::nullopt);
            } else if (row.id.kind == ID::Kind::basmalah) {
                EXPECT_TRUE(MushafPageContent::isBasmallah(row.kind));
            }
        }
    }
}

TEST(MushafPageRowsTest, SlotIsNotInsertedForAnOpeningWordAlreadyDrawn) {
    // Line 5 repeats the opening word of surah 2 from line 4: only the first line gets the slot rows.
    std::vector<MushafPageContent::Line> lines = plainLines(1, 3, 1, 1, 1);
    lines.push_back(ayahLine(4, ayahWords(1000, 2, 1, 2)));
    lines.push_back(ayahLine(5, ayahWords(1000, 2, 1, 3)));
    EXPECT_EQ(ids(MushafPageRows::make(lines, MushafLayoutEdition::indopak15, {surah(2)})),
              joined(lineIds(1, 3), std::vector<ID>{ID::surahHeader(2), ID::basmalah(2)}, lineIds(4, 5)));
}

TEST(MushafPageRowsTest, RepeatedWordIdsAreDrawnOnceOnThePage) {
    const std::vector<MushafPageContent::Line> lines{
        ayahLine(1, ayahWords(1, 1, 1, 3)),
        ayahLine(2, {word(3, 1, 1, 3), word(4, 1, 2, 1), word(4, 1, 2, 1), word(5, 1, 2, 2)}, true),
        ayahLine(3, {word(5, 1, 2, 2)}),
        surahNameLine(4, 2),
    };
    const std::vector<MushafPageRow> rows = MushafPageRows::make(lines, MushafLayoutEdition::madinah1405, {});
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1].kind,
              MushafPageContent::Kind(MushafPageContent::Ayah{{word(4, 1, 2, 1), word(5, 1, 2, 2)}, true}));
    // Losing its only word does not remove the line: the row stays, empty and still numbered 3, so
    // the lines after it keep their places.
    EXPECT_EQ(rows[2].kind, MushafPageContent::Kind(MushafPageContent::Ayah{{}, false}));
    EXPECT_EQ(rows[2].lineNumber(), 3);
    EXPECT_EQ(rows[3].kind, lines[3].kind);

    const MushafPageContent page = content(5, lines);
    std::vector<qint64> wordIds;
    for (const MushafWord& word : page.words()) {
        wordIds.push_back(word.id);
    }
    // The page's word list follows the same rule as its rows, with one entry per id in order of
    // first appearance.
    EXPECT_EQ(wordIds, (std::vector<qint64>{1, 2, 3, 4, 5}));
    EXPECT_EQ(page.displayRows(), rows);
}

TEST(MushafPageRowsTest, SurahStartsListLaterSurahsOpeningALine) {
    // Only the first word of a line decides: it must be position 1 of ayah 1 in a surah other than
    // the first. The result keeps line order.
    const std::vector<MushafPageContent::Line> lines{
        ayahLine(1, ayahWords(1, 1, 1, 3)),     // surah 1 is never listed
        surahNameLine(2, 2),                    // other kinds are skipped
        ayahLine(3, ayahWords(10, 2, 1, 3)),    // listed
        ayahLine(4, ayahWords(20, 3, 1, 2, 2)), // position 2: not an opening
        ayahLine(5, ayahWords(30, 4, 2, 3)),    // ayah 2: not an opening
        ayahLine(
            6, joined(ayahWords(40, 4, 7, 1), ayahWords(41, 9, 1, 2))), // surah 9 opens mid-line: not listed
        ayahLine(7, ayahWords(50, 114, 1, 3)),                          // listed
    };
    EXPECT_EQ(MushafPageRows::surahStarts(lines), (std::vector<qint64>{2, 114}));
}

TEST(MushafPageRowsTest, RowIdentifiersDifferByCaseAndNumber) {
    // A QSet needs hash and equality to agree: the repeated line(3) must collapse, leaving four of
    // five entries, while the same number under another kind stays separate.
    const QSet<ID> distinct{ID::line(3), ID::surahHeader(3), ID::basmalah(3), ID::line(4), ID::line(3)};
    EXPECT_EQ(distinct.size(), 4);
    EXPECT_NE(ID::line(3), ID::surahHeader(3));
    EXPECT_NE(ID::surahHeader(3), ID::basmalah(3));
    EXPECT_EQ(ID::basmalah(3), ID::basmalah(3));
}

} // namespace

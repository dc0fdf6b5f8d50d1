/*
 * Checks the index that maps mushaf pages to runs of ayahs. Surahs are laid out as one sorted ayah
 * list, and a page span becomes a pair of zero-based, inclusive positions in that list. Lookups
 * then go both ways: from pages to their ayahs, and from a set of read ayahs to the pages they
 * complete. The tests build indexes from literal spans and surahs first, then load one from a
 * store that can be told to fail.
 */
#include "data/storage/SQLiteStoreError.h"
#include "reader/library/MushafPageAyahIndex.h"
#include "reader/support/PageFixtures.h"
#include "support/FaultyMushafStore.h"
#include "support/MushafDatabaseBuilder.h"

#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

using Key = MushafAyahKey;
using Span = MushafPageAyahIndex::Span;

MushafPageAyahSpan pageSpan(qint64 page, qint64 firstSurah, qint64 firstAyah, qint64 lastSurah,
                            qint64 lastAyah) {
    return {page, firstSurah, firstAyah, lastSurah, lastAyah};
}

// Lets the tables below write expected ayahs as plain surah and ayah pairs.
std::vector<Key> ayahKeys(std::initializer_list<std::pair<qint64, qint64>> list) {
    std::vector<Key> made;
    for (const auto& [s, a] : list) {
        made.emplace_back(s, a);
    }
    return made;
}

TEST(MushafPageAyahIndexTest, BuildsAyahsSurahStartsAndAcceptedSpans) {
    struct Case {
        const char* name;
        std::vector<MushafSurah> surahs;
        std::vector<MushafPageAyahSpan> spans;
        std::vector<Key> ayahs;
        std::vector<qint64> surahStarts;
        std::map<qint64, Span> accepted;
    };
    // Positions follow from the verse counts. With surahs 1 and 3 of two verses each, the starts
    // are 0, 2, 2: absent surah 2 takes the start of surah 3, and the page naming 2:1 is dropped.
    // With surahs of 3 and 2 verses, 1:4 must be refused although its computed position 3 exists
    // and belongs to 2:1. Of those eight spans only 1:3 to 2:2 survives, as positions 2 to 4.
    const Case cases[] = {
        {"no surahs: every span dropped", {}, {pageSpan(1, 1, 1, 1, 1)}, {}, {}, {}},
        {"surahs sorted, a verse count of 0 gives one ayah",
         {test::surahWithVerses(2, 0), test::surahWithVerses(1, 2)},
         {pageSpan(1, 1, 1, 2, 1)},
         ayahKeys({{1, 1}, {1, 2}, {2, 1}}),
         {0, 2},
         {{1, {0, 2}}}},
        {"a missing surah starts where the next one does and owns no ayahs",
         {test::surahWithVerses(1, 2), test::surahWithVerses(3, 2)},
         {pageSpan(1, 1, 1, 1, 2), pageSpan(2, 2, 1, 2, 1), pageSpan(3, 1, 2, 3, 1), pageSpan(4, 3, 2, 3, 2)},
         ayahKeys({{1, 1}, {1, 2}, {3, 1}, {3, 2}}),
         {0, 2, 2},
         {{1, {0, 1}}, {3, {1, 2}}, {4, {3, 3}}}},
        {"ayah 0, ayahs beyond the count, unknown surahs and backward spans are dropped",
         {test::surahWithVerses(1, 3), test::surahWithVerses(2, 2)},
         {pageSpan(1, 1, 0, 1, 1), pageSpan(2, 1, 1, 1, 4), pageSpan(3, 1, 4, 2, 1), pageSpan(4, 2, 2, 1, 3),
          pageSpan(5, 0, 1, 1, 1), pageSpan(6, 1, 1, 3, 1), pageSpan(7, 2, 1, 2, 3), pageSpan(8, 1, 3, 2, 2)},
         ayahKeys({{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}}),
         {0, 3},
         {{8, {2, 4}}}},
        {"the later span of a page wins; pages beyond the count are kept",
         {test::surahWithVerses(1, 3)},
         {pageSpan(1, 1, 1, 1, 1), pageSpan(1, 1, 2, 1, 3), pageSpan(900, 1, 3, 1, 3)},
         ayahKeys({{1, 1}, {1, 2}, {1, 3}}),
         {0},
         {{1, {1, 2}}, {900, {2, 2}}}},
    };
    for (const Case& c : cases) {
        // The page count of 2 is lower than page numbers such as 8 and 900, which shows that it
        // does not filter spans.
        const MushafPageAyahIndex index(c.spans, c.surahs, 2);
        EXPECT_EQ(index.ayahs(), c.ayahs) << c.name;
        EXPECT_EQ(index.ayahCount(), static_cast<qint64>(c.ayahs.size())) << c.name;
        EXPECT_EQ(index.surahStarts(), c.surahStarts) << c.name;
        EXPECT_EQ(index.spans(), c.accepted) << c.name;
    }
}

/// Surah 1 of 4 ayahs, surah 2 of 6; pages 3, 4, 6 and 7 have spans, page 5 none; ayah 2:2 runs from page 6
/// onto page 7.
MushafPageAyahIndex sampleIndex() {
    // Ayahs 1:1 to 1:4 take positions 0 to 3 and 2:1 to 2:6 take 4 to 9, so the pages hold 0-1,
    // 2-4, 4-5 and 5-9. Ayah 2:1 is shared as well, by pages 4 and 6.
    return MushafPageAyahIndex(
        {pageSpan(3, 1, 1, 1, 2), pageSpan(4, 1, 3, 2, 1), pageSpan(6, 2, 1, 2, 2), pageSpan(7, 2, 2, 2, 6)},
        {test::surahWithVerses(1, 4), test::surahWithVerses(2, 6)}, 7);
}

TEST(MushafPageAyahIndexTest, AyahsOfPagesRunFromTheLowestFirstToTheHighestLast) {
    const MushafPageAyahIndex index = sampleIndex();
    struct Case {
        PageRange pages;
        std::vector<Key> expected;
    };
    // Pages without a span are passed over: for 5 to 6 only page 6 contributes. For 6 to 7 the
    // shared 2:2 appears once, because the result is one run from the lowest first position to the
    // highest last.
    const Case cases[] = {
        {PageRange::single(5), {}},
        {PageRange::single(1), {}},
        {PageRange::single(4), ayahKeys({{1, 3}, {1, 4}, {2, 1}})},
        {PageRange(3, 7), index.ayahs()},
        {PageRange(5, 6), ayahKeys({{2, 1}, {2, 2}})},
        {PageRange(6, 7), ayahKeys({{2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 6}})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(index.ayahsOnPages(c.pages), c.expected) << c.pages.lower << "..." << c.pages.upper;
    }
    EXPECT_EQ(index.ayahsOnPage(4), ayahKeys({{1, 3}, {1, 4}, {2, 1}}));
    EXPECT_TRUE(index.ayahsOnPage(5).empty());
}

TEST(MushafPageAyahIndexTest, APageIsReadWhenAllOfItsAyahsAre) {
    const MushafPageAyahIndex index = sampleIndex();
    struct Case {
        const char* name;
        std::set<Key> read;
        std::set<qint64> pages;
    };
    // Page 6 needs both 2:1 and 2:2. Reading all of surah 2 completes pages 6 and 7 but not page
    // 4, which also needs 1:3 and 1:4.
    const Case cases[] = {
        {"nothing read", {}, {}},
        {"only ayahs the edition lacks", {Key(9, 1), Key(1, 5)}, {}},
        {"page 6 without the ayah running onto page 7", {Key(2, 1)}, {}},
        {"the shared ayah completes both pages once the rest is read",
         {Key(2, 1), Key(2, 2), Key(2, 3), Key(2, 4), Key(2, 5), Key(2, 6)},
         {6, 7}},
        {"everything: every page with a span, never page 5",
         {index.ayahs().begin(), index.ayahs().end()},
         {3, 4, 6, 7}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(index.readPages(c.read), c.pages) << c.name;
    }
}

TEST(MushafPageAyahIndexTest, EqualityCoversEveryFieldIncludingThePageCount) {
    const std::vector<MushafPageAyahSpan> spans{pageSpan(1, 1, 1, 1, 2)};
    const std::vector<MushafSurah> surahs{test::surahWithVerses(1, 2)};
    EXPECT_EQ(MushafPageAyahIndex(spans, surahs, 1), MushafPageAyahIndex(spans, surahs, 1));
    // Same spans and surahs, so only the page count can tell these two apart.
    EXPECT_NE(MushafPageAyahIndex(spans, surahs, 1), MushafPageAyahIndex(spans, surahs, 2));
    EXPECT_NE(MushafPageAyahIndex(spans, surahs, 1), MushafPageAyahIndex({}, surahs, 1));
}

TEST(MushafPageAyahIndexTest, LoadsFromAStoreAndPassesTheFirstErrorOn) {
    test::FaultyMushafStore store(test::sampleMushafDataset());
    const MushafPageAyahIndex index = MushafPageAyahIndex::load(store);
    EXPECT_EQ(index.pageCount(), 3);
    EXPECT_EQ(index.ayahCount(), 14);
    // The three runs of 7, 5 and 2 ayahs cover all 14 without a gap or an overlap.
    EXPECT_EQ(index.spans(), (std::map<qint64, Span>{{1, {0, 6}}, {2, {7, 11}}, {3, {12, 13}}}));

    for (const auto operation :
         {test::FaultyMushafStore::Operation::pageAyahSpans, test::FaultyMushafStore::Operation::surahs,
          test::FaultyMushafStore::Operation::pageCount}) {
        // The assignment replaces the previous failure, so each of the three store reads is shown
        // to pass its error on by itself.
        store.failing = {operation};
        EXPECT_THROW(MushafPageAyahIndex::load(store), SQLiteStoreError);
    }
}

} // namespace

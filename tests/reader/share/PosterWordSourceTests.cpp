/*
 * Checks how the words of an ayah are gathered from the pages that hold them and then paired with
 * those pages' fonts. collectWords reads pages from the store and notes the page of each word,
 * fontPages lists the pages used, and arabicWords looks up one font for each page. The outcome is
 * all or nothing: a missing page or font leaves no words, not a part of the ayah.
 */
#include "reader/navigation/MushafAyahKey.h"
#include "reader/share/PosterWordSource.h"
#include "support/FakePageFonts.h"
#include "support/FaultyMushafStore.h"
#include "support/MushafDatabaseBuilder.h"

#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

/// The sample edition with ayah 2:6 (words 78-89) starting on page 2 and ending on page 3.
MushafDataset splitAyahDataset() {
    MushafDataset dataset = sampleMushafDataset();
    // The two edits belong together: page 2 ends with word 80 and page 3 begins with 81, so the
    // ranges neither overlap nor leave a gap.
    findLine(dataset, 2, 8)->lastWordId = 80;
    findLine(dataset, 3, 1)->firstWordId = 81;
    return dataset;
}

std::vector<std::pair<qint64, qint64>> pagesAndIds(const std::vector<PosterWordSource>& words) {
    std::vector<std::pair<qint64, qint64>> result;
    for (const PosterWordSource& source : words) {
        result.emplace_back(source.page, source.word.id);
    }
    return result;
}

// The last id is included, so wordRun(2, 78, 80) gives three pairs.
std::vector<std::pair<qint64, qint64>> wordRun(qint64 page, qint64 first, qint64 last) {
    std::vector<std::pair<qint64, qint64>> result;
    for (qint64 id = first; id <= last; ++id) {
        result.emplace_back(page, id);
    }
    return result;
}

} // namespace

TEST(PosterWordSourceTest, CollectsAllOfAnAyahsWordsOrNone) {
    struct Case {
        const char* name;
        // Edits the case's own copy of the split data set, so changes don't add up from case to
        // case.
        std::function<void(MushafDataset&)> change;
        MushafAyahKey ayah;
        std::vector<std::pair<qint64, qint64>> words;
        std::vector<qint64> pages;
    };
    std::vector<std::pair<qint64, qint64>> twoPages = wordRun(2, 78, 80);
    const std::vector<std::pair<qint64, qint64>> rest = wordRun(3, 81, 89);
    twoPages.insert(twoPages.end(), rest.begin(), rest.end());
    // In the repeated-id case page 3 starts at word 79, so 79 and 80 are on both pages. The
    // expected list keeps them under page 2, the page read first.
    const Case cases[] = {
        {"one page", [](MushafDataset&) {}, {1, 1}, wordRun(1, 1, 5), {1}},
        {"two pages, the first page's words first", [](MushafDataset&) {}, {2, 6}, twoPages, {2, 3}},
        {"a word id listed on two lines is taken once",
         [](MushafDataset& dataset) { findLine(dataset, 3, 1)->firstWordId = 79; },
         {2, 6},
         twoPages,
         {2, 3}},
        {"words past the fourth page: none",
         [](MushafDataset& dataset) {
             // 2:6 ends on page 6; pages 3 to 5 hold other words.
             for (qint64 number : {1, 2, 3}) {
                 // Moves the rest of 2:6 to page 6, which is the fifth page counted from page 2
                 // and so out of reach.
                 findLine(dataset, 3, number)->pageNumber = 6;
             }
             for (qint64 page : {3, 4, 5}) {
                 // The filler pages must exist, or the case would stop at a missing page instead.
                 // Word 90 comes after the ayah's last word, 89, so it adds nothing to the result.
                 dataset.lines.push_back({page, 1, MushafLineType::ayah, false, std::nullopt, 90, 90, {}});
             }
         },
         {2, 6},
         {},
         {}},
        {"a missing next page: none",
         [](MushafDataset& dataset) {
             for (qint64 number : {1, 2, 3}) {
                 // The remaining words exist on page 5, but the gap after page 2 ends the
                 // collection before they are reached.
                 findLine(dataset, 3, number)->pageNumber = 5;
             }
         },
         {2, 6},
         {},
         {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        MushafDataset dataset = splitAyahDataset();
        test.change(dataset);
        FaultyMushafStore store(dataset);
        const std::optional<MushafAyah> ayah = store.ayah(test.ayah.surah, test.ayah.ayah);
        ASSERT_TRUE(ayah);
        const std::vector<PosterWordSource> words = collectWords(*ayah, store);
        EXPECT_EQ(pagesAndIds(words), test.words);
        EXPECT_EQ(fontPages(words), test.pages);
    }
}

TEST(PosterWordSourceTest, StoreFailuresAndEmptyAyahsGiveNoWords) {
    FaultyMushafStore store(splitAyahDataset());
    // Taken while the store still answers, so the failures set below affect only collectWords.
    const MushafAyah ayah = *store.ayah(2, 6);
    store.failing = {FaultyMushafStore::Operation::pageNumber};
    EXPECT_TRUE(collectWords(ayah, store).empty());
    // Cleared so that the next result depends on the failing page alone.
    store.failing.clear();
    store.failingPages = {3};
    // Words 78 to 80 on page 2 are readable, yet they are not returned without the rest.
    EXPECT_TRUE(collectWords(ayah, store).empty()) << "the second page fails";

    MushafAyah empty = ayah;
    empty.words.clear();
    // Drops the calls recorded so far, leaving only those of the next collectWords.
    store.calls.clear();
    EXPECT_TRUE(collectWords(empty, store).empty());
    EXPECT_TRUE(store.calls.empty()) << "no page is read for an ayah without words";
}

TEST(PosterWordSourceTest, DrawableWordsNeedEveryPagesFont) {
    FaultyMushafStore store(splitAyahDataset());
    const std::vector<PosterWordSource> words = collectWords(*store.ayah(2, 6), store);
    ASSERT_EQ(fontPages(words), (std::vector<qint64>{2, 3}));

    FakePageFonts fonts({1, 2, 3});
    const auto registry = fonts.registry();
    const std::optional<std::vector<PosterArabicWord>> drawable = arabicWords(words, *registry);
    ASSERT_TRUE(drawable);
    ASSERT_EQ(drawable->size(), words.size());
    EXPECT_EQ(drawable->front(),
              (PosterArabicWord{words.front().word.glyphCode, FakePageFonts::fontName(2), words.front().word.text}));
    EXPECT_EQ(drawable->back().fontName, FakePageFonts::fontName(3));
    // The twelve words lie on two pages, so two registrations are expected.
    EXPECT_EQ(fonts.registrar.registerCalls.size(), 2) << "one lookup per page, not per word";

    // An empty word list gives no value, not an empty list of drawable words.
    EXPECT_EQ(arabicWords({}, *registry), std::nullopt);
    FakePageFonts pageTwoOnly({2});
    // Page 2's three words have their font, but the nine on page 3 don't, so the whole ayah is
    // refused.
    EXPECT_EQ(arabicWords(words, *pageTwoOnly.registry()), std::nullopt);
}

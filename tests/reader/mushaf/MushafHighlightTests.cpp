/*
 * Pins down which colour a word gets when selection, current word and playback meet, and on which
 * lines bookmarked ayahs are marked. The highlight cases ask three separate questions about one
 * word: its background, the band of its ayah and the box around the word alone. The marker cases
 * build small pages from fixture lines and pass the bookmarks as a predicate, so no stored
 * bookmarks are involved.
 */
#include "reader/mushaf/BookmarkedAyahMarkers.h"
#include "reader/mushaf/MushafHighlight.h"
#include "reader/support/PageFixtures.h"
#include "reader/support/ReaderPrinters.h"

#include <gtest/gtest.h>
#include <set>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

TEST(MushafHighlightTest, TokensFollowSelectedThenCurrentWordThenPlaying) {
    // The highlight names the current word by its id, 500. Word 501 therefore shares the ayah's
    // colours but not the colour of the current word.
    const MushafWord current = word(500, 2, 255, 3);
    const MushafWord sameAyah = word(501, 2, 255, 4);
    const MushafWord otherAyah = word(600, 2, 256, 1);
    const MushafAyahKey ayatulKursi(2, 255);
    struct Case {
        const char* name;
        MushafHighlight highlight;
        // A reference, so the words declared above must outlive the table.
        const MushafWord& word;
        std::optional<TarviloColorToken> background;
        std::optional<TarviloColorToken> band;
        std::optional<TarviloColorToken> box;
    };
    // Each highlight lists the current word's id, the selected ayah and the playing ayah, in that
    // order.
    const Case cases[] = {
        {"all three on one ayah: the selection wins, no box",
         {500, ayatulKursi, ayatulKursi},
         current,
         TarviloColorToken::hlAyah,
         TarviloColorToken::hlAyah,
         std::nullopt},
        {"all three on one ayah, another word",
         {500, ayatulKursi, ayatulKursi},
         sameAyah,
         TarviloColorToken::hlAyah,
         TarviloColorToken::hlAyah,
         std::nullopt},
        {"current word only",
         {500, std::nullopt, std::nullopt},
         current,
         TarviloColorToken::hlWord,
         std::nullopt,
         TarviloColorToken::hlWord},
        {"current word only, its neighbour",
         {500, std::nullopt, std::nullopt},
         sameAyah,
         std::nullopt,
         std::nullopt,
         std::nullopt},
        {"playing only",
         {std::nullopt, std::nullopt, ayatulKursi},
         sameAyah,
         TarviloColorToken::hlPlayAyah,
         TarviloColorToken::hlPlayAyah,
         std::nullopt},
        {"current word inside the playing ayah",
         {500, std::nullopt, ayatulKursi},
         current,
         TarviloColorToken::hlWord,
         TarviloColorToken::hlPlayAyah,
         TarviloColorToken::hlWord},
        {"playing ayah besides another selection",
         {std::nullopt, MushafAyahKey(2, 256), ayatulKursi},
         sameAyah,
         TarviloColorToken::hlPlayAyah,
         TarviloColorToken::hlPlayAyah,
         std::nullopt},
        {"the selected ayah next to the playing one",
         {std::nullopt, MushafAyahKey(2, 256), ayatulKursi},
         otherAyah,
         TarviloColorToken::hlAyah,
         TarviloColorToken::hlAyah,
         std::nullopt},
        {"current word in another ayah than the selection",
         {500, MushafAyahKey(2, 256), std::nullopt},
         current,
         TarviloColorToken::hlWord,
         std::nullopt,
         TarviloColorToken::hlWord},
        {"nothing", MushafHighlight::none, current, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The background takes the first match of selected ayah, current word and playing ayah.
        // The band skips the current word, so word 500 inside the playing ayah has an hlWord
        // background over an hlPlayAyah band. The box appears for the current word alone, and not
        // when its own ayah is selected.
        EXPECT_EQ(c.highlight.token(c.word), c.background);
        EXPECT_EQ(c.highlight.ayahBandToken(c.word), c.band);
        EXPECT_EQ(c.highlight.wordBoxToken(c.word), c.box);
    }
}

TEST(BookmarkedAyahMarkersTest, OneMarkerPerLineForTheFirstBookmarkedAyahBeginningOnIt) {
    // The numbers given to ayahWords are the first word's id, the surah, the ayah, how many words
    // follow and the position of the first one in its ayah, which is 1 when left out. An ayah
    // begins on a line only if its word at position 1 is there.
    const std::vector<MushafPageContent::Line> lines{
        // 2:2 began on the previous page; 2:3 and 2:4 both begin here.
        ayahLine(1, joined(ayahWords(10, 2, 2, 2, 5), ayahWords(12, 2, 3, 3), ayahWords(15, 2, 4, 2))),
        // Only the rest of 2:4.
        ayahLine(2, ayahWords(17, 2, 4, 3, 3)),
        surahNameLine(3, 3),
        basmalahLine(4),
        // 3:1 begins here but is not bookmarked; 3:2 is.
        ayahLine(5, joined(ayahWords(30, 3, 1, 2), ayahWords(32, 3, 2, 2))),
        // Repeats the opening word of 3:2 from line 5: not looked at again.
        ayahLine(6, joined(ayahWords(32, 3, 2, 2), ayahWords(34, 3, 3, 1, 3))),
    };
    const std::set<MushafAyahKey> bookmarked{{2, 2}, {2, 3}, {2, 4}, {3, 2}};
    const auto isBookmarked = [&](const MushafAyahKey& key) { return bookmarked.contains(key); };

    EXPECT_EQ(BookmarkedAyahMarkers::markers(content(40, lines), isBookmarked),
              (std::vector<BookmarkedAyahMarker>{{1, {2, 3}}, {5, {3, 2}}}));
    EXPECT_TRUE(BookmarkedAyahMarkers::markers(content(40, lines), [](const MushafAyahKey&) {
                    return false;
                }).empty());
}

TEST(BookmarkedAyahMarkersTest, InsertedIndoPakRowsCarryNoMarker) {
    std::vector<MushafPageContent::Line> lines = plainLines(1, 12, 1, 1, 1);
    lines.push_back(ayahLine(13, ayahWords(1000, 2, 1, 3)));
    const auto all = [](const MushafAyahKey&) { return true; };
    const std::vector<BookmarkedAyahMarker> markers =
        BookmarkedAyahMarkers::markers(content(2, lines, MushafLayoutEdition::indopak15, {surah(2)}), all);
    // Stops the test before back() could be called on an empty vector. The last marker keeps line
    // number 13 as the fixture gave it, whatever rows the edition inserts.
    ASSERT_EQ(markers.size(), 13u);
    EXPECT_EQ(markers.back(), (BookmarkedAyahMarker{13, {2, 1}}));
}

} // namespace

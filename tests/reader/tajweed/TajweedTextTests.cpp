/*
 * Checks how tajweed spans become coloured text runs and which rules a word reports. Single words
 * come first, then whole ayahs, where each word is looked up by id in a TajweedWordMap and a
 * MushafHighlight decides backgrounds and whether rule colours show. The remaining tests take that
 * colour decision, the list of a word's classes and the legend's groups on their own. All
 * expectations are plain values, so no font or widget is involved.
 */
#include "reader/support/PageFixtures.h"
#include "reader/tajweed/TajweedText.h"
#include "support/TajweedFixtures.h"

#include <gtest/gtest.h>

using namespace tarvilo;
using tarvilo::test::tajweedWord;

namespace {

// Leaves the background out by default. Passing {} as the foreground gives a run without a text
// colour, which is how the separators between words are written below.
TajweedTextRun textRun(const QString& text, std::optional<TarviloColorToken> foreground,
                       std::optional<TarviloColorToken> background = std::nullopt) {
    return TajweedTextRun{text, foreground, background};
}

TEST(TajweedTextTest, WordRunsFollowSegmentsInGroupColoursOrPlainInk) {
    // Offsets count from 0 and the end is exclusive: the span from 1 to 2 covers only b, so the
    // word splits into a, b and c.
    const TajweedWord word = tajweedWord(1, 1, 1, 1, u"abc"_qs, {{1, 2, TajweedSourceClass::ghunnah}});
    EXPECT_EQ(TajweedText::runs(word, false, std::nullopt),
              (std::vector{textRun(u"a"_qs, TarviloColorToken::inkQuran),
                           textRun(u"b"_qs, TarviloColorToken::tjGhunnah),
                           textRun(u"c"_qs, TarviloColorToken::inkQuran)}));
    // With the flag set, b loses its rule colour but stays a run of its own. Neighbouring runs of
    // equal colour are not merged, and the background goes on all three.
    EXPECT_EQ(TajweedText::runs(word, true, TarviloColorToken::hlWord),
              (std::vector{textRun(u"a"_qs, TarviloColorToken::inkQuran, TarviloColorToken::hlWord),
                           textRun(u"b"_qs, TarviloColorToken::inkQuran, TarviloColorToken::hlWord),
                           textRun(u"c"_qs, TarviloColorToken::inkQuran, TarviloColorToken::hlWord)}));
    // An empty word gives no runs at all, not one empty run.
    EXPECT_TRUE(TajweedText::runs(tajweedWord(1, 1, 1, 1, u""_qs), false, std::nullopt).empty());
}

// Gives the ayah tests two matching views of the same four words: the list in reading order and
// the tajweed map keyed by word id.
class AyahRunsTest : public testing::Test {
protected:
    // Ayah 1:1 is words 1 and 2, ayah 1:2 words 3 and 4; each word's text is one letter, coloured mad.
    AyahRunsTest() {
        for (qint64 id = 1; id <= 4; ++id) {
            // Word 3 becomes ayah 2, position 1, with the letter c, since 'a' + 3 - 1 is 'c'.
            const qint64 ayah = id <= 2 ? 1 : 2;
            const qint64 position = id <= 2 ? id : id - 2;
            words.push_back(test::word(id, 1, ayah, position));
            // The span from 0 to 1 covers the whole letter, so a word is one run and the expected
            // lists show only words and separators.
            tajweed.emplace(id, tajweedWord(id, 1, ayah, position, QString(QChar(char16_t(u'a' + id - 1))),
                                            {{0, 1, TajweedSourceClass::maddaNormal}}));
        }
    }
    std::vector<MushafWord> words;
    TajweedWordMap tajweed;
};

TEST_F(AyahRunsTest, SeparatorsAndBackgroundsFollowTheHighlight) {
    struct Case {
        const char* name;
        MushafHighlight highlight;
        std::vector<TajweedTextRun> runs;
    };
    const MushafAyahKey first(1, 1), second(1, 2);
    // The highlight's values are the current word's id, the selected ayah and the playing ayah. A
    // separator gets a band only when the words on both sides belong to that ayah, so the gap
    // between b and c stays bare. In the last case word 3 has its own background, while the gap
    // after it still takes the playing band. In the third, the selected ayah's band wins over the
    // current word.
    const Case cases[] = {
        {"no highlight",
         MushafHighlight::none,
         {textRun(u"a"_qs, TarviloColorToken::tjMad), textRun(u" "_qs, {}),
          textRun(u"b"_qs, TarviloColorToken::tjMad), textRun(u" "_qs, {}),
          textRun(u"c"_qs, TarviloColorToken::tjMad), textRun(u" "_qs, {}),
          textRun(u"d"_qs, TarviloColorToken::tjMad)}},
        {"selected ayah band stops at its edge",
         {std::nullopt, first, std::nullopt},
         {textRun(u"a"_qs, TarviloColorToken::tjMad, TarviloColorToken::hlAyah),
          textRun(u" "_qs, {}, TarviloColorToken::hlAyah),
          textRun(u"b"_qs, TarviloColorToken::tjMad, TarviloColorToken::hlAyah), textRun(u" "_qs, {}),
          textRun(u"c"_qs, TarviloColorToken::tjMad), textRun(u" "_qs, {}),
          textRun(u"d"_qs, TarviloColorToken::tjMad)}},
        {"current word inside the selected ayah keeps colours",
         {2, first, std::nullopt},
         {textRun(u"a"_qs, TarviloColorToken::tjMad, TarviloColorToken::hlAyah),
          textRun(u" "_qs, {}, TarviloColorToken::hlAyah),
          textRun(u"b"_qs, TarviloColorToken::tjMad, TarviloColorToken::hlAyah), textRun(u" "_qs, {}),
          textRun(u"c"_qs, TarviloColorToken::tjMad), textRun(u" "_qs, {}),
          textRun(u"d"_qs, TarviloColorToken::tjMad)}},
        {"current word in the playing ayah",
         {3, std::nullopt, second},
         {textRun(u"a"_qs, TarviloColorToken::tjMad), textRun(u" "_qs, {}),
          textRun(u"b"_qs, TarviloColorToken::tjMad), textRun(u" "_qs, {}),
          textRun(u"c"_qs, TarviloColorToken::inkQuran, TarviloColorToken::hlWord),
          textRun(u" "_qs, {}, TarviloColorToken::hlPlayAyah),
          textRun(u"d"_qs, TarviloColorToken::tjMad, TarviloColorToken::hlPlayAyah)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TajweedText::ayahRuns(words, tajweed, c.highlight), c.runs);
    }
}

TEST_F(AyahRunsTest, AnAyahIsColouredWholeOrNotAtAll) {
    // No words gives nullopt instead of an empty list, so callers can tell that there is nothing
    // to colour.
    EXPECT_EQ(TajweedText::ayahRuns({}, tajweed, MushafHighlight::none), std::nullopt);
    // Word 3 belongs to the second ayah, yet losing it drops the runs of all four words. The
    // result is never a mix of coloured and uncoloured words.
    tajweed.erase(3);
    EXPECT_EQ(TajweedText::ayahRuns(words, tajweed, MushafHighlight::none), std::nullopt);
}

TEST(TajweedHighlightTest, OnlyTheCurrentWordOutsideTheSelectedAyahLosesItsColours) {
    // The word has id 7 in ayah 2:3. It keeps its colours when another word is current, and when
    // it is current but 2:3 is selected. Playing 2:3 does not keep them, nor does selecting 2:4.
    const MushafWord word = test::word(7, 2, 3, 1);
    EXPECT_TRUE(MushafHighlight::none.showsTajweedColors(word));
    EXPECT_TRUE((MushafHighlight{8, std::nullopt, std::nullopt}).showsTajweedColors(word));
    EXPECT_FALSE((MushafHighlight{7, std::nullopt, MushafAyahKey(2, 3)}).showsTajweedColors(word));
    EXPECT_FALSE((MushafHighlight{7, MushafAyahKey(2, 4), std::nullopt}).showsTajweedColors(word));
    EXPECT_TRUE((MushafHighlight{7, MushafAyahKey(2, 3), std::nullopt}).showsTajweedColors(word));
}

TEST(TajweedWordRulesTest, ClassesOnceInOrderOfTheirEarliestSpan) {
    EXPECT_TRUE(TajweedWordRules::classes(tajweedWord(1, 1, 1, 1, u"abc"_qs)).empty());
    // Spans are deliberately out of order and repeated. maddaNormal is listed first with start 2,
    // but its earliest start is 1, which puts it last. hamWasl and ghunnah both start at 0 and
    // come out in the order listed.
    const TajweedWord word = tajweedWord(1, 1, 1, 1, u"abcd"_qs,
                                         {{2, 3, TajweedSourceClass::maddaNormal},
                                          {0, 4, TajweedSourceClass::hamWasl},
                                          {0, 1, TajweedSourceClass::ghunnah},
                                          {3, 4, TajweedSourceClass::hamWasl},
                                          {1, 2, TajweedSourceClass::maddaNormal}});
    EXPECT_EQ(TajweedWordRules::classes(word),
              (std::vector{TajweedSourceClass::hamWasl, TajweedSourceClass::ghunnah,
                           TajweedSourceClass::maddaNormal}));
    // Spans outside the text of two scalars are left out; an empty span inside counts.
    const TajweedWord stored = tajweedWord(2, 1, 1, 2, u"ab"_qs,
                                           {{-3, 0, TajweedSourceClass::ghunnah},
                                            {2, 5, TajweedSourceClass::iqlab},
                                            {1, 0, TajweedSourceClass::maddaNecessary},
                                            {1, 1, TajweedSourceClass::slnt},
                                            {-1, 1, TajweedSourceClass::qalaqah},
                                            {1, 9, TajweedSourceClass::ikhafa}});
    // The text covers 0 up to 2. The span from -3 to 0 ends where the text begins, the one from 2
    // starts where it ends, and 1 to 0 runs backwards, so those three drop out. The spans from -1
    // to 1 and from 1 to 9 reach partly into the text and count, and so does the empty one at 1.
    EXPECT_EQ(
        TajweedWordRules::classes(stored),
        (std::vector{TajweedSourceClass::qalaqah, TajweedSourceClass::slnt, TajweedSourceClass::ikhafa}));
}

TEST(TajweedLegendTest, ShowsTheNineGroupsThatClassesUse) {
    // izhar is absent, and the order is the one the legend's rows are filled in.
    EXPECT_EQ(TajweedLegend::groups(),
              (std::vector{TajweedGroup::idgham, TajweedGroup::ikhfa, TajweedGroup::iqlab, TajweedGroup::mim,
                           TajweedGroup::ghunnah, TajweedGroup::mad, TajweedGroup::qalqalah,
                           TajweedGroup::alifLam, TajweedGroup::lainnya}));
}

} // namespace

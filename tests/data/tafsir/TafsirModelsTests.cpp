/*
 * Checks the small value types of the tafsir code without files or a database: ayah keys to and
 * from text, the ayahs a passage or theme spans, and the conversion of tafsir text into blocks and
 * plain text.
 */
#include "data/tafsir/TafsirText.h"

#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

TEST(AyahLocationTest, KeysRoundTripAndOnlyExactKeysParse) {
    EXPECT_EQ(AyahLocation::fromKey(u"2:255"), (AyahLocation{2, 255}));
    EXPECT_EQ((AyahLocation{2, 255}).key(), u"2:255"_qs);
    // A plus sign and leading zeros are accepted, but key() would give this location back as 2:7.
    EXPECT_EQ(AyahLocation::fromKey(u"+2:07"), (AyahLocation{2, 7}));
    // Both numbers must be at least 1, with one colon and no spaces. The last key has twenty
    // digits and does not fit in 64 bits, so it is refused instead of wrapping round.
    for (const char16_t* key : {u"0:1", u"2:0", u"2:", u":5", u"2::5", u"2:5:1", u"2 : 5", u"a:b", u"",
                                u"-2:5", u"2:99999999999999999999"}) {
        EXPECT_FALSE(AyahLocation::fromKey(QStringView(key))) << QString::fromUtf16(key).toStdString();
    }
}

TEST(TafsirPassageTest, CoversItsAyahsInOneSurah) {
    const TafsirPassage group{u"t"_qs, {2, 1}, {2, 5}, u""_qs};
    EXPECT_EQ(group.ayahs(), (std::vector<AyahLocation>{{2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}}));
    EXPECT_TRUE(group.coversMultipleAyahs());
    const TafsirPassage single{u"t"_qs, {2, 7}, {2, 7}, u""_qs};
    EXPECT_EQ(single.ayahs(), (std::vector<AyahLocation>{{2, 7}}));
    EXPECT_FALSE(single.coversMultipleAyahs());
    // An end before the start does not give an empty list: the first ayah is still covered.
    const TafsirPassage reversed{u"t"_qs, {2, 7}, {2, 3}, u""_qs};
    EXPECT_EQ(reversed.ayahs(), (std::vector<AyahLocation>{{2, 7}}));
    EXPECT_EQ((AyahThemeRange{u"t"_qs, 1, 5, 5, u""_qs}).ayahCount(), 1);
}

TEST(TafsirTextTest, PlainTextIsOneParagraphPerLineAndHtmlGoesThroughTheParser) {
    // Lines are trimmed, and a line with only a tab counts as blank, so no empty paragraph arises.
    const std::vector<SurahInfoBlock> plain =
        TafsirText::blocks(u"  First line \n\n \t\nSecond line\n"_qs, TafsirTextFormat::plain);
    EXPECT_EQ(plain, (std::vector{SurahInfoBlock::paragraph({SurahInfoRun(u"First line"_qs)}),
                                  SurahInfoBlock::paragraph({SurahInfoRun(u"Second line"_qs)})}));
    EXPECT_TRUE(TafsirText::blocks(u""_qs, TafsirTextFormat::plain).empty());
    // Markup in a plain tafsir is text; an html tafsir without tags still goes through the parser.
    EXPECT_EQ(TafsirText::plainText(u"<b>a</b>\nb"_qs, TafsirTextFormat::plain), u"<b>a</b>\n\nb"_qs);
    // In HTML a line break is ordinary white space, so it becomes one space, while in plain text
    // it starts a new paragraph.
    EXPECT_EQ(TafsirText::plainText(u"a &amp;\nb"_qs, TafsirTextFormat::html), u"a & b"_qs);
    // Blocks are separated by an empty line, items of the same list by a single line break.
    EXPECT_EQ(TafsirText::plainText(u"<p>a</p><ul><li>b</li><li>c</li></ul>"_qs, TafsirTextFormat::html),
              u"a\n\nb\nc"_qs);
    // The format name is matched with its case.
    EXPECT_FALSE(TafsirTextFormat::fromRawValue(u"HTML"_qs));
}

} // namespace

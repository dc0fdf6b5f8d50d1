/*
 * Tests how the words of ayahs become coloured text runs, and how each word gets the font of its
 * page. AyahArabicText puts a space run between neighbouring words and gives words and spaces a
 * colour token from the highlight. AyahWordFonts matches words to pages and asks a callback for
 * each page's font name; glyphRuns() then builds on those entries and yields a result only when
 * every word has a font.
 */
#include "reader/ayah/AyahArabicText.h"
#include "reader/ayah/AyahWordFonts.h"

#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

// Text and glyph code are derived from the id, so word 7 reads "w7" and "g7" and an expected run
// shows which word it came from.
MushafWord arabicTextWord(qint64 id, qint64 surah, qint64 ayah) {
    MushafWord word;
    word.id = id;
    word.surah = surah;
    word.ayah = ayah;
    word.text = QStringLiteral("w%1").arg(id);
    word.glyphCode = QStringLiteral("g%1").arg(id);
    return word;
}

constexpr auto selected = TarviloColorToken::hlAyah;
constexpr auto current = TarviloColorToken::hlWord;
constexpr auto playing = TarviloColorToken::hlPlayAyah;

// Words 1-2 of 2:1, 3-4 of 2:2, 5 of 2:3: the tokens of runs word, space, word, ... in order.
TEST(AyahArabicTextTest, RunTokensFollowTheHighlight) {
    // Five words give nine runs: word n, counted from zero, is run 2n, and the space after it is
    // run 2n + 1.
    const std::vector<MushafWord> words{arabicTextWord(1, 2, 1), arabicTextWord(2, 2, 1),
                                        arabicTextWord(3, 2, 2), arabicTextWord(4, 2, 2),
                                        arabicTextWord(5, 2, 3)};
    const std::optional<TarviloColorToken> none;
    struct Case {
        const char* name;
        MushafHighlight highlight;
        std::vector<std::optional<TarviloColorToken>> tokens;
    };
    // The selected ayah wins over both the playing ayah and the current word, while the current
    // word wins over the playing ayah. A space is coloured only when the words on both sides
    // belong to the same band, so run 3, between 2:1 and 2:2, stays plain even when both ayahs are
    // highlighted.
    const Case cases[] = {
        {"nothing", MushafHighlight::none, {none, none, none, none, none, none, none, none, none}},
        {"selected and playing 2:2", {std::nullopt, MushafAyahKey{2, 2}, MushafAyahKey{2, 2}},
         {none, none, none, none, selected, selected, selected, none, none}},
        {"current word inside the selected ayah", {3, MushafAyahKey{2, 2}, std::nullopt},
         {none, none, none, none, selected, selected, selected, none, none}},
        {"current word outside the selected ayah", {1, MushafAyahKey{2, 2}, std::nullopt},
         {current, none, none, none, selected, selected, selected, none, none}},
        {"playing band across separators, current word boxed", {4, std::nullopt, MushafAyahKey{2, 2}},
         {none, none, none, none, playing, playing, current, none, none}},
        {"neighbours of different bands", {std::nullopt, MushafAyahKey{2, 1}, MushafAyahKey{2, 2}},
         {selected, selected, selected, none, playing, playing, playing, none, none}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<AyahArabicText::Run> runs = AyahArabicText::runs(words, c.highlight);
        // Has to stop the test on a mismatch, since the loop derives word indexes from the run
        // index.
        ASSERT_EQ(runs.size(), c.tokens.size());
        std::vector<std::optional<TarviloColorToken>> tokens;
        for (size_t i = 0; i < runs.size(); ++i) {
            tokens.push_back(runs[i].token);
            EXPECT_EQ(runs[i].text, i % 2 ? QStringLiteral(" ") : words[i / 2].text);
        }
        EXPECT_EQ(tokens, c.tokens);
    }
}

TEST(AyahArabicTextTest, OneWordAndPlainText) {
    EXPECT_EQ(AyahArabicText::runs({arabicTextWord(7, 1, 1)}, MushafHighlight::none),
              (std::vector<AyahArabicText::Run>{{QStringLiteral("w7"), std::nullopt}}));
    EXPECT_TRUE(AyahArabicText::runs({}, MushafHighlight::none).empty());
    EXPECT_EQ(AyahArabicText::plainText(
                  {arabicTextWord(1, 1, 1), arabicTextWord(2, 1, 1), arabicTextWord(3, 1, 1)}),
              QStringLiteral("w1 w2 w3"));
    EXPECT_EQ(AyahArabicText::plainText({}), QString());
}

// Words 1 to 20 lie on page 50, 21 to 30 on page 51, and word 99 has no page. The font callback
// records its calls.
TEST(AyahWordFontsTest, EntriesAskEachPageOnce) {
    std::vector<MushafWord> words;
    std::map<qint64, qint64> wordPages;
    for (qint64 id = 1; id <= 30; ++id) {
        words.push_back(arabicTextWord(id, 2, id <= 20 ? 1 : 2));
        wordPages[id] = id <= 20 ? 50 : 51;
    }
    words.push_back(arabicTextWord(99, 2, 3)); // no page
    std::vector<qint64> asked;
    const auto entries = AyahWordFonts::entries(words, wordPages, [&](qint64 page) -> std::optional<QString> {
        asked.push_back(page);
        return page == 50 ? std::optional<QString>(QStringLiteral("P050")) : std::nullopt;
    });
    // Page 51 is asked once as well, although it has no font: an empty answer is remembered for
    // its other words.
    EXPECT_EQ(asked, (std::vector<qint64>{50, 51}));
    ASSERT_EQ(entries.size(), 31u);
    EXPECT_EQ(entries[0].fontName, QStringLiteral("P050"));
    // Index 25 is word 26: its page is known even though that page has no font. Index 30 is word
    // 99, which keeps its entry without a page.
    EXPECT_EQ(entries[25].page, 51);
    EXPECT_EQ(entries[25].fontName, std::nullopt);
    EXPECT_EQ(entries[30].page, std::nullopt);
    EXPECT_FALSE(AyahWordFonts::isFullyGlyphBased(entries));
    // Words 1 and 2 share page 50, which is listed once; words missing from the map add no page.
    EXPECT_EQ(AyahWordFonts::pages(words, {{30, 51}, {1, 50}, {2, 50}}), (std::vector<qint64>{50, 51}));
}

TEST(AyahArabicTextTest, GlyphRunsNeedAFontForEveryWord) {
    const std::vector<MushafWord> words{arabicTextWord(1, 2, 1), arabicTextWord(2, 2, 1)};
    const std::map<qint64, qint64> pages{{1, 3}, {2, 4}};
    const auto font = [](qint64 page) { return std::optional<QString>(QStringLiteral("P%1").arg(page)); };
    const auto runs = AyahArabicText::glyphRuns(AyahWordFonts::entries(words, pages, font),
                                                {std::nullopt, MushafAyahKey{2, 1}, std::nullopt});
    ASSERT_TRUE(runs);
    // Each word carries its own page's font. The space has none, but takes the colour of the ayah
    // around it.
    EXPECT_EQ(*runs, (std::vector<AyahArabicText::GlyphRun>{{QStringLiteral("g1"), QStringLiteral("P3"), selected},
                                                            {QStringLiteral(" "), std::nullopt, selected},
                                                            {QStringLiteral("g2"), QStringLiteral("P4"), selected}}));

    const auto noFontOnPage4 = [](qint64 page) {
        return page == 4 ? std::nullopt : std::optional<QString>(QStringLiteral("P3"));
    };
    // Word 2 lies on page 4, so one missing font voids the whole result instead of leaving a gap
    // in it.
    EXPECT_EQ(AyahArabicText::glyphRuns(AyahWordFonts::entries(words, pages, noFontOnPage4), MushafHighlight::none),
              std::nullopt);
    // No words give no result here, whereas runs() returns an empty list.
    EXPECT_EQ(AyahArabicText::glyphRuns({}, MushafHighlight::none), std::nullopt);
}

} // namespace

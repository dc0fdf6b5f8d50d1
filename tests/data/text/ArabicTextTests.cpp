/*
 * Checks how Arabic text is reduced to search keys, split into tokens and cleaned up for copying.
 * The strict key removes marks and folds letter variants; the loose key goes further and drops
 * alef, so that different spellings of one word meet; tokens are cut from the loose form. Copying
 * is the gentle counterpart that keeps the vowel marks. The last test checks that verses and words
 * of the read model give the same results from their own text.
 */
#include "data/mushaf/MushafModels.h"
#include "data/text/ArabicText.h"
#include "support/TestText.h"

#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

std::vector<QString> list(std::initializer_list<const char*> items) {
    std::vector<QString> result;
    for (const char* item : items) {
        result.push_back(u(item));
    }
    return result;
}

// Shared by the tables for both keys and for the copy text; the name identifies the row when a
// check fails.
struct ArabicKeyCase {
    const char* name;
    const char* input;
    const char* expected;
};

TEST(ArabicTextTest, SearchKeyDropsMarksDigitsAndSignsAndFoldsLetters) {
    // What is dropped falls into two kinds. Marks, Arabic digits and format characters vanish
    // without a gap, so letters around them join. Blanks and punctuation separate words: a run of
    // them becomes one space, and none is left at either end. ASCII digits stay, so "2:255"
    // becomes "2 255", while symbols such as "+" are not treated as punctuation.
    const ArabicKeyCase cases[] = {
        {"empty", "", ""},
        {"only blanks and punctuation", " \t\u060C . \u06D4 \uFD3E\uFD3F\n", ""},
        {"harakat, shadda and wasla", "بِسْمِ ٱللَّهِ", "بسم الله"},
        {"tatweel and superscript alef join", "ٱلرَّحْمَـٰنِ", "الرحمن"},
        {"small high marks", "ذَٰلِكَ ٱلْكِتَٰبُ لَا رَيْبَ ۛ فِيهِ", "ذلك الكتب لا ريب فيه"},
        {"hamza on the line", "ٱلسَّمَآءِ", "السما"},
        {"alef with madda", "ب\u0622ب", "باب"},
        {"alef with hamza above", "ب\u0623ب", "باب"},
        {"alef with hamza below", "ب\u0625ب", "باب"},
        {"alef wasla", "ب\u0671ب", "باب"},
        {"alef with wavy hamza above", "ب\u0672ب", "باب"},
        {"alef with wavy hamza below", "ب\u0673ب", "باب"},
        {"high hamza alef", "ب\u0675ب", "باب"},
        {"waw with hamza", "ب\u0624ب", "بوب"},
        {"yeh with hamza", "ب\u0626ب", "بيب"},
        {"alef maksura", "ب\u0649ب", "بيب"},
        {"farsi yeh", "ب\u06CCب", "بيب"},
        {"teh marbuta", "ب\u0629ب", "بهب"},
        {"keheh", "ب\u06A9ب", "بكب"},
        {"small waw, small yeh, sajdah sign", "ه\u06E5 ف\u06E6 ب\u06E9", "ه ف ب"},
        {"rub el hizb at the start", "\u06DE إِنَّ", "ان"},
        {"arabic comma gives one space", "قَالَ، رَبِّ", "قال رب"},
        {"run of spaces and punctuation", "قال  ...  ( رب ) !", "قال رب"},
        {"ornate parentheses", "\uFD3Fقال\uFD3E", "قال"},
        {"trailing ayah number", "ٱلْعَٰلَمِينَ ٢", "العلمين"},
        {"end-of-ayah sign and number", "كلمة \u06DD\u0661\u0662", "كلمه"},
        {"extended digits inside a word", "ب\u06F3ت", "بت"},
        {"format characters inside a word", "ب\u200Dت\u200Fث", "بتث"},
        {"latin keeps case, ascii digits stay", "Abc 2:255", "Abc 2 255"},
        {"symbols and controls stay", "a+b \u0001", "a+b \u0001"},
        {"a mark beyond the basic plane", "\U0001D167", ""},
        {"a letter beyond the basic plane", "\U0001D400", "\U0001D400"},
    };
    for (const ArabicKeyCase& c : cases) {
        EXPECT_EQ(ArabicText::searchKey(u(c.input)), u(c.expected)) << c.name;
        // The quick test must agree with the full key: it is true exactly when the key is not
        // empty.
        EXPECT_EQ(ArabicText::hasSearchKey(u(c.input)), !u(c.expected).isEmpty()) << c.name;
    }
}

TEST(ArabicTextTest, LooseKeyDropsAlefAndFoldsWawSpellings) {
    // The strict key of the Quranic spelling is "الصلوه". Without alef, and with the waw before
    // the final heh gone, it becomes "لصله"; the same happens to a waw before teh in the plural. A
    // waw at the start of a word stays. Dropping alef comes after the blanks were tidied, so a
    // word of alef alone leaves a leading space.
    const ArabicKeyCase cases[] = {
        {"standard salah", "صلاة", "صله"},
        {"quranic salah", "ٱلصَّلَوٰةَ", "لصله"},
        {"plural with teh", "صَلَوَٰتٌ", "صلت"},
        {"zakah", "ٱلزَّكَوٰةَ", "لزكه"},
        {"hayah inside a longer word", "وَلِلْحَيَوٰةِ", "وللحيه"},
        {"mishkah", "كَمِشْكَوٰةٍ", "كمشكه"},
        {"najah", "ٱلنَّجَوٰةِ", "لنجه"},
        {"ghadah", "بِٱلْغَدَوٰةِ", "بلغده"},
        {"manah", "وَمَنَوٰةَ", "ومنه"},
        {"folded alef forms go too", "أَءَنذَرْتَهُمْ إِنَّ", "نذرتهم ن"},
        {"a word of alef only leaves its space", "ا ب", " ب"},
    };
    for (const ArabicKeyCase& c : cases) {
        EXPECT_EQ(ArabicText::looseSearchKey(u(c.input)), u(c.expected)) << c.name;
    }
    // The strict keys differ, alef in one and waw in the other, while both loose keys are "صله". A
    // search that should match both spellings has to use the loose form.
    EXPECT_NE(ArabicText::searchKey(u("صلاة")), ArabicText::searchKey(u("صلوٰة")));
    EXPECT_EQ(ArabicText::looseSearchKey(u("صلاة")), ArabicText::looseSearchKey(u("صلوٰة")));
}

TEST(ArabicTextTest, TokensAreArabicWordsOfTwoOrMoreCodePoints) {
    struct Case {
        const char* input;
        std::vector<QString> expected;
    };
    // Length is measured after loosening: "ا ب" gives nothing because no word keeps two letters,
    // and "قال" counts as "قل". Latin words are skipped, and repeated words stay in their original
    // order.
    const Case cases[] = {
        {"", {}},
        {"، . !", {}},
        {"فِى ٱلْأَرْضِ", list({"في", "لرض"})},
        {"و قال", list({"قل"})},
        {"hello بسم world", list({"بسم"})},
        {"رب رب", list({"رب", "رب"})},
        {"ا ب", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ArabicText::searchTokens(u(c.input)), c.expected) << c.input;
    }
}

TEST(ArabicTextTest, ArabicLettersAreTheTwoLetterRanges) {
    struct Case {
        const char* input;
        bool expected;
    };
    // The rows sit at the edges of U+0621 to U+064A and U+066E to U+06D3; neighbours such as
    // U+064B, U+066D and U+06D4 are outside. U+0670 is a mark, yet it counts because it lies
    // within the second range.
    const Case cases[] = {
        {"", false},
        {"abc 123", false},
        {"\u0660\u0669\u06F0", false},
        {"\u066D \u06D4", false},
        {"\u0621", true},
        {"\u064A", true},
        {"\u066E", true},
        {"\u06D3", true},
        {"x \u0628 y", true},
        {"\u064B\u0652", false},
        {"\u0670", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ArabicText::containsArabicLetters(u(c.input)), c.expected) << c.input;
    }
}

TEST(ArabicTextTest, CopyTextKeepsMarksAndDropsTheAyahNumberAndSigns) {
    // Digits go just from the end, together with the blanks around them; a digit between letters
    // stays. A removed sign must not leave two spaces, so the hizb sign between two words ends up
    // as one space. Pause marks are kept with their spaces.
    const ArabicKeyCase cases[] = {
        {"empty", "", ""},
        {"only blanks", " \n\t ", ""},
        {"only a number", "\u0661\u0662\u0663", ""},
        {"ayah with number", "بِسْمِ ٱللَّهِ ١", "بِسْمِ ٱللَّهِ"},
        {"number then blanks", "قُلْ  ٢٥٥ \n ", "قُلْ"},
        {"extended digits", "قُلْ \u06F1\u06F2", "قُلْ"},
        {"end-of-ayah sign and number", "قُلْ \u06DD\u0661\u0662", "قُلْ"},
        {"rub el hizb between words", "ٱلْحَمْدُ \u06DE لِلَّهِ", "ٱلْحَمْدُ لِلَّهِ"},
        {"leading hizb sign and blanks", "  \u06DE إِنَّ ٱللَّهَ ٣", "إِنَّ ٱللَّهَ"},
        {"digits inside stay", "ب\u0663ت ٤", "ب\u0663ت"},
        {"pause marks stay", "رَيْبَ ۛ فِيهِ ٢", "رَيْبَ ۛ فِيهِ"},
        {"format characters vanish", "ب\u200Dت\u200E ث", "بت ث"},
    };
    for (const ArabicKeyCase& c : cases) {
        EXPECT_EQ(ArabicText::copyText(u(c.input)), u(c.expected)) << c.name;
    }
}

TEST(ArabicTextTest, AyahsAndWordsOfTheReadModelGiveTheirKeysAndCopyText) {
    MushafAyah ayah;
    // Starts with a hizb sign and ends with the verse number, so copy text and key both have
    // something to strip at either end.
    ayah.text = u("\u06DE ٱلْحَمْدُ لِلَّهِ رَبِّ ٱلْعَٰلَمِينَ ٢");
    EXPECT_EQ(ayah.copyText(), u("ٱلْحَمْدُ لِلَّهِ رَبِّ ٱلْعَٰلَمِينَ"));
    EXPECT_EQ(ayah.searchKey(), u("الحمد لله رب العلمين"));
    MushafWord word;
    word.text = u("ٱلصَّلَوٰةَ");
    // Differs from the text on purpose of the check: the key has to come from the text and not
    // from the glyph code.
    word.glyphCode = u("\uFC41");
    EXPECT_EQ(word.searchKey(), u("الصلوه"));
}

} // namespace

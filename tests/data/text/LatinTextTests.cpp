/*
 * Checks how text is folded into a search key, which words of it become tokens, and how footnote
 * numbers are taken out of translation text before folding. The key tests are tables of inputs
 * with the exact key expected, and a mismatch prints the name of its row. The last test also
 * compares the two key functions with each other on one sentence.
 */
#include "data/text/LatinText.h"
#include "support/TestText.h"

#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

struct LatinKeyCase {
    const char* name;
    const char* input;
    const char* expected;
};

// Width folding is narrow on purpose of the rows: full-width １２ becomes 12, but ² and ½ stay as
// they are. General compatibility normalisation (NFKC) would turn them into 2 and 1⁄2 and break
// both rows. Separators collapse to single spaces with none at the ends.
TEST(LatinTextTest, SearchKeyFoldsCaseDiacriticsAndWidth) {
    const LatinKeyCase cases[] = {
        {"empty", "", ""},
        {"only punctuation", " -- ... !? ", ""},
        {"capitals", "Segala PUJI", "segala puji"},
        {"accents", "Ṣalāt Éé Ḥaqq", "salat ee haqq"},
        {"dotted capital i", "İman", "iman"},
        {"sharp s folds fully", "Straße", "strasse"},
        {"full-width letters and digits", "ＡＢＣ１２", "abc12"},
        {"half-width katakana", "\uFF76\uFF80", "\u30AB\u30BF"},
        {"superscript is not a width form", "x\u00B2", "x\u00B2"},
        {"typographic apostrophe joins", "Allah’s ‘Isa", "allahs isa"},
        {"ascii apostrophe joins", "Ali 'Imran", "ali imran"},
        {"modifier letter joins", "Hawaiʻi", "hawaii"},
        {"hyphen splits", "Al-Baqarah", "al baqarah"},
        {"digits and numbers stay", "ayat 255, ½", "ayat 255 ½"},
        {"symbols split", "a+b=c", "a b c"},
        {"arabic loses its marks", "بِسْمِ", "بسم"},
    };
    for (const LatinKeyCase& c : cases) {
        EXPECT_EQ(LatinText::searchKey(u(c.input)), u(c.expected)) << c.name;
    }
}

// One-character words go, digits included: "Ini 1 ayat, a 12 -" has the words ini, 1, ayat, a and
// 12, and three remain in text order.
TEST(LatinTextTest, TokensDropShortWords) {
    const std::vector<QString> expected = {u("ini"), u("ayat"), u("12")};
    EXPECT_EQ(LatinText::searchTokens(u("Ini 1 ayat, a 12 -")), expected);
    EXPECT_TRUE(LatinText::searchTokens(u(" a . b ")).empty());
}

// A number before ")" is dropped after "Nya" or "hidup, " but kept in "(1)", "2:255)" and "(juz
// 30)", so a rule that removes each number before a closing parenthesis fails here.
TEST(LatinTextTest, FootnoteMarkersBreakWordsInTheTranslationKey) {
    const LatinKeyCase cases[] = {
        {"markers at the end of words", "Segala puji[1] bagi Allah[23]", "segala puji bagi allah"},
        {"marker between letters", "kata[12]kunci", "kata kunci"},
        {"not markers", "[a] [1a] [1 [] 2]", "a 1a 1 2"},
        {"nested brackets", "x[[3]]y", "x y"},
        {"arabic-indic digits are decimal digits", "ayat[\u0661\u0662]", "ayat"},
        {"inline numbers glued to words", "Kursi-Nya96) meliputi (hewan kurban)255) dan",
         "kursi nya meliputi hewan kurban dan"},
        {"inline number after a space", "hidup, 51) tetapi", "hidup tetapi"},
        {"inline number between words", "sedekah.107)Allah", "sedekah allah"},
        {"numbers of the text itself", "surah (1) ayat 2:255) (juz 30)", "surah 1 ayat 2 255 juz 30"},
    };
    for (const LatinKeyCase& c : cases) {
        EXPECT_EQ(LatinText::translationIndexKey(u(c.input)), u(c.expected)) << c.name;
    }
    // A marker acts exactly like a space in its place.
    const QString text = u("Dengan nama Allah[1], Yang Maha Pengasih[2]lagi Penyayang[3]");
    QString spaced = text;
    // Deleting the markers without a space would join "Pengasih[2]lagi" into one word.
    spaced.replace(u("[1]"), u(" ")).replace(u("[2]"), u(" ")).replace(u("[3]"), u(" "));
    EXPECT_EQ(LatinText::translationIndexKey(text), LatinText::searchKey(spaced));
}

} // namespace

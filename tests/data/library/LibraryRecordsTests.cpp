/*
 * Covers the parts of the library that work on values in memory: stored spellings, ayah order,
 * note clean-up, and search over notes. Folding is the shared idea: two texts are equal when they
 * differ just in case, accents, character width or Arabic vowel marks, and both tag clean-up and
 * search follow that rule. The helpers build short notes and reduce results to ayah numbers, so
 * each table row stays readable.
 */
#include "data/library/AyahNoteNormalizer.h"
#include "data/library/AyahNoteSearch.h"
#include "data/library/BookmarkFolderColor.h"
#include "data/library/BookmarkFolderPreset.h"
#include "data/library/LibraryAyah.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

std::vector<QString> strings(std::initializer_list<const char*> texts) {
    std::vector<QString> result;
    for (const char* text : texts) {
        result.push_back(QString::fromUtf8(text));
    }
    return result;
}

// The ayah number doubles as the id and the surah is fixed at 2, so that number alone tells which
// note a result holds.
AyahNote note(qint64 ayah, const char* text, std::initializer_list<const char*> tags = {}) {
    AyahNote note;
    note.id = ayah;
    note.surah = 2;
    note.ayah = ayah;
    note.text = QString::fromUtf8(text);
    note.tags = strings(tags);
    return note;
}

// Keeps the order of the notes, so comparing the numbers checks the order of a result as well as
// its members.
std::vector<qint64> ayahsOf(const std::vector<AyahNote>& notes) {
    std::vector<qint64> ayahs;
    for (const AyahNote& note : notes) {
        ayahs.push_back(note.ayah);
    }
    return ayahs;
}

/// Sets the default locale for one test.
class DefaultLocale {
public:
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(saved_); }

private:
    // Default construction copies the current default locale. Members are initialised before the
    // constructor body runs, so this holds the old locale by the time setDefault replaces it.
    QLocale saved_;
};

} // namespace

TEST(LibraryRecordsTest, RawValuesReadOnlyTheirExactSpelling) {
    EXPECT_EQ(BookmarkFolderColor::fromRawValue(QStringLiteral("text-muted")),
              BookmarkFolderColor::textMuted);
    // The enumerator's C++ name is not the stored spelling, which has a hyphen.
    EXPECT_EQ(BookmarkFolderColor::fromRawValue(QStringLiteral("textMuted")), std::nullopt);
    EXPECT_EQ(BookmarkFolderColor::fromRawValue(QStringLiteral("Sage")), std::nullopt);
    EXPECT_EQ(BookmarkFolderPreset::fromRawValue(QStringLiteral("review")), BookmarkFolderPreset::review);
    EXPECT_EQ(BookmarkFolderPreset::fromRawValue(QStringLiteral("REVIEW")), std::nullopt);
    EXPECT_EQ(BookmarkFolderPreset::fromRawValue(QString()), std::nullopt);
}

TEST(LibraryRecordsTest, LibraryAyahsOrderBySurahThenAyah) {
    // Ayah 7 is greater than ayah 1, so this holds only if the surah is compared first.
    EXPECT_LT((LibraryAyah{1, 7}), (LibraryAyah{2, 1}));
    EXPECT_LT((LibraryAyah{2, 1}), (LibraryAyah{2, 255}));
    EXPECT_GE((LibraryAyah{2, 255}), (LibraryAyah{2, 255}));
}

TEST(AyahNoteNormalizerTest, FoldsCaseDiacriticsWidthAndHarakat) {
    struct Case {
        const char* a;
        const char* b;
    };
    // One row for each kind of folding: case with an accent, full-width forms, a dot below a
    // letter, and Arabic vowel marks.
    const Case same[] = {
        {"ÉCOLE", "ecole"},
        {"ＡＢＣ１", "abc1"},
        {"Ṣabr", "sabr"},
        {"الْحَمْدُ لِلَّهِ", "الحمد لله"},
    };
    for (const Case& c : same) {
        EXPECT_EQ(AyahNoteNormalizer::fold(QString::fromUtf8(c.a)),
                  AyahNoteNormalizer::fold(QString::fromUtf8(c.b)))
            << c.a;
    }
    // Folding removes marks, not letters: a different vowel letter still makes a different word.
    EXPECT_NE(AyahNoteNormalizer::fold(QStringLiteral("sabar")),
              AyahNoteNormalizer::fold(QStringLiteral("sabir")));
}

TEST(AyahNoteNormalizerTest, TextTrimsWhiteSpaceAndLineEndsOnlyAtTheEnds) {
    // The no-break space and the em space at the ends are trimmed like ordinary spaces, while the
    // line break between the words stays.
    EXPECT_EQ(AyahNoteNormalizer::text(QStringLiteral(" \n\t\r\n ")), QString());
    EXPECT_EQ(AyahNoteNormalizer::text(QString::fromUtf8("\u00a0 satu\ndua\u2003\n")),
              QStringLiteral("satu\ndua"));
}

TEST(AyahNoteNormalizerTest, TagsKeepTheFirstSpellingOfEachFoldedKey) {
    struct Case {
        std::vector<QString> input;
        std::vector<QString> expected;
    };
    // Tags are trimmed, blanks are dropped, and a later tag with the same folded key is ignored. "
    // Sabar ", "sabar" and "SÁBAR" share one key, so the first remains, trimmed, as "Sabar".
    const Case cases[] = {
        {{}, {}},
        {strings({"", "  ", "\n"}), {}},
        {strings({"Doa", "doa"}), strings({"Doa"})},
        {strings({" Sabar ", "sabar", "", "SÁBAR"}), strings({"Sabar"})},
        {strings({"tauhid", "Doa", "TAUHID", "ikhlas"}), strings({"tauhid", "Doa", "ikhlas"})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AyahNoteNormalizer::tags(c.input), c.expected);
    }
}

TEST(AyahNoteNormalizerTest, LinksDropTheOwnAyahAndRepeatsKeepingOrder) {
    // The note sits on 2:255, so both links to it go, and the second 1:1 goes as a repeat. What is
    // left keeps its order: 1:1, then 3:2.
    const std::vector<AyahNoteLink> links{{2, 255}, {1, 1}, {1, 1}, {3, 2}, {2, 255}};
    EXPECT_EQ(AyahNoteNormalizer::links(links, 2, 255), (std::vector<AyahNoteLink>{{1, 1}, {3, 2}}));
}

TEST(AyahNoteSearchTest, FilterMatchesEveryTokenInTextOrTagsAndTagsByWholeKey) {
    const std::vector<AyahNote> notes{
        note(1, "Sabar dalam ujian", {"Ujian"}),
        note(2, "Tentang doa pagi", {"sabar"}),
        note(3, "Tanpa tag sama sekali"),
        note(4, "Ṣabr itu cahaya"),
        note(5, "الصَّبْرُ مِفْتَاحُ الْفَرَجِ"),
    };
    struct Case {
        const char* query;
        std::optional<QString> tag;
        std::vector<qint64> expected;
    };
    // Query words match as parts of words and in any order, but one note must satisfy them all:
    // "ujian" is in note 1 and "pagi" in note 2, so together they find nothing. As a query "saba"
    // finds notes 1 and 2, while as a tag it finds none, because a tag must match its whole key.
    const Case cases[] = {
        {"", std::nullopt, {1, 2, 3, 4, 5}}, {" \t\n ", std::nullopt, {1, 2, 3, 4, 5}},
        {"saba", std::nullopt, {1, 2}},      {"", QStringLiteral("saba"), {}},
        {"", QStringLiteral("SABAR"), {2}},  {"doa", QStringLiteral("sabar"), {2}},
        {"ujian SABAR", std::nullopt, {1}},  {"ujian pagi", std::nullopt, {}},
        {"sekali tag", std::nullopt, {3}},   {"zakat", std::nullopt, {}},
        {"SABR", std::nullopt, {4}},         {"الصبر", std::nullopt, {5}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ayahsOf(AyahNoteSearch::filter(notes, QString::fromUtf8(c.query), c.tag)), c.expected)
            << c.query << " / " << c.tag.value_or(QStringLiteral("-")).toStdString();
    }
}

TEST(AyahNoteSearchTest, TagsRankMostUsedFirstThenByLocaleUnderTheFirstSpelling) {
    // Ties are sorted by the default locale, so it is fixed here to keep the result independent of
    // the machine.
    const DefaultLocale locale(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    EXPECT_EQ(AyahNoteSearch::tags({note(1, "", {"Doa"}), note(2, "", {"doa"}), note(3, "", {"Sabar"})}),
              strings({"Doa", "Sabar"}));
    // zikir and adab are used twice, Bab and Ikhlas once. Within a tie the locale puts "adab"
    // before "Zikir", where plain character codes would put the capital first. The spelling shown
    // is the first one met, so "adab" wins over "ADAB".
    EXPECT_EQ(AyahNoteSearch::tags({note(1, "", {"Zikir", "adab"}), note(2, "", {"Ikhlas", "ADAB", "zikir"}),
                                    note(3, "", {"Bab"})}),
              strings({"adab", "Zikir", "Bab", "Ikhlas"}));
    EXPECT_TRUE(AyahNoteSearch::tags({note(1, "tanpa tag")}).empty());
}

#include "data/search/SearchQueryParser.h"
#include "support/QuranSurahs.h"
#include "support/TestText.h"

#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

std::vector<qint64> numbers(const std::vector<TableOfContentsSurahEntry>& entries) {
    std::vector<qint64> result;
    for (const TableOfContentsSurahEntry& entry : entries) {
        result.push_back(entry.number);
    }
    return result;
}

TEST(SearchQueryParserTest, ReferencesNameOneAyahInsideItsSurah) {
    const test::FixedSurahTable contents;
    struct Case {
        const char* query;
        std::optional<std::pair<qint64, qint64>> expected;
    };
    const std::pair<qint64, qint64> kursi{2, 255};
    const Case cases[] = {
        {"2:255", kursi},
        {"2.255", kursi},
        {"2\u060C255", kursi},
        {"  2 : 255 \n", kursi},
        {"2::255", kursi},
        {"\u0662:\u0662\u0665\u0665", kursi},
        {"\u06F2.\u06F2\u06F5\u06F5", kursi},
        {"QS 2:255", kursi},
        {"Q.S. 2:255", kursi},
        {"qs.2:255", kursi},
        {"QS: 2:255", kursi},
        {"q.s 2.255", kursi},
        {"Al-Baqarah 255", kursi},
        {"al baqarah:255", kursi},
        {"baqarah255", kursi},
        {"Q.S. Al-Baqarah 255", kursi},
        {"البقرة ٢٥٥", kursi},
        {"البقرة 255", kursi},
        {"البقرة: ٢٥٥", kursi},
        {"baqara 255", kursi},
        {"al-baqarh 255", kursi},
        {"baqrah 255", kursi},
        {"al baqarahh 255", kursi},
        {"qsaba 2", std::pair<qint64, qint64>{34, 2}},
        {"yasin 83", std::pair<qint64, qint64>{36, 83}},
        {"2:286", std::pair<qint64, qint64>{2, 286}},
        {"114:6", std::pair<qint64, qint64>{114, 6}},
        {"2:287", std::nullopt},
        {"yasin 84", std::nullopt},
        {"2:0", std::nullopt},
        {"0:1", std::nullopt},
        {"115:1", std::nullopt},
        {"2:2555", std::nullopt},
        {"al-baqarah 2555", std::nullopt},
        {"1:2:3", std::nullopt},
        {"2 255", std::nullopt},
        {"255", std::nullopt},
        {"xyz 5", std::nullopt},
        {"zzzzzz 5", std::nullopt},
        {"QS", std::nullopt},
        {"", std::nullopt},
        {" \n ", std::nullopt},
        {"baqarah", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<SearchReference> reference = SearchQueryParser::reference(u(c.query), contents);
        if (!c.expected) {
            EXPECT_EQ(reference, std::nullopt) << c.query;
            continue;
        }
        ASSERT_TRUE(reference.has_value()) << c.query;
        EXPECT_EQ(reference->surah, *contents.surah(c.expected->first)) << c.query;
        EXPECT_EQ(reference->ayah, c.expected->second) << c.query;
    }
}

TEST(SearchQueryParserTest, SurahsByNumberNameAndTypo) {
    const test::FixedSurahTable contents;
    struct Case {
        const char* query;
        std::vector<qint64> expected;
    };
    const Case cases[] = {
        {"36", {36}},        {" \u0663\u0666 ", {36}},
        {"+5", {5}},         {"007", {7}},
        {"115", {}},         {"0", {}},
        {"-1", {}},          {"", {}},
        {"a", {}},           {"baqarah", {2}},
        {"Al-Fātiḥah", {1}}, {"qaf", {50, 46}},
        {"taha", {20, 60}},  {"yusf", {12}},
        {"ysuuf", {12}},     {"hdu", {}},
        {"البقرة", {2}},     {"بقره", {2}},
        {"ق", {50}},         {"ص", {38}},
        {"ا", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(numbers(SearchQueryParser::surahs(u(c.query), contents)), c.expected) << c.query;
    }
}

TEST(SearchQueryParserTest, EveryArabicSurahNameFindsItsOwnSurahFirst) {
    const test::FixedSurahTable contents;
    // Each name as written, after the word "surah", and with an ayah in either kind of digits: a whole name
    // comes before the longer names that hold it ("الحج" before Al-Hijr) and before the names the loose key
    // folds it with ("الناس" before An-Nisa).
    for (const TableOfContentsSurahEntry& entry : contents.surahEntries()) {
        SCOPED_TRACE(entry.nameArabic.toStdString());
        for (const QString& name :
             {entry.nameArabic, u("سورة ") + entry.nameArabic, u("  سوره  ") + entry.nameArabic}) {
            const std::vector<TableOfContentsSurahEntry> found = SearchQueryParser::surahs(name, contents);
            ASSERT_FALSE(found.empty()) << name.toStdString();
            EXPECT_EQ(found.front().number, entry.number) << name.toStdString();
            for (const QString& ayah : {u(" 1"), u(" \u0661"), u(":1")}) {
                const std::optional<SearchReference> reference =
                    SearchQueryParser::reference(name + ayah, contents);
                ASSERT_TRUE(reference) << (name + ayah).toStdString();
                EXPECT_EQ(reference->surah.number, entry.number) << (name + ayah).toStdString();
                EXPECT_EQ(reference->ayah, 1);
            }
        }
    }
    struct Case {
        const char* query;
        std::vector<qint64> expected;
    };
    const Case cases[] = {
        // After the whole name, the names holding it follow in surah order.
        {"الحج", {22, 15, 49}},
        {"النبإ", {78, 21}},
        // The word alone, or before nothing that names a surah, is no name.
        {"سورة", {}},
        {"سورة ٥", {}},
        {"سورةالناس", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(numbers(SearchQueryParser::surahs(u(c.query), contents)), c.expected) << c.query;
    }
    const std::optional<SearchReference> hajj = SearchQueryParser::reference(u("الحج ٥"), contents);
    ASSERT_TRUE(hajj);
    EXPECT_EQ(hajj->surah.number, 22);
    EXPECT_EQ(hajj->ayah, 5);
}

TEST(SearchQueryParserTest, OneEditIsOneDeletionInsertionSubstitutionOrAdjacentSwap) {
    struct Case {
        const char* a;
        const char* b;
        bool expected;
    };
    const Case cases[] = {
        {"", "", true},          {"abc", "abc", true},   {"", "a", true},         {"abc", "ab", true},
        {"ab", "abc", true},     {"abc", "xbc", true},   {"abc", "abd", true},    {"abcd", "acbd", true},
        {"ab", "ba", true},      {"abc", "a", false},    {"abcd", "badc", false}, {"abc", "bca", false},
        {"abcd", "axyd", false}, {"abcd", "abdc", true}, {"abc", "abcde", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SearchQueryParser::isWithinOneEdit(u(c.a), u(c.b)), c.expected) << c.a << " / " << c.b;
    }
}

TEST(SearchQueryParserTest, RootKeysAreThreeOrFourArabicLettersOnly) {
    struct Case {
        const char* query;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"رحم", u("رحم")},        {" ر ح م ", u("رحم")},
        {"رَحِمَ", u("رحم")},        {"سأل", u("سال")},
        {"قرأن", u("قران")},      {"رح", std::nullopt},
        {"رحمنات", std::nullopt}, {"رحم a", std::nullopt},
        {"رحم 1", std::nullopt},  {"رحم \u0661", std::nullopt},
        {"abc", std::nullopt},    {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SearchQueryParser::rootKey(u(c.query)), c.expected) << c.query;
    }
}

} // namespace

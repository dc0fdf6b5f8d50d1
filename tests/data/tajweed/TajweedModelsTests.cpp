/*
 * Pins down the fixed tables behind tajweed classes and groups, and the counting done for an
 * import summary. A source class has a raw value, a group and sometimes a rule code; a group has a
 * raw value and a priority rank. The tables are walked by index next to the declared lists, so the
 * order of the rows matters as much as their content. A new class or group needs a row at the
 * matching place.
 */
#include "data/tajweed/TajweedModels.h"

#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

TEST(TajweedSourceClassTest, EveryClassHasItsRawValueRuleCodeAndGroup) {
    struct Case {
        TajweedSourceClass sourceClass;
        const char* rawValue;
        const char* ruleCode; // null: none
        TajweedGroup group;
    };
    // The rows follow the order of allCases(). The raw value is the spelling used in the source
    // and the rule code is a separate name: "ikhafa" maps to "ikhfa-haqiqi". Several classes may
    // share a group, as the five madda classes do, so a group does not lead back to one class.
    const Case cases[] = {
        {TajweedSourceClass::ikhafa, "ikhafa", "ikhfa-haqiqi", TajweedGroup::ikhfa},
        {TajweedSourceClass::iqlab, "iqlab", "iqlab", TajweedGroup::iqlab},
        {TajweedSourceClass::idghamGhunnah, "idgham_ghunnah", "idgham-bighunnah", TajweedGroup::idgham},
        {TajweedSourceClass::idghamWoGhunnah, "idgham_wo_ghunnah", "idgham-bilaghunnah",
         TajweedGroup::idgham},
        {TajweedSourceClass::idghamMutajanisayn, "idgham_mutajanisayn", "idgham-mutajanisain",
         TajweedGroup::idgham},
        {TajweedSourceClass::idghamMutaqaribayn, "idgham_mutaqaribayn", "idgham-mutaqaribain",
         TajweedGroup::idgham},
        {TajweedSourceClass::ikhafaShafawi, "ikhafa_shafawi", "ikhfa-syafawi", TajweedGroup::mim},
        {TajweedSourceClass::idghamShafawi, "idgham_shafawi", "idgham-mimi", TajweedGroup::mim},
        {TajweedSourceClass::ghunnah, "ghunnah", "ghunnah", TajweedGroup::ghunnah},
        {TajweedSourceClass::qalaqah, "qalaqah", "qalqalah", TajweedGroup::qalqalah},
        {TajweedSourceClass::maddaNormal, "madda_normal", "mad-thabii", TajweedGroup::mad},
        {TajweedSourceClass::maddaObligatoryMottasel, "madda_obligatory_mottasel", "mad-wajib-muttashil",
         TajweedGroup::mad},
        {TajweedSourceClass::maddaObligatoryMonfasel, "madda_obligatory_monfasel", "mad-jaiz-munfashil",
         TajweedGroup::mad},
        {TajweedSourceClass::maddaNecessary, "madda_necessary", "mad-lazim", TajweedGroup::mad},
        {TajweedSourceClass::maddaPermissible, "madda_permissible", nullptr, TajweedGroup::mad},
        {TajweedSourceClass::laamShamsiyah, "laam_shamsiyah", "alif-lam-syamsiyyah", TajweedGroup::alifLam},
        {TajweedSourceClass::hamWasl, "ham_wasl", "hamzah-washal", TajweedGroup::lainnya},
        {TajweedSourceClass::slnt, "slnt", "huruf-tidak-dibaca", TajweedGroup::lainnya},
    };
    // Must stop the test when the sizes differ, because the loop uses one index for both lists.
    ASSERT_EQ(std::size(cases), TajweedSourceClasses::count);
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        const Case& c = cases[index];
        SCOPED_TRACE(c.rawValue);
        EXPECT_EQ(TajweedSourceClasses::allCases()[index], c.sourceClass);
        EXPECT_EQ(toRawValue(c.sourceClass), QString::fromLatin1(c.rawValue));
        // Together with the line above this checks the round trip: a class turned into its raw
        // value and read back is the same class.
        EXPECT_EQ(tajweedSourceClassFromRawValue(QString::fromLatin1(c.rawValue)), c.sourceClass);
        // A null pointer in the table becomes an empty optional, which is different from an empty
        // string. In this table that is the case for maddaPermissible.
        EXPECT_EQ(ruleCode(c.sourceClass),
                  c.ruleCode ? std::optional(QString::fromLatin1(c.ruleCode)) : std::nullopt);
        EXPECT_EQ(group(c.sourceClass), c.group);
        // No source class leads to the izhar group; it exists as a group without a class that
        // fills it.
        EXPECT_NE(group(c.sourceClass), TajweedGroup::izhar);
        // A span stores just its class and derives group and rule code from it, so the two cannot
        // drift apart.
        const TajweedSpan span{u"1:1:1"_qs, 0, 1, c.sourceClass};
        EXPECT_EQ(span.group(), c.group);
        EXPECT_EQ(span.ruleCode(), ruleCode(c.sourceClass));
    }
}

TEST(TajweedSourceClassTest, OnlyTheExactRawValueNamesAClass) {
    // Near misses: other letter case, the enumerator's name, a rule code, a leading space, names
    // of groups, and a null string. Matching neither trims nor ignores case.
    for (const QString& text : {u"Idgham_ghunnah"_qs, u"idghamGhunnah"_qs, u"idgham-bighunnah"_qs,
                                u" idgham_ghunnah"_qs, u"ikhfa"_qs, u"qalqalah"_qs, QString()}) {
        EXPECT_EQ(tajweedSourceClassFromRawValue(text), std::nullopt) << text.toStdString();
    }
}

TEST(TajweedGroupTest, EveryGroupHasItsRawValueAndRank) {
    struct Case {
        TajweedGroup group;
        const char* rawValue;
        int rank;
    };
    // The rows follow allCases, while the rank is a separate order: ghunnah stands sixth here but
    // has rank 0. The ten ranks use 0 to 9 once each.
    const Case cases[] = {
        {TajweedGroup::izhar, "izhar", 1},      {TajweedGroup::idgham, "idgham", 2},
        {TajweedGroup::ikhfa, "ikhfa", 3},      {TajweedGroup::iqlab, "iqlab", 4},
        {TajweedGroup::mim, "mim", 5},          {TajweedGroup::ghunnah, "ghunnah", 0},
        {TajweedGroup::mad, "mad", 6},          {TajweedGroup::qalqalah, "qalqalah", 7},
        {TajweedGroup::alifLam, "alif-lam", 8}, {TajweedGroup::lainnya, "lainnya", 9},
    };
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        const Case& c = cases[index];
        SCOPED_TRACE(c.rawValue);
        EXPECT_EQ(TajweedGroups::allCases[index], c.group);
        EXPECT_EQ(toRawValue(c.group), QString::fromLatin1(c.rawValue));
        EXPECT_EQ(tajweedGroupFromRawValue(QString::fromLatin1(c.rawValue)), c.group);
        EXPECT_EQ(priorityRank(c.group), c.rank);
        // The priority list is the inverse of the rank: looking up a group's rank in it must give
        // that group back. Changing one without the other fails here.
        EXPECT_EQ(TajweedGroups::priority[static_cast<std::size_t>(c.rank)], c.group);
    }
    // The raw value is "alif-lam". The case name is a second spelling that can be produced but is
    // not accepted when reading a raw value.
    EXPECT_EQ(tajweedGroupFromRawValue(u"alifLam"_qs), std::nullopt);
    EXPECT_EQ(caseName(TajweedGroup::alifLam), u"alifLam"_qs);
}

TEST(TajweedImportSummaryTest, CountsWordsTaggedWordsAndSpansByClass) {
    // Location and range are the same in every span built here, because the counts depend on the
    // class alone.
    const auto span = [](TajweedSourceClass sourceClass) { return TajweedSpan{u"x"_qs, 0, 1, sourceClass}; };
    const TajweedDataset dataset{{
        {1,
         1,
         1,
         1,
         u"1:1:1"_qs,
         u"a"_qs,
         {span(TajweedSourceClass::ghunnah), span(TajweedSourceClass::ghunnah)}},
        {2, 1, 1, 2, u"1:1:2"_qs, u"b"_qs, {}},
        {3, 1, 1, 3, u"1:1:3"_qs, u"c"_qs, {span(TajweedSourceClass::maddaNormal)}},
    }};
    const TajweedImportSummary summary = TajweedImportSummary::of(dataset);
    // Three words, two with spans, three spans. Both ghunnah spans are on the first word, so the
    // class table counts spans and not words; classes that do not occur get no entry.
    EXPECT_EQ(summary, (TajweedImportSummary{3, 2, 3, {{u"ghunnah"_qs, 2}, {u"madda_normal"_qs, 1}}}));
}

} // namespace

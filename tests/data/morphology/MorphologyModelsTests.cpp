/*
 * Checks the plain value types of the morphology data. A root's spaced Arabic text is split into
 * letters and folded into a search key, a typed query is folded by compactSearchKey() to that same
 * key, a kind goes to its stored text and back, and source records are compared as whole values.
 */
#include "data/morphology/MorphologyModels.h"

#include <QTimeZone>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

// The id, the transliteration and the absent counts stay the same for every text, so differing
// results can come from the Arabic alone.
MorphologyRoot rootOf(const QString& arabic) {
    return MorphologyRoot{1, arabic, u"k t b"_qs, std::nullopt, std::nullopt};
}

TEST(MorphologyRootTest, LettersSplitAtAnyWhiteSpaceAndTheSearchKeyIsTheBareFoldedLetters) {
    struct Case {
        const char16_t* arabic;
        std::vector<QString> letters;
        const char16_t* searchKey;
    };
    // Runs of blanks, tabs and the no-break space U+00A0 separate alike and leave no empty pieces.
    // Digits make pieces too, two for "١٢ ٣", yet give nothing to the key.
    const Case cases[] = {
        {u"ك ت ب", {u"ك"_qs, u"ت"_qs, u"ب"_qs}, u"كتب"},
        {u"  ك   ت  ب ", {u"ك"_qs, u"ت"_qs, u"ب"_qs}, u"كتب"},
        {u"ك\tت\u00A0ب", {u"ك"_qs, u"ت"_qs, u"ب"_qs}, u"كتب"},
        {u"", {}, u""},
        {u" \t\u00A0 ", {}, u""},
        // Marks stay with their letters but leave the key.
        {u"كَ تَ بَ", {u"كَ"_qs, u"تَ"_qs, u"بَ"_qs}, u"كتب"},
        {u"\u064E \u0650", {u"\u064E"_qs, u"\u0650"_qs}, u""},
        {u"١٢ ٣", {u"١٢"_qs, u"٣"_qs}, u""},
        // The search key drops the hamza.
        {u"ء م ن", {u"ء"_qs, u"م"_qs, u"ن"_qs}, u"من"},
    };
    for (const Case& c : cases) {
        const MorphologyRoot root = rootOf(QString::fromUtf16(c.arabic));
        EXPECT_EQ(root.letters(), c.letters) << root.arabicTrilateral.toStdString();
        EXPECT_EQ(root.searchKey(), QString::fromUtf16(c.searchKey)) << root.arabicTrilateral.toStdString();
    }
}

TEST(MorphologyRootTest, AQueryMeetsTheRootKeyWithOrWithoutSpacesMarksAndHamza) {
    struct Case {
        const char16_t* query;
        const char16_t* key;
    };
    const Case cases[] = {
        {u"كتب", u"كتب"}, {u"ك ت ب", u"كتب"}, {u"كَتَبَ", u"كتب"},       {u"ءمن", u"من"},
        {u"، ؟ !", u""},  {u"١٢٣", u""},      {u"\u064B\u0652", u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MorphologyRoot::compactSearchKey(QString::fromUtf16(c.query)), QString::fromUtf16(c.key))
            << QString::fromUtf16(c.query).toStdString();
    }
    // A query typed without spaces has to give the very key of the spaced root, or a search would
    // miss it.
    EXPECT_EQ(MorphologyRoot::compactSearchKey(u"ءمن"_qs), rootOf(u"ء م ن"_qs).searchKey());
}

TEST(MorphologyKindTest, RawValuesMatchExactly) {
    for (const MorphologyKind kind : allMorphologyKinds) {
        EXPECT_EQ(morphologyKindFromRawValue(toRawValue(kind)), kind);
    }
    EXPECT_EQ(toRawValue(MorphologyKind::lemma), u"lemma"_qs);
    // A capital, a plural, an empty text and a leading space each give no kind: the match neither
    // folds case nor trims.
    for (const QString& text : {u"Root"_qs, u"roots"_qs, u""_qs, u" stem"_qs}) {
        EXPECT_FALSE(morphologyKindFromRawValue(text)) << text.toStdString();
    }
}

TEST(MorphologySourceRecordTest, RecordsDifferingOnlyInTimeAreUnequal) {
    const QDateTime time(QDate(2024, 5, 1), QTime(10, 0), QTimeZone::utc());
    const MorphologySourceRecord record{MorphologyKind::root, u"word-root.db"_qs, QString(32, u'a'), time};
    MorphologySourceRecord later = record;
    EXPECT_EQ(later, record);
    // One millisecond is the smallest step a QDateTime holds, so no part of the time is left out
    // of the comparison.
    later.importedAt = time.addMSecs(1);
    EXPECT_NE(later, record);
}

} // namespace

/*
 * Checks how SurahInfoDetail::load combines two stores: name, start page and revelation come from
 * the mushaf store, and the introduction from the info store in the best language for the UI. The
 * fixture seeds a SQLite info store in a temporary folder and wraps it so that chosen reads fail
 * and the languages asked for are recorded. The mushaf wrapper fails by operation, which separates
 * failures that lose the whole detail from those that lose one field.
 */
#include "data/surahinfo/SQLiteSurahInfoStore.h"
#include "reader/surah/SurahInfoDetail.h"
#include "support/FaultyMushafStore.h"
#include "support/FaultySurahInfoStore.h"
#include "support/MushafDatabaseBuilder.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvilo;
using test::FaultyMushafStore;
using test::FaultySurahInfoStore;
using Language = SurahInfoLanguage;

namespace {

class SurahInfoDetailTest : public testing::Test {
protected:
    SurahInfoDetailTest() : mushaf(test::sampleMushafDataset()) {}

    /// A store holding surah 1 in the given languages, and surah 2 in English only.
    std::shared_ptr<FaultySurahInfoStore> info(const std::vector<Language>& languages) {
        // The counter gives each call its own database file in the shared folder, so a case never
        // sees rows stored for an earlier one.
        auto store = std::make_shared<SQLiteSurahInfoStore>(
            dir.filePath(u"surah-info-%1.sqlite"_qs.arg(stores++)), false);
        for (const Language language : Language::allCases()) {
            std::vector<SurahInfoEntry> entries;
            if (std::find(languages.begin(), languages.end(), language) != languages.end()) {
                entries.push_back({language, 1, u"Al-Fatihah"_qs, u"<p>Intro <b>%1</b></p>"_qs.arg(language.rawValue()),
                                   QString()});
            }
            if (language == Language::english) {
                // The markup holds just a blank and a comment, so it yields no blocks. The second
                // test uses this to see a body with an empty block list.
                entries.push_back({language, 2, u"Al-Baqarah"_qs, u"<p> </p><!-- none -->"_qs, QString()});
            }
            store->replace(language, entries,
                           {language, u"f.json"_qs, u"m"_qs, QDateTime::fromSecsSinceEpoch(0)});
        }
        return std::make_shared<FaultySurahInfoStore>(store);
    }
    // Mirrors the markup that info() stores for surah 1: plain "Intro " and then the language's
    // raw value in bold. The two must change together.
    static SurahInfoDetail::Body body(Language language) {
        return {language, {SurahInfoBlock::paragraph({SurahInfoRun(u"Intro "_qs),
                                                      SurahInfoRun(language.rawValue(), true)})}};
    }

    QTemporaryDir dir;
    int stores = 0;
    FaultyMushafStore mushaf;
};

TEST_F(SurahInfoDetailTest, TheIntroductionInTheBestAvailableLanguage) {
    const std::vector<Language> both{Language::indonesian, Language::english};
    const std::vector<Language> englishOnly{Language::english};
    // failing names the languages whose entry read fails. asked is the exact order of entry reads,
    // so a needless extra read fails a case even when the body is right.
    struct Case {
        const char* ui;
        std::vector<Language> stored;
        std::set<Language::Value> failing;
        std::optional<SurahInfoDetail::Body> body;
        std::vector<Language> asked;
    };
    // The UI language is tried first and the other one only if that gives nothing; "ar" has no
    // introductions of its own and starts at English. With "ar" and only Indonesian stored, the
    // reads are English, then Indonesian, whose body is used. A failed read counts as a missing
    // entry, so "id" with a failing Indonesian read ends at English.
    const Case cases[] = {
        {"id", both, {}, body(Language::indonesian), {Language::indonesian}},
        {"en", both, {}, body(Language::english), {Language::english}},
        {"ar", both, {}, body(Language::english), {Language::english}},
        {"id", englishOnly, {}, body(Language::english), {Language::indonesian, Language::english}},
        {"ar", {Language::indonesian}, {}, body(Language::indonesian), {Language::english, Language::indonesian}},
        {"id", both, {Language::indonesian}, body(Language::english), {Language::indonesian, Language::english}},
        {"en", {}, {}, std::nullopt, {Language::english, Language::indonesian}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ui);
        const auto store = info(c.stored);
        store->failingEntries = c.failing;
        const std::optional<SurahInfoDetail> detail = SurahInfoDetail::load(1, QString::fromLatin1(c.ui), mushaf, store);
        ASSERT_TRUE(detail);
        EXPECT_EQ(detail->body, c.body);
        EXPECT_EQ(store->entryCalls, c.asked);
        EXPECT_EQ(detail->surah.nameSimple, u"Al-Fatihah"_qs);
        EXPECT_EQ(detail->startPage, 1);
        EXPECT_EQ(detail->revelation, SurahInfoDetail::Revelation::makkah);
    }
}

TEST_F(SurahInfoDetailTest, WhatTheEditionAndTheStoresCannotGive) {
    // An introduction without blocks is still a body.
    const std::optional<SurahInfoDetail> second = SurahInfoDetail::load(2, u"id"_qs, mushaf, info({}));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->body, (SurahInfoDetail::Body{Language::english, {}}));
    EXPECT_EQ(second->revelation, SurahInfoDetail::Revelation::madinah);
    EXPECT_EQ(second->startPage, 2);

    // The info store may be null: this costs the body but not the fields read from the mushaf.
    const std::optional<SurahInfoDetail> bare = SurahInfoDetail::load(1, u"id"_qs, mushaf, nullptr);
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->body, std::nullopt);
    EXPECT_EQ(bare->startPage, 1);

    // Surahs are numbered 1 to 114, so these two lie just outside either end.
    EXPECT_FALSE(SurahInfoDetail::load(0, u"id"_qs, mushaf, nullptr));
    EXPECT_FALSE(SurahInfoDetail::load(115, u"id"_qs, mushaf, nullptr));

    // A failed start page read loses the page alone, while a failed surah read below leaves no
    // detail at all.
    mushaf.failing = {FaultyMushafStore::Operation::startPage};
    const std::optional<SurahInfoDetail> noPage = SurahInfoDetail::load(1, u"en"_qs, mushaf, nullptr);
    ASSERT_TRUE(noPage);
    EXPECT_EQ(noPage->startPage, std::nullopt);
    mushaf.failing = {FaultyMushafStore::Operation::surah};
    EXPECT_FALSE(SurahInfoDetail::load(1, u"en"_qs, mushaf, nullptr));

    // The place is matched exactly, without folding case or trimming the trailing space.
    for (const QString& place : {u"Makkah"_qs, u"MADINAH"_qs, u""_qs, u"makkah "_qs}) {
        EXPECT_EQ(SurahInfoDetail::revelationOf(place), std::nullopt) << place.toStdString();
    }
    MushafDataset dataset = test::sampleMushafDataset();
    dataset.surahs.at(0).revelationPlace = u"Makkah"_qs;
    FaultyMushafStore capitalised(dataset);
    // The same strictness reaches load: the surah still loads with a capitalised place, only
    // without a revelation.
    EXPECT_EQ(SurahInfoDetail::load(1, u"id"_qs, capitalised, nullptr)->revelation, std::nullopt);
}

} // namespace

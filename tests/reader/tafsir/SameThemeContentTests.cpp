/*
 * Tests the themes and topics listed for an ayah, and the list of ayahs belonging to one topic.
 * The fixture seeds a SQLite tafsir store with two themes and four topics and takes surah names
 * from a sample mushaf. Wrappers around both stores make chosen reads fail and count calls, so the
 * tests can tell "nothing for this ayah" from "no data", and check that a surah's name is not read
 * again for each row.
 */
#include "data/tafsir/SQLiteTafsirStore.h"
#include "reader/support/TafsirFixtures.h"
#include "reader/tafsir/SameThemeContent.h"
#include "reader/tafsir/TopicAyahList.h"
#include "support/FaultyMushafStore.h"
#include "support/FaultyTafsirStore.h"
#include "support/MushafDatabaseBuilder.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvilo;
using test::FaultyMushafStore;
using test::FaultyTafsirStore;

namespace {

// Only id 1 carries the optional second name, and the flag after thematic is its opposite, so a
// topic is of one kind or the other.
AyahTopicRecord topic(qint64 id, bool thematic, std::vector<AyahLocation> ayahs) {
    return {id,           u"Topic %1"_qs.arg(id), id == 1 ? std::optional(u"موضوع"_qs) : std::nullopt,
            std::nullopt, std::nullopt,           std::nullopt,
            std::nullopt, std::nullopt,           thematic,
            !thematic,    QString(),              QString(),
            std::move(ayahs)};
}

// The item expected for a topic built by topic(). Names must be formed the same way in both, since
// the tests compare whole items. count is the number of ayahs the topic has in total.
TopicItem topicItem(qint64 id, bool thematic, qint64 count) {
    return {id, u"Topic %1"_qs.arg(id), id == 1 ? std::optional(u"موضوع"_qs) : std::nullopt, count, thematic};
}

class SameThemeContentTest : public testing::Test {
protected:
    SameThemeContentTest()
        : tafsir(std::make_shared<SQLiteTafsirStore>(dir.filePath(u"tafsir.sqlite"_qs), false)),
          mushaf(test::sampleMushafDataset()) {
        // Wide is stored before Narrow and the topics go in by rising id, so the orders expected
        // by the tests differ from the order of insertion.
        tafsir->replaceThemes({{u"Wide"_qs, 2, 1, 7, u""_qs}, {u"Narrow"_qs, 2, 3, 4, u""_qs}},
                              test::placeholderTafsirSource(u"ayah-themes"_qs));
        // Topic 2 has its ayahs out of order and spread over two surahs for the ayah list test,
        // and topic 4 has none.
        tafsir->replaceTopics({topic(1, false, {{2, 3}}), topic(2, true, {{2, 3}, {1, 2}, {2, 1}, {1, 7}}),
                               topic(3, true, {{2, 3}}), topic(4, true, {})},
                              test::placeholderTafsirSource(u"ayah-topics"_qs));
    }

    // dir must stay first: members are initialised in declaration order, and tafsir's initialiser
    // asks it for a path. It is also destroyed last, after the store whose file it holds.
    QTemporaryDir dir;
    std::shared_ptr<SQLiteTafsirStore> tafsir;
    FaultyMushafStore mushaf;
};

TEST_F(SameThemeContentTest, ThemesAndTopicsOfTheAyahInTheStoresOrder) {
    const SameThemeContent content = SameThemeContent::make({2, 3}, tafsir, mushaf);
    // Ayah 2:3 lies in both 2:1-7 and 2:3-4, and the narrower theme comes first. Thematic topics 3
    // and 2, with 1 and 4 ayahs, come before topic 1, which is not thematic although it has just
    // one ayah.
    EXPECT_EQ(content.body, SameThemeContent::Body::items(
                                {{u"Narrow"_qs, u"Al-Baqarah"_qs, {2, 3}, {2, 4}},
                                 {u"Wide"_qs, u"Al-Baqarah"_qs, {2, 1}, {2, 7}}},
                                {topicItem(3, true, 1), topicItem(2, true, 4), topicItem(1, false, 1)}));
    // Both themes belong to surah 2, whose name is read once for the pair.
    EXPECT_EQ(mushaf.calls[FaultyMushafStore::Operation::surah], 1);
    const ThemeItem& wide = content.body.itemsValue()->themes[1];
    EXPECT_EQ(wide.id(), u"2:1-7"_qs);
    EXPECT_EQ(wide.ayahRange(), (RefBadge::AyahRange{1, 7}));
    // A reversed stored range is its first ayah alone.
    EXPECT_EQ((ThemeItem{u"t"_qs, u"s"_qs, {2, 9}, {2, 4}}).ayahRange(), RefBadge::AyahRange::single(9));

    // The surah name falls back to the number; a failing theme read leaves the topics.
    mushaf.failing = {FaultyMushafStore::Operation::surah};
    FaultyTafsirStore faulty(tafsir);
    faulty.failing = {FaultyTafsirStore::Operation::themesContaining};
    // The empty deleter lets a shared_ptr point at a local object without owning it, so faulty has
    // to outlive shared and whatever keeps a copy of it.
    const auto shared = std::shared_ptr<TafsirStore>(&faulty, [](TafsirStore*) {});
    const SameThemeContent partial = SameThemeContent::make({2, 3}, shared, mushaf);
    ASSERT_TRUE(partial.body.itemsValue());
    EXPECT_TRUE(partial.body.itemsValue()->themes.empty());
    EXPECT_EQ(partial.body.itemsValue()->topics.size(), 3u);
    // Ayah 2:1 lies in Wide alone, so the first theme is that one, named "2" because the surah
    // read still fails.
    const SameThemeContent named = SameThemeContent::make({2, 1}, tafsir, mushaf);
    EXPECT_EQ(named.body.itemsValue()->themes.at(0).surahName, u"2"_qs);

    // The store has data but no theme or topic touches 1:1, which is "none" and not "not
    // installed".
    EXPECT_EQ(SameThemeContent::make({1, 1}, tafsir, mushaf).body, SameThemeContent::Body::none());
}

TEST_F(SameThemeContentTest, NoDataIsNotInstalledRatherThanNone) {
    EXPECT_EQ(SameThemeContent::make({2, 3}, nullptr, mushaf).body, SameThemeContent::Body::notInstalled());
    EXPECT_EQ(
        SameThemeContent::make(
            {2, 3}, std::make_shared<SQLiteTafsirStore>(dir.filePath(u"empty.sqlite"_qs), false), mushaf)
            .body,
        SameThemeContent::Body::notInstalled());
    // One failing count is enough for "not installed", even though the other count and the rows
    // can still be read.
    for (const auto operation : {FaultyTafsirStore::Operation::themeCount, FaultyTafsirStore::Operation::topicCount}) {
        auto faulty = std::make_shared<FaultyTafsirStore>(tafsir);
        faulty->failing = {operation};
        EXPECT_EQ(SameThemeContent::make({2, 3}, faulty, mushaf).body,
                  SameThemeContent::Body::notInstalled());
    }
}

TEST(SameThemeContentVisibleTopicsTest, SixShowBeforeTheListIsExpanded) {
    std::vector<TopicItem> topics;
    // Seven is one above the limit, so the last topic shows only when expanded; a list of exactly
    // six is not cut.
    for (qint64 id = 1; id <= 7; ++id) {
        topics.push_back(topicItem(id, true, id));
    }
    const std::vector<TopicItem> six(topics.begin(), topics.begin() + 6);
    EXPECT_EQ(SameThemeContent::visibleTopics(topics, false), six);
    EXPECT_EQ(SameThemeContent::visibleTopics(topics, true), topics);
    EXPECT_EQ(SameThemeContent::visibleTopics(six, false), six);
}

TEST_F(SameThemeContentTest, ATopicListsItsAyahsLookingUpEachSurahOnce) {
    // Topic 2 was stored as 2:3, 1:2, 2:1, 1:7 and is listed by surah and then ayah. Its four
    // ayahs lie in two surahs, so two name reads are enough.
    const std::optional<TopicAyahList> list = TopicAyahList::make(2, tafsir, mushaf);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->topic, topicItem(2, true, 4));
    EXPECT_EQ(list->items, (std::vector<TopicAyahItem>{{{1, 2}, u"Al-Fatihah"_qs},
                                                       {{1, 7}, u"Al-Fatihah"_qs},
                                                       {{2, 1}, u"Al-Baqarah"_qs},
                                                       {{2, 3}, u"Al-Baqarah"_qs}}));
    EXPECT_EQ(mushaf.calls[FaultyMushafStore::Operation::surah], 2);

    // A topic without ayahs is still a list. An unknown id, a null store or a failed ayah read
    // gives no value.
    EXPECT_EQ(TopicAyahList::make(4, tafsir, mushaf), (TopicAyahList{topicItem(4, true, 0), {}}));
    EXPECT_FALSE(TopicAyahList::make(99, tafsir, mushaf));
    EXPECT_FALSE(TopicAyahList::make(2, nullptr, mushaf));
    auto faulty = std::make_shared<FaultyTafsirStore>(tafsir);
    faulty->failing = {FaultyTafsirStore::Operation::topicAyahs};
    EXPECT_FALSE(TopicAyahList::make(2, faulty, mushaf));

    // A failing surah lookup names the surah by its number, once per surah.
    mushaf.failing = {FaultyMushafStore::Operation::surah};
    // Drops the reads counted so far, so that the check at the end counts this list alone.
    mushaf.calls.clear();
    const std::optional<TopicAyahList> numbered = TopicAyahList::make(2, tafsir, mushaf);
    ASSERT_TRUE(numbered);
    EXPECT_EQ(numbered->items.front().surahName, u"1"_qs);
    EXPECT_EQ(numbered->items.back().surahName, u"2"_qs);
    EXPECT_EQ(mushaf.calls[FaultyMushafStore::Operation::surah], 2);
}

TEST(TopicAyahListArabicTextTest, WordsWithoutLettersDropOut) {
    MushafDataset dataset = test::sampleMushafDataset();
    // Every word of 1:3 made of marks and digits only.
    for (MushafWord& word : dataset.words) {
        if (word.surah == 1 && word.ayah == 3) {
            word.text = u"\u064E\u0663"_qs;
        }
    }
    FaultyMushafStore mushaf(dataset);
    const std::optional<QString> first = TopicAyahList::arabicText({1, 1}, mushaf);
    ASSERT_TRUE(first);
    // Four words remain once the end marker, a word without letters, is dropped.
    EXPECT_EQ(first->split(u' ').size(), 4);
    EXPECT_FALSE(first->contains(u"١"_qs));
    // An ayah in the edition still gives a text when all its words drop out. One outside the
    // edition, or one that cannot be read, gives no value.
    EXPECT_EQ(TopicAyahList::arabicText({1, 3}, mushaf), u""_qs);
    EXPECT_FALSE(TopicAyahList::arabicText({3, 1}, mushaf));
    mushaf.failing = {FaultyMushafStore::Operation::ayah};
    EXPECT_FALSE(TopicAyahList::arabicText({1, 1}, mushaf));
}

} // namespace

/*
 * Checks how stored surahs and ayahs become rows of a scrolling list, how rows map to mushaf pages
 * and back, and how the content of a single row is loaded. The sample dataset holds two surahs of
 * seven ayahs each, and cases edit a copy of it before wrapping it in a store that counts calls
 * and can fail by operation. Failures are handled by level: building the whole list throws, a
 * single row, header or page gives nothing, and optional parts such as a verse are left out.
 */
#include "data/mushaf/SQLiteMushafStore.h"
#include "data/storage/SQLiteStoreError.h"
#include "reader/ayah/AyahList.h"
#include "reader/ayah/AyahRowContent.h"
#include "reader/ayah/AyahTranslationSource.h"
#include "reader/ayah/SurahHeaderContent.h"
#include "reader/mushaf/MushafPageContent.h"
#include "support/FaultyMushafStore.h"
#include "support/FakeTranslationStore.h"
#include "support/MushafDatabaseBuilder.h"

#include <QHash>
#include <gtest/gtest.h>

using namespace tarvilo;
using test::FaultyMushafStore;

namespace {

// The rows expected from the sample dataset: a header before the seven ayahs of its surah, 16 rows
// in all.
std::vector<AyahListRow> sampleRows() {
    std::vector<AyahListRow> rows{AyahListRow::surahHeader(1)};
    for (qint64 ayah = 1; ayah <= 7; ++ayah) {
        rows.push_back(AyahListRow::ayah({1, ayah}));
    }
    rows.push_back(AyahListRow::surahHeader(2));
    for (qint64 ayah = 1; ayah <= 7; ++ayah) {
        rows.push_back(AyahListRow::ayah({2, ayah}));
    }
    return rows;
}

TEST(AyahListTest, RowsListEachSurahInOrderWithItsAyahs) {
    MushafDataset dataset = test::sampleMushafDataset();
    // A surah the edition holds no ayahs of gives no header.
    MushafSurah empty = test::allMushafSurahs().at(2);
    // Index 2 is surah 3, which has no ayahs in the dataset.
    dataset.surahs.push_back(empty);
    FaultyMushafStore store(dataset);
    // The store hands the surahs over in reverse, so the ascending order in the result has to come
    // from AyahList.
    store.reversesSurahs = true;

    EXPECT_EQ(AyahList::rows(store), sampleRows());
    EXPECT_EQ(store.calls[test::FaultyMushafStore::Operation::surahs], 1);
    // Surahs 1, 2 and 3 are each asked for, since the empty one shows itself by an empty answer.
    EXPECT_EQ(store.calls[test::FaultyMushafStore::Operation::ayahs], 3);
}

TEST(AyahListTest, AFailingReadFailsTheWholeList) {
    for (const test::FaultyMushafStore::Operation operation :
         {test::FaultyMushafStore::Operation::surahs, test::FaultyMushafStore::Operation::ayahs}) {
        FaultyMushafStore store(test::sampleMushafDataset());
        // One operation fails at a time. When ayahs fails, the surahs have already been read, and
        // the list still throws instead of returning headers alone.
        store.failing = {operation};
        EXPECT_THROW(AyahList::rows(store), SQLiteStoreError);
    }
}

TEST(AyahListTest, RowsAreValuesWithStableHashes) {
    const AyahListRow header = AyahListRow::surahHeader(2);
    const AyahListRow ayah = AyahListRow::ayah({2, 255});
    // A header must differ from an ayah numbered 0 in the same surah, in equality and in hash, or
    // the two kinds of row could be mixed up as keys.
    EXPECT_NE(header, AyahListRow::ayah({2, 0}));
    EXPECT_NE(qHash(AyahListRow::surahHeader(2)), qHash(AyahListRow::ayah({2, 0})));
    EXPECT_EQ(qHash(ayah), qHash(AyahListRow::ayah({2, 255})));
    QHash<AyahListRow, int> seen{{header, 1}, {ayah, 2}};
    // The key is built anew, so the look-up works by value and needs equal rows to have equal
    // hashes.
    EXPECT_EQ(seen.value(AyahListRow::ayah({2, 255})), 2);
    EXPECT_EQ(header.headerSurah(), 2);
    EXPECT_EQ(header.ayahKey(), std::nullopt);
    EXPECT_EQ(ayah.ayahKey(), (MushafAyahKey{2, 255}));
}

TEST(AyahListTest, AnchorsOfPages) {
    struct Case {
        const char* name;
        std::function<void(MushafDataset&)> edit;
        qint64 page;
        std::optional<AyahListRow> anchor;
    };
    // The anchor is the row that stands for the top of a page: a header if the page opens with a
    // surah name, else the ayah its first words belong to.
    const Case cases[] = {
        {"surah name first", [](MushafDataset&) {}, 2, AyahListRow::surahHeader(2)},
        {"a page that opens on a new ayah", [](MushafDataset&) {}, 3, AyahListRow::ayah({2, 6})},
        {"basmalah first",
         [](MushafDataset& dataset) {
             std::erase_if(dataset.lines, [](const MushafLine& line) {
                 return line.pageNumber == 2 && line.lineNumber == 1;
             });
         },
         2, AyahListRow::ayah({2, 1})},
        {"a page that opens mid-ayah",
         [](MushafDataset& dataset) {
             // The nine words of 2:5 have ids 69 to 77. Ending page 2 at 76 and starting page 3 at
             // 77 puts the last word on page 3, whose anchor becomes 2:5 instead of 2:6. Both
             // lines change so that no word is lost or shown twice.
             test::findLine(dataset, 2, 8)->lastWordId = 76;
             test::findLine(dataset, 3, 1)->firstWordId = 77;
         },
         3, AyahListRow::ayah({2, 5})},
        {"a page that does not load", [](MushafDataset&) {}, 40, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MushafDataset dataset = test::sampleMushafDataset();
        c.edit(dataset);
        FaultyMushafStore store(dataset);
        EXPECT_EQ(AyahList::anchor(c.page, store, MushafLayoutEdition::madinah1405), c.anchor);
    }

    // Built by hand for the overload that takes a loaded page: a basmalah and an ayah line without
    // words name no surah or ayah, so there is no anchor.
    MushafPageContent basmalahOnly;
    basmalahOnly.number = 2;
    basmalahOnly.lines = {{1, MushafPageContent::Basmallah{}}, {2, MushafPageContent::Ayah{}}};
    EXPECT_EQ(AyahList::anchor(basmalahOnly), std::nullopt);
}

TEST(AyahListTest, PagesOfRows) {
    FaultyMushafStore store(test::sampleMushafDataset());
    EXPECT_EQ(AyahList::page(AyahListRow::ayah({2, 6}), store), 3);
    EXPECT_EQ(AyahList::page(AyahListRow::surahHeader(2), store), 2);
    // Unlike rows(), page() turns a failing read into no page and does not throw.
    store.failing = {test::FaultyMushafStore::Operation::pageNumber,
                     test::FaultyMushafStore::Operation::startPage};
    EXPECT_EQ(AyahList::page(AyahListRow::ayah({2, 6}), store), std::nullopt);
    EXPECT_EQ(AyahList::page(AyahListRow::surahHeader(2), store), std::nullopt);
}

TEST(AyahRowContentTest, LoadsWordsPagesAndTheVerse) {
    FaultyMushafStore store(test::sampleMushafDataset());
    auto translations = std::make_shared<test::FakeTranslationStore>();
    // A verse is installed for 2:5 alone, which leaves 2:6 to show a row without a translation.
    translations->install(IndonesianTranslation::kemenag, {{2, 5, QStringLiteral("Merekalah"), QString()}});
    const auto source = AyahTranslationSource::resolve(IndonesianTranslation::kemenag, translations);
    ASSERT_TRUE(source);

    const auto content = AyahRowContent::load({2, 5}, store, source);
    ASSERT_TRUE(content);
    ASSERT_EQ(content->words.size(), 9u);
    EXPECT_EQ(content->words.front().id, 69);
    // Pages are looked up by word id, as the words of one ayah can lie on two pages.
    EXPECT_EQ(content->wordPages.at(69), 2);
    ASSERT_TRUE(content->translation);
    EXPECT_EQ(content->translation->verse.text, QStringLiteral("Merekalah"));
    EXPECT_EQ(content->translation->attribution, source->attribution);

    // No verse in the translation: the row loads without one.
    EXPECT_EQ(AyahRowContent::load({2, 6}, store, source)->translation, std::nullopt);
    // A failing page look-up still loads the words.
    store.failing = {test::FaultyMushafStore::Operation::wordPages};
    // Pages are optional: their failure leaves an empty map and keeps all nine words.
    const auto withoutPages = AyahRowContent::load({2, 5}, store, source);
    ASSERT_TRUE(withoutPages);
    EXPECT_TRUE(withoutPages->wordPages.empty());
    EXPECT_EQ(withoutPages->words.size(), 9u);
    // A failing or missing ayah gives nothing.
    EXPECT_EQ(AyahRowContent::load({2, 99}, store, source), std::nullopt);
    // The assignment replaces the earlier set, so wordPages works again and the ayah read is what
    // fails here.
    store.failing = {test::FaultyMushafStore::Operation::ayah};
    EXPECT_EQ(AyahRowContent::load({2, 5}, store, source), std::nullopt);
}

TEST(AyahRowContentTest, AnAyahWithoutWordsGivesNoContentEvenWithATranslation) {
    MushafDataset dataset = test::sampleMushafDataset();
    // Id 15 and ayah 8 follow the 14 ayahs of the sample. No words are attached, so the row has
    // nothing to show in Arabic.
    MushafAyah wordless;
    wordless.id = 15;
    wordless.surah = 2;
    wordless.ayah = 8;
    wordless.verseKey = QStringLiteral("2:8");
    dataset.ayahs.push_back(wordless);
    FaultyMushafStore store(dataset);
    auto translations = std::make_shared<test::FakeTranslationStore>();
    // The verse exists, so the empty result can be blamed on the missing words and not on the
    // translation.
    translations->install(IndonesianTranslation::kemenag, {{2, 8, QStringLiteral("Allah"), QString()}});
    EXPECT_EQ(AyahRowContent::load({2, 8}, store,
                                   AyahTranslationSource::resolve(IndonesianTranslation::kemenag, translations)),
              std::nullopt);
}

TEST(SurahHeaderContentTest, BasmalahWords) {
    struct Case {
        const char* name;
        qint64 surah;
        std::optional<qint64> openingWordsCount;
        bool failsOpening;
        std::vector<qint64> basmalah;
    };
    // The basmalah is taken from ayah 1:1, which holds five words: four of text and an end marker.
    // With a count of four, words 1 to 4 are returned. With a count of five no word is left over
    // as the marker, and the result is empty.
    const Case cases[] = {
        {"flag set, opening ayah holds its end marker too", 2, std::nullopt, false, {1, 2, 3, 4}},
        {"flag set, opening ayah holds exactly its count", 2, 5, false, {}},
        {"flag set, opening ayah unreadable", 2, std::nullopt, true, {}},
        {"flag unset", 1, std::nullopt, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MushafDataset dataset = test::sampleMushafDataset();
        // Both flags are set here, so the cases do not depend on the sample's own values: surah 1
        // has none, surah 2 has one.
        dataset.surahs[0].bismillahPre = false;
        dataset.surahs[1].bismillahPre = true;
        if (c.openingWordsCount) {
            dataset.ayahs[0].wordsCount = *c.openingWordsCount;
        }
        FaultyMushafStore store(dataset);
        if (c.failsOpening) {
            // This fails the read of the opening ayah but not that of the surah, so the header
            // still loads, without its basmalah.
            store.failing = {test::FaultyMushafStore::Operation::ayah};
        }
        const auto header = SurahHeaderContent::load(c.surah, store);
        ASSERT_TRUE(header);
        EXPECT_EQ(header->surah.number, c.surah);
        std::vector<qint64> ids;
        for (const MushafWord& word : header->basmalah) {
            ids.push_back(word.id);
        }
        EXPECT_EQ(ids, c.basmalah);
    }
    FaultyMushafStore store(test::sampleMushafDataset());
    // Surah 3 is not in the sample. A missing surah and a failing surah read both give no header
    // at all.
    EXPECT_EQ(SurahHeaderContent::load(3, store), std::nullopt);
    store.failing = {test::FaultyMushafStore::Operation::surah};
    EXPECT_EQ(SurahHeaderContent::load(2, store), std::nullopt);
}

TEST(AyahTranslationSourceTest, ResolvesTheShownTranslation) {
    // No store and a store with nothing installed give the same answer.
    EXPECT_EQ(AyahTranslationSource::resolve(IndonesianTranslation::sabiq, nullptr), std::nullopt);

    auto translations = std::make_shared<test::FakeTranslationStore>();
    EXPECT_EQ(AyahTranslationSource::resolve(IndonesianTranslation::sabiq, translations), std::nullopt);

    translations->install(IndonesianTranslation::kompleksRajaFahd, {{1, 1, QStringLiteral("Dengan nama"), {}}});
    translations->install(IndonesianTranslation::kemenag);
    const auto source = AyahTranslationSource::resolve(IndonesianTranslation::kompleksRajaFahd, translations);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->kind, IndonesianTranslation::kompleksRajaFahd);
    // The choices list both installed translations, including the one installed without verses,
    // and not just the resolved one.
    EXPECT_EQ(source->choices.size(), 2u);
    EXPECT_EQ(source->attribution,
              translations->installed(IndonesianTranslation(IndonesianTranslation::kompleksRajaFahd).key())
                  ->attribution());
    EXPECT_EQ(source->translation({1, 1})->verse.text, QStringLiteral("Dengan nama"));
    EXPECT_EQ(source->translation({1, 2}), std::nullopt);

    // A preferred translation that is not installed falls to the first installed one.
    EXPECT_EQ(AyahTranslationSource::resolve(IndonesianTranslation::sabiq, translations)->kind,
              IndonesianTranslation::kemenag);

    // The source was resolved before this point and gave this verse above. It now gives nothing,
    // so verses are read from the store at each call, and a failing read looks like a missing
    // verse.
    translations->failingVerseKeys = {IndonesianTranslation(IndonesianTranslation::kompleksRajaFahd).key()};
    EXPECT_EQ(source->translation({1, 1}), std::nullopt);
    // Both translations are still installed, but with each look-up failing there is nothing to
    // choose from.
    translations->failingInstalledKeys = {IndonesianTranslation(IndonesianTranslation::kompleksRajaFahd).key(),
                                          IndonesianTranslation(IndonesianTranslation::kemenag).key()};
    EXPECT_EQ(AyahTranslationSource::resolve(IndonesianTranslation::kompleksRajaFahd, translations), std::nullopt);
}

} // namespace

/*
 * Runs word collection, the shortened snippet and the snippet model against a real Mushaf export,
 * and skips itself when none is set. Words are collected from the store first and checked against
 * the page each ayah lies on. The model is then asked for one of the same ayahs, to see that it
 * holds that page's font for as long as it lives.
 */
#include "reader/library/AyahSnippet.h"
#include "reader/library/SnippetModel.h"
#include "reader/mushaf/MushafPageFontRegistry.h"
#include "reader/share/PosterWordSource.h"
#include "support/RealMushafEdition.h"

#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

const test::RealMushafEdition* realEdition() {
    return test::RealMushafEdition::shared();
}

} // namespace

TEST(SnippetRealDataTest, CollectsTheWordsOfRealAyahsAndHoldsTheirPages) {
    const test::RealMushafEdition* edition = realEdition();
    if (edition == nullptr) {
        GTEST_SKIP() << "TARVILO_QUL_EXPORT does not name a QUL export folder";
    }
    MushafStore& store = *edition->store();

    // Al-Fatihah 1: four words and the end marker, on page 1.
    const std::vector<PosterWordSource> opening = collectWords(*store.ayah(1, 1), store);
    ASSERT_EQ(opening.size(), 5u);
    EXPECT_EQ(fontPages(opening), std::vector<qint64>{1});
    EXPECT_EQ(opening.front().word.text, QStringLiteral("بِسْمِ"));

    // Ayat al-Kursi: every word, on page 42.
    const MushafAyah kursi = *store.ayah(2, 255);
    const std::vector<PosterWordSource> kursiWords = collectWords(kursi, store);
    ASSERT_EQ(kursiWords.size(), kursi.words.size());
    EXPECT_EQ(fontPages(kursiWords), std::vector<qint64>{42});
    // The limit of 8 cuts this ayah short, which isTruncated has to report.
    const std::optional<AyahSnippet> kursiSnippet = AyahSnippet::load({2, 255}, store, 8);
    ASSERT_TRUE(kursiSnippet);
    EXPECT_EQ(kursiSnippet->words.size(), 8u);
    EXPECT_TRUE(kursiSnippet->isTruncated);

    // Every page of this edition ends with an ayah's end: each ayah of Al-Baqarah comes whole from one page
    // (words running over two pages are the fixture tests' case).
    for (const MushafAyah& listed : store.ayahs(2)) {
        // The listing serves for the ayah numbers; each ayah is loaded again for its words.
        const MushafAyah ayah = *store.ayah(2, listed.ayah);
        ASSERT_FALSE(ayah.words.empty());
        const std::vector<PosterWordSource> words = collectWords(ayah, store);
        ASSERT_EQ(words.size(), ayah.words.size()) << "2:" << ayah.ayah;
        EXPECT_EQ(fontPages(words), std::vector<qint64>{*store.pageNumber(2, ayah.ayah)}) << "2:" << ayah.ayah;
    }

    const std::shared_ptr<MushafPageFontRegistry> fonts = edition->makeFonts();
    {
        SnippetModel model;
        const auto words = model.words({2, 255}, edition->store(), fonts);
        ASSERT_TRUE(words);
        EXPECT_EQ(words->size(), 8u);
        EXPECT_FALSE(words->front().fontName.isEmpty());
        // One hold for the page, although all eight words come from it.
        EXPECT_EQ(fonts->holdCount(42), 1);
    }
    EXPECT_EQ(fonts->holdCount(42), 0) << "a model that goes releases its pages";
    // No holds are left, so the registry can drop its fonts before other tests run in this
    // process.
    fonts->unregisterAll();
}

/*
 * Checks how poster content for one ayah is loaded and turned into a base poster model. Loading
 * gives nothing when the ayah or its surah can't be read, but a failed page lookup only costs the
 * words. The base model joins the loaded surah name, ayah number, translation and footnotes with
 * the format, background, elements, Arabic words and labels that the caller passes in.
 */
#include "reader/share/PosterContent.h"
#include "support/FakeTranslationStore.h"
#include "support/FaultyMushafStore.h"
#include "support/MushafDatabaseBuilder.h"

#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;

TEST(PosterContentTest, LoadsTheAyahOrNothing) {
    struct Case {
        const char* name;
        MushafAyahKey ayah;
        std::set<FaultyMushafStore::Operation> failing;
        bool loads;
    };
    const Case cases[] = {
        {"a known ayah", {1, 1}, {}, true},
        {"unknown surah", {3, 1}, {}, false},
        {"ayah beyond the surah", {1, 99}, {}, false},
        {"surah lookup fails", {1, 1}, {FaultyMushafStore::Operation::surah}, false},
        {"ayah lookup fails", {1, 1}, {FaultyMushafStore::Operation::ayah}, false},
        {"page lookup fails: content without words", {1, 1}, {FaultyMushafStore::Operation::pageNumber}, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A new store for each case keeps one case's failing operations out of the next.
        FaultyMushafStore store(sampleMushafDataset());
        store.failing = test.failing;
        const std::optional<PosterContent> content =
            PosterContent::load(test.ayah, store, nullptr, IndonesianTranslation::kemenag);
        ASSERT_EQ(content.has_value(), test.loads);
        if (content) {
            EXPECT_EQ(content->ayah, test.ayah);
            // Reading the surah again is possible here because the cases that load fail at most on
            // the page number, not on the surah lookup.
            EXPECT_EQ(content->surahName, store.surah(test.ayah.surah)->nameSimple);
            // Among the cases that load, the failing set is either empty or holds the page lookup,
            // so words are missing exactly when the set isn't empty.
            EXPECT_EQ(content->words.empty(), !test.failing.empty());
            // The translation store passed to load is null, which counts as having no translation.
            EXPECT_FALSE(content->translation.has_value());
        }
    }
}

TEST(PosterContentTest, BaseModelCarriesTheTranslationAndTheLargestSizes) {
    FaultyMushafStore store(sampleMushafDataset());
    auto translations = std::make_shared<FakeTranslationStore>();
    // Only ayah 1:2 gets a translation; 1:3 is left out and serves as the untranslated ayah
    // further down.
    translations->install(IndonesianTranslation::kemenag,
                          {{1, 2, QStringLiteral("Segala puji bagi Allah,[1] Tuhan seluruh alam."),
                            QStringLiteral("1) Catatan.")}});
    const PosterElements elements{true, true, false};
    const PosterLabels labels{QStringLiteral("Q"), QStringLiteral("B"), QStringLiteral("u"), QStringLiteral("a")};
    const std::vector<PosterArabicWord> arabic{{QStringLiteral("g"), QStringLiteral("F"), QStringLiteral("w")}};

    const std::optional<PosterContent> content =
        PosterContent::load({1, 2}, store, translations, IndonesianTranslation::kemenag);
    ASSERT_TRUE(content.has_value());
    const PosterModel model =
        content->baseModel(PosterFormat::story, PosterBackground::night, elements, arabic, labels);
    EXPECT_EQ(model.format, PosterFormat::story);
    EXPECT_EQ(model.background, PosterBackground::night);
    EXPECT_EQ(model.elements, elements);
    EXPECT_EQ(model.surahName, content->surahName);
    EXPECT_EQ(model.ayah, 2);
    EXPECT_EQ(model.arabic, arabic);
    // The marker [1] stays inside the translation, and the note's own text travels separately in
    // footnotes.
    EXPECT_EQ(model.translation, QStringLiteral("Segala puji bagi Allah,[1] Tuhan seluruh alam."));
    EXPECT_EQ(model.footnotes, QStringLiteral("1) Catatan."));
    EXPECT_FALSE(model.partLabel.has_value());
    EXPECT_EQ(model.fontSizes, PosterFontSizes::at(1));
    EXPECT_EQ(model.labels, labels);

    // Without a translation: none, and empty footnotes.
    const std::optional<PosterContent> bare =
        PosterContent::load({1, 3}, store, translations, IndonesianTranslation::kemenag);
    ASSERT_TRUE(bare.has_value());
    const PosterModel plain = bare->baseModel(PosterFormat::square, PosterBackground::sage, elements, {}, labels);
    EXPECT_FALSE(plain.translation.has_value());
    // Footnotes are a plain string, so their absence shows as empty text, while the translation
    // has no value at all.
    EXPECT_TRUE(plain.footnotes.isEmpty());
}

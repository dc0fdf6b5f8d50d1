/*
 * Checks how the translation shown for an ayah is picked. The installed translations are gathered
 * in a fixed order, a temporary override may replace the preferred one, and the request is then
 * resolved against the installed choices, with the first choice as the fallback. The card and the
 * single-verse look-up build on this and add the verse with its attribution. A missing store, a
 * failing look-up and an absent verse give empty results.
 */
#include "reader/ayahmenu/TranslationCard.h"
#include "reader/ayahmenu/TranslationOverride.h"
#include "reader/ayahmenu/TranslationSelection.h"
#include "support/FakeTranslationStore.h"

#include <gtest/gtest.h>

using namespace tarvilo;
using namespace Qt::StringLiterals;

namespace {

// Keeps the order it is given. Vectors compare element by element, so the expectations below check
// the order of choices as well as their content.
std::vector<TranslationChoice> choicesOf(std::initializer_list<IndonesianTranslation::Value> kinds) {
    std::vector<TranslationChoice> choices;
    for (const auto kind : kinds) {
        choices.push_back(TranslationChoice{kind});
    }
    return choices;
}

const TranslationVerse kKursiVerse{2, 255, u"Allah, tidak ada tuhan selain Dia[1]"_s, u"[1] Ayat Kursi"_s};

TEST(TranslationSelectionTest, ChoicesFollowTheFixedOrderAndSkipFailingLookups) {
    EXPECT_TRUE(TranslationSelection::installedChoices(nullptr).empty());

    auto store = std::make_shared<test::FakeTranslationStore>();
    EXPECT_TRUE(TranslationSelection::installedChoices(store).empty());

    // Installed in the opposite order to the one expected, so the result cannot simply follow the
    // order of installation.
    store->install(IndonesianTranslation::kompleksRajaFahd);
    store->install(IndonesianTranslation::kemenag);
    EXPECT_EQ(TranslationSelection::installedChoices(store),
              choicesOf({IndonesianTranslation::kemenag, IndonesianTranslation::kompleksRajaFahd}));

    store->install(IndonesianTranslation::sabiq);
    // Sabiq is installed but its look-up fails. It is passed over, and the other two are still
    // offered.
    store->failingInstalledKeys = {IndonesianTranslation(IndonesianTranslation::sabiq).key()};
    EXPECT_EQ(TranslationSelection::installedChoices(store),
              choicesOf({IndonesianTranslation::kemenag, IndonesianTranslation::kompleksRajaFahd}));
}

TEST(TranslationSelectionTest, ResolvePrefersAnInstalledPreferenceElseTheFirstChoice) {
    struct Case {
        const char* name;
        std::optional<IndonesianTranslation> preferred;
        std::vector<TranslationChoice> choices;
        std::optional<IndonesianTranslation> expected;
    };
    const Case cases[] = {
        {"nothing installed", IndonesianTranslation::kemenag, {}, std::nullopt},
        {"preferred installed", IndonesianTranslation::sabiq,
         choicesOf({IndonesianTranslation::kemenag, IndonesianTranslation::sabiq}),
         IndonesianTranslation::sabiq},
        {"preferred missing", IndonesianTranslation::kemenag,
         choicesOf({IndonesianTranslation::sabiq, IndonesianTranslation::kompleksRajaFahd}),
         IndonesianTranslation::sabiq},
        {"no preference", std::nullopt, choicesOf({IndonesianTranslation::kompleksRajaFahd}),
         IndonesianTranslation::kompleksRajaFahd},
    };
    // The fallback is the first element of the given choices: with Kemenag preferred but Sabiq and
    // Kompleks Raja Fahd on offer, Sabiq is chosen. An empty list gives nothing, whatever is
    // preferred.
    for (const Case& c : cases) {
        EXPECT_EQ(TranslationSelection::resolve(c.preferred, c.choices), c.expected) << c.name;
    }
}

TEST(TranslationSelectionTest, OverrideAppliesOnlyWhileItsBaseIsPreferred) {
    // The first field is the preference under which the choice was made, the second is the
    // translation chosen instead.
    const std::optional<TranslationOverride> held =
        TranslationOverride{IndonesianTranslation::kemenag, IndonesianTranslation::sabiq};
    EXPECT_EQ(TranslationOverride::requested(IndonesianTranslation::kemenag, held),
              IndonesianTranslation::sabiq);
    // The preference is no longer Kemenag, so the held override has no effect and the new
    // preference is used, without anyone having to clear it.
    EXPECT_EQ(TranslationOverride::requested(IndonesianTranslation::kompleksRajaFahd, held),
              IndonesianTranslation::kompleksRajaFahd);
    EXPECT_EQ(TranslationOverride::requested(IndonesianTranslation::kemenag, std::nullopt),
              IndonesianTranslation::kemenag);

    // The chosen translation comes first here and the preferred one second, the reverse of the
    // order of the fields.
    EXPECT_EQ(TranslationOverride::choosing(IndonesianTranslation::sabiq, IndonesianTranslation::kemenag),
              held);
    // Choosing the preferred translation itself needs no override, so the result is empty, which
    // also ends an earlier one.
    EXPECT_EQ(TranslationOverride::choosing(IndonesianTranslation::kemenag, IndonesianTranslation::kemenag),
              std::nullopt);
}

TEST(TranslationCardTest, CardsShowTheResolvedTranslationOrTellWhatIsMissing) {
    // No store and an empty store both give the default card, with no choices, no selection and no
    // verse.
    EXPECT_EQ(TranslationCard::make(2, 255, IndonesianTranslation::kemenag, nullptr), TranslationCard{});
    EXPECT_EQ(TranslationCard::make(2, 255, IndonesianTranslation::kemenag,
                                    std::make_shared<test::FakeTranslationStore>()),
              TranslationCard{});

    auto store = std::make_shared<test::FakeTranslationStore>();
    store->install(IndonesianTranslation::sabiq, {kKursiVerse});
    // Installed without verses, so it counts as a choice but has no text for 2:255.
    store->install(IndonesianTranslation::kompleksRajaFahd);
    const QString attribution =
        store->installed(IndonesianTranslation(IndonesianTranslation::sabiq).key())->attribution();

    // A requested translation that is not installed falls back to the first installed one.
    const TranslationCard card = TranslationCard::make(2, 255, IndonesianTranslation::kemenag, store);
    const TranslationCard expected{
        choicesOf({IndonesianTranslation::sabiq, IndonesianTranslation::kompleksRajaFahd}),
        IndonesianTranslation::sabiq, AyahCopyText::Translation{kKursiVerse, attribution}};
    EXPECT_EQ(card, expected);

    // Installed but without the verse: selected, with no translation.
    const TranslationCard missingVerse =
        TranslationCard::make(2, 255, IndonesianTranslation::kompleksRajaFahd, store);
    // Fallback works by installation, not by verse: Sabiq does have 2:255, yet the requested
    // translation stays selected.
    EXPECT_EQ(missingVerse.selected, IndonesianTranslation::kompleksRajaFahd);
    EXPECT_EQ(missingVerse.translation, std::nullopt);

    // A verse lookup that fails reads as a missing verse.
    store->failingVerseKeys = {IndonesianTranslation(IndonesianTranslation::sabiq).key()};
    const TranslationCard failing = TranslationCard::make(2, 255, IndonesianTranslation::sabiq, store);
    // Only the verse look-up fails, so Sabiq still counts as installed and stays selected.
    EXPECT_EQ(failing.selected, IndonesianTranslation::sabiq);
    EXPECT_EQ(failing.translation, std::nullopt);
}

TEST(TranslationCardTest, InstalledTranslationOfAnAyahCarriesTheAttribution) {
    auto store = std::make_shared<test::FakeTranslationStore>();
    EXPECT_EQ(TranslationSelection::installedTranslation(2, 255, IndonesianTranslation::sabiq, store),
              std::nullopt);
    store->install(IndonesianTranslation::sabiq, {kKursiVerse});
    // Kemenag is not installed, so the verse comes from Sabiq, and the attribution names Sabiq
    // rather than the translation asked for.
    const auto translation =
        TranslationSelection::installedTranslation(2, 255, IndonesianTranslation::kemenag, store);
    ASSERT_TRUE(translation.has_value());
    EXPECT_EQ(translation->verse, kKursiVerse);
    // Written out in full to fix the format: name, source and version, parted by middle dots.
    EXPECT_EQ(translation->attribution, u"Terjemahan Sabiq \u00B7 QuranEnc \u00B7 v1.0"_s);
    // The translation is installed but holds 2:255 alone, so the next ayah gives nothing.
    EXPECT_EQ(TranslationSelection::installedTranslation(2, 256, IndonesianTranslation::sabiq, store),
              std::nullopt);
}

} // namespace

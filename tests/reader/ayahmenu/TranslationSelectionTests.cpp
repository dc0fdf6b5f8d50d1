#include "reader/ayahmenu/TranslationCard.h"
#include "reader/ayahmenu/TranslationOverride.h"
#include "reader/ayahmenu/TranslationSelection.h"
#include "support/FakeTranslationStore.h"

#include <gtest/gtest.h>

using namespace tarvilo;
using namespace Qt::StringLiterals;

namespace {

using T = IndonesianTranslation;

std::vector<TranslationChoice> choicesOf(std::initializer_list<IndonesianTranslation::Value> kinds) {
    std::vector<TranslationChoice> choices;
    for (const auto kind : kinds) {
        choices.push_back(TranslationChoice{kind});
    }
    return choices;
}

const TranslationVerse kKursi{2, 255, u"Allah, tidak ada tuhan selain Dia[1]"_s, u"[1] Ayat Kursi"_s};

TEST(TranslationSelectionTest, ChoicesFollowTheFixedOrderAndSkipFailingLookups) {
    EXPECT_TRUE(TranslationSelection::installedChoices(nullptr).empty());

    auto store = std::make_shared<test::FakeTranslationStore>();
    EXPECT_TRUE(TranslationSelection::installedChoices(store).empty());

    store->install(T::kompleksRajaFahd);
    store->install(T::kemenag);
    EXPECT_EQ(TranslationSelection::installedChoices(store), choicesOf({T::kemenag, T::kompleksRajaFahd}));

    store->install(T::sabiq);
    store->failingInstalledKeys = {T(T::sabiq).key()};
    EXPECT_EQ(TranslationSelection::installedChoices(store), choicesOf({T::kemenag, T::kompleksRajaFahd}));
}

TEST(TranslationSelectionTest, ResolvePrefersAnInstalledPreferenceElseTheFirstChoice) {
    struct Case {
        const char* name;
        std::optional<IndonesianTranslation> preferred;
        std::vector<TranslationChoice> choices;
        std::optional<IndonesianTranslation> expected;
    };
    const Case cases[] = {
        {"nothing installed", T::kemenag, {}, std::nullopt},
        {"preferred installed", T::sabiq, choicesOf({T::kemenag, T::sabiq}), T::sabiq},
        {"preferred missing", T::kemenag, choicesOf({T::sabiq, T::kompleksRajaFahd}), T::sabiq},
        {"no preference", std::nullopt, choicesOf({T::kompleksRajaFahd}), T::kompleksRajaFahd},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TranslationSelection::resolve(c.preferred, c.choices), c.expected) << c.name;
    }
}

TEST(TranslationSelectionTest, OverrideAppliesOnlyWhileItsBaseIsPreferred) {
    const std::optional<TranslationOverride> held = TranslationOverride{T::kemenag, T::sabiq};
    EXPECT_EQ(TranslationOverride::requested(T::kemenag, held), T::sabiq);
    EXPECT_EQ(TranslationOverride::requested(T::kompleksRajaFahd, held), T::kompleksRajaFahd);
    EXPECT_EQ(TranslationOverride::requested(T::kemenag, std::nullopt), T::kemenag);

    EXPECT_EQ(TranslationOverride::choosing(T::sabiq, T::kemenag), held);
    EXPECT_EQ(TranslationOverride::choosing(T::kemenag, T::kemenag), std::nullopt);
}

TEST(TranslationCardTest, CardsShowTheResolvedTranslationOrTellWhatIsMissing) {
    EXPECT_EQ(TranslationCard::make(2, 255, T::kemenag, nullptr), TranslationCard{});
    EXPECT_EQ(TranslationCard::make(2, 255, T::kemenag, std::make_shared<test::FakeTranslationStore>()),
              TranslationCard{});

    auto store = std::make_shared<test::FakeTranslationStore>();
    store->install(T::sabiq, {kKursi});
    store->install(T::kompleksRajaFahd);
    const QString attribution = store->installed(T(T::sabiq).key())->attribution();

    // A requested translation that is not installed falls back to the first installed one.
    const TranslationCard card = TranslationCard::make(2, 255, T::kemenag, store);
    const TranslationCard expected{choicesOf({T::sabiq, T::kompleksRajaFahd}), T::sabiq,
                                   AyahCopyText::Translation{kKursi, attribution}};
    EXPECT_EQ(card, expected);

    // Installed but without the verse: selected, with no translation.
    const TranslationCard missingVerse = TranslationCard::make(2, 255, T::kompleksRajaFahd, store);
    EXPECT_EQ(missingVerse.selected, T::kompleksRajaFahd);
    EXPECT_EQ(missingVerse.translation, std::nullopt);

    // A verse lookup that fails reads as a missing verse.
    store->failingVerseKeys = {T(T::sabiq).key()};
    const TranslationCard failing = TranslationCard::make(2, 255, T::sabiq, store);
    EXPECT_EQ(failing.selected, T::sabiq);
    EXPECT_EQ(failing.translation, std::nullopt);
}

TEST(TranslationCardTest, InstalledTranslationOfAnAyahCarriesTheAttribution) {
    auto store = std::make_shared<test::FakeTranslationStore>();
    EXPECT_EQ(TranslationSelection::installedTranslation(2, 255, T::sabiq, store), std::nullopt);
    store->install(T::sabiq, {kKursi});
    const auto translation = TranslationSelection::installedTranslation(2, 255, T::kemenag, store);
    ASSERT_TRUE(translation.has_value());
    EXPECT_EQ(translation->verse, kKursi);
    EXPECT_EQ(translation->attribution, u"Terjemahan Sabiq \u00B7 QuranEnc \u00B7 v1.0"_s);
    EXPECT_EQ(TranslationSelection::installedTranslation(2, 256, T::sabiq, store), std::nullopt);
}

} // namespace

/*
 * Checks the two halves of onboarding: the flow, which collects the reader's choices step by step,
 * and the store, which remembers that onboarding was completed. The flow is seeded from existing
 * preferences, changed through its select and step methods, and written back with applied(), which
 * returns preferences instead of saving them. The store keeps no flag of its own: it reads and
 * writes one key of a user defaults object. That object is a fake held in memory in one test and a
 * real settings file in another.
 */
#include "platform/QtUserDefaults.h"
#include "reader/onboarding/OnboardingFlow.h"
#include "reader/onboarding/OnboardingStore.h"
#include "support/FakeUserDefaults.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

using Step = OnboardingStep;

// The full set, passed where a test must not be influenced by a missing edition.
const std::set<MushafEdition> kAll{MushafEdition::madinah1405, MushafEdition::madinah1441,
                                   MushafEdition::indopak15};

// The switch is off although a translation is set, so a flow that derived one from the other would
// be noticed.
ReadingPreferences preferencesFor(MushafEdition mushaf) {
    ReadingPreferences preferences;
    preferences.mushaf = mushaf;
    preferences.translation = IndonesianTranslation::sabiq;
    preferences.showsTranslationOnAyahTap = false;
    return preferences;
}

// Both ends hold still: back() on mushaf stays on mushaf and next() on qari stays on qari, so
// callers may call either without a check.
TEST(OnboardingStepTest, StepsMoveWithinTheirRange) {
    struct Case {
        Step step;
        Step next;
        Step back;
        bool canGoBack;
        bool isLast;
    };
    const Case cases[] = {
        {Step::mushaf, Step::translation, Step::mushaf, false, false},
        {Step::translation, Step::qari, Step::mushaf, true, false},
        {Step::qari, Step::qari, Step::translation, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step.number());
        OnboardingFlow flow(ReadingPreferences(), kAll);
        // The step is set directly, so a row does not depend on next() having worked in the row
        // before.
        flow.step = c.step;
        EXPECT_EQ(flow.canGoBack(), c.canGoBack);
        EXPECT_EQ(flow.isLast(), c.isLast);
        // Moving a copy leaves flow on c.step, so the backward check below starts from the same
        // step.
        OnboardingFlow forward = flow;
        forward.next();
        EXPECT_EQ(forward.step, c.next);
        OnboardingFlow backward = flow;
        backward.back();
        EXPECT_EQ(backward.step, c.back);
    }
    // 0 and 4 lie just outside the three steps and give an empty result instead of being clamped
    // to the nearest step.
    for (const int raw : {0, 4, -1}) {
        EXPECT_FALSE(Step::fromRawValue(raw)) << raw;
    }
    EXPECT_EQ(Step::fromRawValue(2), Step::translation);
    EXPECT_EQ(Step::allCases(), (std::vector<Step>{Step::mushaf, Step::translation, Step::qari}));
}

TEST(OnboardingFlowTest, TheEditionIsChosenOnlyAmongAvailableOnesAndFallsBackToMadinah1405) {
    // A flow takes the preferred edition as it is, also when its data is not there.
    OnboardingFlow flow(preferencesFor(MushafEdition::madinah1441),
                        {MushafEdition::madinah1405, MushafEdition::indopak15});
    // A new flow starts on the first step whatever the preferences hold.
    EXPECT_EQ(flow.step, Step::mushaf);
    EXPECT_EQ(flow.mushaf, MushafEdition::madinah1441);
    EXPECT_EQ(flow.translation, IndonesianTranslation::sabiq);
    EXPECT_FALSE(flow.showsTranslation);

    struct Case {
        const char* name;
        MushafEdition chosen;
        std::set<MushafEdition> available;
        MushafEdition after;
    };
    // The last two rows fix the rule that the fallback is madinah1405 even when the available set
    // lacks it. The chosen edition can therefore be one for which isAvailable() is false.
    const Case cases[] = {
        {"the chosen edition is missing",
         MushafEdition::madinah1441,
         {MushafEdition::madinah1405, MushafEdition::indopak15},
         MushafEdition::madinah1405},
        {"the chosen edition stays", MushafEdition::indopak15, kAll, MushafEdition::indopak15},
        {"nothing is available", MushafEdition::indopak15, {}, MushafEdition::madinah1405},
        {"madinah1405 is missing as well",
         MushafEdition::madinah1441,
         {MushafEdition::indopak15},
         MushafEdition::madinah1405},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting with all editions available makes the narrowing in the next line the sole cause
        // of a change.
        OnboardingFlow changed(preferencesFor(c.chosen), kAll);
        changed.setAvailableMushaf(c.available);
        EXPECT_EQ(changed.mushaf, c.after);
        EXPECT_EQ(changed.availableMushaf, c.available);
        for (const MushafEdition edition : MushafEdition::allCases()) {
            EXPECT_EQ(changed.isAvailable(edition), c.available.contains(edition));
        }
    }

    OnboardingFlow choosing(preferencesFor(MushafEdition::madinah1405),
                            {MushafEdition::madinah1405, MushafEdition::indopak15});
    // A refused selection returns false and leaves the earlier choice in place, unlike
    // setAvailableMushaf(), which replaces it.
    EXPECT_FALSE(choosing.selectMushaf(MushafEdition::madinah1441));
    EXPECT_EQ(choosing.mushaf, MushafEdition::madinah1405);
    EXPECT_TRUE(choosing.selectMushaf(MushafEdition::indopak15));
    EXPECT_EQ(choosing.mushaf, MushafEdition::indopak15);
}

// Fields that onboarding does not ask about are first given values of their own, so that applied()
// losing one would break the comparison.
TEST(OnboardingFlowTest, AppliedReplacesOnlyEditionTranslationAndShowTranslation) {
    ReadingPreferences before;
    before.theme = ReadingTheme::dark;
    before.setFontScale(1.3);
    before.readingMode = ReadingMode::ayah;
    before.reciterId = u"reciter-2"_qs;
    before.pageMode = PageDisplayMode::allCases().back();
    before.tafsirId = u"tafsir"_qs;
    before.showsTajweed = true;

    OnboardingFlow flow(before, kAll);
    flow.selectMushaf(MushafEdition::indopak15);
    flow.selectTranslation(IndonesianTranslation::kompleksRajaFahd);
    // Switched off, the translation chosen last is kept and written with the switch off.
    flow.selectTranslation(std::nullopt);
    EXPECT_FALSE(flow.showsTranslation);
    EXPECT_EQ(flow.translation, IndonesianTranslation::kompleksRajaFahd);

    // Starting from a copy of before means that the three assignments below are the complete list
    // of permitted differences.
    ReadingPreferences expected = before;
    expected.mushaf = MushafEdition::indopak15;
    expected.translation = IndonesianTranslation::kompleksRajaFahd;
    expected.showsTranslationOnAyahTap = false;
    EXPECT_EQ(flow.applied(before), expected);

    // Choosing a translation after std::nullopt turns the switch on again; no separate call is
    // needed.
    flow.selectTranslation(IndonesianTranslation::kemenag);
    EXPECT_TRUE(flow.applied(before).showsTranslationOnAyahTap);
    EXPECT_EQ(flow.applied(before).translation, IndonesianTranslation::kemenag);
}

// The text has to be accepted because an INI file holds its values as text, so a stored boolean
// can come back as a string.
TEST(OnboardingStoreTest, OnlyABooleanTrueOrTheTextTrueReadsCompleted) {
    auto defaults = std::make_shared<test::FakeUserDefaults>();
    OnboardingStore store(defaults);
    EXPECT_EQ(store.key(), u"onboarding.completed.v1"_qs);
    EXPECT_FALSE(store.isCompleted());

    struct Case {
        QVariant stored;
        bool completed;
    };
    // The match is exact in type and case: "TRUE", the number 1 and the bytes of "true" all read
    // as not completed.
    const Case cases[] = {
        {QVariant(true), true},          {QVariant(u"true"_qs), true},     {QVariant(false), false},
        {QVariant(u"false"_qs), false},   {QVariant(u"1"_qs), false},       {QVariant(u"yes"_qs), false},
        {QVariant(u"TRUE"_qs), false},    {QVariant(1), false},            {QVariant(1.0), false},
        {QVariant(QByteArray("true")), false},
    };
    for (const Case& c : cases) {
        defaults->setValue(store.key(), c.stored);
        // The setValue() above is itself recorded as a write; clearing the record leaves just what
        // isCompleted() does.
        defaults->writes.clear();
        EXPECT_EQ(store.isCompleted(), c.completed) << c.stored.typeName() << " " << c.stored.toString().toStdString();
        EXPECT_TRUE(defaults->writes.isEmpty()) << "reading wrote";
    }

    store.reset();
    EXPECT_FALSE(store.isCompleted());
    store.markCompleted();
    EXPECT_TRUE(store.isCompleted());
    store.reset();
    // reset() removes the entry rather than storing false, so the key is as absent as before the
    // first launch.
    EXPECT_FALSE(defaults->value(store.key()));
}

TEST(OnboardingStoreTest, TheFlagSurvivesARestartOfTheSettingsFile) {
    QTemporaryDir folder;
    const QString file = folder.filePath(u"settings.ini"_qs);
    {
        // The inner scope releases this instance before the file is opened again, and sync() has
        // written the flag out by then.
        auto ini = std::make_shared<QtUserDefaults>(file);
        // Two separate temporary stores share ini, which shows that the state lives in the
        // defaults and not in the store.
        EXPECT_FALSE(OnboardingStore(ini).isCompleted());
        OnboardingStore(ini).markCompleted();
        ini->sync();
    }
    EXPECT_TRUE(OnboardingStore(std::make_shared<QtUserDefaults>(file)).isCompleted()) << "a later launch";

    // Whatever else the file holds under the key reads as not completed in a fresh instance.
    struct Case {
        const char* name;
        QVariant stored;
        bool completed;
    };
    const Case cases[] = {
        {"the text true", QVariant(u"true"_qs), true},
        {"1", QVariant(u"1"_qs), false},
        {"yes", QVariant(u"yes"_qs), false},
        {"a number", QVariant(1), false},
        {"bytes", QVariant(QByteArray("true")), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // Writing through QSettings bypasses the store, which has no method for putting odd
            // values under its key. The scope ends first because the QSettings destructor writes
            // pending changes to the file.
            QSettings settings(file, QSettings::IniFormat);
            settings.setValue(QLatin1String(OnboardingStore::defaultKey), c.stored);
        }
        auto fresh = std::make_shared<QtUserDefaults>(file);
        EXPECT_EQ(OnboardingStore(fresh).isCompleted(), c.completed);
        OnboardingStore(fresh).reset();
        fresh->sync();
        // Another new instance is used so that the reset is read from the settings and not from
        // the object that made it.
        EXPECT_FALSE(OnboardingStore(std::make_shared<QtUserDefaults>(file)).isCompleted());
    }
}

} // namespace

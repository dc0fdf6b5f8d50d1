/*
 * Tests a settings tab that changes the app's language, theme, translation and one switch.
 * GeneralRig puts the view, its settings and the language preference over one in-memory store, so
 * a click on a card can be checked both in the view and in what was stored. Restarting the app is
 * replaced by callbacks that record the program and count terminations. The rig must outlive the
 * view it makes, because the relaunch callback points back into it.
 */
#include "design/components/OptionCard.h"
#include "design/components/TarviloButton.h"
#include "design/components/TarviloLabel.h"
#include "design/components/TarviloSwitch.h"
#include "localization/AppRelauncher.h"
#include "localization/LanguagePreference.h"
#include "reader/ReadingSettings.h"
#include "settings/GeneralSettingsView.h"
#include "support/FakeUserDefaults.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

// Stored values are compared byte for byte, so the compact form matters: a list holding en becomes
// ["en"] with no spaces.
QByteArray languageList(const QStringList& languages) {
    return QJsonDocument(QJsonArray::fromStringList(languages)).toJson(QJsonDocument::Compact);
}

/// The tab over defaults in memory; `opener` stands for starting the new process.
struct GeneralRig {
    // Declared before settings, whose initializer uses it. Members are initialized in order of
    // declaration, so swapping the two would hand over an unconstructed pointer.
    std::shared_ptr<test::FakeUserDefaults> defaults = std::make_shared<test::FakeUserDefaults>();
    ReadingSettings settings{ReadingPreferencesStore(defaults)};
    // Empty means the program started; a text is the reason it did not. It is read when the
    // relaunch runs, so a test can change it after the view is built.
    std::optional<QString> openerError;
    QStringList started;
    int terminations = 0;

    // Captures this in the relaunch callback. Tests declare the rig before the view, so the view
    // is destroyed first and the callback never outlasts the rig.
    std::unique_ptr<GeneralSettingsView> make(LanguageChoice atLaunch) {
        const GeneralSettingsView::Relaunch relaunch = [this](std::function<void()> onFailure) {
            AppRelauncher::relaunch(
                u"/opt/tarvilo/bin/tarvilo"_qs,
                [this](const QString& program, const AppRelauncher::Completion& completion) {
                    started << program;
                    // Answers at once with the prepared result, where a real start would run a
                    // process.
                    completion(openerError);
                },
                [this] { ++terminations; }, std::move(onFailure));
        };
        auto view = std::make_unique<GeneralSettingsView>(settings, LanguagePreference(defaults), atLaunch, relaunch);
        // Shown here because isVisible() on the relaunch button is false for as long as the window
        // around it is hidden.
        view->show();
        return view;
    }

    // The raw value rather than the parsed choice, so that a removed override (no value) can be
    // told apart from a written list.
    std::optional<QVariant> stored() const { return defaults->value(LanguagePreference::key); }
};

bool languageSelected(const GeneralSettingsView& view, LanguageChoice choice) {
    return view.languageCard(choice)->isSelected();
}

TEST(GeneralSettingsViewTest, TheLanguageCardsFollowTheOverrideAndOfferARelaunchOnlyForAChange) {
    struct Case {
        const char* name;
        std::optional<QStringList> override;
        LanguageChoice selected;
        LanguageChoice chosen;
        bool relaunchAfterChoice;
        // No value means the key must be absent after the click, which is how choosing System is
        // stored.
        std::optional<QByteArray> storedAfterChoice;
    };
    // Take the regional case: en-GB followed by id reads as English. Clicking English rewrites the
    // list to just en, yet offers no relaunch because the language equals the one at launch. In
    // the last case fr matches no card, so System is selected, and clicking it removes the foreign
    // entry.
    const Case cases[] = {
        {"no override, English chosen", std::nullopt, LanguageChoice::system, LanguageChoice::english, true,
         languageList({u"en"_qs})},
        {"Arabic, Indonesian chosen", QStringList{u"ar"_qs}, LanguageChoice::arabic, LanguageChoice::indonesian,
         true, languageList({u"id"_qs})},
        {"regional English, English again", QStringList{u"en-GB"_qs, u"id"_qs}, LanguageChoice::english,
         LanguageChoice::english, false, languageList({u"en"_qs})},
        {"Indonesian, System chosen", QStringList{u"id"_qs}, LanguageChoice::indonesian, LanguageChoice::system, true,
         std::nullopt},
        {"a foreign language reads as system", QStringList{u"fr"_qs}, LanguageChoice::system,
         LanguageChoice::system, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeneralRig rig;
        if (c.override) {
            rig.defaults->setValue(LanguagePreference::key, languageList(*c.override));
        }
        // Read before the view exists, since the relaunch button compares later choices with this
        // value and not with the previous click.
        const LanguageChoice atLaunch = LanguagePreference(rig.defaults).stored();
        auto view = rig.make(atLaunch);
        for (const LanguageChoice choice : LanguageChoice::allCases()) {
            // Going through all choices also proves that no second card is selected.
            EXPECT_EQ(languageSelected(*view, choice), choice == c.selected);
        }
        EXPECT_FALSE(view->relaunchButton()->isVisible());

        view->languageCard(c.chosen)->click();
        EXPECT_TRUE(languageSelected(*view, c.chosen));
        EXPECT_EQ(view->relaunchButton()->isVisible(), c.relaunchAfterChoice);
        const std::optional<QVariant> stored = rig.stored();
        // Presence has to match before the value is compared, because the next block dereferences
        // both optionals.
        ASSERT_EQ(stored.has_value(), c.storedAfterChoice.has_value());
        if (stored) {
            EXPECT_EQ(stored->toByteArray(), *c.storedAfterChoice);
        }

        // Back to the launch language: no relaunch, the override still follows the choice.
        view->languageCard(atLaunch)->click();
        EXPECT_FALSE(view->relaunchButton()->isVisible());
        // Compared as a parsed choice, because the stored bytes may differ from the starting ones:
        // en-GB has become en by now.
        EXPECT_EQ(LanguagePreference(rig.defaults).stored(), atLaunch);
    }
}

TEST(GeneralSettingsViewTest, AFailedRelaunchShowsItsNoteUntilTheNextLanguageCard) {
    GeneralRig rig;
    rig.openerError = u"no such program"_qs;
    auto view = rig.make(LanguageChoice::system);
    view->languageCard(LanguageChoice::indonesian)->click();
    ASSERT_TRUE(view->relaunchButton()->isVisible());
    EXPECT_EQ(view->languageNote()->text(), qtTrId("settings.general.language.hint"));

    view->relaunchButton()->click();
    // The failure is awaited with the event loop running, so the test does not depend on it being
    // reported within the click.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->relaunchFailed(); }, 5000));
    EXPECT_EQ(rig.started, QStringList{u"/opt/tarvilo/bin/tarvilo"_qs});
    // The running instance may end only after the new one has started; otherwise a failed start
    // would leave the user with no app.
    EXPECT_EQ(rig.terminations, 0);
    EXPECT_EQ(view->languageNote()->text(), qtTrId("settings.general.language.relaunchFailed"));
    // The choice survives the failed relaunch, so it is still there for the next start.
    EXPECT_EQ(LanguagePreference(rig.defaults).stored(), LanguageChoice::indonesian);

    // English also differs from the launch choice, System, so the button stays available for the
    // second attempt below.
    view->languageCard(LanguageChoice::english)->click();
    EXPECT_FALSE(view->relaunchFailed());
    EXPECT_EQ(view->languageNote()->text(), qtTrId("settings.general.language.hint"));

    // Started: the running instance ends and the note stays as it was.
    rig.openerError.reset();
    view->relaunchButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.terminations == 1; }, 5000));
    EXPECT_FALSE(view->relaunchFailed());
}

TEST(GeneralSettingsViewTest, ThemeTranslationAndSwitchWriteTheSharedPreferencesOnlyOnAChange) {
    GeneralRig rig;
    auto view = rig.make(LanguageChoice::system);
    // Later expectations are taken from this snapshot, so the test does not spell out the default
    // values.
    const ReadingPreferences start = rig.settings.preferences();
    EXPECT_TRUE(view->themeCard(start.theme)->isSelected());
    EXPECT_TRUE(view->translationCard(start.translation)->isSelected());

    // The cards already selected save nothing.
    view->themeCard(start.theme)->click();
    view->translationCard(start.translation)->click();
    // The fake store records its writes. On failure they are joined into the message to show what
    // was saved needlessly.
    EXPECT_TRUE(rig.defaults->writes.isEmpty()) << rig.defaults->writes.join(u',').toStdString();

    view->themeCard(ReadingTheme::dark)->click();
    view->translationCard(IndonesianTranslation::sabiq)->click();
    view->translationSwitch()->click();
    const ReadingPreferences chosen = rig.settings.preferences();
    EXPECT_EQ(chosen.theme, ReadingTheme::dark);
    EXPECT_EQ(chosen.translation, IndonesianTranslation::sabiq);
    // A click on the switch toggles it, so the expected value is the opposite of the starting one.
    EXPECT_EQ(chosen.showsTranslationOnAyahTap, !start.showsTranslationOnAyahTap);
    EXPECT_FALSE(rig.defaults->writes.isEmpty());
    // Saved: a fresh store reads the same preferences back.
    EXPECT_EQ(ReadingSettings(ReadingPreferencesStore(rig.defaults)).preferences(), chosen);

    // A change made elsewhere shows at once.
    rig.settings.update([](ReadingPreferences& p) {
        p.theme = ReadingTheme::sepia;
        p.translation = IndonesianTranslation::kompleksRajaFahd;
    });
    // Checking every card shows that the earlier selection, dark, was cleared as well as sepia
    // being selected.
    for (const ReadingTheme theme : ReadingTheme::allCases()) {
        EXPECT_EQ(view->themeCard(theme)->isSelected(), theme == ReadingTheme::sepia);
    }
    for (const IndonesianTranslation translation : IndonesianTranslation::allCases()) {
        EXPECT_EQ(view->translationCard(translation)->isSelected(),
                  translation == IndonesianTranslation::kompleksRajaFahd);
    }
    // The update left this field alone, so the switch has to keep the state from the earlier
    // click.
    EXPECT_EQ(view->translationSwitch()->isChecked(), chosen.showsTranslationOnAyahTap);
}

} // namespace

/*
 * Checks the onboarding steps on two levels. The first tests compare the plain results of
 * OnboardingView's static functions with tables of expected looks and actions, without a window.
 * The later ones show a real view over OnboardingViewRig, change the session's flow by clicks,
 * keys or direct updates, and then read back both the flow and the widgets. The download tests add
 * a loopback server and a real download model, whose install callback reports to the rig's data
 * model. Cards are found by position, so the order of editions and translations is part of what is
 * checked.
 */
#include "../readingmenu/MushafDownloadOffer.h"
#include "OnboardingViewRig.h"
#include "audio/MushafPackageTransport.h"
#include "audio/NetworkAudioTransport.h"
#include "data/download/MushafEditionDownloads.h"
#include "design/TarviloTheme.h"
#include "design/components/OptionCard.h"
#include "design/components/TarviloButton.h"
#include "onboarding/OnboardingPreviewPane.h"
#include "onboarding/OnboardingText.h"
#include "support/EditionPackageFixture.h"
#include "support/LoopbackHttpServer.h"

#include <QCheckBox>
#include <QGraphicsOpacityEffect>
#include <QLocale>
#include <QPointer>
#include <QPropertyAnimation>
#include <functional>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;
using namespace std::chrono_literals;

namespace {

using DownloadState = MushafEditionDownloadState;
using DownloadFailure = MushafEditionDownloadFailure;
using Look = OnboardingView::OptionLook;
using EditionAction = OnboardingView::EditionAction;
using Translation = IndonesianTranslation;

// Makes an offer in any download state without a download behind it, so the scene and action
// tables can name states such as verifying or a failure directly.
MushafDownloadOption onboardingOptionFor(DownloadState state, bool available = true, int* starts = nullptr) {
    MushafDownloadOption option(std::move(state), mushafDownloadBytes,
                                [starts] {
                                    if (starts) {
                                        ++*starts;
                                    }
                                },
                                {}, {});
    // Set as a field after construction, so the same helper gives both a normal offer and that of
    // a build which cannot download.
    option.available = available;
    return option;
}

// Puts a flow over default preferences straight on a step by assigning the field, without walking
// through the earlier ones. The default set leaves out madinah1441, so a test that wants it
// readable must pass its own set.
OnboardingFlow flowAt(OnboardingStep step, std::set<MushafEdition> available = {MushafEdition::madinah1405,
                                                                                 MushafEdition::indopak15}) {
    OnboardingFlow flow(ReadingPreferences(), std::move(available));
    flow.step = step;
    return flow;
}

// Stands between a card's detail and its status. Taking it from OnboardingText keeps the expected
// subtitles right if the separator changes.
QString sep() {
    return OnboardingText::separator();
}

// Builds the scene for each step from a bare flow, with no translations installed and no download
// offer, so what differs between the rows comes from the step alone.
TEST(OnboardingViewTest, HeaderAndFooterFollowTheStep) {
    struct Case {
        OnboardingStep step;
        QString progress;
        // One flag per step, filled up to and including the current one: the second step gives
        // true, true, false.
        std::vector<bool> capsules;
        const char* title;
        bool back;
        const char* primary;
        // Number of cards: three editions on the first step, three translations and the choice of
        // none on the second, and no cards on the reciter step.
        std::size_t options;
    };
    const QLocale locale;
    // Both numbers go through the default locale, so the expectation holds where digits are
    // written differently. The second is the fixed count of three steps.
    const auto progress = [&](int step) {
        return qtTrId("onboarding.progress").arg(locale.toString(step), locale.toString(3));
    };
    const Case cases[] = {
        {OnboardingStep::mushaf, progress(1), {true, false, false}, "onboarding.mushaf.title", false,
         "onboarding.next", 3},
        {OnboardingStep::translation, progress(2), {true, true, false}, "onboarding.translation.title", true,
         "onboarding.next", 4},
        {OnboardingStep::qari, progress(3), {true, true, true}, "onboarding.qari.title", true, "onboarding.start", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const OnboardingView::Scene scene = OnboardingView::scene(flowAt(c.step), {}, std::nullopt);
        EXPECT_EQ(scene.progress, c.progress);
        EXPECT_EQ(scene.capsulesFilled, c.capsules);
        EXPECT_EQ(scene.title, qtTrId(c.title));
        EXPECT_EQ(scene.showsBack, c.back);
        EXPECT_EQ(scene.primaryTitle, qtTrId(c.primary));
        EXPECT_EQ(scene.options.size(), c.options);
        // The reciter step has this notice in place of cards; the other two steps must not show
        // it.
        EXPECT_EQ(scene.showsReciterNotice, c.step == OnboardingStep::qari);
    }
    // The format has the step first and the count second.
    EXPECT_EQ(progress(1), qtTrId("onboarding.progress").arg(u"1"_qs, u"3"_qs));
}

// Runs the first step's scene through the download states that change the madinah1441 card. The
// neighbouring cards are checked in every row too, so a state that leaks into another edition's
// card fails here.
TEST(OnboardingViewTest, EditionCardsOfferWhatCanBeReadOrDownloaded) {
    const QString detail1441 = qtTrId("onboarding.mushaf.madinah1441.detail");
    const QString offer = mushafDownloadOffer();
    struct Case {
        const char* name;
        std::set<MushafEdition> available;
        std::optional<MushafDownloadOption> download;
        // The whole expected card: title, subtitle, then the flags for selected, enabled and,
        // last, an offer being shown on the card. An installed edition has the last one off, and
        // an edition that can be neither read nor downloaded has all three off.
        Look madinah1441;
    };
    // Progress is cut to a whole percent, not rounded: 0.426 is 42.6 percent and must read 42. A
    // failed network download reads like a fresh offer, because it can be tried again, and a
    // running one keeps its card enabled.
    const Case cases[] = {
        {"installed",
         {MushafEdition::madinah1405, MushafEdition::madinah1441},
         onboardingOptionFor(DownloadState::installed()),
         {OnboardingText::title(MushafEdition::madinah1441), detail1441, false, true, false}},
        {"offered",
         {MushafEdition::madinah1405},
         onboardingOptionFor(DownloadState::idle()),
         {OnboardingText::title(MushafEdition::madinah1441), detail1441 + sep() + offer, false, true, true}},
        {"downloading",
         {MushafEdition::madinah1405},
         onboardingOptionFor(DownloadState::downloading(0.426)),
         {OnboardingText::title(MushafEdition::madinah1441),
          detail1441 + sep() + qtTrId("mushaf.download.progress").arg(QLocale().toString(42)), false, true,
          true}},
        {"verifying",
         {MushafEdition::madinah1405},
         onboardingOptionFor(DownloadState::verifying()),
         {OnboardingText::title(MushafEdition::madinah1441),
          detail1441 + sep() + qtTrId("mushaf.download.verifying"), false, true, true}},
        {"failed",
         {MushafEdition::madinah1405},
         onboardingOptionFor(DownloadState::failed(DownloadFailure::network(u"x"_qs))),
         {OnboardingText::title(MushafEdition::madinah1441), detail1441 + sep() + offer, false, true, true}},
        {"no downloads",
         {MushafEdition::madinah1405},
         std::nullopt,
         {OnboardingText::title(MushafEdition::madinah1441),
          detail1441 + sep() + qtTrId("onboarding.option.unavailable"), false, false, false}},
        {"a build without the archive source",
         {MushafEdition::madinah1405},
         onboardingOptionFor(DownloadState::idle(), false),
         {OnboardingText::title(MushafEdition::madinah1441),
          detail1441 + sep() + qtTrId("mushaf.download.notInThisBuild"), false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OnboardingView::Scene scene =
            OnboardingView::scene(flowAt(OnboardingStep::mushaf, c.available), {}, c.download);
        // Stops the test before the indexing below if a card is missing.
        ASSERT_EQ(scene.options.size(), 3u);
        EXPECT_EQ(scene.options[1], c.madinah1441);
        // The default edition stays selected and enabled with its plain detail, whatever happens
        // to the madinah1441 download.
        EXPECT_EQ(scene.options[0],
                  (Look{OnboardingText::title(MushafEdition::madinah1405),
                        qtTrId("onboarding.mushaf.madinah1405.detail"), true, true, false}));
        // IndoPak is not available here and never has a download offer.
        EXPECT_EQ(scene.options[2].subtitle, qtTrId("onboarding.mushaf.indopak15.detail") + sep() +
                                                 qtTrId("onboarding.option.unavailable"));
        EXPECT_FALSE(scene.options[2].enabled);
    }
}

// Checks the decision behind a click on an edition card, then the wrapper that ties a download's
// start to the pending choice.
TEST(OnboardingViewTest, ACardClickSelectsOrStartsTheDownloadOnlyWhenItCan) {
    struct Case {
        const char* name;
        bool available;
        std::optional<MushafDownloadOption> option;
        EditionAction action;
    };
    // An available edition is selected without looking at an offer. Otherwise the offer decides:
    // states at rest that can be tried again start the download, while running states do nothing.
    // A source that is gone does nothing either, since another try would not help, and an offer
    // marked unavailable does nothing even when idle.
    const Case cases[] = {
        {"available", true, std::nullopt, EditionAction::select},
        {"idle", false, onboardingOptionFor(DownloadState::idle()), EditionAction::startDownload},
        {"cancelled", false, onboardingOptionFor(DownloadState::cancelled()), EditionAction::startDownload},
        {"installed but not yet available", false, onboardingOptionFor(DownloadState::installed()),
         EditionAction::startDownload},
        {"removal failed", false, onboardingOptionFor(DownloadState::removeFailed()),
         EditionAction::startDownload},
        {"network failure", false,
         onboardingOptionFor(DownloadState::failed(DownloadFailure::network(u"x"_qs))),
         EditionAction::startDownload},
        {"checksum failure", false,
         onboardingOptionFor(DownloadState::failed(DownloadFailure::checksum(u"x"_qs))),
         EditionAction::startDownload},
        {"downloading", false, onboardingOptionFor(DownloadState::downloading(0.5)), EditionAction::nothing},
        {"verifying", false, onboardingOptionFor(DownloadState::verifying()), EditionAction::nothing},
        {"installing", false, onboardingOptionFor(DownloadState::installing()), EditionAction::nothing},
        {"source gone", false,
         onboardingOptionFor(DownloadState::failed(DownloadFailure::sourceGone(u"x"_qs))),
         EditionAction::nothing},
        {"not in this build", false, onboardingOptionFor(DownloadState::idle(), false),
         EditionAction::nothing},
        {"no offer", false, std::nullopt, EditionAction::nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OnboardingView::editionAction(c.available, c.option), c.action);
    }

    // Only madinah1441's offer exists, and its start marks the choice as pending first.
    std::vector<QString> calls;
    // Both callbacks write to the same list, so their order can be compared and not just the fact
    // that they ran.
    MushafDownloadOption base(DownloadState::idle(), 1, [&] { calls.push_back(u"start"_qs); }, {}, {});
    // The offer belongs to madinah1441: another edition gets none even when a base offer is passed
    // in, and madinah1441 gets none without a base.
    EXPECT_FALSE(OnboardingView::downloadOption(MushafEdition::indopak15, base, {}));
    EXPECT_FALSE(OnboardingView::downloadOption(MushafEdition::madinah1441, std::nullopt, {}));
    const auto offer = OnboardingView::downloadOption(MushafEdition::madinah1441, base, [&] { calls.push_back(u"pending"_qs); });
    ASSERT_TRUE(offer);
    // Starting the wrapped offer has to run the pending callback and then the base's own start,
    // each once.
    offer->start();
    EXPECT_EQ(calls, (std::vector<QString>{u"pending"_qs, u"start"_qs}));
}

// Checks the four cards of the second step: the three translations in allCases order, then the
// choice of no translation.
TEST(OnboardingViewTest, TranslationCardsFollowTheInstalledTranslations) {
    const QString language = qtTrId("onboarding.translation.language");
    const QString missing = language + sep() + qtTrId("onboarding.translation.notInstalled");
    struct Case {
        const char* name;
        std::vector<Translation> installed;
        // Whether the flow shows a translation at all. When it is false the last card is the
        // selected one, although the flow still holds a preferred translation.
        bool shows;
        std::vector<bool> selected;
        std::vector<bool> enabled;
    };
    // The flow prefers kemenag by default. With nothing installed that preference stays in the
    // flow, but its card is disabled and must not look chosen, so no card is selected. The last
    // card needs no installed data and is enabled in each row.
    const Case cases[] = {
        {"kemenag installed and chosen", {Translation::kemenag}, true, {true, false, false, false},
         {true, false, false, true}},
        {"none installed: no card shows the choice", {}, true, {false, false, false, false},
         {false, false, false, true}},
        {"switched off", {Translation::kemenag, Translation::sabiq}, false, {false, false, false, true},
         {true, true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnboardingFlow flow = flowAt(OnboardingStep::translation);
        flow.showsTranslation = c.shows;
        const OnboardingView::Scene scene = OnboardingView::scene(flow, c.installed, std::nullopt);
        ASSERT_EQ(scene.options.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(scene.options[i].selected, c.selected[i]) << i;
            EXPECT_EQ(scene.options[i].enabled, c.enabled[i]) << i;
        }
        // Stops before the fourth card, which stands for no translation and has no entry in
        // allCases.
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(scene.options[i].title, Translation::allCases()[i].shortName());
            // A disabled translation card says why: the language is followed by the note that it
            // is not installed.
            EXPECT_EQ(scene.options[i].subtitle, c.enabled[i] ? language : missing);
        }
        EXPECT_EQ(scene.options[3].title, qtTrId("onboarding.translation.none"));
    }
}

// Opening the view reads the installed translations and may correct the flow's choice. The flow is
// prepared first, and the result is read from the session after the view is shown.
TEST(OnboardingViewTest, LoadingTheInstalledTranslationsMovesTheChoiceToAnInstalledOne) {
    struct Case {
        const char* name;
        std::vector<Translation> installed;
        // Keys of translations whose installed check fails in the fake store.
        std::set<QString> failing;
        bool shows;
        Translation preferred;
        Translation chosen;
        bool showsAfter;
    };
    // A choice that is missing moves to an installed translation, as from kemenag to sabiq in the
    // first row. It stays as it is when it is installed, when translations are off, or when there
    // is nothing to move to. In the last row sabiq is installed but its check fails, so kemenag
    // stays.
    const Case cases[] = {
        {"the first installed replaces a missing one", {Translation::sabiq, Translation::kompleksRajaFahd}, {}, true,
         Translation::kemenag, Translation::sabiq, true},
        {"an installed choice stays", {Translation::sabiq, Translation::kompleksRajaFahd}, {}, true,
         Translation::kompleksRajaFahd, Translation::kompleksRajaFahd, true},
        {"translations off stay off", {Translation::sabiq}, {}, false, Translation::kemenag, Translation::kemenag,
         false},
        {"nothing installed changes nothing", {}, {}, true, Translation::kemenag, Translation::kemenag, true},
        {"a failing store counts as nothing installed", {Translation::sabiq}, {u"indonesian_sabiq"_qs}, true,
         Translation::kemenag, Translation::kemenag, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig for each row, since the flow, the settings and the installed translations
        // would otherwise carry over.
        OnboardingViewRig rig;
        for (const Translation translation : c.installed) {
            rig.translations->install(translation);
        }
        rig.translations->failingInstalledKeys = c.failing;
        // Has to come before the view is made, because loading compares this choice with what is
        // installed.
        rig.session->updateFlow([&](OnboardingFlow& flow) {
            flow.translation = c.preferred;
            flow.showsTranslation = c.shows;
        });
        const auto view = rig.view();
        EXPECT_EQ(rig.session->flow().translation, c.chosen);
        EXPECT_EQ(rig.session->flow().showsTranslation, c.showsAfter);
        // One failing check empties the whole list: the last row installs one translation and the
        // view must report none.
        EXPECT_EQ(view->installed().size(), c.failing.empty() ? c.installed.size() : 0u);
    }
}

// Walks one view through all three steps and back once. Each part starts from the state the part
// before left, so the order of the blocks matters.
TEST(OnboardingViewTest, TheStepsWorkByPointerAndKeyboard) {
    OnboardingViewRig rig;
    rig.translations->install(Translation::kemenag);
    // madinah1441 is not installed and has no offer.
    rig.session->updateFlow([](OnboardingFlow& flow) {
        // The rig's sample roots include a downloaded madinah1441, so the flow's editions are
        // narrowed by hand to get a card that cannot be chosen.
        flow.setAvailableMushaf({MushafEdition::madinah1405, MushafEdition::indopak15});
    });
    // One pixel below the width at which the preview appears, so that this check and the resize to
    // 1000 cover both sides of the limit.
    const auto view = rig.view(nullptr, 999);
    // Narrower than 1000 the steps stand alone; from 1000 the preview stands beside them.
    EXPECT_FALSE(view->preview().isVisible()) << view->width();
    view->resize(1000, 720);
    EXPECT_TRUE(view->preview().isVisible());
    // At the narrowest width with a preview, its 520 pixels leave at most 480 for the steps.
    EXPECT_EQ(view->preview().width(), 520);

    // The first step: no back button; the cards show the flow.
    EXPECT_FALSE(view->backButton().isVisible());
    ASSERT_EQ(view->cards().size(), 3u);
    EXPECT_TRUE(view->cards()[0]->isSelected());
    EXPECT_FALSE(view->cards()[1]->isEnabled()) << "madinah1441 without an offer";
    // Qt does not deliver the press to a disabled widget, so the flow must keep madinah1405.
    QTest::mouseClick(view->cards()[1], Qt::LeftButton);
    EXPECT_EQ(rig.session->flow().mushaf, MushafEdition::madinah1405);
    QTest::mouseClick(view->cards()[2], Qt::LeftButton);
    EXPECT_EQ(rig.session->flow().mushaf, MushafEdition::indopak15);
    // The cards are asked for again after a click instead of being kept from before, as a change
    // of the flow may replace them.
    ASSERT_EQ(view->cards().size(), 3u);
    EXPECT_TRUE(view->cards()[2]->isSelected());
    // A second click must not clear the choice: the step has no state without a chosen edition.
    QTest::mouseClick(view->cards()[2], Qt::LeftButton);
    EXPECT_EQ(rig.session->flow().mushaf, MushafEdition::indopak15) << "tapping the chosen card again";

    // Return presses next, then start on the last step.
    view->setFocus();
    QTest::keyClick(view.get(), Qt::Key_Return);
    EXPECT_EQ(rig.session->flow().step, OnboardingStep::translation);
    EXPECT_TRUE(view->backButton().isVisible());
    ASSERT_EQ(view->cards().size(), 4u);
    view->cards()[0]->setFocus();
    // Enter pressed on a focused card must still move to the next step, so the card may not keep
    // the key for itself.
    QTest::keyClick(view->cards()[0], Qt::Key_Enter);
    EXPECT_EQ(rig.session->flow().step, OnboardingStep::qari);
    // The checkbox is reached by pointer and is null if it does not exist, so this has to hold
    // before the checks below use it.
    ASSERT_NE(view->downloadCheckbox(), nullptr);
    EXPECT_TRUE(view->downloadCheckbox()->isVisible());
    EXPECT_FALSE(view->downloadCheckbox()->isEnabled());
    // The checkbox is shown disabled; a click must leave it unchecked.
    QTest::mouseClick(view->downloadCheckbox(), Qt::LeftButton);
    EXPECT_FALSE(view->downloadCheckbox()->isChecked());
    EXPECT_TRUE(view->cards().empty());
    EXPECT_EQ(view->primaryButton().title(), qtTrId("onboarding.start"));
    QTest::mouseClick(&view->backButton(), Qt::LeftButton);
    EXPECT_EQ(rig.session->flow().step, OnboardingStep::translation);
    // After going back the checkbox still exists and is merely hidden, which is why it can be
    // asked here.
    EXPECT_FALSE(view->downloadCheckbox()->isVisible());
    // The first Return goes from the translations to the reciter step, the second presses start
    // and ends the onboarding.
    QTest::keyClick(view.get(), Qt::Key_Return);
    QTest::keyClick(view.get(), Qt::Key_Return);
    EXPECT_EQ(rig.session->phase(), OnboardingSession::Phase::hidden);
    EXPECT_TRUE(rig.session->store().isCompleted());
    // The edition clicked on the first step has survived going forward, back and forward again,
    // and finishing has put it into the reading settings.
    EXPECT_EQ(rig.settings.preferences().mushaf, MushafEdition::indopak15);
}

/// The column's opacity as drawn: 1 without the fade's effect.
qreal columnOpacity(const OnboardingView& view) {
    // The cast gives null both when the column has no effect and when it has one of another kind;
    // either way the fade is not dimming it.
    const auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(view.column().graphicsEffect());
    return effect ? effect->opacity() : 1.0;
}

// A step change fades the column in from opacity 0. If something interrupted the fade and left its
// effect in place, the steps would stay invisible, so each row disturbs a fade held on its first
// frame and then expects the effect to be gone.
TEST(OnboardingViewTest, AStepFadeLeavesTheStepsFullyShownWhateverHappensDuringIt) {
    // Waits for the new width, which also lets pending events run while the fade is paused.
    const auto resize = [](OnboardingView& view, OnboardingViewRig&) {
        view.resize(1200, 720);
        EXPECT_TRUE(QTest::qWaitFor([&] { return view.width() == 1200; }, 5000));
    };
    const auto darken = [](OnboardingView& view, OnboardingViewRig&) {
        TarviloTheme::set(view, TarviloTheme::dark);
    };
    const struct {
        const char* name;
        std::function<void(OnboardingView&, OnboardingViewRig&)> during;
    } cases[] = {
        {"a resize, then a theme change",
         [&](OnboardingView& view, OnboardingViewRig& rig) {
             resize(view, rig);
             darken(view, rig);
         }},
        {"a theme change", darken},
        {"a resize", resize},
        {"the fade stopped short", [](OnboardingView& view, OnboardingViewRig&) { view.stepFade()->stop(); }},
        {"motion reduced", [](OnboardingView&, OnboardingViewRig& rig) { rig.motion.set(true); }},
        {"the view hidden", [](OnboardingView& view, OnboardingViewRig&) { view.hide(); }},
        {"another step, then the fade's end",
         [](OnboardingView& view, OnboardingViewRig& rig) {
             // The view may delete the first animation when the next step replaces it. QPointer
             // turns null then, so the state below is read only from an animation that still
             // exists.
             QPointer<QPropertyAnimation> first = view.stepFade();
             rig.session->updateFlow([](OnboardingFlow& flow) { flow.next(); });
             // A failed assertion here leaves just this lambda; the checks after the call still
             // run.
             ASSERT_NE(view.stepFade(), nullptr);
             EXPECT_NE(view.stepFade(), first.data());
             EXPECT_TRUE(first.isNull() || first->state() == QAbstractAnimation::Stopped);
             // The second fade starts over from invisible instead of going on from where the first
             // one stood.
             EXPECT_EQ(columnOpacity(view), 0.0);
             view.stepFade()->pause();
             // Jumping to the full duration ends the animation at once, even when paused, so the
             // normal end of a fade is tested without waiting.
             view.stepFade()->setCurrentTime(view.stepFade()->duration());
         }},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        OnboardingViewRig rig;
        // The rig reduces motion by default, and without this there would be no fade to disturb.
        rig.motion.set(false);
        const auto view = rig.view();
        rig.session->updateFlow([](OnboardingFlow& flow) { flow.next(); });
        // The fade must exist as soon as the flow has changed, with no event loop run in between.
        ASSERT_NE(view->stepFade(), nullptr);
        // Time stands still: the fade stays on its first frame, the steps not yet drawn.
        view->stepFade()->pause();
        EXPECT_EQ(columnOpacity(*view), 0.0);
        entry.during(*view, rig);
        EXPECT_EQ(view->stepFade(), nullptr);
        // Opacity 1 alone would not be enough: the effect itself has to be taken off the column.
        EXPECT_EQ(view->column().graphicsEffect(), nullptr);
        EXPECT_EQ(columnOpacity(*view), 1.0);
    }

    // Under reduced motion a step changes without a fade.
    OnboardingViewRig rig;
    const auto view = rig.view();
    rig.session->updateFlow([](OnboardingFlow& flow) { flow.next(); });
    EXPECT_EQ(view->stepFade(), nullptr);
    EXPECT_EQ(view->column().graphicsEffect(), nullptr);
}

/// The edition package served on a loopback server, its download model and the steps over its roots.
class OnboardingDownloadTest : public ::testing::Test {
public:
    // Declared before the rig and the downloads, which are built from its root. Members are
    // destroyed in reverse order, so the downloads go first, while the server and the rig used by
    // their callback still exist.
    EditionPackageFixture fixture;
    LoopbackHttpServer server;
    // The data model's writable and built-in places are the same folder, and the downloader gets
    // that root too, so a package installed there is where the model looks.
    OnboardingViewRig rig{fixture.root(), MushafDataLocation{fixture.root().root, true,
                                                             MushafLayoutEdition::madinah1405}};
    // One entry for each finished install, holding whether the download was asked to select the
    // edition. Its length shows how often an install was reported.
    std::vector<bool> installedWith;
    std::unique_ptr<MushafEditionDownloads> downloads;

    OnboardingDownloadTest() {
        fixture.serve(server);
        // Two seconds without data end a request, so a stalled transfer fails well before the
        // test's own limit of one minute.
        auto network = std::make_shared<NetworkAudioTransport>(
            NetworkAudioTransport::Configuration{.inactivityTimeout = 2000ms});
        MushafEditionDownloader downloader(fixture.package(server.url(QString())), fixture.root(),
                                           std::make_shared<MushafPackageTransport>(network), fixture.allowlist(),
                                           [](const QString&) { return std::nullopt; });
        downloads = std::make_unique<MushafEditionDownloads>(downloader, fixture.sharedText());
        // As the application does: the installed edition becomes available, and is selected only when asked.
        downloads->onInstalled = [this](bool selects) {
            installedWith.push_back(selects);
            rig.data->editionInstalled(MushafLayoutEdition::madinah1441);
            if (selects) {
                rig.data->select(MushafLayoutEdition::madinah1441);
                // Changes the settings together with the data model, so that both name the same
                // edition.
                rig.settings.update([](ReadingPreferences& p) { p.mushaf = MushafEdition::madinah1441; });
            }
        };
    }

    // Runs the event loop until the download stops, for at most a minute. It says nothing about
    // success: a failed download also ends the wait, so callers check the state afterwards.
    void waitForEnd() {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !downloads->isRunning(); }, 60000));
    }
};

// Follows one click from the offer to the chosen edition: the start marks the choice as pending,
// the install makes the edition available, and the view then selects it in the flow.
TEST_F(OnboardingDownloadTest, TheCardStartsTheDownloadAndTheInstalledEditionIsChosen) {
    const auto view = rig.view(downloads.get());
    ASSERT_EQ(view->cards().size(), 3u);
    OptionCard* card = view->cards()[1];
    EXPECT_TRUE(card->isEnabled());
    // The expected offer text comes from the download model itself, so it matches the size and
    // state the card was built from.
    EXPECT_EQ(card->subtitle(), qtTrId("onboarding.mushaf.madinah1441.detail") + sep() +
                                    MushafDownloadOption(*downloads, false).subtitle());
    QTest::mouseClick(card, Qt::LeftButton);
    EXPECT_TRUE(downloads->isRunning());
    EXPECT_TRUE(view->pendingDownloadSelection());
    EXPECT_EQ(rig.session->flow().mushaf, MushafEdition::madinah1405) << "chosen before it is installed";
    // A click while it runs starts nothing more.
    QTest::mouseClick(view->cards()[1], Qt::LeftButton);
    waitForEnd();
    ASSERT_EQ(downloads->state(), MushafEditionDownloadState::installed())
        << (downloads->state().failure() ? downloads->state().failure()->what() : "");
    // A single entry shows that the second click began no further download. It is false because
    // the view makes the choice through its pending mark, not the download model.
    EXPECT_EQ(installedWith, std::vector<bool>{false});
    EXPECT_EQ(rig.session->flow().mushaf, MushafEdition::madinah1441);
    EXPECT_FALSE(view->pendingDownloadSelection());
    ASSERT_EQ(view->cards().size(), 3u);
    EXPECT_TRUE(view->cards()[1]->isSelected());
    // Once installed, the card drops the offer and shows the plain detail, like any readable
    // edition.
    EXPECT_EQ(view->cards()[1]->subtitle(), qtTrId("onboarding.mushaf.madinah1441.detail"));
    EXPECT_EQ(view->statusRow(), nullptr);
}

// Leaves the onboarding while the package is still loading. The download belongs to the fixture
// and runs on to the end, but the pending choice must be lost with the view.
TEST_F(OnboardingDownloadTest, SkippingDuringTheDownloadKeepsTheEarlierEdition) {
    auto view = rig.view(downloads.get());
    QTest::mouseClick(view->cards()[1], Qt::LeftButton);
    ASSERT_TRUE(downloads->isRunning());
    ASSERT_NE(view->statusRow(), nullptr);
    QTest::mouseClick(&view->skipButton(), Qt::LeftButton);
    EXPECT_EQ(rig.session->phase(), OnboardingSession::Phase::hidden);
    // Destroys the view before the install is reported, so the report must also work with no view
    // left to receive it.
    view.reset();
    waitForEnd();
    EXPECT_EQ(downloads->state(), MushafEditionDownloadState::installed());
    EXPECT_EQ(installedWith, std::vector<bool>{false});
    // The new edition is installed, yet neither the settings nor the data model has moved to it.
    EXPECT_EQ(rig.settings.preferences().mushaf, MushafEdition::madinah1405);
    EXPECT_EQ(rig.data->edition(), MushafLayoutEdition::madinah1405);
}

} // namespace

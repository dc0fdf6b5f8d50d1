#include "../EndToEndProgram.h"
#include "support/DesktopHarness.h"
#include "support/RenderOutput.h"

#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

TEST(OnboardingEndToEndTest, AFirstRunWalksThroughTheStepsOnceAndTheHelpMenuShowsThemAgain) {
    test::EndToEndProgram real;
    test::DesktopHarness::Options options;
    options.firstRun = true;
    real.prepare(options);
    if (IsSkipped()) {
        return;
    }
    const QString& program = real.program;
    test::DesktopHarness& desktop = *real.desktop;
    const test::AccessibleQuery splash = desktop.byKey(u"label"_qs, "onboarding.splash.status");
    const test::AccessibleQuery mushafStep = desktop.byKey(u"heading"_qs, "onboarding.mushaf.title");
    const test::AccessibleQuery translationStep = desktop.byKey(u"heading"_qs, "onboarding.translation.title");
    const test::AccessibleQuery qariStep = desktop.byKey(u"heading"_qs, "onboarding.qari.title");
    const test::AccessibleQuery next = desktop.byKey(u"push button"_qs, "onboarding.next");
    const test::AccessibleQuery start = desktop.byKey(u"push button"_qs, "onboarding.start");

    // A fresh home: the splash, then the first step over a reader that assistive technologies cannot see.
    // The splash lasts 1.4 s from the window's making: a machine slow to answer on the accessibility bus may
    // only ever show the step, so a missed splash is reported, not failed.
    ASSERT_TRUE(desktop.start(program));
    if (!desktop.waitFor(splash, nullptr, 3000)) {
        RecordProperty("splash", "gone before the accessibility bus answered");
    }
    ASSERT_TRUE(desktop.waitFor(mushafStep));
    EXPECT_FALSE(desktop.tree().find(test::EndToEndProgram::page(1))) << "the reader shows under the overlay";
    test::writeRender(desktop.capture(), u"endToEnd-onboarding-step1"_qs);
    // Next by the pointer; reading without a translation; then Return, which presses Next and then Start.
    ASSERT_TRUE(desktop.click(next));
    ASSERT_TRUE(desktop.waitFor(translationStep));
    test::AccessibleQuery noTranslation;
    noTranslation.role = u"push button"_qs;
    noTranslation.accept = [text = desktop.text("onboarding.translation.none")](const test::AccessibleNode& node) {
        return node.name.startsWith(text);
    };
    ASSERT_TRUE(desktop.click(noTranslation));
    ASSERT_TRUE(desktop.press({u"Return"_qs}));
    ASSERT_TRUE(desktop.waitFor(qariStep));
    ASSERT_TRUE(desktop.waitFor(start));
    ASSERT_TRUE(desktop.press({u"Return"_qs}));

    // The overlay goes, the reader shows, and the choices and the flag are stored.
    ASSERT_TRUE(desktop.waitUntilGone(qariStep));
    ASSERT_TRUE(desktop.waitFor(test::EndToEndProgram::page(1)));
    ASSERT_TRUE(desktop.waitUntil(
        [&] {
            return desktop.readSetting(u"onboarding.completed.v1"_qs).has_value() &&
                   desktop.readSetting(u"reading.preferences.v1"_qs).has_value();
        },
        u"the flag and the preferences are written"_qs));
    EXPECT_EQ(desktop.readSetting(u"onboarding.completed.v1"_qs), QByteArray("true"));
    ASSERT_TRUE(desktop.stop());

    // A restart opens on the reader; the Help menu's command brings the first step back, without the splash.
    ASSERT_TRUE(desktop.start(program));
    ASSERT_TRUE(desktop.waitFor(test::EndToEndProgram::page(1)));
    EXPECT_FALSE(desktop.tree().find(splash));
    EXPECT_FALSE(desktop.tree().find(mushafStep));
    ASSERT_TRUE(desktop.click(desktop.byKey(u"menu item"_qs, "menu.help")));
    ASSERT_TRUE(desktop.click(desktop.byKey(u"menu item"_qs, "onboarding.menu.replay")));
    ASSERT_TRUE(desktop.waitFor(mushafStep));
    EXPECT_FALSE(desktop.tree().find(splash));
    test::writeRender(desktop.capture(), u"endToEnd-onboarding-replay"_qs);
    EXPECT_TRUE(desktop.stop());
}

} // namespace

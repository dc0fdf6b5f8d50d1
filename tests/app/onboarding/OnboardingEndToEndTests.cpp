#include "../EndToEndProgram.h"
#include "support/DesktopHarness.h"
#include "support/RenderOutput.h"

#include <functional>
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

/// The labels inside the memorization bar, the progress among them, as they read now.
std::vector<QString> memorizationLabels(const test::DesktopHarness& desktop) {
    test::AccessibleQuery label;
    label.role = u"label"_qs;
    label.within = std::pair(QString(), desktop.text("memorization.bar.label"));
    std::vector<QString> names;
    for (const test::AccessibleNode& node : desktop.tree().findAll(label)) {
        names.push_back(node.name);
    }
    return names;
}

TEST(OnboardingEndToEndTest, UnderTheOverlayNoCommandOfTheReaderIsOfferedOrActs) {
    test::EndToEndProgram real;
    real.prepare();
    if (IsSkipped()) {
        return;
    }
    test::DesktopHarness& desktop = *real.desktop;
    ASSERT_TRUE(desktop.start(real.program));
    ASSERT_TRUE(desktop.waitFor(test::EndToEndProgram::page(1)));

    // Memorization on with one line uncovered, so that each of its commands could act.
    const test::AccessibleQuery memorizationBar = desktop.byKey(QString(), "memorization.bar.label");
    ASSERT_TRUE(desktop.press({u"ctrl+shift+h"_qs}));
    ASSERT_TRUE(desktop.waitFor(memorizationBar));
    const std::vector<QString> covered = memorizationLabels(desktop);
    ASSERT_TRUE(desktop.press({u"ctrl+Down"_qs}));
    ASSERT_TRUE(
        desktop.waitUntil([&] { return memorizationLabels(desktop) != covered; }, u"one line uncovered"_qs));
    const std::vector<QString> before = memorizationLabels(desktop);

    // Every command of the reader, by its menu, its item and its shortcut (none for focus mode). The
    // memorization ones come in this order so that any one of them acting leaves a trace.
    struct Command {
        const char* menu;
        /// The item's titles: memorization's own is titled for what it would do.
        std::vector<const char*> titles;
        QStringList keys;
    };
    const Command commands[] = {
        {"menu.edit", {"search.menu"}, {u"ctrl+k"_qs}},
        {"menu.view", {"toc.title"}, {u"ctrl+l"_qs}},
        {"menu.view", {"focus.menu"}, {}},
        {"menu.view", {"memorization.revealNext.menu"}, {u"ctrl+Down"_qs}},
        {"menu.view", {"memorization.hideAll.menu"}, {u"ctrl+Up"_qs}},
        {"menu.view", {"memorization.menu.exit", "memorization.menu"}, {u"ctrl+shift+h"_qs}},
        {"menu.view", {"player.toggle.menu"}, {u"ctrl+alt+p"_qs}},
    };
    // Whether the command's item is enabled, read in its open menu, which then closes again.
    const auto offered = [&](const Command& command) -> std::optional<bool> {
        const test::AccessibleQuery menu = desktop.byKey(u"menu item"_qs, command.menu);
        test::AccessibleQuery item;
        item.role = u"menu item"_qs;
        QStringList titles;
        for (const char* title : command.titles) {
            titles << desktop.text(title);
        }
        item.accept = [titles](const test::AccessibleNode& node) { return titles.contains(node.name); };
        const auto failed = [&](const testing::AssertionResult& step) {
            ADD_FAILURE() << titles.join(u" / "_qs).toStdString() << " in " << command.menu << ": "
                          << step.message();
            return std::nullopt;
        };
        if (testing::AssertionResult opened = desktop.click(menu); !opened) {
            return failed(opened);
        }
        test::AccessibleNode found;
        const testing::AssertionResult shown = desktop.waitFor(item, &found);
        // The menu closes again, also when its item did not show.
        if (testing::AssertionResult closed = desktop.click(menu); !closed) {
            return failed(closed);
        }
        if (!shown) {
            return failed(shown);
        }
        if (testing::AssertionResult gone = desktop.waitUntilGone(item); !gone) {
            return failed(gone);
        }
        return std::optional<bool>(found.states.enabled);
    };
    for (const Command& command : commands) {
        EXPECT_EQ(offered(command), std::optional<bool>(true))
            << command.titles.front() << " with the reader shown";
    }

    // The welcome again, over the reader: every item disabled, every shortcut without effect.
    const test::AccessibleQuery mushafStep = desktop.byKey(u"heading"_qs, "onboarding.mushaf.title");
    ASSERT_TRUE(desktop.click(desktop.byKey(u"menu item"_qs, "menu.help")));
    ASSERT_TRUE(desktop.click(desktop.byKey(u"menu item"_qs, "onboarding.menu.replay")));
    ASSERT_TRUE(desktop.waitFor(mushafStep));
    for (const Command& command : commands) {
        EXPECT_EQ(offered(command), std::optional<bool>(false))
            << command.titles.front() << " under the overlay";
        if (!command.keys.isEmpty()) {
            ASSERT_TRUE(desktop.press(command.keys));
        }
    }
    ASSERT_TRUE(desktop.click(desktop.byKey(u"push button"_qs, "onboarding.skip")));
    ASSERT_TRUE(desktop.waitUntilGone(mushafStep));

    // The reader is as it was left: no search, no contents, no focus mode, memorization as it was, no
    // recitation.
    ASSERT_TRUE(desktop.waitFor(test::EndToEndProgram::page(1)));
    ASSERT_TRUE(desktop.waitFor(memorizationBar));
    EXPECT_FALSE(desktop.tree().find(desktop.byKey(u"dialog"_qs, "search.title"))) << "search opened";
    EXPECT_FALSE(desktop.tree().find(desktop.byKey(u"text"_qs, "toc.search.label"))) << "the contents opened";
    EXPECT_TRUE(desktop.tree().find(desktop.byKey(u"push button"_qs, "focus.menu"))) << "focus mode began";
    EXPECT_EQ(memorizationLabels(desktop), before) << "memorization changed";
    EXPECT_FALSE(desktop.tree().find(desktop.byKey(u"panel"_qs, "player.label"))) << "a recitation began";
    for (const Command& command : commands) {
        EXPECT_EQ(offered(command), std::optional<bool>(true))
            << command.titles.front() << " once the overlay is gone";
    }
    EXPECT_TRUE(desktop.stop());
}

} // namespace

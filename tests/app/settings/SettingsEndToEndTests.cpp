#include "../EndToEndProgram.h"
#include "reader/ReadingPreferences.h"
#include "support/DesktopHarness.h"
#include "support/RenderOutput.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

TEST(SettingsEndToEndTest, CtrlCommaOpensTheSettingsAndTheDarkCardDarkensEveryWindow) {
    test::EndToEndProgram real;
    real.prepare();
    if (IsSkipped()) {
        return;
    }
    test::DesktopHarness& desktop = *real.desktop;
    ASSERT_TRUE(desktop.start(real.program));
    ASSERT_TRUE(desktop.waitFor(test::EndToEndProgram::page(1)));

    ASSERT_TRUE(desktop.press({u"ctrl+comma"_qs}));
    const QString title = desktop.text("settings.window.title");
    test::AccessibleQuery window;
    window.name = title;
    ASSERT_TRUE(desktop.waitFor(window));
    ASSERT_TRUE(desktop.waitUntil([&] { return desktop.windows().size() == 2; }, u"the settings window"_qs));
    // Side by side: there is no window manager to place them.
    const std::vector<QString> windows = desktop.windows();
    ASSERT_TRUE(desktop.place(windows[0], QRect(0, 0, 620, 760)));
    ASSERT_TRUE(desktop.place(windows[1], QRect(630, 0, 640, 560)));

    test::AccessibleQuery dark;
    dark.name = desktop.text("aa.theme.dark");
    dark.within = std::pair(QString(), title);
    ASSERT_TRUE(desktop.click(dark));
    ASSERT_TRUE(desktop.waitUntil(
        [&] {
            const std::optional<QByteArray> record = desktop.readSetting(u"reading.preferences.v1"_qs);
            return record && QJsonDocument::fromJson(*record).object().value(u"theme"_qs).toString() ==
                                 ReadingTheme(ReadingTheme::dark).rawValue();
        },
        u"the dark theme stored"_qs));
    // The reader's window darkens too: its margin beside the page.
    QImage screen;
    ASSERT_TRUE(desktop.waitUntil(
        [&] {
            screen = desktop.captureScreen();
            return !screen.isNull() && screen.pixelColor(10, 400).lightness() < 96;
        },
        u"the reader's window in the dark theme"_qs));
    EXPECT_FALSE(test::writeRender(screen.copy(0, 0, 1270, 760), u"settings-end-to-end-dark"_qs).isEmpty());
    EXPECT_TRUE(desktop.stop());
}

} // namespace

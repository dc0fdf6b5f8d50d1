/*
 * Drives the program in its own process, as a user would: keys and clicks go in through
 * DesktopHarness, and results are read from accessible names, the list of windows, stored settings
 * and screen pixels. Each test prepares an EndToEndProgram, leaves if that skipped the test,
 * starts the program and waits for page 1 before it sends a key. The program answers in its own
 * time, so conditions are polled instead of read once. Queries for controls in the settings are
 * limited to the window with that title, so a match in the reader's window does not count.
 */
#include "../EndToEndProgram.h"
#include "data/settings/StorageFormat.h"
#include "reader/ReadingPreferences.h"
#include "support/CatalogueText.h"
#include "support/DesktopHarness.h"
#include "support/RenderOutput.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

TEST(SettingsEndToEndTest, CtrlCommaOpensTheSettingsAndTheDarkCardDarkensEveryWindow) {
    test::EndToEndProgram real;
    real.prepare();
    // A skip raised inside a called function returns only from that function, so the test asks for
    // it here and leaves before it uses the desktop.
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
    // The accessible name alone is not enough: the window must also be in the list of windows,
    // because the next step takes its entry from there to place it.
    ASSERT_TRUE(desktop.waitUntil([&] { return desktop.windows().size() == 2; }, u"the settings window"_qs));
    // Side by side: there is no window manager to place them.
    const std::vector<QString> windows = desktop.windows();
    // The list is taken to hold the reader first and the settings second. The reader covers x from
    // 0 to 619 and the settings start at 630, so neither hides the other and the pixel read below
    // belongs to the reader.
    ASSERT_TRUE(desktop.place(windows[0], QRect(0, 0, 620, 760)));
    ASSERT_TRUE(desktop.place(windows[1], QRect(630, 0, 640, 560)));

    test::AccessibleQuery dark;
    dark.name = desktop.text("aa.theme.dark");
    dark.within = std::pair(QString(), title);
    ASSERT_TRUE(desktop.click(dark));
    ASSERT_TRUE(desktop.waitUntil(
        [&] {
            // The setting may not be stored yet. No record, or one with another theme, counts as
            // not yet and keeps the wait going.
            const std::optional<QByteArray> record = desktop.readSetting(u"reading.preferences.v1"_qs);
            return record && QJsonDocument::fromJson(*record).object().value(u"theme"_qs).toString() ==
                                 ReadingTheme(ReadingTheme::dark).rawValue();
        },
        u"the dark theme stored"_qs));
    // The reader's window darkens too: its margin beside the page.
    QImage screen;
    ASSERT_TRUE(desktop.waitUntil(
        [&] {
            // A null capture counts as not yet. Lightness runs from 0 to 255, and below 96 is
            // taken as dark. The last capture stays in screen and is the one written out
            // afterwards.
            screen = desktop.captureScreen();
            return !screen.isNull() && screen.pixelColor(10, 400).lightness() < 96;
        },
        u"the reader's window in the dark theme"_qs));
    // The copy spans both windows: 630 + 640 = 1270 wide, and 760 high, the height of the taller
    // one.
    EXPECT_FALSE(test::writeRender(screen.copy(0, 0, 1270, 760), u"settings-end-to-end-dark"_qs).isEmpty());
    EXPECT_TRUE(desktop.stop());
}

TEST(SettingsEndToEndTest, ChoosingIndonesianAndRestartingStartsANewProgramInIndonesian) {
    // No language override: the program takes English from the environment.
    test::DesktopHarness::Options options;
    options.overridesLanguage = false;
    options.environment.insert(u"LANG"_qs, u"en_US.UTF-8"_qs);
    options.environment.insert(u"LANGUAGE"_qs, u"en_US"_qs);
    test::EndToEndProgram real;
    real.prepare(options);
    if (IsSkipped()) {
        return;
    }
    test::DesktopHarness& desktop = *real.desktop;
    ASSERT_TRUE(desktop.start(real.program));
    ASSERT_TRUE(desktop.waitFor(test::EndToEndProgram::page(1)));
    // No override is stored at the start, so the one found later must come from the click on the
    // language.
    ASSERT_FALSE(desktop.readSetting(u"AppleLanguages"_qs));
    const QStringList menus = {u"menu.file"_qs, u"menu.edit"_qs, u"menu.view"_qs, u"menu.help"_qs};
    for (const QString& key : menus) {
        // Guards the checks below: a menu with the same text in both languages would be found
        // either way and prove nothing.
        ASSERT_NE(test::catalogueText(u"en"_qs, key), test::catalogueText(u"id"_qs, key)) << key.toStdString();
        test::AccessibleQuery menu;
        menu.role = u"menu item"_qs;
        menu.name = test::catalogueText(u"en"_qs, key);
        EXPECT_TRUE(desktop.waitFor(menu));
    }

    ASSERT_TRUE(desktop.press({u"ctrl+comma"_qs}));
    const QString title = desktop.text("settings.window.title");
    test::AccessibleQuery indonesian;
    indonesian.name = u"Bahasa Indonesia"_qs;
    indonesian.within = std::pair(QString(), title);
    ASSERT_TRUE(desktop.click(indonesian));
    ASSERT_TRUE(desktop.waitUntil(
        [&] {
            // The override is stored as a JSON array, and it must hold the one code id and nothing
            // else.
            const std::optional<QByteArray> stored = desktop.readSetting(u"AppleLanguages"_qs);
            return stored && QJsonDocument::fromJson(*stored).array() == QJsonArray{u"id"_qs};
        },
        u"Indonesian stored as the language override"_qs));
    // Read before the relaunch, while the first process still runs, to compare with the id of the
    // new one.
    const qint64 first = desktop.processId(test::DesktopHarness::mainProgram);
    ASSERT_TRUE(desktop.click(desktop.byKey(u"push button"_qs, "settings.general.language.relaunch")));

    // A new process shows the reader in Indonesian; the old one ends.
    test::DesktopHarness::ProgramId relaunched = 0;
    ASSERT_TRUE(desktop.follow({}, &relaunched));
    EXPECT_NE(desktop.processId(relaunched), first);
    EXPECT_TRUE(desktop.waitForExit(test::DesktopHarness::mainProgram));
    // The page and the menus below are to be found in the new program, so the harness is switched
    // to it before the first wait.
    desktop.drive(relaunched);
    ASSERT_TRUE(desktop.waitFor(test::EndToEndProgram::page(1)));
    for (const QString& key : menus) {
        test::AccessibleQuery menu;
        menu.role = u"menu item"_qs;
        menu.name = test::catalogueText(u"id"_qs, key);
        EXPECT_TRUE(desktop.waitFor(menu));
    }
    EXPECT_FALSE(test::writeRender(desktop.capture(), u"settings-end-to-end-relaunched-id"_qs).isEmpty());
    EXPECT_TRUE(desktop.stop());
    // Stopping the desktop has to end the relaunched program too, not just the one the test
    // started itself.
    EXPECT_FALSE(desktop.runs(relaunched));
}

// Three rounds run in one program. Each changes the audio on disk while the settings are closed,
// so a size remembered from an earlier opening cannot match.
TEST(SettingsEndToEndTest, EscapeAndCtrlWCloseTheSettingsAndEachOpeningMeasuresTheDownloadsAgain) {
    test::EndToEndProgram real;
    real.prepare();
    if (IsSkipped()) {
        return;
    }
    test::DesktopHarness& desktop = *real.desktop;
    ASSERT_TRUE(desktop.start(real.program));
    ASSERT_TRUE(desktop.waitFor(test::EndToEndProgram::page(1)));
    const QString title = desktop.text("settings.window.title");
    test::AccessibleQuery window;
    window.name = title;
    const QString audioFolder = QDir(desktop.dataFolder()).filePath(u"Tarvilo/Audio"_qs);
    // Made by the test itself, so the file can be written although nothing was downloaded.
    ASSERT_TRUE(QDir().mkpath(audioFolder));

    struct Case {
        const char* name;
        QString key;
        /// The audio on disk while the window is closed: the Downloads tab shows it when it opens again.
        qint64 audioBytes;
    };
    const Case cases[] = {
        {"Escape", u"Escape"_qs, 1'000'000},
        {"Ctrl+W", u"ctrl+w"_qs, 3'000'000},
        {"Escape once more", u"Escape"_qs, 2'000'000},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Truncating drops the content of the round before, so the file is exactly as long as the
        // case says. The sizes go from 1,000,000 up to 3,000,000 and down to 2,000,000, so a
        // figure that could only grow would fail as well.
        QFile audio(QDir(audioFolder).filePath(u"extra.bin"_qs));
        ASSERT_TRUE(audio.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(audio.write(QByteArray(c.audioBytes, 'x')), c.audioBytes);
        audio.close();

        ASSERT_TRUE(desktop.press({u"ctrl+comma"_qs}));
        ASSERT_TRUE(desktop.waitFor(window));
        ASSERT_TRUE(
            desktop.waitUntil([&] { return desktop.windows().size() == 2; }, u"the settings window"_qs));
        // Read again in each round, because the settings window left the list when it was closed.
        const std::vector<QString> windows = desktop.windows();
        ASSERT_TRUE(desktop.place(windows[0], QRect(0, 0, 620, 760)));
        ASSERT_TRUE(desktop.place(windows[1], QRect(630, 0, 640, 560)));
        if (first) {
            // The window keeps its tab while it is closed: Downloads from now on.
            test::AccessibleQuery downloads = desktop.byKey(u"push button"_qs, "settings.tab.downloads");
            downloads.within = std::pair(QString(), title);
            ASSERT_TRUE(desktop.click(downloads));
            first = false;
        }
        test::AccessibleQuery audioRow;
        // The accessible name joins the label, a comma and the size in English format, so the wait
        // ends only when the new size is shown.
        audioRow.name = desktop.text("settings.downloads.storage.audio") + u", "_qs +
                        StorageFormat::string(c.audioBytes, u"en"_qs);
        audioRow.within = std::pair(QString(), title);
        ASSERT_TRUE(desktop.waitFor(audioRow)) << "the audio as it is on disk now";

        test::AccessibleQuery anywhere;
        anywhere.within = std::pair(QString(), title);
        ASSERT_TRUE(desktop.press(windows[1], anywhere, {c.key}));
        ASSERT_TRUE(desktop.waitUntilGone(window));
        // The window has to go from the list of windows as well as from the accessible tree; the
        // next round again waits for exactly two.
        ASSERT_TRUE(
            desktop.waitUntil([&] { return desktop.windows().size() == 1; }, u"the settings window goes"_qs));
        ASSERT_TRUE(desktop.waitFor(test::EndToEndProgram::page(1))) << "the reader stays";
    }
    EXPECT_TRUE(desktop.stop());
}

} // namespace

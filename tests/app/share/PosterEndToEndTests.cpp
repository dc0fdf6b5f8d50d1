#include "../EndToEndProgram.h"
#include "support/DesktopHarness.h"
#include "support/RenderOutput.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

using namespace tarvilo;

// Part of the end-to-end runs, which run on their own after the rest of the suite.
TEST(ReaderEndToEndTest, TheShareActionSavesAPortraitPosterThroughTheFileDialog) {
    test::EndToEndProgram real;
    real.prepare();
    if (IsSkipped()) {
        return;
    }
    test::DesktopHarness& desktop = *real.desktop;
    const QString saved = QDir(desktop.home()).filePath(u"poster-1-1.png"_qs);

    ASSERT_TRUE(desktop.start(real.program));
    ASSERT_TRUE(desktop.waitFor(test::EndToEndProgram::page(1)));

    // A word of 1:1, then the ayah menu's share action: the editor opens.
    test::AccessibleQuery word;
    word.role = u"push button"_qs;
    word.accept = [](const test::AccessibleNode& node) { return node.name.startsWith(u"\u0628\u0650\u0633"_qs); };
    ASSERT_TRUE(desktop.click(word));
    ASSERT_TRUE(desktop.click(desktop.byKey(u"push button"_qs, "ayahmenu.share")));
    const test::AccessibleQuery sheet = desktop.byKey(u"dialog"_qs, "poster.title");
    ASSERT_TRUE(desktop.waitFor(sheet));
    test::writeRender(desktop.captureScreen(), u"endToEnd-poster-sheet"_qs);

    // The share button's menu. A popup is not part of the accessible tree: once its window shows, its first
    // entry, saving, is chosen by keyboard.
    const std::vector<QString> before = desktop.windows();
    ASSERT_GE(before.size(), 2u);
    const QString sheetWindow = before.back();
    test::AccessibleQuery share = desktop.byKey(u"push button"_qs, "poster.share");
    share.within = std::pair(sheet.role, sheet.name);
    ASSERT_TRUE(desktop.click(share));
    ASSERT_TRUE(desktop.waitUntil([&] { return desktop.windows().size() > before.size(); },
                                  u"the share menu shows"_qs));
    ASSERT_TRUE(desktop.press(sheetWindow, share, {u"Down"_qs, u"Return"_qs}));

    // Qt's own file dialog: its name field, focused, takes the path; its save button saves.
    const test::AccessibleQuery dialog = desktop.byKey(u"dialog"_qs, "poster.share.save");
    ASSERT_TRUE(desktop.waitFor(dialog));
    const QString dialogWindow = desktop.windows().back();
    test::AccessibleQuery name = desktop.byKey(u"text"_qs, "poster.save.name");
    name.within = std::pair(dialog.role, dialog.name);
    ASSERT_TRUE(desktop.press(dialogWindow, name, {u"ctrl+a"_qs, u"BackSpace"_qs}));
    const auto nameIsEmpty = [&] {
        const std::optional<test::AccessibleNode> field = desktop.tree().find(name);
        return field && desktop.tree().text(field->ref).value_or(u"x"_qs).isEmpty();
    };
    ASSERT_TRUE(desktop.waitUntil(nameIsEmpty, u"the name field is empty"_qs));
    ASSERT_TRUE(desktop.type(dialogWindow, name, saved));
    test::AccessibleQuery save = desktop.byKey(u"push button"_qs, "poster.save");
    save.within = std::pair(dialog.role, dialog.name);
    ASSERT_TRUE(desktop.click(save));
    ASSERT_TRUE(desktop.waitUntilGone(dialog));

    ASSERT_TRUE(desktop.waitUntil([&] { return !QImage(saved).isNull(); }, u"the poster is saved"_qs));
    EXPECT_EQ(QImage(saved).size(), QSize(1080, 1350));
    test::writeRender(QImage(saved), u"endToEnd-poster-saved"_qs);
    EXPECT_TRUE(desktop.stop());
}

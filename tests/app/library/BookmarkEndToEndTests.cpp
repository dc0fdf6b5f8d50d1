#include "../EndToEndProgram.h"
#include "data/library/SQLiteLibraryStore.h"
#include "reader/navigation/LastReadPosition.h"
#include "support/DesktopHarness.h"
#include "support/RenderOutput.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

/// A bookmark row of the sheet: a button whose name starts with the ayah's reference.
test::AccessibleQuery bookmarkRow(const QString& reference) {
    test::AccessibleQuery query;
    query.role = u"push button"_qs;
    query.accept = [reference](const test::AccessibleNode& node) { return node.name.startsWith(reference); };
    return query;
}

} // namespace

// Part of the end-to-end runs, which run on their own after the rest of the suite.
TEST(ReaderEndToEndTest, TheBookmarkSheetTakesTheReaderToABookmarksPage) {
    test::EndToEndProgram real;
    real.prepare();
    if (IsSkipped()) {
        return;
    }
    const QString& program = real.program;
    test::DesktopHarness& desktop = *real.desktop;

    // Three bookmarks in the user's library before the program starts; the list shows the newest first.
    const QString userFolder = QDir(desktop.dataFolder()).filePath(u"Tarvilo"_qs);
    ASSERT_TRUE(QDir().mkpath(userFolder));
    {
        SQLiteLibraryStore library(QDir(userFolder).filePath(QLatin1String(SQLiteLibraryStore::fileName)));
        library.addBookmark(36, 1, std::nullopt, 1000);
        library.addBookmark(2, 255, std::nullopt, 2000);
        library.addBookmark(1, 1, std::nullopt, 3000);
    }

    ASSERT_TRUE(desktop.start(program));
    ASSERT_TRUE(desktop.waitFor(test::EndToEndProgram::page(1)));
    // The first page becomes the last-read page after two seconds, and the sheet then shows its resume card above
    // the rows: the rows move down. Clicking waits for that, so the click lands on the row it aims at.
    ASSERT_TRUE(desktop.waitUntil(
        [&] {
            const std::optional<LastReadPosition> stored = test::EndToEndProgram::storedLastRead(desktop);
            return stored && stored->page == 1;
        },
        u"the first page becomes the last-read page"_qs));
    ASSERT_TRUE(desktop.click(desktop.byKey(u"push button"_qs, "bookmark.title")));
    const test::AccessibleQuery kursi = bookmarkRow(u"QS. Al-Baqarah: 255"_qs);
    ASSERT_TRUE(desktop.waitFor(bookmarkRow(u"QS. Al-Fatihah: 1"_qs)));
    ASSERT_TRUE(desktop.waitFor(kursi));

    // The second row: the sheet goes, its page shows, and after two seconds there it is the last-read page.
    ASSERT_TRUE(desktop.click(kursi));
    ASSERT_TRUE(desktop.waitUntilGone(kursi));
    ASSERT_TRUE(desktop.waitFor(test::EndToEndProgram::page(42)));
    ASSERT_TRUE(desktop.waitUntil(
        [&] {
            const std::optional<LastReadPosition> stored = test::EndToEndProgram::storedLastRead(desktop);
            return stored && (stored->page == 41 || stored->page == 42);
        },
        u"the last-read page becomes 41 or 42"_qs));
    EXPECT_TRUE(desktop.stop());
}

namespace {

/// `query` once it reports the keyboard focus.
test::AccessibleQuery focused(test::AccessibleQuery query) {
    query.accept = [](const test::AccessibleNode& node) { return node.states.focused; };
    return query;
}

} // namespace

// Part of the end-to-end runs, which run on their own after the rest of the suite.
TEST(ReaderEndToEndTest, TheBookmarkSheetKeepsTheFocusOnTheChosenRowAndEscapeLeavesTheFolderEditorFirst) {
    test::EndToEndProgram real;
    real.prepare();
    if (IsSkipped()) {
        return;
    }
    test::DesktopHarness& desktop = *real.desktop;
    ASSERT_TRUE(desktop.start(real.program));
    ASSERT_TRUE(desktop.waitFor(test::EndToEndProgram::page(1)));
    ASSERT_TRUE(desktop.click(desktop.byKey(u"push button"_qs, "bookmark.title")));
    const test::AccessibleQuery sheet = desktop.byKey(u"dialog"_qs, "bookmark.title");
    ASSERT_TRUE(desktop.waitFor(sheet));
    const QString sheetWindow = desktop.windows().back();
    const auto inSheet = [&](const char* key, const QString& role = u"push button"_qs) {
        test::AccessibleQuery query = desktop.byKey(role, key);
        query.within = std::pair(sheet.role, sheet.name);
        return query;
    };

    // Each sidebar row chosen by the pointer holds the keyboard focus afterwards, and shows as selected.
    for (const char* row : {"bookmark.folder.reflection", "notes.title", "bookmark.all"}) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(desktop.click(inSheet(row)));
        test::AccessibleQuery chosen = inSheet(row);
        chosen.accept = [](const test::AccessibleNode& node) {
            return node.states.focused && node.states.selected;
        };
        ASSERT_TRUE(desktop.waitFor(chosen));
    }
    test::writeRender(desktop.captureScreen(), u"endToEnd-bookmarkSheet-focusedRow"_qs);

    // The folder editor: a name typed, the focus on Create, Escape: the editor goes, the sheet stays, nothing
    // is created. A second Escape, outside the editor, closes the sheet.
    ASSERT_TRUE(desktop.click(inSheet("bookmark.folder.new")));
    const test::AccessibleQuery field = inSheet("bookmark.folder.name", u"text"_qs);
    ASSERT_TRUE(desktop.type(sheetWindow, field, u"Kajian"_qs));
    ASSERT_TRUE(desktop.press(sheetWindow, field, {u"Tab"_qs}));
    ASSERT_TRUE(desktop.press(sheetWindow, inSheet("bookmark.folder.create"), {u"Escape"_qs}));
    ASSERT_TRUE(desktop.waitUntilGone(field));
    ASSERT_TRUE(desktop.waitFor(focused(inSheet("bookmark.folder.new"))));
    EXPECT_TRUE(desktop.tree().find(sheet).has_value()) << "the sheet stays open";
    test::AccessibleQuery created;
    created.role = u"push button"_qs;
    created.name = u"Kajian"_qs;
    EXPECT_FALSE(desktop.tree().find(created).has_value()) << "no folder was made";
    ASSERT_TRUE(desktop.press(sheetWindow, inSheet("bookmark.folder.new"), {u"Escape"_qs}));
    ASSERT_TRUE(desktop.waitUntilGone(sheet));
    EXPECT_TRUE(desktop.stop());
}

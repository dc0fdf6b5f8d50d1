#include "../EndToEndProgram.h"
#include "data/library/SQLiteLibraryStore.h"
#include "reader/navigation/LastReadPosition.h"
#include "support/DesktopHarness.h"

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

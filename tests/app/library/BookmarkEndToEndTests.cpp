#include "data/library/SQLiteLibraryStore.h"
#include "reader/mushaf/MushafNumerals.h"
#include "reader/navigation/LastReadPosition.h"
#include "support/DesktopHarness.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

std::optional<LastReadPosition> storedLastRead(const test::DesktopHarness& desktop) {
    const std::optional<QByteArray> record = desktop.readSetting(u"reading.lastRead.v1"_qs);
    return record ? LastReadPosition::fromJson(*record) : std::nullopt;
}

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
    if (const std::optional<QString> reason = test::DesktopHarness::unavailableReason()) {
        GTEST_SKIP() << reason->toStdString();
    }
    QString why;
    const QString program = test::DesktopHarness::installedProgram(QStringLiteral(TARVILO_BINARY_DIR), true, why);
    if (program.isEmpty()) {
        GTEST_SKIP() << why.toStdString();
    }
    test::DesktopHarness desktop;
    if (!desktop.error().isEmpty()) {
        GTEST_SKIP() << "no desktop: " << desktop.error().toStdString();
    }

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
    test::AccessibleQuery firstPage;
    firstPage.name = MushafNumerals::arabicIndic(1);
    ASSERT_TRUE(desktop.waitFor(firstPage));
    ASSERT_TRUE(desktop.click(desktop.byKey(u"push button"_qs, "bookmark.title")));
    const test::AccessibleQuery kursi = bookmarkRow(u"QS. Al-Baqarah: 255"_qs);
    ASSERT_TRUE(desktop.waitFor(bookmarkRow(u"QS. Al-Fatihah: 1"_qs)));
    ASSERT_TRUE(desktop.waitFor(kursi));

    // The second row: the sheet goes, its page shows, and after two seconds there it is the last-read page.
    ASSERT_TRUE(desktop.click(kursi));
    ASSERT_TRUE(desktop.waitUntilGone(kursi));
    test::AccessibleQuery kursiPage;
    kursiPage.name = MushafNumerals::arabicIndic(42);
    ASSERT_TRUE(desktop.waitFor(kursiPage));
    ASSERT_TRUE(desktop.waitUntil(
        [&] {
            const std::optional<LastReadPosition> stored = storedLastRead(desktop);
            return stored && (stored->page == 41 || stored->page == 42);
        },
        u"the last-read page becomes 41 or 42"_qs));
    EXPECT_TRUE(desktop.stop());
}

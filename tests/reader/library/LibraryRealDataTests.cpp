/*
 * Runs a whole khatam over a real mushaf export: the page index and contents are loaded from the
 * edition's store, ayahs are marked read in a temporary library, and progress is followed from
 * partial to complete to reset.
 */
#include "data/library/SQLiteLibraryStore.h"
#include "reader/library/BookmarkLibrary.h"
#include "reader/navigation/TableOfContents.h"
#include "support/RealMushafEdition.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvilo;

TEST(LibraryRealDataTest, ReadingEveryAyahOfTheRealMushafCompletesAKhatam) {
    const test::RealMushafEdition* edition = test::RealMushafEdition::shared();
    // The skip returns from the test, so the null edition is never dereferenced below.
    if (edition == nullptr) {
        GTEST_SKIP() << "TARVILO_QUL_EXPORT does not name a QUL export folder";
    }
    const MushafPageAyahIndex index = MushafPageAyahIndex::load(*edition->store());
    EXPECT_EQ(index.ayahCount(), 6236);
    EXPECT_EQ(index.spans().size(), 604u);
    const auto page42 = index.ayahsOnPage(42);
    EXPECT_NE(std::find(page42.begin(), page42.end(), MushafAyahKey(2, 255)), page42.end());

    const TableOfContents contents = TableOfContents::load(*edition->store());
    ASSERT_EQ(contents.juz().size(), 30u);

    // Declared before the library, so the library is destroyed before the folder is removed.
    QTemporaryDir folder;
    BookmarkLibrary library(
        std::make_shared<SQLiteLibraryStore>(folder.filePath(QStringLiteral("library.sqlite"))));
    library.setPageIndex(index);
    library.markRead(index.ayahsOnPages(PageRange(1, 300)));
    const KhatamProgress half = library.progress(contents);
    EXPECT_GT(half.completedJuzCount(), 0);
    EXPECT_FALSE(half.isComplete());

    // Pages 1 to 300 are marked a second time here, and the page total must still be 604.
    library.markRead(index.ayahs());
    EXPECT_EQ(library.readPages().size(), 604u);
    const KhatamProgress all = library.progress(contents);
    EXPECT_EQ(all.completedJuzCount(), 30);
    EXPECT_TRUE(all.isComplete());

    // Completing raises the khatam count and clears the read ayahs, so progress starts over.
    library.completeKhatam(contents);
    EXPECT_EQ(library.khatamCount(), 1);
    EXPECT_TRUE(library.readAyahs().empty());
    EXPECT_FALSE(library.progress(contents).isComplete());
}

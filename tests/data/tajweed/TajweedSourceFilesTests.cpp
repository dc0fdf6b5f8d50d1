/*
 * Checks that building the file paths from a folder gives fixed subpaths whether or not the files
 * exist.
 */
#include "data/tajweed/TajweedSourceFiles.h"
#include "support/MushafDataFixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

TEST(TajweedSourceFilesTest, NamesBothFilesWhetherOrNotTheyExist) {
    QTemporaryDir dir;
    const QDir root(dir.path());
    const TajweedSourceFiles files(dir.path());
    EXPECT_EQ(files, TajweedSourceFiles(root.filePath(u"tajweed-qpc-hafs-wbw/qpc-hafs-tajweed.json"_qs),
                                        root.filePath(u"font-qpc-hafs/UthmanicHafs_V22.ttf"_qs)));
    EXPECT_FALSE(files.hasWords());
    // The font is written after the paths were built, so hasFont must look at the disk when it is
    // called.
    test::writeTestFile(files.font);
    EXPECT_TRUE(files.hasFont());
}

} // namespace

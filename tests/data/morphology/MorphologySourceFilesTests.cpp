/*
 * Checks that a folder alone is enough to derive the paths of the root, lemma and stem databases,
 * and that readable() lists just those present.
 */
#include "data/morphology/MorphologySourceFiles.h"
#include "support/MushafDataFixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

TEST(MorphologySourceFilesTest, NamesTheThreeDatabasesAndListsTheReadableOnesInOrder) {
    QTemporaryDir dir;
    const QDir root(dir.path());
    const MorphologySourceFiles files(dir.path());
    EXPECT_EQ(files, MorphologySourceFiles(root.filePath(u"morphology-word-root/word-root.db"_qs),
                                           root.filePath(u"morphology-word-lemma/word-lemma.db"_qs),
                                           root.filePath(u"morphology-word-stem/word-stem.db"_qs)));
    EXPECT_TRUE(files.readable().empty());
    // The stem is written before the root, so the expected order, root then stem, cannot come from
    // the order of creation.
    test::writeTestFile(files.stem);
    test::writeTestFile(files.root);
    EXPECT_EQ(files.readable(), (std::vector<QString>{files.root, files.stem}));
}

} // namespace

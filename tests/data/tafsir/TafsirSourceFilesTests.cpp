/*
 * Checks how the export folder is searched for tafsir, topic, theme and similar-ayah files. The
 * test adds files step by step and builds a new source files object after each step, since the
 * object holds the paths found when it was made.
 */
#include "data/tafsir/TafsirResource.h"
#include "data/tafsir/TafsirSourceFiles.h"
#include "support/MushafDataFixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

TEST(TafsirSourceFilesTest, FindsTheKnownTafsirsInTableOrderAndTheOptionalFiles) {
    const std::vector<TafsirResource::KnownTafsir>& known = TafsirResource::knownTafsirs();
    // Other tests pick a tafsir by its index in this table, so its size and order matter beyond
    // this test.
    ASSERT_EQ(known.size(), 2u);
    EXPECT_EQ(known[0].info, TafsirResource::mokhtasar());
    EXPECT_EQ(known[1].info, TafsirResource::tevrani());
    EXPECT_TRUE(TafsirResource::mokhtasar().isDefault);
    EXPECT_EQ(TafsirResource::tevrani().format, TafsirTextFormat::html);

    QTemporaryDir dir;
    const QDir root(dir.path());
    // An existing folder without known files counts as empty and is not an error.
    EXPECT_TRUE(TafsirSourceFiles(dir.path()).isEmpty());

    test::writeTestFile(root.filePath(u"ayah-topics/topics.db"_qs));
    TafsirSourceFiles topicsOnly(dir.path());
    EXPECT_FALSE(topicsOnly.isEmpty());
    // One optional file is enough to make the sources non-empty; the remaining fields stay unset.
    EXPECT_EQ(topicsOnly,
              TafsirSourceFiles({}, std::nullopt, root.filePath(u"ayah-topics/topics.db"_qs), std::nullopt));

    for (const auto& tafsir : known) {
        test::writeTestFile(root.filePath(tafsir.relativePath));
    }
    test::writeTestFile(root.filePath(u"ayah-theme/ayah-themes.db"_qs));
    // The key is "ayah-themes", the folder is not.
    test::writeTestFile(root.filePath(u"ayah-themes/ayah-themes.db"_qs));
    // Both theme folders now exist, and the path from the resource table must be the one chosen.
    const TafsirSourceFiles all(dir.path());
    EXPECT_EQ(all.tafsirs, (std::vector<TafsirSourceFiles::Tafsir>{
                               {TafsirResource::mokhtasar(), root.filePath(known[0].relativePath)},
                               {TafsirResource::tevrani(), root.filePath(known[1].relativePath)}}));
    EXPECT_EQ(all.themes, root.filePath(TafsirResource::themesPath));
    // This file was never written, so it stays unset while the others are found.
    EXPECT_EQ(all.similarAyah, std::nullopt);
}

} // namespace

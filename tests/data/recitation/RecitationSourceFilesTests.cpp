#include "data/recitation/RecitationSourceFiles.h"
#include "support/MushafDataFixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

TEST(RecitationSourceFilesTest, FindsEachBuiltInReciterExportWithItsFirstArchive) {
    QTemporaryDir dir;
    const QDir root(dir.path());
    const auto write = [&root](const QString& relative) { test::writeTestFile(root.filePath(relative)); };
    // The third reciter: both files, two archives and one whose extension is in capitals.
    write(u"recitation-qari-b-murattal/surah.json"_qs);
    write(u"recitation-qari-b-murattal/segments.json"_qs);
    write(u"recitation-qari-b-murattal/b.zip"_qs);
    write(u"recitation-qari-b-murattal/a.zip"_qs);
    write(u"recitation-qari-b-murattal/0.ZIP"_qs);
    // The first reciter: segments only, no archive.
    write(u"recitation-qari-a-murattal/segments.json"_qs);
    // The second reciter: an archive without either JSON file is no export.
    write(u"recitation-qari-a-muallim/a.zip"_qs);
    write(u"recitation-someone-else/surah.json"_qs);

    const QDir first(root.filePath(u"recitation-qari-a-murattal"_qs));
    const QDir third(root.filePath(u"recitation-qari-b-murattal"_qs));
    const std::vector<RecitationSourceFiles> expected = {
        {Reciter::qariAMurattal(), first.filePath(u"surah.json"_qs), first.filePath(u"segments.json"_qs),
         std::nullopt},
        {Reciter::qariBMurattal(), third.filePath(u"surah.json"_qs), third.filePath(u"segments.json"_qs),
         third.filePath(u"a.zip"_qs)},
    };
    EXPECT_EQ(RecitationSourceFiles::available(dir.path()), expected);
    EXPECT_TRUE(RecitationSourceFiles::available(root.filePath(u"missing"_qs)).empty());
}

} // namespace

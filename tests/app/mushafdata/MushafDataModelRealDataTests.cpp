/*
 * Builds a data root in a temporary folder from a QUL export and checks that the model shows the
 * complete mushaf from it. The user data folder stays empty, so everything shown has to come from
 * the built-in root. Without an export folder the test is skipped, and a failed build of the root
 * stops it with the reason given.
 */
#include "mushafdata/MushafDataModel.h"
#include "support/FakeFontRegistrar.h"
#include "support/RealDataRoot.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

TEST(MushafDataModelRealDataTest, ABuiltInRootFilledByTheDataToolGivesTheWholeMushaf) {
    const QString exportFolder = test::qulExportFolder();
    if (exportFolder.isEmpty()) {
        GTEST_SKIP() << "TARVILO_QUL_EXPORT does not name a QUL export folder";
    }
    QTemporaryDir resources;
    QTemporaryDir userData;
    const QString root = QDir(resources.path()).filePath(u"MushafData"_qs);
    const QString why = test::installRealDataRoot(QStringLiteral(TARVILO_BINARY_DIR), root);
    ASSERT_TRUE(why.isEmpty()) << why.toStdString();

    const std::optional<MushafDataLocation> bundled = MushafDataLocation::bundled(resources.path());
    ASSERT_TRUE(bundled);
    test::FakeFontRegistrar registrar;
    // Asks for 1441, which neither root has. The model falls back to 1405, so the edition checked
    // below differs from the one requested here.
    MushafDataModel model(MushafDataLocation::standard(userData.path()), bundled, nullptr,
                          MushafLayoutEdition::madinah1441, registrar, {});
    model.reload();

    ASSERT_TRUE(model.source());
    EXPECT_EQ(model.source()->edition, MushafLayoutEdition::madinah1405);
    EXPECT_EQ(model.source()->pageCount, 604);
    EXPECT_EQ(model.availableEditions(), std::vector<MushafLayoutEdition>{MushafLayoutEdition::madinah1405});
    ASSERT_TRUE(model.pageIndex());
    const MushafPageAyahIndex& index = *model.pageIndex();
    EXPECT_EQ(index.ayahCount(), 6236);
    EXPECT_EQ(index.spans().size(), 604U);
    EXPECT_EQ(index.surahStarts().size(), 114U);
    const std::vector<MushafAyahKey> page42 = index.ayahsOnPage(42);
    // Looks up 2:255 in the middle of the mushaf; the two checks after it pin the ends, 1:1
    // opening page 1 and 114:6 closing page 604.
    EXPECT_NE(std::find(page42.begin(), page42.end(), MushafAyahKey(2, 255)), page42.end());
    EXPECT_EQ(index.ayahsOnPage(1).front(), MushafAyahKey(1, 1));
    EXPECT_EQ(index.ayahsOnPage(604).back(), MushafAyahKey(114, 6));
    EXPECT_EQ(model.referencePageIndex(), model.pageIndex());
}

} // namespace

#include "data/mushaf/MushafDataResolver.h"
#include "data/mushaf/SQLiteMushafStore.h"
#include "support/EditionExportFixtures.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

ToolRun runTool(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(TARVILO_BINARY_DIR "/tools/tarvilo-data"), arguments);
    EXPECT_TRUE(process.waitForStarted(10000)) << process.errorString().toStdString();
    EXPECT_TRUE(process.waitForFinished(300000));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

/// Fills "MushafData" in a resource folder from `exportFolder` and checks that a resolver offers it as the
/// built-in default edition with `pages` pages.
void expectToolFillsBuiltInData(const QString& exportFolder, qint64 pages) {
    QTemporaryDir resources;
    const QString dataRoot = QDir(resources.path()).filePath(u"MushafData"_qs);
    const ToolRun first = runTool({exportFolder, dataRoot});
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    EXPECT_TRUE(first.out.contains(u"checking the export"_qs)) << first.out.toStdString();
    EXPECT_TRUE(first.out.contains(u"finishing"_qs)) << first.out.toStdString();
    EXPECT_TRUE(first.out.contains(u"installed madinah1405"_qs)) << first.out.toStdString();

    const MushafDataResolver resolver(std::nullopt, MushafDataLocation::bundled(resources.path()), false);
    const std::optional<MushafDataResolver::OpenedStore> opened =
        resolver.openStore(MushafLayoutEdition::madinah1405);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->origin, MushafDataOrigin::bundled);
    EXPECT_EQ(opened->location.root, dataRoot);
    EXPECT_TRUE(opened->store->isReadOnly());
    EXPECT_EQ(opened->store->pageCount(), pages);

    const ToolRun second = runTool({exportFolder, dataRoot});
    EXPECT_EQ(second.exitCode, 0) << second.err.toStdString();
    EXPECT_TRUE(second.out.contains(u"already current"_qs)) << second.out.toStdString();
}

TEST(TarviloDataToolTest, FillsADataRootThatTheResolverOffersAsBuiltInData) {
    QTemporaryDir exportDir;
    test::writeDefaultEditionExport(exportDir.path());
    expectToolFillsBuiltInData(exportDir.path(), 2);
}

TEST(TarviloDataToolTest, FailsWithAReasonOnStandardError) {
    QTemporaryDir dir;
    const auto exportWithout = [&dir](const QString& name, const QString& relative) {
        const QString folder = dir.filePath(name);
        test::writeDefaultEditionExport(folder);
        EXPECT_TRUE(QFile::remove(QDir(folder).filePath(relative)));
        return folder;
    };
    const QString root = dir.filePath(u"root"_qs);
    struct Case {
        const char* name;
        QStringList arguments;
        int exitCode;
        QString message;
    };
    const Case cases[] = {
        {"no arguments", {}, 2, u"usage: tarvilo-data EXPORT_FOLDER DATA_ROOT"_qs},
        {"missing export folder", {dir.filePath(u"missing"_qs), root}, 2, u"does not exist"_qs},
        {"missing text file",
         {exportWithout(u"no-juz"_qs, u"meta-juz/quran-metadata-juz.json"_qs), root},
         1,
         u"lacks required files: quran-metadata-juz.json"_qs},
        {"missing page font",
         {exportWithout(u"no-font"_qs, u"font-qpc-v1/x/p2.ttf"_qs), root},
         1,
         u"lacks the fonts of pages 2"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun run = runTool(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(QDir(root).filePath(u"install.json"_qs)));
    }
}

TEST(TarviloDataToolTest, FillsBuiltInDataFromTheRealExport) {
    const QString folder = test::qulExportFolder();
    if (folder.isEmpty()) {
        GTEST_SKIP() << "TARVILO_QUL_EXPORT does not name a QUL export folder";
    }
    expectToolFillsBuiltInData(folder, 604);
}

} // namespace

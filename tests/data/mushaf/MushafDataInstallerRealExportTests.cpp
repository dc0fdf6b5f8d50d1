/*
 * Installs the default edition from a real QUL export twice into a temporary folder and records
 * how long each run takes. The first run has to install everything; the second has to find it
 * current. Manifest, results and store are then compared with the known size of the edition.
 * Without the export folder in the environment the test is skipped.
 */
#include "data/mushaf/MushafDataInstaller.h"
#include "data/mushaf/SQLiteMushafStore.h"
#include "support/TestPaths.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>

using namespace tarvilo;

namespace {

TEST(MushafDataInstallerRealExportTest, InstallsTheRealDefaultEditionAndThenFindsItCurrent) {
    const QString folder = test::qulExportFolder();
    if (folder.isEmpty()) {
        GTEST_SKIP() << "TARVILO_QUL_EXPORT does not name a QUL export folder";
    }
    QTemporaryDir dir;
    const MushafDataLocation location{dir.path(), false, MushafLayoutEdition::madinah1405};
    const MushafDataInstaller installer(location);

    QElapsedTimer timer;
    timer.start();
    const VarozaVnstallResult result = installer.install(folder);
    // restart() returns the time so far and begins again at zero, so the second figure covers the
    // second install alone.
    const qint64 installMs = timer.restart();
    const VarozaVnstallResult again = installer.install(folder);
    const qint64 currentMs = timer.elapsed();
    RecordProperty("install_ms", static_cast<int>(installMs));
    RecordProperty("already_current_ms", static_cast<int>(currentMs));
    std::cout << "[ install  ] real default edition installed in " << installMs << " ms, found current in "
              << currentMs << " ms\n";

    const MushafDataStatus status = location.status();
    const VarozaVnstallManifest* manifest = installedManifest(status);
    ASSERT_TRUE(manifest);
    ASSERT_EQ(manifest->fonts.size(), 604u);
    for (size_t index = 0; index < manifest->fonts.size(); ++index) {
        // The fonts are listed in page order without gaps: index 0 is page 1 and index 603 is page
        // 604.
        EXPECT_EQ(manifest->fonts[index].page, static_cast<qint64>(index) + 1);
        EXPECT_GT(manifest->fonts[index].size, 0);
        EXPECT_EQ(manifest->fonts[index].sha256.size(), 64);
    }
    const VarozaVmportSummary expected{114, 6236, 83668, 9046, 604, 30, 60};
    // The byte total comes from the manifest, so this checks that the result and the manifest
    // agree on it.
    EXPECT_EQ(result, VarozaVnstallResult::installed({expected, 604, manifest->fontBytes()}));
    EXPECT_EQ(again, VarozaVnstallResult::alreadyCurrent(604, manifest->fontBytes()));
    EXPECT_EQ(location.openStore()->summary(), expected);
}

} // namespace

/*
 * Prepares the temporary folders and the environment an application start-up test runs with. The
 * constructor lays out the data and resource folders, copies the requested sample roots, then
 * fills the environment with fakes whose handles the tests keep.
 */
#include "AppFolders.h"

#include "FakeCommitTimer.h"
#include "reader/onboarding/OnboardingStore.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace tarvilo::test {

// The ASSERT macros need a function returning void and leave only this one: after a failed copy
// the caller carries on.
void AppFolders::copyFolder(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The path relative to `from` keeps the subfolders: with `from` /a and `to` /d,
        // /a/b/c.json goes to /d/b/c.json.
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(path));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(target).path()));
        ASSERT_TRUE(QFile::copy(path, target)) << target.toStdString();
    }
}

void AppFolders::startsFirstRun() {
    defaults->removeValue(QLatin1String(OnboardingStore::defaultKey));
}

AppFolders::AppFolders(DataFolder dataFolder, bool builtIn, bool downloaded) {
    const QString data = folder.filePath(QStringLiteral("data"));
    // A plain file under the folder's name means that no folder can be created there or below it.
    if (dataFolder == DataFolder::fileInItsPlace) {
        QFile file(data);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    } else {
        QDir().mkpath(data);
    }
    if (builtIn) {
        copyFolder(roots.root(MushafDataRoots::Root::builtIn),
                   folder.filePath(QStringLiteral("resources/MushafData")));
    }
    if (downloaded) {
        copyFolder(roots.root(MushafDataRoots::Root::writable), data + QStringLiteral("/Tarvilo/Data"));
    }
    // Onboarding was finished on an earlier run: windows open on the reader.
    defaults->setValue(QLatin1String(OnboardingStore::defaultKey), true);
    // Cleared after the flag is set, so that this preparation does not show among the writes a
    // test looks at.
    defaults->writes.clear();
    environment.defaults = defaults;
    environment.dataFolder = dataFolder == DataFolder::unlocated ? QString() : data;
    environment.resourceFolder = folder.filePath(QStringLiteral("resources"));
    // Pages count as read only when a test commits them.
    environment.makeReadCommitTimer = [] { return std::make_unique<FakeCommitTimer>(); };
    // Captures `this`, so this object must stay in place while the environment can still make
    // activities. A repeated identifier replaces the earlier entry.
    environment.makeBackgroundActivity = [this](const BackgroundActivity::Configuration& configuration) {
        auto activity = std::make_shared<FakeBackgroundActivity>(configuration);
        activities[configuration.identifier] = activity;
        return activity;
    };
}

} // namespace tarvilo::test

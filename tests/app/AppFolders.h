#pragma once

#include "TarviloAppEnvironment.h"
#include "support/FakeBackgroundActivity.h"
#include "support/FakeUserDefaults.h"
#include "support/MushafDataRoots.h"

#include <QTemporaryDir>
#include <map>
#include <memory>

namespace tarvilo::test {

/// The folders of one application start-up: a user data folder and a resource folder, filled from the sample
/// roots (built-in: madinah1405 and indopak15; writable: madinah1441) as asked, with fake user defaults and
/// fake background activities (nothing runs unless a test runs it) and commit waits that never end by
/// themselves (no page counts as read unless a test commits it). Onboarding reads as finished on an earlier
/// run, so windows open on the reader; `startsFirstRun` undoes that.
struct AppFolders {
    enum class DataFolder { usable, fileInItsPlace, unlocated };

    AppFolders(DataFolder dataFolder, bool builtIn, bool downloaded);

    /// The next start is a first run: the onboarding flag is removed.
    void startsFirstRun();

    /// Copies every file below `from` to the same place below `to`.
    static void copyFolder(const QString& from, const QString& to);

    QTemporaryDir folder;
    MushafDataRoots roots;
    std::shared_ptr<FakeUserDefaults> defaults = std::make_shared<FakeUserDefaults>();
    /// The background activities the application made, by identifier.
    std::map<QString, std::shared_ptr<FakeBackgroundActivity>> activities;
    TarviloAppEnvironment environment;
};

} // namespace tarvilo::test

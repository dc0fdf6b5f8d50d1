/*
 * Constructs the application object over folders and user defaults that the test prepares, then
 * checks what start-up opened, which edition it shows and what it wrote. The folders' environment
 * carries the inputs (version, build, release client) and has to be filled in before the
 * application is constructed from it. The launcher is declared ahead of the application, so it
 * outlives it and can be queried after the application is gone. Further tests drive a running
 * application through an edition being installed or removed, and through the life of its main
 * windows.
 */
#include "AppFolders.h"
#include "MainWindow.h"
#include "TarviloApp.h"
#include "data/appupdate/AppRelease.h"
#include "data/appupdate/AppUpdateModel.h"
#include "data/appupdate/AppUpdateService.h"
#include "data/mushaf/InstallCommitJournal.h"
#include "data/mushaf/MushafDataInstaller.h"
#include "data/mushaf/MushafDataLocation.h"
#include "data/mushaf/MushafStore.h"
#include "data/recitation/ReciterAudioCorrection.h"
#include "data/search/SQLiteSearchIndex.h"
#include "data/translation/TranslationUpdateService.h"
#include "mushafdata/MushafDataModel.h"
#include "navigation/ReadingContextProvider.h"
#include "navigation/ReadingLauncher.h"
#include "navigation/TableOfContentsCommands.h"
#include "reader/ReadingSettings.h"
#include "reader/library/BookmarkLibrary.h"
#include "reader/library/NoteLibrary.h"
#include "reader/navigation/LastReadStore.h"
#include "search/SearchCommands.h"
#include "support/FakeUserDefaults.h"
#include "support/FixedReleaseClient.h"
#include "support/MushafDataRoots.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

using Edition = MushafLayoutEdition;

using Folders = AppFolders;

TEST(StartupTest, BuildsWhatItCanAndLeavesTheRestAbsent) {
    using DataFolder = Folders::DataFolder;
    // One start-up: the state of the disk, preference and version it begins with, then what the
    // application must offer. The rows cover each kind of absence separately, so a failure to open
    // the databases must not also take the page source away, nor the reverse.
    struct Case {
        const char* name;
        DataFolder dataFolder;
        bool builtIn;
        bool downloaded;
        // The edition saved as the reader's preference before start-up; with nullopt nothing is
        // saved and the application starts from unwritten preferences.
        std::optional<MushafEdition> preferred;
        // A missing version and an empty one are both expected to read as "0"; an empty build is
        // expected to read as no build at all, as the "no data folder" row shows.
        std::optional<QString> version;
        std::optional<QString> build;
        // Expected.
        /// The translation, library and search databases open, and the reciter audio folder is there.
        bool userDatabases;
        // The edition on display after start-up, or nullopt when there must be no page source.
        std::optional<Edition> shown;
        QString installedVersion;
        std::optional<QString> installedBuild;
    };
    // The last two rows differ in their input only by the download: both prefer madinah1441, which
    // is shown when its data is there, while without it the display falls back to the built-in
    // madinah1405.
    const Case cases[] = {
        {"normal", DataFolder::usable, true, false, std::nullopt, QStringLiteral("1.4.0"),
         QStringLiteral("88"), true, Edition::madinah1405, QStringLiteral("1.4.0"), QStringLiteral("88")},
        {"a file in place of the data folder", DataFolder::fileInItsPlace, true, false, std::nullopt,
         std::nullopt, std::nullopt, false, Edition::madinah1405, QStringLiteral("0"), std::nullopt},
        {"no data folder", DataFolder::unlocated, true, false, std::nullopt, QString(), QString(), false,
         Edition::madinah1405, QStringLiteral("0"), std::nullopt},
        {"no built-in data", DataFolder::usable, false, false, std::nullopt, std::nullopt, std::nullopt, true,
         std::nullopt, QStringLiteral("0"), std::nullopt},
        {"preferred edition downloaded", DataFolder::usable, true, true, MushafEdition::madinah1441,
         std::nullopt, std::nullopt, true, Edition::madinah1441, QStringLiteral("0"), std::nullopt},
        {"preferred edition without data", DataFolder::usable, true, false, MushafEdition::madinah1441,
         std::nullopt, std::nullopt, true, Edition::madinah1405, QStringLiteral("0"), std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Made anew for each row, so files and preferences from one row can't reach the next.
        Folders folders(test.dataFolder, test.builtIn, test.downloaded);
        folders.environment.version = test.version;
        folders.environment.build = test.build;
        // Saved through the same defaults the application will read, and before the writes are
        // counted, so that this save isn't mistaken for one made by start-up.
        if (test.preferred) {
            ReadingPreferences preferences;
            preferences.mushaf = *test.preferred;
            ReadingPreferencesStore(folders.defaults).save(preferences);
        }
        const QStringList writesBefore = folders.defaults->writes;
        // Lives outside the block below because it's asked once more after the application has
        // been destroyed.
        ReadingLauncher launcher{LastReadStore(folders.defaults)};

        {
            TarviloApp app(folders.environment, &launcher);
            EXPECT_EQ(app.translationStore() != nullptr, test.userDatabases);
            EXPECT_EQ(app.translationUpdates() != nullptr, test.userDatabases);
            EXPECT_EQ(app.library() != nullptr, test.userDatabases);
            EXPECT_EQ(app.notes() != nullptr, test.userDatabases);
            EXPECT_EQ(app.searchIndex() != nullptr, test.userDatabases);
            // Audio is downloaded only in a build that names its server.
            EXPECT_EQ(app.audioDownloads() != nullptr,
                      test.userDatabases && ReciterAudioCorrection::configuredAudioServer().has_value());
            EXPECT_EQ(app.playbackEnvironment().has_value(), test.userDatabases);
            EXPECT_NE(app.appUpdateService(), nullptr);
            EXPECT_NE(app.appUpdates(), nullptr);
            EXPECT_EQ(app.installedVersion(), test.installedVersion);
            EXPECT_EQ(app.installedBuild(), test.installedBuild);
            // An assertion rather than an expectation, since the source is dereferenced below when
            // an edition should be shown.
            ASSERT_EQ(app.data().source().has_value(), test.shown.has_value());
            EXPECT_EQ(app.data().generation(), 1) << "reloaded exactly once at start-up";
            if (test.shown) {
                EXPECT_EQ(app.data().edition(), *test.shown);
                EXPECT_EQ(app.data().source()->translations, app.translationStore())
                    << "the translation store is handed to the data model";
            }
            // The launcher has a context exactly when there is a page source.
            const bool queued = [&] {
                // Opening a page without a reading context throws, so the exception is turned into
                // a plain answer that can be compared with the row. An exception of another type
                // would still escape and fail the test.
                try {
                    launcher.open(qint64(1));
                    return true;
                } catch (const ReadingLauncherError&) {
                    return false;
                }
            }();
            EXPECT_EQ(queued, test.shown.has_value());
            // Matters most for the row that falls back: madinah1405 is on display, yet the stored
            // choice must remain madinah1441 so that it can take effect once its data arrives.
            if (test.preferred) {
                EXPECT_EQ(app.settings().preferences().mushaf, *test.preferred)
                    << "start-up rewrote the preference";
            }
            // Compared while the application is still alive, so it covers construction and the
            // page request above, but not what destruction might write.
            EXPECT_EQ(folders.defaults->writes, writesBefore) << "start-up wrote to the user defaults";
        }
        EXPECT_THROW(launcher.continueReading(), ReadingLauncherError)
            << "the launcher kept a provider over the destroyed data model";
    }
}

TEST(StartupTest, TheBuildNumberTheBuildWasGivenReachesTheUpdateCheck) {
    // TARVILO_BUILD_NUMBER as this build was configured: the running application reports it.
    const QString configured = QStringLiteral(TARVILO_TEST_BUILD_NUMBER);
    // The macro is a string even when no number was configured; empty then stands for no build,
    // which is how both calls below must report it.
    const std::optional<QString> given = configured.isEmpty() ? std::nullopt : std::optional(configured);
    EXPECT_EQ(AppUpdateService::runningBuild(), given);
    EXPECT_EQ(TarviloAppEnvironment::standard().build, given);

    // The application's check compares its build with the release's: 1.4 (12) learns of 1.4 (13) and not of
    // another 1.4 (12).
    struct Case {
        QString releaseBuild;
        bool available;
    };
    for (const Case& c : {Case{QStringLiteral("13"), true}, Case{QStringLiteral("12"), false}}) {
        SCOPED_TRACE(c.releaseBuild.toStdString());
        Folders folders(Folders::DataFolder::usable, true, false);
        folders.environment.version = QStringLiteral("1.4");
        folders.environment.build = QStringLiteral("12");
        // The version equals the installed one, so the build alone decides: 13 against 12 is an
        // update, 12 against 12 is none.
        const AppRelease release{QStringLiteral("1.4"),
                                 c.releaseBuild,
                                 std::nullopt,
                                 QUrl(QStringLiteral("https://") + AppRelease::trustedHost() +
                                      QStringLiteral("/Tarvilo-1.4.tar.gz")),
                                 std::nullopt,
                                 std::nullopt};
        // The release is captured by value, so the factory stays valid whenever it's called and
        // each call returns a client of its own.
        folders.environment.makeReleaseClient = [release] {
            return std::make_shared<FixedReleaseClient>(release);
        };
        ReadingLauncher launcher{LastReadStore(folders.defaults)};
        TarviloApp app(folders.environment, &launcher);
        ASSERT_NE(app.appUpdateService(), nullptr);
        EXPECT_EQ(app.installedBuild(), QStringLiteral("12"));
        EXPECT_EQ(app.appUpdateService()->checkNow().available.has_value(), c.available);
    }
}

TEST(StartupTest, AnInstallThatDiedIsClearedBeforeTheDataIsRead) {
    Folders folders(Folders::DataFolder::usable, true, true);
    // A staging folder left by an install of the downloaded edition that was killed before it committed.
    const QString edition = folders.folder.filePath(u"data/Tarvilo/Data/editions/madinah1441"_qs);
    const QString staging = QDir(edition).filePath(MushafDataInstaller::stagingPrefix + u"DEAD"_qs);
    // Creates the staging folder along with a subfolder, so clearing it means removing a folder
    // that isn't empty.
    ASSERT_TRUE(QDir().mkpath(staging + u"/Fonts"_qs));
    ReadingLauncher launcher{LastReadStore(folders.defaults)};
    TarviloApp app(folders.environment, &launcher);
    // Checked straight after construction: no further call is needed for the clean-up to happen.
    EXPECT_FALSE(QFileInfo::exists(staging));
    // The edition that was installed before stays readable.
    app.data().select(Edition::madinah1441);
    EXPECT_EQ(app.data().edition(), Edition::madinah1441);
}

TEST(StartupTest, AnInstallThatDiedInTheBuiltInRootIsPutRightBeforeItIsRead) {
    // The data tool filling the built-in root was killed in its commit, right after it moved the old
    // manifest aside: the root reads as not installed until the commit is undone.
    Folders folders(Folders::DataFolder::usable, true, false);
    const QString builtIn = folders.folder.filePath(u"resources/MushafData"_qs);
    const QString stagingName = MushafDataInstaller::stagingPrefix + u"DEAD"_qs;
    // Relative to the built-in root, like the manifest's own name, because both the journal entry
    // and the rename below work from that root.
    const QString moved = stagingName + u"/.previous/install.json"_qs;
    // The destination folder has to exist first, since a rename doesn't create missing folders.
    ASSERT_TRUE(QDir(builtIn).mkpath(stagingName + u"/.previous"_qs));
    // The journal is written before the file moves, pairing its original place with its new one,
    // so a commit cut short at any later point can be undone.
    InstallCommitJournal::write(QDir(builtIn).filePath(stagingName), {{u"install.json"_qs, moved}},
                                "{\"version\": 2}");
    ASSERT_TRUE(QDir(builtIn).rename(u"install.json"_qs, moved));
    // Confirms the starting point: with its manifest away the root isn't recognised, so a page
    // source after start-up can only come from the commit having been undone.
    ASSERT_FALSE(MushafDataLocation::bundled(folders.environment.resourceFolder));

    ReadingLauncher launcher{LastReadStore(folders.defaults)};
    TarviloApp app(folders.environment, &launcher);
    ASSERT_TRUE(app.data().source().has_value());
    EXPECT_EQ(app.data().edition(), Edition::madinah1405);
    // Undoing the commit must also remove the staging folder, not just bring the manifest back.
    EXPECT_FALSE(QFileInfo::exists(QDir(builtIn).filePath(stagingName)));
}

TEST(StartupTest, InstalledEditionIsSelectedWhenAskedDespiteALaterRequest) {
    Folders folders(Folders::DataFolder::usable, true, true);
    ReadingLauncher launcher{LastReadStore(folders.defaults)};
    TarviloApp app(folders.environment, &launcher);
    ASSERT_EQ(app.data().edition(), Edition::madinah1405);

    // The edition is being replaced while its download runs; then the reader asks for IndoPak.
    app.data().leave(Edition::madinah1441);
    // Leaving an edition takes it off the available list, which is the state the installation
    // below has to reverse.
    ASSERT_EQ(std::count(app.data().availableEditions().begin(), app.data().availableEditions().end(),
                         Edition::madinah1441),
              0);
    // Both the preference and the display move to indopak15, so the checks after the installation
    // can't pass on values left from before.
    app.settings().update([](ReadingPreferences& p) { p.mushaf = MushafEdition::indopak15; });
    app.data().select(Edition::indopak15);
    ASSERT_EQ(app.data().edition(), Edition::indopak15);

    // The flag says that the reader asked for this edition, which outweighs the choice of
    // indopak15 made in the meantime.
    app.editionInstalled(true);
    EXPECT_EQ(app.data().edition(), Edition::madinah1441);
    EXPECT_EQ(app.settings().preferences().mushaf, MushafEdition::madinah1441);
    // Read through a new store over the same defaults, which shows that the choice was saved and
    // not only held in memory.
    EXPECT_EQ(ReadingPreferencesStore(folders.defaults).load().mushaf, MushafEdition::madinah1441);

    // Without the request the edition only becomes available again.
    app.data().select(Edition::madinah1405);
    app.data().leave(Edition::madinah1441);
    app.editionInstalled(false);
    EXPECT_EQ(app.data().edition(), Edition::madinah1405);
    // Exactly one entry: the edition is back and hasn't been listed twice.
    EXPECT_EQ(std::count(app.data().availableEditions().begin(), app.data().availableEditions().end(),
                         Edition::madinah1441),
              1);
}

TEST(StartupTest, RemovalThatLeftTheFilesStillRefreshesTheDataModel) {
    Folders folders(Folders::DataFolder::usable, true, true);
    ReadingLauncher launcher{LastReadStore(folders.defaults)};
    TarviloApp app(folders.environment, &launcher);
    // Two selections in a row give the model a remembered switch that starts from madinah1441, the
    // edition about to be removed.
    app.data().select(Edition::madinah1441);
    app.data().select(Edition::madinah1405);
    ASSERT_TRUE(app.data().lastSwitch().has_value());
    ASSERT_EQ(app.data().lastSwitch()->fromEdition, Edition::madinah1441);

    // False reports that the files weren't deleted; the remembered switch must be dropped all the
    // same.
    app.editionRemoved(false);
    EXPECT_FALSE(app.data().lastSwitch().has_value());
}

TEST(StartupTest, MainWindowsCarryTheCommandsAndGoFirst) {
    Folders folders(Folders::DataFolder::usable, true, false);
    ReadingLauncher launcher{LastReadStore(folders.defaults)};
    // Becomes null by itself when the window is destroyed, which is how the end of the test sees
    // whether the application deleted it.
    QPointer<MainWindow> window;
    const bool quitsOnLastWindow = QGuiApplication::quitOnLastWindowClosed();
    // The test closes its only window and carries on, so that closing must not ask the test
    // program to quit. The previous setting is put back at the end.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    {
        TarviloApp app(folders.environment, &launcher);
        window = app.newMainWindow();
        ASSERT_TRUE(window);
        EXPECT_EQ(&window->app(), &app);
        EXPECT_TRUE(window->actions().contains(app.tableOfContentsCommands().action()))
            << "the shortcut must work while the menu bar is hidden";
        EXPECT_TRUE(window->actions().contains(app.searchCommands().action()));
        // The Edit menu: the text-editing commands, for a focused field only, then search, then the settings.
        QMenu* edit = window->menuBar()->actions().at(1)->menu();
        ASSERT_NE(edit, nullptr);
        // Separators are written as "-" so that one comparison checks the entries, their order and
        // their grouping.
        QStringList titles;
        for (const QAction* action : edit->actions()) {
            titles << (action->isSeparator() ? u"-"_qs : action->text());
        }
        EXPECT_EQ(titles, (QStringList{qtTrId("menu.edit.undo"), qtTrId("menu.edit.redo"), u"-"_qs,
                                       qtTrId("menu.edit.cut"), qtTrId("menu.edit.copy"), qtTrId("menu.edit.paste"),
                                       qtTrId("menu.edit.delete"), qtTrId("menu.edit.selectAll"), u"-"_qs,
                                       qtTrId("search.menu"), u"-"_qs, qtTrId("settings.menu")}));
        // Separators count as actions too: undo, redo, separator, cut, copy, paste, delete, then
        // select all at index 7. It's disabled here because no text field has the focus yet.
        QAction* selectAll = edit->actions().at(7);
        EXPECT_FALSE(selectAll->isEnabled());
        window->show();
        // A widget gets keyboard focus only in an active window, so the field below would
        // otherwise not enable the command.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        auto* field = new QLineEdit(u"text"_qs, window);
        field->show();
        field->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return selectAll->isEnabled(); }));
        selectAll->trigger();
        EXPECT_EQ(field->selectedText(), u"text"_qs);
        delete field;
        // With a main window already open, this must reuse it and not add a second.
        app.showMainWindow();
        EXPECT_EQ(app.mainWindows().size(), 1u);
        window->close();
        // Deferred deletions normally wait for control to return to the event loop, which doesn't
        // happen inside a test body, so they're delivered by hand before the list is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(app.mainWindows().empty());
        // Left open on purpose: the application's destruction at the end of this block has to
        // delete it.
        window = app.newMainWindow();
    }
    EXPECT_TRUE(window.isNull()) << "the application left a main window behind";
    QGuiApplication::setQuitOnLastWindowClosed(quitsOnLastWindow);
}

} // namespace

#include "TarviloApp.h"

#include "MainWindow.h"
#include "audio/AudioFileVerifier.h"
#include "audio/MPG123DurationReader.h"
#include "audio/MushafPackageTransport.h"
#include "audio/NetworkAudioTransport.h"
#include "audio/ReciterDownloads.h"
#include "data/appupdate/AppRelease.h"
#include "data/appupdate/AppUpdateModel.h"
#include "data/appupdate/AppUpdateService.h"
#include "data/appupdate/NetworkAppReleaseClient.h"
#include "data/download/BackgroundWork.h"
#include "data/download/MushafArchiveSource.h"
#include "data/download/MushafEditionDownloads.h"
#include "data/library/SQLiteLibraryStore.h"
#include "data/mushaf/MushafDataLocation.h"
#include "data/mushaf/MushafDataResolver.h"
#include "data/recitation/ReciterAudioCorrection.h"
#include "data/recitation/SQLiteRecitationStore.h"
#include "data/search/SQLiteSearchIndex.h"
#include "data/translation/NetworkQuranEncClient.h"
#include "data/translation/SQLiteTranslationStore.h"
#include "data/translation/SourceUpdateModel.h"
#include "data/translation/TranslationUpdateService.h"
#include "design/TarviloFonts.h"
#include "design/logo/TarviloAppIcon.h"
#include "integrations/OutsideRequestRouter.h"
#include "integrations/WidgetSnapshotPublisher.h"
#include "mushafdata/MushafDataModel.h"
#include "navigation/FocusedScene.h"
#include "navigation/ReadingContextProvider.h"
#include "navigation/ReadingLauncher.h"
#include "navigation/TableOfContentsCommands.h"
#include "onboarding/OnboardingCommands.h"
#include "pagereader/FocusModeCommands.h"
#include "pagereader/MemorizationCommands.h"
#include "platform/ApplicationBus.h"
#include "platform/DBusSearchableIndex.h"
#include "platform/FreedesktopApplication.h"
#include "platform/PortalMotionPreference.h"
#include "platform/QtUrlOpener.h"
#include "platform/WidgetTimelines.h"
#include "playback/MenuBarExtra.h"
#include "playback/NowPlayingBridge.h"
#include "playback/PlaybackCommands.h"
#include "playback/PlaybackHub.h"
#include "reader/ReadingSettings.h"
#include "reader/library/BookmarkLibrary.h"
#include "reader/library/NoteLibrary.h"
#include "reader/navigation/TableOfContents.h"
#include "search/SearchCommands.h"
#include "settings/AppUpdateCommands.h"
#include "settings/SettingsNavigator.h"
#include "settings/SettingsWindow.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QGuiApplication>
#include <QMetaObject>

namespace tarvilo {

namespace {

/// The per-user folder of the application's databases; empty without a data folder.
QString userFolder(const TarviloAppEnvironment& environment) {
    return environment.dataFolder.isEmpty()
               ? QString()
               : QDir(environment.dataFolder).filePath(QStringLiteral("Tarvilo"));
}

std::optional<MushafDataLocation> writableLocation(const TarviloAppEnvironment& environment) {
    try {
        return MushafDataLocation::standard(environment.dataFolder);
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace

TarviloApp::TarviloApp(TarviloAppEnvironment environment, ReadingLauncher* launcher)
    : environment_(std::move(environment)), work_(std::make_shared<BackgroundWork>()),
      launcher_(launcher != nullptr ? *launcher : ReadingLauncher::shared()) {
    // 1. Translations.
    if (const QString folder = userFolder(environment_); !folder.isEmpty()) {
        try {
            translationStore_ = SQLiteTranslationStore::defaultStore(folder);
        } catch (...) {
            translationStore_.reset();
        }
    }
    if (translationStore_ && environment_.makeBackgroundActivity) {
        // Background results are not shown anywhere.
        translationUpdates_ = std::make_unique<TranslationUpdateService>(
            translationStore_,
            std::make_shared<NetworkQuranEncClient>(environment_.translationServiceBase.isEmpty()
                                                        ? NetworkQuranEncClient::defaultBaseURL()
                                                        : environment_.translationServiceBase),
            environment_.makeBackgroundActivity, std::function<void(const TranslationBackgroundResult&)>(),
            work_);
        // The check the user starts from the settings window, from the last check the store recorded.
        std::optional<QDateTime> lastChecked;
        try {
            lastChecked = translationStore_->lastCheckedAt();
        } catch (...) {
            lastChecked.reset();
        }
        TranslationUpdateService* service = translationUpdates_.get();
        sourceUpdates_ = std::make_unique<SourceUpdateModel>(
            lastChecked,
            [service](const SourceUpdateModel::ProgressHandler& onProgress, std::stop_token stop) {
                return service->checkNow(onProgress, std::move(stop));
            },
            work_);
    }

    // 2. The installed version and build the update check compares with.
    installedVersion_ = environment_.version.value_or(QString());
    if (installedVersion_.isEmpty()) {
        installedVersion_ = QStringLiteral("0");
    }
    installedBuild_ = environment_.build;
    if (installedBuild_ && installedBuild_->isEmpty()) {
        installedBuild_.reset();
    }
    if (environment_.makeBackgroundActivity) {
        appUpdateService_ = std::make_unique<AppUpdateService>(
            installedVersion_, installedBuild_,
            environment_.makeReleaseClient
                ? environment_.makeReleaseClient()
                : std::make_shared<NetworkAppReleaseClient>(AppRelease::defaultURL()),
            AppUpdatePreference(environment_.defaults), environment_.makeBackgroundActivity, work_);
        AppUpdateService* service = appUpdateService_.get();
        appUpdates_ = std::make_unique<AppUpdateModel>(
            service->preference(), [service](bool enabled) { service->setAutoCheck(enabled); },
            [service](std::stop_token stop) { return service->checkNow(std::move(stop)); }, work_);
        // The scheduler reports on a worker thread; the model takes each result on the GUI thread. The
        // handler is cleared before the model goes.
        service->setBackgroundHandler([model = appUpdates_.get()](const AppUpdateBackgroundResult& result) {
            QMetaObject::invokeMethod(
                model, [model, result] { model->receiveBackground(result); }, Qt::QueuedConnection);
        });
    }

    // 3. Reading settings.
    settings_ = std::make_unique<ReadingSettings>(ReadingPreferencesStore(environment_.defaults));

    // 4. The mushaf data model, reloaded at once so the first window sees its page source (or none).
    const MushafLayoutEdition requested = settings_->preferences().mushaf.layoutEdition();
    const std::optional<MushafDataLocation> writable = writableLocation(environment_);
    // An install that died (power cut, kill) is finished or undone before anything reads a root: in the
    // writable root, and in the built-in one, which the data tool fills.
    if (writable) {
        MushafDataLocation::recoverInterruptedInstalls(writable->root);
    }
    if (environment_.resourceFolder && !environment_.resourceFolder->isEmpty()) {
        MushafDataLocation::recoverInterruptedInstalls(
            MushafDataLocation::bundledRoot(*environment_.resourceFolder));
    }
    data_ = std::make_unique<MushafDataModel>(
        writable, MushafDataLocation::bundled(environment_.resourceFolder), translationStore_, requested);
    data_->reload();

    // 6. Reciter audio downloads into the audio folder, in a build that names the audio server (without it
    // the first reciter's addresses keep pointing at the wrong recording, so nothing is downloaded). A
    // reciter's surahs come from the recitation store of the data roots, opened at every call (none, or a
    // failing read, gives no surahs).
    std::optional<ReciterAudioStorage> storage = PlaybackEnvironment::audioStorage(environment_.dataFolder);
    if (storage && ReciterAudioCorrection::configuredAudioServer()) {
        const MushafDataResolver recitations(writable, data_->bundled(), false);
        audioDownloads_ = std::make_unique<ReciterDownloads>(
            std::move(*storage), std::make_shared<NetworkAudioTransport>(),
            std::make_shared<AudioFileVerifier>(std::make_shared<MPG123DurationReader>(), 3.0, 0.02),
            [recitations](const Reciter& reciter) -> std::vector<RecitationSurahAudio> {
                try {
                    const std::shared_ptr<SQLiteRecitationStore> store = recitations.openRecitationStore();
                    return store ? store->surahAudio(reciter.id) : std::vector<RecitationSurahAudio>{};
                } catch (...) {
                    return {};
                }
            },
            ProgressThrottle::uptime, work_);
    }

    // 7. The playback environment: the audio folder, and timelines read from the recitation store that is
    // current at each call.
    playbackEnvironment_ = PlaybackEnvironment::make(
        environment_.dataFolder, [data = data_.get()] { return data->recitationStore(); });

    // The download of the optional edition, when there is a writable data root to install it into. The
    // build's archive source adds the digests of the archives' files to the allowlist; a build without one
    // shows the edition as not available and starts nothing.
    if (writable) {
        const std::optional<MushafArchiveSource>& source = MushafArchiveSource::configured();
        const MushafEditionDownloader downloader(
            MushafEditionPackage::madinah1441(), *writable,
            std::make_shared<MushafPackageTransport>(std::make_shared<NetworkAudioTransport>()),
            source ? source->allowlist(QULSourceAllowlist::bundled()) : QULSourceAllowlist::bundled(),
            &MushafEditionDownloader::volumeFreeSpace);
        editionDownloads_ = std::make_unique<MushafEditionDownloads>(
            downloader, MushafDataModel::sharedText(writable, data_->bundled(), false), work_);
        editionDownloads_->onInstalled = [this](bool selectsWhenDone) { editionInstalled(selectsWhenDone); };
        editionDownloads_->onRemoved = [this](bool removed) { editionRemoved(removed); };
    }

    // 8. The reading launcher's context: the only place it gets its provider.
    readingContext_ = std::make_unique<ReadingContextProvider>(*data_);
    launcher_.setContextProvider([provider = readingContext_.get()] { return provider->context(); });

    // 9. The library: bookmarks, read progress and notes share one store.
    if (const QString folder = userFolder(environment_); !folder.isEmpty()) {
        try {
            libraryStore_ = SQLiteLibraryStore::defaultStore(folder);
            library_ = std::make_unique<BookmarkLibrary>(libraryStore_);
            notes_ = std::make_unique<NoteLibrary>(libraryStore_);
        } catch (...) {
            library_.reset();
            notes_.reset();
            libraryStore_.reset();
        }
    }

    // 10. The search index, beside the other per-user databases.
    if (const QString folder = userFolder(environment_); !folder.isEmpty()) {
        try {
            searchIndex_ = SQLiteSearchIndex::defaultIndex(folder);
        } catch (...) {
            searchIndex_.reset();
        }
    }

    // The one writer of the widgets' snapshot, into the application group's container in the data folder
    // (none when it does not resolve: then nothing is published until the next start).
    if (environment_.makeWidgetSnapshotPublisher) {
        widgetSnapshotPublisher_ = environment_.makeWidgetSnapshotPublisher();
    } else {
        widgetTimelines_ = std::make_unique<LocalWidgetTimelines>();
        widgetSnapshotPublisher_ = std::make_unique<WidgetSnapshotPublisher>(
            WidgetSnapshotPublisher::applicationFile(environment_.dataFolder), *widgetTimelines_);
    }

    // 11. The design fonts; the result is of no use here. Every window wears the application's icon.
    TarviloFonts::registerAll();
    if (qGuiApp != nullptr) {
        QGuiApplication::setWindowIcon(TarviloAppIcon::icon());
    }

    focusedScene_ = std::make_unique<FocusedScene>();
    tableOfContentsCommands_ = std::make_unique<TableOfContentsCommands>(*focusedScene_);
    focusModeCommands_ = std::make_unique<FocusModeCommands>(*focusedScene_);
    memorizationCommands_ = std::make_unique<MemorizationCommands>(*focusedScene_);
    playbackCommands_ = std::make_unique<PlaybackCommands>(*focusedScene_);
    searchCommands_ = std::make_unique<SearchCommands>(*focusedScene_);
    onboardingCommands_ = std::make_unique<OnboardingCommands>(*focusedScene_);
    urlOpener_ = environment_.urlOpener ? environment_.urlOpener : std::make_shared<QtUrlOpener>();
    appUpdateCommands_ = std::make_unique<AppUpdateCommands>(
        appUpdates_.get(), [this] { openSettings(SettingsTab::about); }, *urlOpener_);
    motion_ = std::make_unique<PortalMotionPreference>();

    // 12. Last: the desktop's now-playing display and remote commands follow the playback hub.
    if (environment_.makeNowPlayingCenter) {
        nowPlayingCenter_ = environment_.makeNowPlayingCenter();
    }
    if (nowPlayingCenter_) {
        nowPlayingBridge_ = std::make_unique<NowPlayingBridge>(PlaybackHub::shared(), *nowPlayingCenter_);
        nowPlayingBridge_->start();
    }
    // The tray item, which shows while a recitation is presented, in the reading preferences' theme.
    if (environment_.makeStatusItem) {
        if (std::unique_ptr<StatusItem> item = environment_.makeStatusItem()) {
            menuBarExtra_ = std::make_unique<MenuBarExtra>(
                PlaybackHub::shared(), std::move(item),
                [settings = settings_.get()] { return settings->preferences().theme.designTheme(); });
            menuBarExtra_->player().setOpenSettings([this] { openSettings(); });
        }
    }

    outsideRequests_ = std::make_unique<OutsideRequestRouter>(*this);
    // The desktop's search index, filled by each window's launch task: an injected one, else the one served
    // on the application's bus.
    if (environment_.makeSearchableIndex) {
        searchableIndex_ = environment_.makeSearchableIndex(searchHandlers());
    }
    if (environment_.applicationBus) {
        applicationBus_ = std::make_unique<ApplicationBus>(*environment_.applicationBus);
        freedesktopApplication_ =
            std::make_unique<FreedesktopApplication>(*applicationBus_, outsideRequests_->desktopHandlers());
        if (!environment_.makeSearchableIndex) {
            searchableIndex_ = std::make_unique<DBusSearchableIndex>(
                applicationBus_->connection(), &TableOfContents::nameMatches, searchHandlers());
        }
        // Every object is on the bus before the name that callers reach it by.
        applicationBus_->claimName();
    }
}

TarviloApp::~TarviloApp() {
    // Nothing in flight may hold the process: every request is cancelled and its worker joined, before any
    // object it reports to goes.
    work_->shutDown();
    menuBarExtra_.reset();
    // The desktop services leave the bus first; the windows' launch tasks then find no index to fill.
    searchableIndex_.reset();
    freedesktopApplication_.reset();
    applicationBus_.reset();
    outsideRequests_.reset();
    for (const QPointer<MainWindow>& window : windows_) {
        delete window.data();
    }
    windows_.clear();
    settingsWindow_.reset();
    // The windows' study panels have handed their last notes to the library: what another program's lock
    // kept out gets a last try.
    finishLibraryWrites(libraryQuitWait);
    // The bridge goes before the center its handlers are registered with.
    nowPlayingBridge_.reset();
    nowPlayingCenter_.reset();
    launcher_.setContextProvider({});
    if (appUpdateService_) {
        appUpdateService_->stopBackgroundChecks();
        appUpdateService_->setBackgroundHandler({});
    }
    if (translationUpdates_) {
        translationUpdates_->stopBackgroundChecks();
    }
}

bool TarviloApp::finishLibraryWrites(std::chrono::milliseconds wait) {
    if (!libraryStore_) {
        return true;
    }
    const bool waiting = (notes_ && notes_->hasPendingWrites()) || (library_ && library_->hasPendingWrites());
    if (!waiting) {
        return true;
    }
    const QDeadlineTimer deadline(wait);
    const auto left = [&deadline] {
        return std::chrono::milliseconds(std::max<qint64>(deadline.remainingTime(), 0));
    };
    bool done = true;
    libraryStore_->waitForLocks(left());
    if (notes_) {
        done = notes_->writePending() && done;
    }
    libraryStore_->waitForLocks(left());
    if (library_) {
        done = library_->writePending() && done;
    }
    libraryStore_->waitForLocks(SQLiteLibraryStore::lockWait);
    return done;
}

void TarviloApp::startBackgroundChecks() {
    if (translationUpdates_) {
        translationUpdates_->startBackgroundChecks();
    }
    if (appUpdateService_) {
        appUpdateService_->startBackgroundChecks();
    }
}

SearchableIndexHandlers TarviloApp::searchHandlers() {
    // A picked surah continues in the window that was active last; searching on in the application brings
    // that window forward.
    SearchableIndexHandlers handlers;
    handlers.continueItem = [this](const QString& identifier) {
        outsideRequests_->continueSpotlightItem(identifier);
    };
    handlers.launchSearch = [this] { outsideRequests_->raiseWindow(); };
    return handlers;
}

void TarviloApp::editionInstalled(bool selectsWhenDone) {
    data_->editionInstalled(MushafLayoutEdition::madinah1441);
    if (selectsWhenDone) {
        data_->select(MushafLayoutEdition::madinah1441);
        settings_->update(
            [](ReadingPreferences& preferences) { preferences.mushaf = MushafEdition::madinah1441; });
    }
}

void TarviloApp::editionRemoved(bool removed) {
    data_->editionRemoved(MushafLayoutEdition::madinah1441, removed);
}

MainWindow* TarviloApp::newMainWindow() {
    auto* window = new MainWindow(*this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    windows_.emplace_back(window);
    window->show();
    return window;
}

void TarviloApp::showMainWindow() {
    const std::vector<MainWindow*> open = mainWindows();
    if (open.empty()) {
        newMainWindow();
    } else {
        open.front()->show();
        open.front()->raise();
    }
}

void TarviloApp::openSettings(std::optional<SettingsTab> tab) {
    if (tab) {
        SettingsNavigator::shared().setRequestedTab(*tab);
    }
    if (!settingsWindow_) {
        settingsWindow_ = std::make_unique<SettingsWindow>(*this);
    }
    settingsWindow_->present();
}

std::vector<MainWindow*> TarviloApp::mainWindows() const {
    std::vector<MainWindow*> open;
    for (const QPointer<MainWindow>& window : windows_) {
        if (window) {
            open.push_back(window.data());
        }
    }
    return open;
}

} // namespace tarvilo

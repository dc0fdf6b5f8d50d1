#pragma once

#include "TarviloAppEnvironment.h"
#include "localization/LanguagePreference.h"
#include "platform/SearchableIndex.h"
#include "playback/PlaybackEnvironment.h"
#include "settings/SettingsTab.h"

#include <QPointer>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace tarvilo {

class AppUpdateCommands;
class AppUpdateModel;
class BackgroundWork;
class AppUpdateService;
class BookmarkLibrary;
class LibraryStore;
class ApplicationBus;
class FocusModeCommands;
class FreedesktopApplication;
class FocusedScene;
class MemorizationCommands;
class MotionPreference;
class MainWindow;
class MenuBarExtra;
class MushafDataModel;
class MushafEditionDownloads;
class NowPlayingBridge;
class NoteLibrary;
class OnboardingCommands;
class NowPlayingCenter;
class OutsideRequestRouter;
class PlaybackCommands;
class ReadingContextProvider;
class ReadingLauncher;
class ReadingSettings;
class ReciterDownloads;
class SQLiteSearchIndex;
class SearchCommands;
class SearchableIndex;
class SettingsWindow;
class SourceUpdateModel;
class TableOfContentsCommands;
class TranslationStore;
class TranslationUpdateService;
class WidgetSnapshotPublisher;
class WidgetTimelines;

/// The application's composition root. It builds the long-lived objects once, in a fixed order, and owns
/// them until it is destroyed (after the event loop): first every request in flight is cancelled and its
/// worker joined (within BackgroundWork::shutDownBound, whatever the servers do), then the objects go in
/// reverse order, main windows first. A store or folder that cannot be used leaves only its own objects absent (null); nothing is
/// reported and nothing stands in for it. Subsystems not built yet are absent alike.
///
/// Order: translation store, its update service and the user-started translation check; installed version and build with the application
/// update service and model; reading settings; mushaf data model, reloaded at once; the reciter audio
/// downloads; the playback environment; the reading launcher's context; the bookmark and note libraries over
/// one library store; the search index; the widget snapshot's publisher; the design fonts; the desktop's now-playing display and remote
/// commands; the tray item; the router of outside requests and the desktop services on the application's bus
/// (org.freedesktop.Application and the search index), whose name is claimed last. Main windows get their
/// shared objects from here. Lives on the GUI thread.
class TarviloApp {
public:
    /// At quit, the longest wait for another program's lock on the library while the writes it kept out
    /// are tried a last time: a part of the two seconds quitting may take.
    static constexpr std::chrono::milliseconds libraryQuitWait{1000};

    /// `launcher` is the reading launcher whose context provider start-up sets (the shared one when null);
    /// its provider is cleared again when the application is destroyed.
    explicit TarviloApp(TarviloAppEnvironment environment = TarviloAppEnvironment::standard(),
                        ReadingLauncher* launcher = nullptr);
    ~TarviloApp();

    TarviloApp(const TarviloApp&) = delete;
    TarviloApp& operator=(const TarviloApp&) = delete;

    const TarviloAppEnvironment& environment() const { return environment_; }
    /// The workers of the checks, downloads and the windows' store work, shut down first when the
    /// application goes.
    const std::shared_ptr<BackgroundWork>& backgroundWork() const { return work_; }

    // Long-lived objects.

    ReadingSettings& settings() const { return *settings_; }
    MushafDataModel& data() const { return *data_; }
    /// The translation database; null when it cannot be opened.
    const std::shared_ptr<TranslationStore>& translationStore() const { return translationStore_; }
    /// The daily translation check; null without the translation store or background activities.
    TranslationUpdateService* translationUpdates() const { return translationUpdates_.get(); }
    /// The translation check the user starts from the settings window; null without `translationUpdates`.
    SourceUpdateModel* sourceUpdates() const { return sourceUpdates_.get(); }
    /// The application update check; null without background activities.
    AppUpdateService* appUpdateService() const { return appUpdateService_.get(); }
    /// The state of the application update check, fed by the daily check; null with no service.
    AppUpdateModel* appUpdates() const { return appUpdates_.get(); }
    /// Schedules the daily translation and application update checks; a check already scheduled (or switched
    /// off) is left as it is, so every window may ask when it appears.
    void startBackgroundChecks();
    /// The version the update check compares with: the environment's, else "0".
    const QString& installedVersion() const { return installedVersion_; }
    const std::optional<QString>& installedBuild() const { return installedBuild_; }
    ReadingLauncher& launcher() const { return launcher_; }
    /// Where reciter audio lies and how timelines are read; none when the audio folder cannot be formed,
    /// and then no window gets a recitation controller.
    const std::optional<PlaybackEnvironment>& playbackEnvironment() const { return playbackEnvironment_; }
    /// The downloads of the reciters' audio; null when the audio folder cannot be formed or the build names
    /// no audio server.
    ReciterDownloads* audioDownloads() const { return audioDownloads_.get(); }
    /// The bridge to the desktop's now-playing display; null without one.
    NowPlayingBridge* nowPlaying() const { return nowPlayingBridge_.get(); }
    /// The tray item with its player, following the recitation last started; null without a tray item.
    MenuBarExtra* menuBarExtra() const { return menuBarExtra_.get(); }
    ReadingContextProvider& readingContext() const { return *readingContext_; }
    /// The desktop's search index the windows put the surahs into; null without one.
    SearchableIndex* searchableIndex() const { return searchableIndex_.get(); }
    /// Bookmarks, read progress and the khatam count; null when the library store cannot be opened.
    BookmarkLibrary* library() const { return library_.get(); }
    /// Ayah notes, over the same store; null alike.
    NoteLibrary* notes() const { return notes_.get(); }
    /// Tries the library writes that another program's lock kept out, waiting for the lock up to `wait` in
    /// all; true when none is left. The application does this once its windows are gone, at quit.
    bool finishLibraryWrites(std::chrono::milliseconds wait);
    /// The search index database; null when it cannot be opened.
    const std::shared_ptr<SQLiteSearchIndex>& searchIndex() const { return searchIndex_; }
    /// The interface-language override in the application's user defaults, for the settings window.
    LanguagePreference languagePreference() const { return LanguagePreference(environment_.defaults); }
    /// Opens the addresses of links and releases.
    UrlOpener& urlOpener() const { return *urlOpener_; }
    /// The one writer of the desktop widgets' snapshot, which every main window hands its reading state.
    WidgetSnapshotPublisher& widgetSnapshotPublisher() const { return *widgetSnapshotPublisher_; }

    // Menu commands; each acts on the focused main window's published values.

    FocusedScene& focusedScene() const { return *focusedScene_; }
    TableOfContentsCommands& tableOfContentsCommands() const { return *tableOfContentsCommands_; }
    FocusModeCommands& focusModeCommands() const { return *focusModeCommands_; }
    MemorizationCommands& memorizationCommands() const { return *memorizationCommands_; }
    PlaybackCommands& playbackCommands() const { return *playbackCommands_; }
    SearchCommands& searchCommands() const { return *searchCommands_; }
    OnboardingCommands& onboardingCommands() const { return *onboardingCommands_; }
    /// The Help menu's update items.
    AppUpdateCommands& appUpdateCommands() const { return *appUpdateCommands_; }

    /// The desktop's reduce-motion setting, followed while the application runs.
    MotionPreference& motion() const { return *motion_; }

    // Edition downloads.

    /// The download model of the optional edition; null without a writable data root.
    MushafEditionDownloads* editionDownloads() const { return editionDownloads_.get(); }

    /// The optional edition finished installing: it is no longer being left, the available editions are
    /// refreshed, and with `selectsWhenDone` it is selected and becomes the preferred edition.
    void editionInstalled(bool selectsWhenDone);
    /// The optional edition's removal ended (`removed` tells whether its files are gone).
    void editionRemoved(bool removed);

    // Windows.

    /// A new main window over the shared objects, shown; closing it deletes it.
    MainWindow* newMainWindow();
    /// Opens the first main window (a new one when none is open).
    void showMainWindow();
    /// The open main windows, oldest first.
    std::vector<MainWindow*> mainWindows() const;
    /// Shows the settings window (made on first use), raised and active; with `tab`, on that tab.
    void openSettings(std::optional<SettingsTab> tab = std::nullopt);
    /// The settings window; null until it was first opened.
    SettingsWindow* settingsWindow() const { return settingsWindow_.get(); }
    /// Where links, desktop actions and continued search items from outside reach a main window.
    OutsideRequestRouter& outsideRequests() const { return *outsideRequests_; }
    /// The application's connection and name on the desktop's bus; null without a bus.
    ApplicationBus* applicationBus() const { return applicationBus_.get(); }
    /// The org.freedesktop.Application object; null without a bus.
    FreedesktopApplication* freedesktopApplication() const { return freedesktopApplication_.get(); }

private:
    /// What the desktop's search asks of the application: go through the router of outside requests.
    SearchableIndexHandlers searchHandlers();

    TarviloAppEnvironment environment_;
    std::shared_ptr<BackgroundWork> work_;
    std::shared_ptr<TranslationStore> translationStore_;
    std::unique_ptr<TranslationUpdateService> translationUpdates_;
    std::unique_ptr<SourceUpdateModel> sourceUpdates_;
    std::shared_ptr<UrlOpener> urlOpener_;
    QString installedVersion_;
    std::optional<QString> installedBuild_;
    std::unique_ptr<AppUpdateService> appUpdateService_;
    std::unique_ptr<AppUpdateModel> appUpdates_;
    std::unique_ptr<ReadingSettings> settings_;
    std::unique_ptr<MushafDataModel> data_;
    std::unique_ptr<MushafEditionDownloads> editionDownloads_;
    ReadingLauncher& launcher_;
    std::unique_ptr<ReciterDownloads> audioDownloads_;
    std::optional<PlaybackEnvironment> playbackEnvironment_;
    std::unique_ptr<ReadingContextProvider> readingContext_;
    std::shared_ptr<LibraryStore> libraryStore_;
    std::unique_ptr<BookmarkLibrary> library_;
    std::unique_ptr<NoteLibrary> notes_;
    std::shared_ptr<SQLiteSearchIndex> searchIndex_;
    std::unique_ptr<WidgetTimelines> widgetTimelines_;
    std::unique_ptr<WidgetSnapshotPublisher> widgetSnapshotPublisher_;
    std::unique_ptr<FocusedScene> focusedScene_;
    std::unique_ptr<TableOfContentsCommands> tableOfContentsCommands_;
    std::unique_ptr<FocusModeCommands> focusModeCommands_;
    std::unique_ptr<MemorizationCommands> memorizationCommands_;
    std::unique_ptr<PlaybackCommands> playbackCommands_;
    std::unique_ptr<SearchCommands> searchCommands_;
    std::unique_ptr<OnboardingCommands> onboardingCommands_;
    std::unique_ptr<AppUpdateCommands> appUpdateCommands_;
    std::unique_ptr<SettingsWindow> settingsWindow_;
    std::unique_ptr<MotionPreference> motion_;
    std::unique_ptr<NowPlayingCenter> nowPlayingCenter_;
    std::unique_ptr<NowPlayingBridge> nowPlayingBridge_;
    std::unique_ptr<MenuBarExtra> menuBarExtra_;
    std::unique_ptr<SearchableIndex> searchableIndex_;
    std::vector<QPointer<MainWindow>> windows_;
    std::unique_ptr<OutsideRequestRouter> outsideRequests_;
    std::unique_ptr<ApplicationBus> applicationBus_;
    std::unique_ptr<FreedesktopApplication> freedesktopApplication_;
};

} // namespace tarvilo

#pragma once

#include "audio/RecitationPlayer.h"
#include "onboarding/OnboardingSplashTimer.h"
#include "data/appupdate/AppReleaseClient.h"
#include "platform/BackgroundActivity.h"
#include "platform/NowPlayingCenter.h"
#include "platform/SearchableIndex.h"
#include "platform/StatusItem.h"
#include "platform/UrlOpener.h"
#include "platform/UserDefaults.h"

#include <QDBusConnection>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

namespace tarvilo {

class ReadCommitTimer;
class WidgetSnapshotPublisher;

/// What the composition root takes from its surroundings; tests make their own.
struct TarviloAppEnvironment {
    /// The application's user defaults.
    std::shared_ptr<UserDefaults> defaults;
    /// The user's data folder, which holds "Tarvilo" with the per-user databases and "Tarvilo/Data"; empty
    /// when it cannot be located.
    QString dataFolder;
    /// The folder of the built-in data ("MushafData" inside); none without one.
    std::optional<QString> resourceFolder;
    /// The installed version; none (read as "0") when unknown.
    std::optional<QString> version;
    /// The installed build; none when the build defines none.
    std::optional<QString> build;
    /// Makes the desktop's now-playing display and remote commands; unset, or returning null (no session
    /// bus), leaves the application without them.
    std::function<std::unique_ptr<NowPlayingCenter>()> makeNowPlayingCenter;
    /// The bus on which the application offers its desktop services (org.freedesktop.Application, the search
    /// provider) and owns its name; none leaves them off.
    std::optional<QDBusConnection> applicationBus;
    /// Makes the desktop's search index in place of the one served on `applicationBus`; it asks the handlers
    /// when the user picks an item or asks to search in the application. Unset (the running application's),
    /// the index is served on the application's bus, and without a bus the surahs stay out of the desktop's
    /// search.
    std::function<std::unique_ptr<SearchableIndex>(SearchableIndexHandlers handlers)> makeSearchableIndex;
    /// Makes the application's tray item, which follows the recitation last started; unset leaves the
    /// application without one.
    std::function<std::unique_ptr<StatusItem>()> makeStatusItem;
    /// Makes the audio output of a recitation player; unset leaves every window without a controller.
    RecitationPlayer::BackendFactory makeAudioBackend;
    /// Makes the activities that run the daily translation and application update checks; unset leaves the
    /// application without update services.
    BackgroundActivityMaker makeBackgroundActivity;
    /// Makes each reader's wait before the page on screen counts as read; unset, a timer of
    /// `ReadCommitTimer::delayMilliseconds`.
    std::function<std::unique_ptr<ReadCommitTimer>()> makeReadCommitTimer;
    /// The translation service's API base the translation check asks; empty: the build's.
    QUrl translationServiceBase;
    /// Makes the client of the release feed the update check reads; unset, the build's release server.
    std::function<std::shared_ptr<const AppReleaseClient>()> makeReleaseClient;
    /// Makes the wait of each main window's onboarding splash; unset, a Qt timer.
    std::function<std::unique_ptr<OnboardingSplashTimer>()> makeSplashTimer;
    /// Opens the addresses of links and releases; unset, the desktop's handler.
    std::shared_ptr<UrlOpener> urlOpener;
    /// Makes the one writer of the desktop widgets' snapshot; unset, the one writing into the application
    /// group's container inside `dataFolder`, with the platform's widget reloads, the clock and the system
    /// time zone.
    std::function<std::unique_ptr<WidgetSnapshotPublisher>()> makeWidgetSnapshotPublisher;

    /// The running application's: its user defaults, the generic data location, its resource folder, the
    /// application version, the build number the build was given, MPRIS and the desktop services on the
    /// session bus (when there is one), the tray item, Qt's audio output and timer-driven background activities.
    static TarviloAppEnvironment standard();
};

} // namespace tarvilo

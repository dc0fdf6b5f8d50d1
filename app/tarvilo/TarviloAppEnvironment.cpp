/*
 * Collects what the running application takes from Qt and the desktop. Defaults, folders, version,
 * build and the bus handle are read during the call, so a version set on QCoreApplication
 * afterwards is not picked up. The now-playing display and audio output are factories that run
 * only when somebody calls them.
 */
#include "TarviloAppEnvironment.h"

#include "audio/QtAudioPlaybackBackend.h"
#include "data/appupdate/AppUpdateService.h"
#include "data/mushaf/MushafDataLocation.h"
#include "platform/DBusSearchableIndex.h"
#include "platform/MprisNowPlayingCenter.h"
#include "platform/QtUserDefaults.h"
#include "platform/TimerBackgroundActivity.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QStandardPaths>

namespace tarvilo {

TarviloAppEnvironment TarviloAppEnvironment::standard() {
    TarviloAppEnvironment environment;
    environment.defaults = QtUserDefaults::standard();
    environment.dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    environment.resourceFolder = MushafDataLocation::applicationResourceFolder();
    const QString version = QCoreApplication::applicationVersion();
    if (!version.isEmpty()) {
        environment.version = version;
    }
    // The build number the build was given (TARVILO_BUILD_NUMBER), the one the update check compares.
    environment.build = AppUpdateService::runningBuild();
    // The bus is looked up and the name translated when the factory runs, so a translator
    // installed after this function still counts.
    environment.makeNowPlayingCenter = []() -> std::unique_ptr<NowPlayingCenter> {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) {
            return nullptr;
        }
        return std::make_unique<MprisNowPlayingCenter>(bus, qtTrId("app.name"));
    };
    if (QDBusConnection bus = QDBusConnection::sessionBus(); bus.isConnected()) {
        environment.applicationBus = bus;
    }
    environment.makeAudioBackend = [] { return std::make_unique<QtAudioPlaybackBackend>(); };
    // The maker is given `environment.defaults`, so that field must be filled first; before its
    // assignment it is a null pointer.
    environment.makeBackgroundActivity = TimerBackgroundActivity::maker(environment.defaults);
    return environment;
}

} // namespace tarvilo

#include "TarviloAppEnvironment.h"

#include "audio/QtAudioPlaybackBackend.h"
#include "data/mushaf/MushafDataLocation.h"
#include "platform/DBusSearchableIndex.h"
#include "platform/MprisNowPlayingCenter.h"
#include "platform/QtUserDefaults.h"
#include "reader/navigation/TableOfContents.h"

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
#ifdef TARVILO_BUILD
    environment.build = QStringLiteral(TARVILO_BUILD);
#endif
    environment.makeNowPlayingCenter = []() -> std::unique_ptr<NowPlayingCenter> {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) {
            return nullptr;
        }
        return std::make_unique<MprisNowPlayingCenter>(bus, qtTrId("app.name"));
    };
    environment.makeSearchableIndex =
        [](SearchableIndexHandlers handlers) -> std::unique_ptr<SearchableIndex> {
        // Without a session bus the items are only kept; nothing is offered to the desktop.
        QDBusConnection bus = QDBusConnection::sessionBus();
        auto index =
            std::make_unique<DBusSearchableIndex>(bus, &TableOfContents::nameMatches, std::move(handlers));
        if (index->isServing()) {
            bus.registerService(QStringLiteral("com.brenmoor.tarvilo"));
        }
        return index;
    };
    environment.makeAudioBackend = [] { return std::make_unique<QtAudioPlaybackBackend>(); };
    return environment;
}

} // namespace tarvilo

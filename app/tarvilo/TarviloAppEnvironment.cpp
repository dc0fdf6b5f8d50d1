#include "TarviloAppEnvironment.h"

#include "data/mushaf/MushafDataLocation.h"
#include "platform/QtUserDefaults.h"

#include <QCoreApplication>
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
    return environment;
}

} // namespace tarvilo

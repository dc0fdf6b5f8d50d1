#include "platform/ApplicationStartup.h"

#include "platform/Localization.h"
#include "platform/TerminationSignals.h"

#include <QApplication>
#include <QLocale>

namespace tarvilo {

void ApplicationStartup::catchTerminationSignals() {
    TerminationSignals::installHandlers();
}

void ApplicationStartup::configure(QApplication& application) {
    QApplication::setApplicationName(QStringLiteral("Tarvilo"));
    QApplication::setOrganizationName(QStringLiteral("Tarvilo"));
    Localization::install(application, Localization::resolveLanguage(QLocale::system().uiLanguages()));
    auto* terminations = new TerminationSignals(&application);
    QObject::connect(terminations, &TerminationSignals::terminationRequested, &application,
                     &QApplication::quit);
}

} // namespace tarvilo

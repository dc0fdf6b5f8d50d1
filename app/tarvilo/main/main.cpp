#include "TarviloApp.h"
#include "localization/LanguagePreference.h"
#include "platform/ApplicationStartup.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    tarvilo::ApplicationStartup::catchTerminationSignals();
    QApplication application(argc, argv);
    tarvilo::ApplicationStartup::configure(application,
                                           [] { return tarvilo::LanguagePreference::atLaunch().language(); });

    tarvilo::TarviloApp app;
    app.showMainWindow();
    return QApplication::exec();
}

#include "TarviloApp.h"
#include "platform/ApplicationStartup.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    tarvilo::ApplicationStartup::catchTerminationSignals();
    QApplication application(argc, argv);
    tarvilo::ApplicationStartup::configure(application);

    tarvilo::TarviloApp app;
    app.showMainWindow();
    return QApplication::exec();
}

#include "platform/ApplicationStartup.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    tarvilo::ApplicationStartup::catchTerminationSignals();
    QApplication application(argc, argv);
    tarvilo::ApplicationStartup::configure(application);

    QWidget host;
    host.setWindowTitle(qtTrId("widget.host.name"));
    host.resize(360, 360);
    host.show();
    return QApplication::exec();
}

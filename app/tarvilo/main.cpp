/*
 * Starts the application with one empty window, whose title is looked up after configure() has
 * run, and returns the event loop's status.
 */
#include "platform/ApplicationStartup.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    tarvilo::ApplicationStartup::catchTerminationSignals();
    QApplication application(argc, argv);
    tarvilo::ApplicationStartup::configure(application);

    QMainWindow window;
    window.setWindowTitle(qtTrId("app.name"));
    window.resize(1100, 800);
    window.show();
    return QApplication::exec();
}

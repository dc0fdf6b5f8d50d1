#include "platform/Localization.h"
#include "platform/TerminationSignals.h"

#include <QApplication>
#include <QLocale>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    tarvilo::TerminationSignals::installHandlers();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvilo"));
    QApplication::setOrganizationName(QStringLiteral("Tarvilo"));
    tarvilo::Localization::install(application,
                                   tarvilo::Localization::resolveLanguage(QLocale::system().uiLanguages()));

    tarvilo::TerminationSignals terminations;
    QObject::connect(&terminations, &tarvilo::TerminationSignals::terminationRequested, &application,
                     &QApplication::quit);

    QMainWindow window;
    window.setWindowTitle(qtTrId("app.name"));
    window.resize(1100, 800);
    window.show();
    return QApplication::exec();
}

#include "platform/Localization.h"
#include "platform/TerminationSignals.h"

#include <QApplication>
#include <QLocale>
#include <QWidget>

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

    QWidget host;
    host.setWindowTitle(qtTrId("widget.host.name"));
    host.resize(360, 360);
    host.show();
    return QApplication::exec();
}

#include "design/TarviloFonts.h"
#include "host/SnapshotFolderWatcher.h"
#include "host/SnapshotProvider.h"
#include "host/WidgetFrameContent.h"
#include "host/WidgetHost.h"
#include "host/WidgetLinkLauncher.h"
#include "host/WidgetTimelineModel.h"
#include "platform/ApplicationStartup.h"
#include "platform/PortalColorSchemePreference.h"
#include "platform/QtUserDefaults.h"
#include "reader/widget/TarviloAppGroup.h"

#include <QApplication>
#include <QScreen>
#include <QSettings>

int main(int argc, char* argv[]) {
    using namespace tarvilo;
    ApplicationStartup::catchTerminationSignals();
    QApplication application(argc, argv);
    ApplicationStartup::configure(application);
    // The host's windows belong to its own desktop entry, not the reader's: the desktop ties them to it by
    // the window class, which is the application name ("StartupWMClass" in the entry), and by the entry's
    // name.
    QCoreApplication::setApplicationName(QStringLiteral("TarviloWidgets"));
    QGuiApplication::setDesktopFileName(QStringLiteral("com.brenmoor.tarvilo.widgets"));
    application.setApplicationDisplayName(qtTrId("widget.host.name"));
    // The frames come and go with the menu; the host ends when the last one is removed.
    application.setQuitOnLastWindowClosed(false);
    TarviloFonts::registerAll();

    // The host's own settings, beside the application's.
    const QString settingsFile = QSettings(QSettings::NativeFormat, QSettings::UserScope,
                                          QCoreApplication::organizationName(), QStringLiteral("tarvilo-widgets"))
                                     .fileName();
    QtUserDefaults defaults(settingsFile);
    PortalColorSchemePreference colorScheme;
    WidgetTimelineModel timeline{SnapshotProvider()};
    const std::optional<QString> container = TarviloAppGroup::containerDirectory(
        TarviloAppGroup::mainBundle(), TarviloAppGroup::entitledGroups(), TarviloAppGroup::dataFolder());
    SnapshotFolderWatcher watcher(container.value_or(QString()));
    QObject::connect(&watcher, &SnapshotFolderWatcher::changed, &timeline, &WidgetTimelineModel::reload);

    const QScreen* screen = QGuiApplication::primaryScreen();
    const QPoint origin = screen ? screen->availableGeometry().topLeft() + QPoint(24, 24) : QPoint(24, 24);
    WidgetHost host({defaults, colorScheme, timeline, [](const QUrl& url) { WidgetLinkLauncher::open(url); },
                     WidgetFrameContent::make, origin});
    QObject::connect(&host, &WidgetHost::emptied, &application, &QCoreApplication::quit);
    host.start();
    const int status = QApplication::exec();
    defaults.sync();
    return status;
}

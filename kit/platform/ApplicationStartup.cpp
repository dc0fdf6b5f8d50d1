/*
 * Prepares a process in two stages: signal handlers first, then, once an application object
 * exists, its identity, language and locale. Both configure functions share the naming and
 * language step; the windowed one goes on to use the returned language for the layout direction
 * and ties termination requests to quitting the event loop.
 */
#include "platform/ApplicationStartup.h"

#include "platform/Localization.h"
#include "platform/TerminationSignals.h"

#include <QApplication>
#include <QLocale>

namespace tarvilo {

void ApplicationStartup::catchTerminationSignals() {
    TerminationSignals::installHandlers();
}

QString ApplicationStartup::interfaceLanguage(const std::optional<QString>& override,
                                              const QStringList& systemLanguages) {
    // An unsupported override is dropped, not reported, and the system's languages decide as if
    // none were given.
    if (override && Localization::supportedLanguages().contains(*override)) {
        return *override;
    }
    return Localization::resolveLanguage(systemLanguages);
}

void ApplicationStartup::configure(QApplication& application, const LanguageOverride& languageOverride) {
    const QString language = nameAndLocalize(application, languageOverride);
    // The desktop finds the running application's entry, and with it its icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.brenmoor.tarvilo"));
    QApplication::setLayoutDirection(language == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
    // Owned by the application object, so it lives as long as the event loop it ends.
    auto* terminations = new TerminationSignals(&application);
    QObject::connect(terminations, &TerminationSignals::terminationRequested, &application,
                     &QApplication::quit);
}

void ApplicationStartup::configureForTerminal(QCoreApplication& application,
                                              const LanguageOverride& languageOverride) {
    nameAndLocalize(application, languageOverride);
}

QString ApplicationStartup::nameAndLocalize(QCoreApplication& application,
                                            const LanguageOverride& languageOverride) {
    // The names come before the override is called: a default-constructed QSettings finds its
    // storage by them.
    QCoreApplication::setApplicationName(QStringLiteral("Tarvilo"));
    QCoreApplication::setOrganizationName(QStringLiteral("Tarvilo"));
#ifdef TARVILO_VERSION
    QCoreApplication::setApplicationVersion(QStringLiteral(TARVILO_VERSION));
#endif
    // An empty function must not be called, so it counts as no override.
    const QString language = interfaceLanguage(languageOverride ? languageOverride() : std::nullopt,
                                               QLocale::system().uiLanguages());
    Localization::install(application, language);
    QLocale::setDefault(QLocale(language));
    return language;
}

} // namespace tarvilo

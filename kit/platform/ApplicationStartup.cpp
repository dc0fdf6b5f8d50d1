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
    if (override && Localization::supportedLanguages().contains(*override)) {
        return *override;
    }
    return Localization::resolveLanguage(systemLanguages);
}

void ApplicationStartup::configure(QApplication& application, const LanguageOverride& languageOverride) {
    QApplication::setApplicationName(QStringLiteral("Tarvilo"));
    QApplication::setOrganizationName(QStringLiteral("Tarvilo"));
    // The desktop finds the running application's entry, and with it its icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.brenmoor.tarvilo"));
#ifdef TARVILO_VERSION
    QApplication::setApplicationVersion(QStringLiteral(TARVILO_VERSION));
#endif
    const QString language = interfaceLanguage(languageOverride ? languageOverride() : std::nullopt,
                                               QLocale::system().uiLanguages());
    Localization::install(application, language);
    QLocale::setDefault(QLocale(language));
    QApplication::setLayoutDirection(language == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
    auto* terminations = new TerminationSignals(&application);
    QObject::connect(terminations, &TerminationSignals::terminationRequested, &application,
                     &QApplication::quit);
}

} // namespace tarvilo

#include "platform/Localization.h"

#include <QCoreApplication>
#include <QFile>
#include <QTranslator>

namespace tarvilo {

QStringList Localization::supportedLanguages() {
    return {QStringLiteral("id"), QStringLiteral("en"), QStringLiteral("ar")};
}

QString Localization::resolveLanguage(const QStringList& preferred) {
    const QStringList supported = supportedLanguages();
    for (const QString& name : preferred) {
        const QString language =
            name.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
        if (supported.contains(language)) {
            return language;
        }
    }
    return supported.first();
}

QString Localization::cataloguePath(const QString& language) {
    return QStringLiteral(":/i18n/tarvilo_%1.qm").arg(language);
}

bool Localization::install(QCoreApplication& application, const QString& language) {
    const QString path = cataloguePath(language);
    if (!QFile::exists(path)) {
        return false;
    }
    auto* translator = new QTranslator(&application);
    if (!translator->load(path)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace tarvilo

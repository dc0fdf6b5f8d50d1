/*
 * Matches the user's preferred language names against the supported ones and loads the chosen
 * catalogue from the Qt resources. The code from resolveLanguage goes to install, which turns it
 * into a resource path and a translator, and remembers it in one static string only after every
 * step succeeded. preferredLocalizations reads that string back, so a failed install leaves its
 * answer unchanged.
 */
#include "platform/Localization.h"

#include <QCoreApplication>
#include <QFile>
#include <QTranslator>

namespace tarvilo {

namespace {

/// Written once at start-up on the GUI thread, before anything reads it.
QString& installedLanguage() {
    static QString language;
    return language;
}

} // namespace

QStringList Localization::supportedLanguages() {
    return {QStringLiteral("id"), QStringLiteral("en"), QStringLiteral("ar")};
}

QString Localization::resolveLanguage(const QStringList& preferred) {
    const QStringList supported = supportedLanguages();
    for (const QString& name : preferred) {
        // Only the part before the first hyphen or underscore counts, in lower case: "en-US" and
        // "EN_us" both become "en", while "fr-FR" becomes "fr" and the loop goes on to the next
        // name.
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
    if (!QCoreApplication::installTranslator(translator)) {
        return false;
    }
    installedLanguage() = language;
    return true;
}

QStringList Localization::preferredLocalizations() {
    const QString& language = installedLanguage();
    return language.isEmpty() ? QStringList() : QStringList{language};
}

} // namespace tarvilo

#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace tarvilo {

/// Loads the compiled catalogue of the interface language into the application.
class Localization {
public:
    /// The interface languages, Indonesian (the source language) first.
    static QStringList supportedLanguages();

    /// The first supported language among `preferred` (BCP 47 names, most preferred first), else Indonesian.
    static QString resolveLanguage(const QStringList& preferred);

    /// Installs the catalogue of `language` from the resources; false when none is compiled in. The language
    /// of the last catalogue installed is the interface language of the process.
    static bool install(QCoreApplication& application, const QString& language);

    /// The localizations the interface is shown in: the language of the installed catalogue, alone; empty
    /// before one is installed.
    static QStringList preferredLocalizations();

    /// Resource path of a language's catalogue.
    static QString cataloguePath(const QString& language);
};

} // namespace tarvilo

#pragma once

#include <QString>
#include <functional>
#include <optional>

class QApplication;
class QCoreApplication;

namespace tarvilo {

/// What both executables do before showing anything: catch termination signals early, name the application
/// (so settings and data folders are shared) and give it the project's version, set the interface language
/// (its catalogue, the default locale and the layout direction), and quit the event loop cleanly on SIGTERM,
/// SIGINT or SIGHUP.
class ApplicationStartup {
public:
    /// Call first thing in main(), before the QApplication exists.
    static void catchTerminationSignals();

    /// Reads the user's override of the interface language, once the application is named; none follows
    /// the system's languages.
    using LanguageOverride = std::function<std::optional<QString>()>;

    /// Call right after the QApplication is created. The interface language is the override's when it is a
    /// supported one, else the first supported system language.
    static void configure(QApplication& application, const LanguageOverride& languageOverride = {});
    /// The same for a process that only writes to the terminal: names the application, gives it the version
    /// and sets the interface language's catalogue and default locale.
    static void configureForTerminal(QCoreApplication& application,
                                     const LanguageOverride& languageOverride = {});

    /// The interface language for an override and the system's languages.
    static QString interfaceLanguage(const std::optional<QString>& override,
                                     const QStringList& systemLanguages);

private:
    /// Names the application, gives it the version and sets the interface language; returns the language.
    static QString nameAndLocalize(QCoreApplication& application, const LanguageOverride& languageOverride);
};

} // namespace tarvilo

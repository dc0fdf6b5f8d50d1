#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace tarvilo {

class ReadingLauncher;

/// Continue reading where the reader stopped. Performing it only queues the request in the reading
/// launcher; a main window applies it. Throws ReadingIntentError.
struct ContinueReadingIntent {
    /// "intent.continue.title"
    static const char* const titleKey;
    /// The application comes to the front (a window is raised or opened) when the intent runs.
    static constexpr bool openAppWhenRun = true;

    void perform(ReadingLauncher& launcher) const;
};

/// Open an ayah or a surah by a typed reference ("2:255", a surah name or number). Throws
/// ReadingIntentError; nothing is queued then and an earlier pending request stays.
struct OpenAyahIntent {
    /// "intent.openAyah.title"
    static const char* const titleKey;
    /// "intent.openAyah.reference"
    static const char* const referenceTitleKey;
    /// "intent.openAyah.referenceDialog": the prompt that asks for a missing reference.
    static const char* const referenceDialogKey;
    static constexpr bool openAppWhenRun = true;
    /// Longer references are unrecognised without being looked at.
    static constexpr qsizetype maximumReferenceLength = 256;

    QString reference;

    void perform(ReadingLauncher& launcher) const;
};

/// The ready phrases the desktop offers for the two intents.
struct TarviloShortcuts {
    struct Shortcut {
        /// The intent's title key, also its short title.
        QString titleKey;
        /// The phrases with the application name filled in.
        QStringList phrases;
        QString systemImage;
    };

    /// Continue reading ("book"), then open an ayah ("book.closed"), each with its two Indonesian phrases
    /// ending in `applicationName`.
    static std::vector<Shortcut> appShortcuts(const QString& applicationName);
};

} // namespace tarvilo

/*
 * Runs the two reading actions on the launcher and lists the phrases offered for them. Whatever
 * the launcher throws leaves perform as a ReadingIntentError, so callers need to catch only that
 * type.
 */
#include "integrations/ReadingIntents.h"

#include "integrations/ReadingIntentError.h"
#include "navigation/ReadingLauncher.h"

#include <QtGlobal>

namespace tarvilo {

// These are catalogue keys, not translated text; the translation is looked up where they are used,
// as the reference dialog does with qtTrId.
const char* const ContinueReadingIntent::titleKey = QT_TRID_NOOP("intent.continue.title");
const char* const OpenAyahIntent::titleKey = QT_TRID_NOOP("intent.openAyah.title");
const char* const OpenAyahIntent::referenceTitleKey = QT_TRID_NOOP("intent.openAyah.reference");
const char* const OpenAyahIntent::referenceDialogKey = QT_TRID_NOOP("intent.openAyah.referenceDialog");

void ContinueReadingIntent::perform(ReadingLauncher& launcher) const {
    try {
        launcher.continueReading();
    } catch (...) {
        throw ReadingIntentError::fromCurrentException();
    }
}

void OpenAyahIntent::perform(ReadingLauncher& launcher) const {
    // 256 characters pass and 257 are refused before the launcher is called, so its state is
    // untouched.
    if (reference.size() > maximumReferenceLength) {
        throw ReadingIntentError(ReadingIntentError::Kind::unrecognizedReference);
    }
    try {
        launcher.open(reference);
    } catch (...) {
        throw ReadingIntentError::fromCurrentException();
    }
}

std::vector<TarviloShortcuts::Shortcut> TarviloShortcuts::appShortcuts(const QString& applicationName) {
    // Titles stay as keys, while the phrases are finished text: the name "X" gives "Buka ayat di
    // X".
    return {
        {QString::fromLatin1(ContinueReadingIntent::titleKey),
         {QStringLiteral("Lanjutkan membaca di ") + applicationName,
          QStringLiteral("Lanjutkan tilawah di ") + applicationName},
         QStringLiteral("book")},
        {QString::fromLatin1(OpenAyahIntent::titleKey),
         {QStringLiteral("Buka ayat di ") + applicationName,
          QStringLiteral("Buka surah di ") + applicationName},
         QStringLiteral("book.closed")},
    };
}

} // namespace tarvilo

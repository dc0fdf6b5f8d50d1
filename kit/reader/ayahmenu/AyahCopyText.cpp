/*
 * Builds the copied text of an ayah in two steps: `text` reads the ayah, its surah and the
 * translated verse, and `compose` joins them without touching a store. The ayah and surah are
 * required; the translation is not.
 */
#include "reader/ayahmenu/AyahCopyText.h"

#include "data/mushaf/MushafStore.h"
#include "design/components/RefBadge.h"
#include "reader/ayahmenu/TranslationSelection.h"

#include <QStringList>

namespace tarvilo {

QString AyahCopyText::appName() { return QStringLiteral("Tarvilo"); }

std::optional<QString> AyahCopyText::text(MushafAyahKey ayah, MushafStore& store,
                                          const std::shared_ptr<TranslationStore>& translations,
                                          IndonesianTranslation translation) noexcept {
    try {
        const std::optional<MushafAyah> record = store.ayah(ayah.surah, ayah.ayah);
        if (!record) {
            return std::nullopt;
        }
        const std::optional<MushafSurah> surah = store.surah(ayah.surah);
        if (!surah) {
            return std::nullopt;
        }
        // None here does not stop the copy: `compose` then leaves the translation piece out, and
        // the Arabic text is followed directly by the reference.
        const std::optional<Translation> verse =
            TranslationSelection::installedTranslation(ayah.surah, ayah.ayah, translation, translations);
        return compose(record->text, surah->nameSimple, ayah.ayah, verse);
    } catch (...) {
        return std::nullopt;
    }
}

QString AyahCopyText::compose(const QString& arabic, const QString& surahName, qint64 ayah,
                              const std::optional<Translation>& translation) {
    QStringList pieces{arabic};
    if (translation) {
        const TranslationVerse& verse = translation->verse;
        // The footnotes are joined to the verse only when present, since an empty piece would
        // leave extra blank lines in the result.
        pieces.append(verse.footnotes.isEmpty()
                          ? verse.shownText()
                          : verse.shownText() + QStringLiteral("\n\n") + verse.footnotes);
    }
    // `AyahRange` takes a first and a last ayah, so a single ayah is given as both ends.
    const int number = int(ayah);
    pieces.append(RefBadge::format(surahName, RefBadge::AyahRange{number, number}) + QLatin1Char('\n') + appName());
    return pieces.join(QStringLiteral("\n\n"));
}

} // namespace tarvilo

/*
 * Settles which installed translation is shown and then reads single verses from it. `resolve`
 * fixes the kind, its attribution and a shared hold on the store in one value, and `translation`
 * uses these for each verse, so it never chooses again. Store errors end as none in both.
 */
#include "reader/ayah/AyahTranslationSource.h"

#include "data/translation/TranslationStore.h"
#include "reader/ayahmenu/TranslationSelection.h"

namespace tarvilo {

std::optional<AyahTranslationSource>
AyahTranslationSource::resolve(IndonesianTranslation preferred,
                               const std::shared_ptr<TranslationStore>& store) noexcept {
    if (!store) {
        return std::nullopt;
    }
    try {
        std::vector<TranslationChoice> choices = TranslationSelection::installedChoices(store);
        const std::optional<IndonesianTranslation> kind = TranslationSelection::resolve(preferred, choices);
        if (!kind) {
            return std::nullopt;
        }
        // The record is looked up for the resolved kind, not for `preferred`, since the two differ
        // when the preferred translation is not installed.
        const std::optional<InstalledTranslation> record = store->installed(kind->key());
        if (!record) {
            return std::nullopt;
        }
        // `choices` can be moved only now, after the kind has been resolved from it.
        return AyahTranslationSource{std::move(choices), *kind, record->attribution(), store};
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<AyahCopyText::Translation> AyahTranslationSource::translation(MushafAyahKey key) const noexcept {
    if (!store) {
        return std::nullopt;
    }
    try {
        std::optional<TranslationVerse> verse = store->verse(kind.key(), key.surah, key.ayah);
        if (!verse) {
            return std::nullopt;
        }
        return AyahCopyText::Translation{std::move(*verse), attribution};
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace tarvilo

/*
 * Builds the card in two steps, listing what is installed and then picking from that same list, so
 * the selected translation is one of the offered choices and the store is dereferenced only after
 * its null check.
 */
#include "reader/ayahmenu/TranslationCard.h"

#include "data/translation/TranslationStore.h"
#include "reader/ayahmenu/TranslationSelection.h"

namespace tarvilo {

TranslationCard TranslationCard::make(qint64 surah, qint64 ayah, IndonesianTranslation preferred,
                                      const std::shared_ptr<TranslationStore>& store) {
    TranslationCard card;
    card.choices = TranslationSelection::installedChoices(store);
    if (!store || card.choices.empty()) {
        return card;
    }
    card.selected = TranslationSelection::resolve(preferred, card.choices);
    card.translation = TranslationSelection::verse(surah, ayah, *card.selected, *store);
    return card;
}

} // namespace tarvilo

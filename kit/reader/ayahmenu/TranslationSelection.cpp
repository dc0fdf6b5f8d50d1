/*
 * Turns a preference into a verse to show: list what is installed, resolve the preference against
 * that list, then read the verse with its attribution. installedTranslation runs the whole chain,
 * while a caller that already holds a list can use resolve and verse on their own. No state is
 * kept between calls, and a std::exception from the store becomes an empty result instead of
 * reaching the view.
 */
#include "reader/ayahmenu/TranslationSelection.h"

#include "data/translation/TranslationStore.h"

namespace tarvilo {

std::vector<TranslationChoice>
TranslationSelection::installedChoices(const std::shared_ptr<TranslationStore>& store) {
    std::vector<TranslationChoice> choices;
    if (!store) {
        return choices;
    }
    for (const IndonesianTranslation translation : IndonesianTranslation::allCases()) {
        // The try sits inside the loop, so one unreadable record drops only its own translation
        // and the rest are still listed.
        try {
            if (store->installed(translation.key())) {
                choices.push_back(TranslationChoice{translation});
            }
        } catch (const std::exception&) {
            // A translation whose record cannot be read counts as not installed.
        }
    }
    return choices;
}

std::optional<IndonesianTranslation>
TranslationSelection::resolve(std::optional<IndonesianTranslation> preferred,
                              const std::vector<TranslationChoice>& choices) {
    if (choices.empty()) {
        return std::nullopt;
    }
    if (preferred) {
        for (const TranslationChoice& choice : choices) {
            if (choice.kind == *preferred) {
                return *preferred;
            }
        }
    }
    // With choices A and B, a preference for B gives B, while a preference for C, or none, gives
    // A.
    return choices.front().kind;
}

std::optional<IndonesianTranslation>
TranslationSelection::effective(std::optional<IndonesianTranslation> preferred,
                                const std::shared_ptr<TranslationStore>& store) {
    return resolve(preferred, installedChoices(store));
}

std::optional<AyahCopyText::Translation>
TranslationSelection::installedTranslation(qint64 surah, qint64 ayah,
                                           std::optional<IndonesianTranslation> preferred,
                                           const std::shared_ptr<TranslationStore>& store) {
    const std::optional<IndonesianTranslation> resolved = effective(preferred, store);
    if (!resolved) {
        return std::nullopt;
    }
    // A resolved value implies a non-null store, because installedChoices gives an empty list for
    // a null one; the dereference relies on that.
    return verse(surah, ayah, *resolved, *store);
}

std::optional<AyahCopyText::Translation> TranslationSelection::verse(qint64 surah, qint64 ayah,
                                                                     IndonesianTranslation translation,
                                                                     TranslationStore& store) {
    try {
        const std::optional<InstalledTranslation> installed = store.installed(translation.key());
        if (!installed) {
            return std::nullopt;
        }
        std::optional<TranslationVerse> found = store.verse(translation.key(), surah, ayah);
        if (!found) {
            return std::nullopt;
        }
        return AyahCopyText::Translation{std::move(*found), installed->attribution()};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace tarvilo

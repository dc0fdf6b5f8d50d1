#pragma once

#include "data/translation/IndonesianTranslation.h"
#include "reader/ayahmenu/AyahCopyText.h"
#include "reader/ayahmenu/TranslationChoice.h"

#include <memory>
#include <optional>
#include <vector>

namespace tarvilo {

class TranslationStore;

/// The one rule that picks the translation a view shows: the preferred translation when it is installed,
/// else the first installed one in the fixed order, else none. Store failures are never reported here:
/// a failing lookup counts as not installed, or as no verse.
class TranslationSelection {
public:
    TranslationSelection() = delete;

    /// The installed translations in the fixed order; empty without a store.
    static std::vector<TranslationChoice> installedChoices(const std::shared_ptr<TranslationStore>& store);
    /// `preferred` when it is among `choices`, else the first choice, else none.
    static std::optional<IndonesianTranslation> resolve(std::optional<IndonesianTranslation> preferred,
                                                        const std::vector<TranslationChoice>& choices);
    /// `resolve` over the store's installed choices.
    static std::optional<IndonesianTranslation> effective(std::optional<IndonesianTranslation> preferred,
                                                          const std::shared_ptr<TranslationStore>& store);
    /// The verse of ayah `surah`:`ayah` in the resolved translation, with its attribution line; none without
    /// a store, without an installed translation, or when a lookup fails or finds nothing.
    static std::optional<AyahCopyText::Translation>
    installedTranslation(qint64 surah, qint64 ayah, std::optional<IndonesianTranslation> preferred,
                         const std::shared_ptr<TranslationStore>& store);

    /// The verse of ayah `surah`:`ayah` in `translation` (already resolved) with its attribution line.
    static std::optional<AyahCopyText::Translation>
    verse(qint64 surah, qint64 ayah, IndonesianTranslation translation, TranslationStore& store);
};

} // namespace tarvilo

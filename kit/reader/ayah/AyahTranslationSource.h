#pragma once

#include "data/translation/IndonesianTranslation.h"
#include "reader/ayahmenu/AyahCopyText.h"
#include "reader/ayahmenu/TranslationChoice.h"
#include "reader/navigation/MushafAyahKey.h"

#include <memory>
#include <optional>
#include <vector>

namespace tarvilo {

class TranslationStore;

/// The translation a reading surface shows, with the installed choices, the attribution line and the store its
/// verses are read from (kept, so verses can still be read after the choice is resolved again).
struct AyahTranslationSource {
    /// The installed translations in the fixed order.
    std::vector<TranslationChoice> choices;
    /// The translation shown.
    IndonesianTranslation kind = IndonesianTranslation::allCases().front();
    /// The installed record's attribution line of `kind`.
    QString attribution;
    std::shared_ptr<TranslationStore> store;

    /// `preferred` when installed, else the first installed translation; none without a store, without an
    /// installed translation, or when the shown translation's record cannot be read. Never throws.
    static std::optional<AyahTranslationSource> resolve(IndonesianTranslation preferred,
                                                        const std::shared_ptr<TranslationStore>& store) noexcept;

    /// The verse of `key` in the shown translation with the attribution line; none when it is missing or the
    /// read fails. Never throws.
    std::optional<AyahCopyText::Translation> translation(MushafAyahKey key) const noexcept;
};

} // namespace tarvilo

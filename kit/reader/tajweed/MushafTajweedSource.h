#pragma once

#include "data/tajweed/TajweedStore.h"
#include "reader/tajweed/MushafTajweedLayer.h"
#include "reader/tajweed/TajweedFontRegistry.h"

#include <memory>
#include <optional>
#include <vector>

namespace tarvilo {

/// The active edition's tajweed data as the readers see it: the tajweed store and the tajweed font of one
/// data location. It hands out only words the font can draw, and builds the page layer. Every failure (no
/// font, a store error) is an absent result that callers draw without tajweed. GUI thread.
struct MushafTajweedSource {
    std::shared_ptr<TajweedStore> store;
    std::shared_ptr<TajweedFontRegistry> font;

    /// The ayah's words the font covers, by word id; none without a font or on a store error.
    std::optional<TajweedWordMap> words(qint64 surah, qint64 ayah) const;
    /// The covered tajweed words of the pages; none without a font or on a store error.
    std::optional<TajweedWordMap> words(const std::vector<MushafPageContent>& pages) const;
    /// A layer over `words` in the font, naming rules through the catalogue when asked; none without a font.
    std::optional<MushafTajweedLayer> layer(TajweedWordMap words,
                                            Qt::LayoutDirection uiLayoutDirection) const;

    /// The localized name of a rule class.
    static QString ruleName(TajweedSourceClass sourceClass);
};

} // namespace tarvilo

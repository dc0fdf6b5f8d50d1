#pragma once

#include "data/mushaf/MushafLayoutEdition.h"
#include "reader/mushaf/MushafGlyphSource.h"

#include <QtGlobal>
#include <memory>
#include <optional>

namespace tarvilo {

class MushafStore;
class MushafPageFontRegistry;
class TranslationStore;
struct MushafTajweedSource;

/// Everything needed to show one edition page by page. Made only by the mushaf data model, at every reload,
/// and never changed afterwards; readers only read it.
///
/// - `store` and `fonts` belong to `edition`.
/// - `glyphSource`, when present, is the model's glyph source of the reference edition `madinah1405`; it is
///   present exactly when `edition` is `madinah1441` and the reference edition is installed.
/// - `tajweed` is present only when the glyph edition (that of `glyphSource`, else `edition`) is
///   `madinah1405` and a data root has both the tajweed font and the tajweed store; never for `indopak15`.
///
/// Copies share the store, the registry and the translation store. The next reload of the model releases
/// `fonts` (and the tajweed font), so holders take a fresh source whenever the model's generation changes.
struct MushafPageSource {
    /// The page count that stands in when an edition's count cannot be read.
    static constexpr qint64 fallbackPageCount = 604;

    std::shared_ptr<MushafStore> store;
    /// Provider from the edition's data location, capacity 6, page 1 pinned.
    std::shared_ptr<MushafPageFontRegistry> fonts;
    MushafLayoutEdition edition = MushafLayoutEdition::madinah1405;
    /// As the store reports it; `fallbackPageCount` when that failed.
    qint64 pageCount = fallbackPageCount;
    /// The application's translation store, the same object in every page source; null when there is none.
    std::shared_ptr<TranslationStore> translations;
    /// The tajweed store and colour font; null when absent.
    std::shared_ptr<MushafTajweedSource> tajweed;
    std::optional<MushafGlyphSource> glyphSource;

    bool operator==(const MushafPageSource&) const = default;
};

} // namespace tarvilo

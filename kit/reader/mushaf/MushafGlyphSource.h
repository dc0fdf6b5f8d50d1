#pragma once

#include "data/mushaf/MushafLayoutEdition.h"

#include <memory>

namespace tarvilo {

class MushafStore;
class MushafPageFontRegistry;

/// What drawing glyph text of one edition needs: its open store, a page-font registry of it and the edition
/// the store's glyph codes belong to. Made only by the mushaf data model and never changed afterwards.
///
/// Copies share the store and the registry; "the same registry" means the same object. The store closes when
/// its last holder lets it go. A registry whose owner has released it (`unregisterAll()`) stays a valid
/// object but registers nothing more, so holders take a fresh source whenever the model's generation changes.
struct MushafGlyphSource {
    std::shared_ptr<MushafStore> store;
    std::shared_ptr<MushafPageFontRegistry> fonts;
    MushafLayoutEdition edition = MushafLayoutEdition::madinah1405;

    bool operator==(const MushafGlyphSource&) const = default;
};

} // namespace tarvilo

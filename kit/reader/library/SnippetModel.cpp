/*
 * Loads the drawable words of one ayah and holds their font pages in a registry for as long as the
 * words are kept. A request that does not match the last successful load first releases the old
 * hold, then loads from the store. The store and registry are remembered weakly, so this model
 * keeps neither alive.
 */
#include "reader/library/SnippetModel.h"

#include "data/mushaf/MushafStore.h"
#include "reader/library/AyahSnippet.h"
#include "reader/mushaf/MushafPageFontRegistry.h"

namespace tarvilo {

SnippetModel::~SnippetModel() {
    release();
}

std::optional<std::vector<PosterArabicWord>>
SnippetModel::words(const MushafAyahKey& ayah, const std::shared_ptr<MushafStore>& store,
                    const std::shared_ptr<MushafPageFontRegistry>& fonts) {
    // Held pages exist only after a successful load, so a failed one is tried again at the next
    // call.
    if (loadedKey_ == ayah && !heldPages_.empty() && loadedStore_.lock() == store && heldIn_.lock() == fonts) {
        return cached_;
    }
    release();
    loadedKey_ = ayah;
    loadedStore_ = store;
    if (!store || !fonts) {
        return std::nullopt;
    }
    std::optional<MushafAyah> record;
    try {
        record = store->ayah(ayah.surah, ayah.ayah);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!record) {
        return std::nullopt;
    }
    const std::optional<AyahSnippet> snippet =
        AyahSnippet::select(collectWords(*record, *store), AyahSnippet::defaultMaxWords);
    if (!snippet) {
        return std::nullopt;
    }
    std::optional<std::vector<PosterArabicWord>> drawable = snippet->arabicWords(*fonts);
    if (!drawable) {
        return std::nullopt;
    }
    heldPages_ = snippet->fontPages();
    fonts->hold(heldPages_);
    heldIn_ = fonts;
    cached_ = std::move(drawable);
    return cached_;
}

void SnippetModel::release() {
    if (!heldPages_.empty()) {
        if (const std::shared_ptr<MushafPageFontRegistry> registry = heldIn_.lock()) {
            registry->release(heldPages_);
        }
    }
    // Clearing the pages makes a second release, such as the destructor's, do nothing, so one hold
    // is never given back twice.
    heldPages_.clear();
    heldIn_.reset();
    cached_.reset();
    loadedKey_.reset();
    loadedStore_.reset();
}

} // namespace tarvilo

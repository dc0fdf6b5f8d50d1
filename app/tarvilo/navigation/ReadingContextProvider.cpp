/*
 * Pairs the model's current store with a table of contents cached by generation, so repeated calls
 * between reloads do not load it again.
 */
#include "navigation/ReadingContextProvider.h"

#include "mushafdata/MushafDataModel.h"
#include "data/mushaf/MushafStore.h"

namespace tarvilo {

ReadingContextProvider::ReadingContextProvider(MushafDataModel& data) : data_(&data) {}

std::optional<ReadingContext> ReadingContextProvider::context() {
    if (!data_ || !data_->source() || !data_->source()->store) {
        return std::nullopt;
    }
    std::shared_ptr<MushafStore> store = data_->source()->store;
    const qint64 generation = data_->generation();
    // Only the contents come from the cache; the store is taken from the model on every call.
    if (cached_ && cached_->generation == generation) {
        return ReadingContext{std::move(store), cached_->contents};
    }
    try {
        TableOfContents contents = TableOfContents::load(*store);
        ++builds_;
        // Reached only when loading did not throw, so after a failure the next call tries again.
        cached_ = Cached{generation, contents};
        return ReadingContext{std::move(store), std::move(contents)};
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace tarvilo

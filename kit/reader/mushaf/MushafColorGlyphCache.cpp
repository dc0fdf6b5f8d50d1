/*
 * Keeps recently used colour fonts open in a map by name, beside a list of the same names ordered
 * by use. The two must hold the same names, because eviction takes its victim from the front of
 * the list and erases it from the map.
 */
#include "reader/mushaf/MushafColorGlyphCache.h"

#include <algorithm>

namespace tarvilo {

MushafColorGlyphCache::MushafColorGlyphCache(int capacity) : capacity_(std::max(capacity, 1)) {}

MushafColorGlyphCache& MushafColorGlyphCache::shared() {
    // Never destroyed: a page-font registry released while the process ends still finds it.
    static auto* cache = new MushafColorGlyphCache(8);
    return *cache;
}

std::shared_ptr<MushafColorGlyphFont> MushafColorGlyphCache::font(const QString& name) {
    if (const auto found = fonts_.find(name); found != fonts_.end()) {
        touch(name);
        return found->second;
    }
    std::shared_ptr<MushafColorGlyphFont> opened = MushafColorGlyphFont::open(name);
    if (!opened) {
        return nullptr;
    }
    fonts_.insert_or_assign(name, opened);
    touch(name);
    // Runs after the new name went to the back, so with a capacity of at least 1 the new font
    // survives.
    while (recent_.size() > static_cast<std::size_t>(capacity_)) {
        fonts_.erase(recent_.front());
        recent_.erase(recent_.begin());
    }
    return opened;
}

void MushafColorGlyphCache::touch(const QString& name) {
    std::erase(recent_, name);
    recent_.push_back(name);
}

void MushafColorGlyphCache::forget(const QString& name) {
    fonts_.erase(name);
    std::erase(recent_, name);
}

} // namespace tarvilo

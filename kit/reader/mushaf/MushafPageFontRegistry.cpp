/*
 * Maps a page to a font key and the key to a font name, registering the file through a
 * FontRegistrar when the name is not yet known. New fonts from fontName and adopt go through keep,
 * which records them, marks the key newest and evicts; release evicts too, since dropping a hold
 * can make a key eligible. Fonts leave through forget, so names_, urls_ and recent_ gain and lose
 * a key together. holds_ stands apart: a key may be held before its font is registered.
 */
#include "reader/mushaf/MushafPageFontRegistry.h"

#include "platform/FontRegistrar.h"
#include "reader/mushaf/MushafColorGlyphCache.h"
#include "reader/mushaf/MushafGlyphRunCache.h"
#include "reader/mushaf/MushafPageScene.h"
#include "reader/mushaf/MushafTextWidthCache.h"

#include <algorithm>

namespace tarvilo {

MushafPageFontRegistry::MushafPageFontRegistry(std::shared_ptr<const MushafPageFontProvider> provider,
                                               qint64 capacity, const std::set<qint64>& pinnedPages)
    : MushafPageFontRegistry(std::move(provider), capacity, pinnedPages, FontRegistrar::shared()) {}

// Members are initialised in declaration order, so floor_ can copy the capacity_ already raised to
// at least 1: a capacity of 0 makes both 1. The body asks provider_ because the parameter has been
// moved from.
MushafPageFontRegistry::MushafPageFontRegistry(std::shared_ptr<const MushafPageFontProvider> provider,
                                               qint64 capacity, const std::set<qint64>& pinnedPages,
                                               FontRegistrar& registrar)
    : provider_(std::move(provider)), capacity_(std::max<qint64>(capacity, 1)), floor_(capacity_),
      registrar_(registrar) {
    for (const qint64 page : pinnedPages) {
        pinnedKeys_.insert(provider_->fontKey(page));
    }
}

MushafPageFontRegistry::~MushafPageFontRegistry() {
    unregisterAll();
}

std::optional<QString> MushafPageFontRegistry::fontName(qint64 page) {
    const qint64 key = provider_->fontKey(page);
    if (std::optional<QString> known = knownName(key)) {
        return known;
    }
    if (closed_) {
        return std::nullopt;
    }
    const std::optional<QString> url = provider_->fontURL(page);
    if (!url) {
        return std::nullopt;
    }
    const std::optional<Registration> registration = registerFont(*url, registrar_);
    if (!registration) {
        return std::nullopt;
    }
    return keep(key, *registration);
}

std::optional<QString> MushafPageFontRegistry::adopt(qint64 page, const Registration& registration) {
    const qint64 key = provider_->fontKey(page);
    // A known key already has its reference. Taking a second would leave one that forget never
    // drops, as it unregisters once per key.
    if (std::optional<QString> known = knownName(key)) {
        return known;
    }
    // The closed check comes first, so a closed registry takes no new reference; fontName then
    // gives none for it.
    if (closed_ || !registrar_.registerFont(registration.fileKey, {})) {
        // Not registered any more (its reference was dropped meanwhile): looked up as any other page.
        return fontName(page);
    }
    return keep(key, registration);
}

std::optional<QString> MushafPageFontRegistry::knownName(qint64 key) {
    const auto known = names_.find(key);
    if (known == names_.end()) {
        return std::nullopt;
    }
    touch(key);
    return known->second;
}

QString MushafPageFontRegistry::keep(qint64 key, const Registration& registration) {
    names_[key] = registration.name;
    urls_[key] = registration.fileKey;
    touch(key);
    // The key was touched first, so it is the newest candidate, and with a floor of at least 1 the
    // font just added is not the one evicted.
    evict();
    return registration.name;
}

void MushafPageFontRegistry::hold(const std::vector<qint64>& pages) {
    for (const qint64 page : pages) {
        ++holds_[provider_->fontKey(page)];
    }
}

void MushafPageFontRegistry::release(const std::vector<qint64>& pages) {
    for (const qint64 page : pages) {
        const auto found = holds_.find(provider_->fontKey(page));
        if (found == holds_.end()) {
            continue;
        }
        // The entry must go at zero rather than stay with a count of 0, because evict takes the
        // mere presence of a key as a hold.
        if (--found->second <= 0) {
            holds_.erase(found);
        }
    }
    evict();
}

void MushafPageFontRegistry::unregisterAll() {
    closed_ = true;
    while (!names_.empty()) {
        forget(names_.begin()->first);
    }
}

bool MushafPageFontRegistry::isRegistered(qint64 page) const {
    return names_.contains(provider_->fontKey(page));
}

std::vector<qint64> MushafPageFontRegistry::registeredKeys() const {
    std::vector<qint64> keys;
    keys.reserve(names_.size());
    for (const auto& [key, name] : names_) {
        keys.push_back(key);
    }
    return keys;
}

int MushafPageFontRegistry::holdCount(qint64 page) const {
    const auto found = holds_.find(provider_->fontKey(page));
    return found == holds_.end() ? 0 : found->second;
}

std::optional<MushafPageFontRegistry::Registration> MushafPageFontRegistry::registerFont(const QString& url) {
    return registerFont(url, FontRegistrar::shared());
}

std::optional<MushafPageFontRegistry::Registration>
MushafPageFontRegistry::registerFont(const QString& url, FontRegistrar& registrar) {
    const QString fileKey = FontRegistrar::fileKey(url);
    const std::optional<FontRegistration> registration = registrar.registerFile(url, fileKey);
    if (!registration) {
        return std::nullopt;
    }
    if (registration->postScriptName.isEmpty()) {
        registrar.unregisterFont(fileKey);
        return std::nullopt;
    }
    return Registration{registration->postScriptName, !registration->alreadyRegistered, fileKey};
}

void MushafPageFontRegistry::unregisterFont(const Registration& registration) {
    unregisterFont(registration, FontRegistrar::shared());
}

void MushafPageFontRegistry::unregisterFont(const Registration& registration, FontRegistrar& registrar) {
    registrar.unregisterFont(registration.fileKey);
}

void MushafPageFontRegistry::forgetShapes(const QString& fontName) {
    MushafGlyphRunCache::shared().forgetFont(fontName);
    MushafTextWidthCache::shared().forgetFont(fontName);
    MushafColorGlyphCache::shared().forget(fontName);
    MushafPageScene::forgetTajweedFont(fontName);
}

void MushafPageFontRegistry::setEvictionFloor(qint64 floor) {
    // Only the limit changes here; fonts above a lowered floor stay until a later keep or release
    // finds the capacity exceeded.
    floor_ = std::clamp<qint64>(floor, 1, capacity_);
}

void MushafPageFontRegistry::touch(qint64 key) {
    std::erase(recent_, key);
    recent_.push_back(key);
}

void MushafPageFontRegistry::evict() {
    // forget erases from recent_, so the keys are first gathered in a list of their own, still
    // least recently used first.
    std::vector<qint64> candidates;
    for (const qint64 key : recent_) {
        if (!pinnedKeys_.contains(key) && !holds_.contains(key)) {
            candidates.push_back(key);
        }
    }
    if (candidates.size() <= static_cast<std::size_t>(capacity_)) {
        return;
    }
    // With capacity 10, floor 6 and 11 candidates, indexes 0 to 4 go and 6 fonts stay; 10
    // candidates would have returned above.
    for (std::size_t index = 0; candidates.size() - index > static_cast<std::size_t>(floor_); ++index) {
        forget(candidates[index]);
    }
}

void MushafPageFontRegistry::forget(qint64 key) {
    if (const auto name = names_.find(key); name != names_.end()) {
        // The caches are keyed by name, so they are emptied while names_ still has the entry and
        // before the registrar reference is dropped.
        forgetShapes(name->second);
    }
    if (const auto url = urls_.find(key); url != urls_.end()) {
        registrar_.unregisterFont(url->second);
        urls_.erase(url);
    }
    names_.erase(key);
    std::erase(recent_, key);
}

} // namespace tarvilo

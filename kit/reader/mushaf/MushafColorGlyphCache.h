#pragma once

#include "reader/mushaf/MushafColorGlyphFont.h"

#include <QString>
#include <memory>
#include <unordered_map>
#include <vector>

namespace tarvilo {

/// The colour fonts opened so far, at most `capacity()` of them, the least recently used going first.
/// Dropping a font here does not unregister it from the process. Confined to the GUI thread.
class MushafColorGlyphCache {
public:
    /// `capacity` below 1 counts as 1.
    explicit MushafColorGlyphCache(int capacity);

    /// The cache of the process, capacity 8.
    static MushafColorGlyphCache& shared();

    int capacity() const { return capacity_; }

    /// The font with PostScript name `name`, opened on first use and then the most recently used; null when
    /// it cannot be opened (not remembered, so the next request tries again).
    std::shared_ptr<MushafColorGlyphFont> font(const QString& name);

    /// Drops the font named `name` (its font is being unregistered).
    void forget(const QString& name);

    /// The names held, least recently used first.
    const std::vector<QString>& recent() const { return recent_; }

private:
    void touch(const QString& name);

    int capacity_;
    std::unordered_map<QString, std::shared_ptr<MushafColorGlyphFont>> fonts_;
    std::vector<QString> recent_;
};

} // namespace tarvilo

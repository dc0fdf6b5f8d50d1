/*
 * Remembers how wide a text runs in a named font, as a width per unit of font size. A look-up
 * tries the kept widths, then those adopted from elsewhere, and measures only when both fail.
 * Adopted batches wait in a queue until a look-up misses or a query needs the full contents. Each
 * entry carries a tick of its last use, and a full cache drops the entries with the lowest ticks.
 */
#include "reader/mushaf/MushafTextWidthCache.h"

#include "reader/mushaf/MushafGlyphRunCache.h"
#include "reader/mushaf/MushafNamedFont.h"
#include "reader/mushaf/MushafSingleLine.h"

#include <QTextLayout>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace tarvilo {

namespace {

/// Measures `text`: from the glyph-run cache of this thread when it holds the text's runs or can lay the text
/// out from the font's tables, else with Qt's line layout, whose runs it is handed.
qreal measure(const QString& text, const QString& fontName, const std::function<const QFont&()>& font) {
    // The font comes as a function, so it is only made when Qt has to lay the text out. Empty text
    // and an invalid line both measure 0.
    if (text.isEmpty()) {
        return 0;
    }
    MushafGlyphRunCache& glyphRuns = MushafGlyphRunCache::shared();
    if (const std::optional<qreal> advance = glyphRuns.knownAdvance(fontName, text)) {
        return *advance;
    }
    QTextLayout layout(text, font());
    const QTextLine line = layOutSingleLine(layout);
    if (!line.isValid()) {
        return 0;
    }
    glyphRuns.keepShaped(fontName, text, line);
    return line.horizontalAdvance();
}

} // namespace

MushafTextWidthCache& MushafTextWidthCache::shared() {
    // An active worker scope takes precedence, so code running within it uses that scope's cache
    // instead of the common one.
    if (MushafTextWidthCache* scoped = WorkerScope::active()) {
        return *scoped;
    }
    // Never destroyed: a page-font registry released while the process ends still finds it.
    static auto* cache = new MushafTextWidthCache;
    return *cache;
}

std::vector<MushafTextWidthCache::Width> MushafTextWidthCache::widths() const {
    takeInAdopted();
    std::vector<Width> result;
    result.reserve(widths_.size());
    for (const auto& [key, entry] : widths_) {
        result.push_back({key.fontName, key.text, entry.width});
    }
    return result;
}

// Only queues the batch; the cost of merging falls on the first call that needs it. If the
// capacity were 100, batches of 60, 30 and 40 would lose the first and leave 70 waiting. The
// newest batch stays even when it alone is too large.
void MushafTextWidthCache::adopt(std::vector<Width> widths) {
    if (widths.empty()) {
        return;
    }
    adoptedCount_ += widths.size();
    adopted_.push_back(std::move(widths));
    // What waits longest would be the first to go once taken in.
    while (adoptedCount_ > capacity && adopted_.size() > 1) {
        adoptedCount_ -= adopted_.front().size();
        adopted_.erase(adopted_.begin());
    }
}

void MushafTextWidthCache::takeInAdopted() const {
    if (adopted_.empty()) {
        return;
    }
    // The queue is emptied before merging, and batches go in oldest first, so later ones get
    // higher ticks and outlast earlier ones.
    std::vector<std::vector<Width>> batches = std::exchange(adopted_, {});
    adoptedCount_ = 0;
    for (std::vector<Width>& batch : batches) {
        for (Width& width : batch) {
            keepAdopted(std::move(width));
        }
    }
}

// A width already present wins: neither its value nor its tick changes.
void MushafTextWidthCache::keepAdopted(Width&& width) const {
    ++tick_;
    Key key{std::move(width.fontName), std::move(width.text)};
    // One look-up each unless the cache is full.
    if (widths_.size() >= capacity) {
        // Checked before evicting, so that a duplicate does not cost a full cache half its
        // entries.
        if (widths_.contains(key)) {
            return;
        }
        evictOldestHalf();
    }
    widths_.try_emplace(std::move(key), Entry{width.unitWidth, tick_});
}

std::size_t MushafTextWidthCache::KeyHash::operator()(const Key& key) const noexcept {
    return qHashMulti(0, key.fontName, key.text);
}

qreal MushafTextWidthCache::unitWidth(const QString& text, const QString& fontName) {
    ++tick_;
    Key key{fontName, text};
    if (const auto found = widths_.find(key); found != widths_.end()) {
        found->second.tick = tick_;
        return found->second.width;
    }
    if (!adopted_.empty()) {
        takeInAdopted();
        if (const auto found = widths_.find(key); found != widths_.end()) {
            // Merging has advanced the tick, so a fresh one is taken to mark this entry as the
            // latest used.
            found->second.tick = ++tick_;
            return found->second.width;
        }
    }
    // Dividing by the measuring size makes the result independent of it: an advance of 250
    // measured at size 100 would be kept as 2.5, to be multiplied by the wanted font size.
    const qreal width =
        measure(text, fontName, [this, &fontName]() -> const QFont& { return fontNamed(fontName); }) /
        measuringSize;
    if (widths_.size() >= capacity) {
        evictOldestHalf();
    }
    widths_.emplace(std::move(key), Entry{width, tick_});
    return width;
}

// Merges the waiting batches first so that they count too, but leaves the entry's tick alone:
// asking is not using.
bool MushafTextWidthCache::contains(const QString& text, const QString& fontName) const {
    takeInAdopted();
    return widths_.contains(Key{fontName, text});
}

std::size_t MushafTextWidthCache::count() const {
    takeInAdopted();
    return widths_.size();
}

void MushafTextWidthCache::clear() {
    widths_.clear();
    adopted_.clear();
    adoptedCount_ = 0;
    fonts_.clear();
    tick_ = 0;
}

// The reference points into the font table and holds only until a later call inserts or clears. A
// full table is emptied at once, as fonts can be made again from their names.
const QFont& MushafTextWidthCache::fontNamed(const QString& fontName) {
    if (const auto found = fonts_.constFind(fontName); found != fonts_.constEnd()) {
        return *found;
    }
    if (fonts_.size() >= fontCapacity) {
        fonts_.clear();
    }
    return *fonts_.insert(fontName, MushafNamedFont::font(fontName, measuringSize));
}

// Called only when the cache is full, so there are more ticks than are kept. With a capacity of 8
// and ticks 1 to 8, the fourth largest is 5, and entries below 5 go. Dropping half at a time
// spares the next insertions this pass.
void MushafTextWidthCache::evictOldestHalf() const {
    std::vector<quint64> ticks;
    ticks.reserve(widths_.size());
    for (const auto& [key, entry] : widths_) {
        ticks.push_back(entry.tick);
    }
    const std::size_t keep = capacity / 2;
    // Ticks are distinct, so the keep-th largest one separates the kept half exactly.
    std::nth_element(ticks.begin(), ticks.begin() + static_cast<std::ptrdiff_t>(keep - 1), ticks.end(),
                     std::greater<>());
    const quint64 oldestKept = ticks[keep - 1];
    std::erase_if(widths_, [oldestKept](const auto& item) { return item.second.tick < oldestKept; });
}

} // namespace tarvilo

/*
 * Carries the reading place between editions in two steps: `anchor` picks an ayah using the store
 * of the edition being left, then `page` looks that ayah up in the new store. The visible range
 * passed to `anchor` must still be in the old edition's page numbers. Store exceptions are caught
 * around each call, so a failure narrows the choice instead of stopping the switch.
 */
#include "reader/navigation/MushafEditionSwitch.h"

#include "data/mushaf/MushafStore.h"

#include <algorithm>

namespace tarvilo {

namespace {

/// The pages on which the ayah's words lie; none when the store fails.
std::map<qint64, qint64> wordPagesOrNone(MushafStore& store, const MushafAyahKey& ayah) {
    try {
        return store.wordPages(ayah.surah, ayah.ayah);
    } catch (...) {
        return {};
    }
}

// A page whose loading throws counts as absent, which lets `anchor` go on to the next visible
// page.
std::optional<MushafPage> pageOrNone(MushafStore& store, qint64 number) {
    try {
        return store.page(number);
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace

std::optional<MushafAyahKey> MushafEditionSwitch::anchor(const std::optional<LastReadPosition>& lastRead,
                                                         PageRange visiblePages, MushafStore& store) {
    if (lastRead && lastRead->ayah) {
        for (const auto& [word, page] : wordPagesOrNone(store, *lastRead->ayah)) {
            if (visiblePages.contains(page)) {
                return lastRead->ayah;
            }
        }
    }
    // Also reached when the last-read ayah lies off the visible pages, so the text on screen wins
    // over an older position.
    for (qint64 number = visiblePages.lower; number <= visiblePages.upper; ++number) {
        const std::optional<MushafPage> page = pageOrNone(store, number);
        if (!page) {
            continue;
        }
        for (const MushafLine& line : page->lines) {
            if (line.type == MushafLineType::ayah && !line.words.empty()) {
                return MushafAyahKey(line.words.front());
            }
        }
    }
    return std::nullopt;
}

qint64 MushafEditionSwitch::page(const std::optional<MushafAyahKey>& anchor, MushafStore& store,
                                 qint64 fallback) {
    qint64 pageCount = 1;
    try {
        pageCount = store.pageCount();
    } catch (...) {
        pageCount = 1;
    }
    if (anchor) {
        try {
            if (const std::optional<qint64> page = store.pageNumber(anchor->surah, anchor->ayah)) {
                return *page;
            }
        } catch (...) {
            // Falls back below.
        }
    }
    // The inner max keeps the upper bound from falling below 1, which `std::clamp` requires. A
    // fallback of 610 in a 600-page edition gives 600.
    return std::clamp<qint64>(fallback, 1, std::max<qint64>(pageCount, 1));
}

} // namespace tarvilo

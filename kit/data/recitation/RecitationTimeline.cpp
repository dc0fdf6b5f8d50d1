/*
 * Turns one surah's ayah timings into sorted arrays that tell which ayah and word belong to a
 * given millisecond. The constructor fills indexes_ in the order of the sorted ayahs_, so entry i
 * of one describes entry i of the other, and both must keep that pairing. Playback queries pick
 * the ayah through ayahAt and then binary search its word starts, while lookups by ayah number
 * scan linearly.
 */
#include "data/recitation/RecitationTimeline.h"

#include <algorithm>
#include <utility>

namespace tarvilo {

RecitationTimeline::RecitationTimeline(qint64 surah, std::vector<AyahTiming> ayahs)
    : surah_(surah), ayahs_(std::move(ayahs)) {
    std::stable_sort(ayahs_.begin(), ayahs_.end(), [](const AyahTiming& a, const AyahTiming& b) {
        return std::pair(a.fromMs, a.location.ayah) < std::pair(b.fromMs, b.location.ayah);
    });
    indexes_.reserve(ayahs_.size());
    for (const AyahTiming& ayah : ayahs_) {
        std::vector<std::pair<qint64, WordSegment>> words;
        words.reserve(ayah.segments.size());
        for (const WordSegment& segment : ayah.segments) {
            // A word that starts before its ayah's window counts from the window's start: with
            // fromMs 1000 and startMs 950 the effective start is 1000. The segment itself keeps
            // 950.
            words.emplace_back(std::max(segment.startMs, ayah.fromMs), segment);
        }
        std::stable_sort(words.begin(), words.end(), [](const auto& a, const auto& b) {
            return std::pair(a.first, a.second.sequence) < std::pair(b.first, b.second.sequence);
        });
        AyahIndex index;
        index.starts.reserve(words.size());
        index.segments.reserve(words.size());
        for (auto& [start, segment] : words) {
            index.starts.push_back(start);
            index.segments.push_back(std::move(segment));
        }
        indexes_.push_back(std::move(index));
    }
}

const AyahTiming* RecitationTimeline::find(qint64 ayah) const {
    const auto found = std::find_if(ayahs_.begin(), ayahs_.end(), [ayah](const AyahTiming& timing) {
        return timing.location.ayah == ayah;
    });
    return found == ayahs_.end() ? nullptr : &*found;
}

std::optional<qint64> RecitationTimeline::startMs(qint64 ayah) const {
    const AyahTiming* found = find(ayah);
    return found ? std::optional(found->fromMs) : std::nullopt;
}

std::optional<AyahTiming> RecitationTimeline::timing(qint64 ayah) const {
    const AyahTiming* found = find(ayah);
    return found ? std::optional(*found) : std::nullopt;
}

std::size_t RecitationTimeline::ayahAt(qint64 ms) const {
    // The last ayah whose start is at or before `ms`.
    size_t low = 0;
    // Unsigned, so an empty list would wrap around here; both callers return early for one.
    size_t high = ayahs_.size() - 1;
    while (low < high) {
        // Rounding up guarantees progress: with low 0 and high 1, rounding down would give 0 and
        // leave low there forever. For starts 0, 500, 900 and ms 600, middle is 1, then 2, and the
        // result is 1.
        const size_t middle = low + (high - low + 1) / 2;
        if (ms < ayahs_[middle].fromMs) {
            high = middle - 1;
        } else {
            low = middle;
        }
    }
    return low;
}

std::optional<qint64> RecitationTimeline::nextChangeMs(qint64 ms) const {
    if (ayahs_.empty()) {
        return std::nullopt;
    }
    if (ms < ayahs_.front().fromMs) {
        return ayahs_.front().fromMs;
    }
    const std::size_t current = ayahAt(ms);
    std::optional<qint64> next;
    if (current + 1 < ayahs_.size()) {
        next = ayahs_[current + 1].fromMs;
    }
    const std::vector<qint64>& starts = indexes_[current].starts;
    if (const auto word = std::upper_bound(starts.begin(), starts.end(), ms); word != starts.end()) {
        // A word may start later than the next ayah does, and by then position has moved on, so
        // the earlier time wins.
        next = next ? std::min(*next, *word) : *word;
    }
    return next;
}

std::optional<RecitationPosition> RecitationTimeline::position(qint64 ms) const {
    if (ayahs_.empty() || ms < ayahs_.front().fromMs) {
        return std::nullopt;
    }
    const size_t low = ayahAt(ms);
    const AyahTiming& ayah = ayahs_[low];
    const AyahIndex& index = indexes_[low];

    // The first word that starts after `ms`; the word before it is being recited.
    const auto after = std::upper_bound(index.starts.begin(), index.starts.end(), ms);
    if (after == index.starts.begin()) {
        return RecitationPosition{ayah.location, std::nullopt, std::nullopt};
    }
    const WordSegment& word = index.segments[size_t(after - index.starts.begin()) - 1];
    return RecitationPosition{ayah.location, word.position, word.wordId};
}

} // namespace tarvilo

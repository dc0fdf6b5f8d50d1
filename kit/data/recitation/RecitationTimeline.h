#pragma once

#include "data/recitation/RecitationModels.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace tarvilo {

/// The timing index of one surah for one reciter. Built once per surah load; `position` is two binary
/// searches over lists prepared here and allocates nothing.
class RecitationTimeline {
public:
    RecitationTimeline() = default;
    /// Sorts the ayah timings (any order) by start, then ayah number, and indexes their words.
    RecitationTimeline(qint64 surah, std::vector<AyahTiming> ayahs);

    qint64 surah() const { return surah_; }
    const std::vector<AyahTiming>& ayahs() const { return ayahs_; }
    bool isEmpty() const { return ayahs_.empty(); }

    /// The start of the first timing of `ayah`, or none.
    std::optional<qint64> startMs(qint64 ayah) const;
    /// The first timing of `ayah`, or none.
    std::optional<AyahTiming> timing(qint64 ayah) const;
    /// The ayah (and word) recited at `ms`; none before the first ayah starts. Pauses keep the earlier
    /// ayah or word; after the last ayah ends it stays reported.
    std::optional<RecitationPosition> position(qint64 ms) const;
    /// The first time after `ms` at which `position` may answer differently: the next word's or ayah's
    /// start; none once nothing starts after `ms`. Two binary searches, like `position`.
    std::optional<qint64> nextChangeMs(qint64 ms) const;

    bool operator==(const RecitationTimeline&) const = default;

private:
    /// The words of one ayah sorted by effective start (never before the ayah's start), then sequence.
    struct AyahIndex {
        std::vector<qint64> starts;
        std::vector<WordSegment> segments;
        bool operator==(const AyahIndex&) const = default;
    };

    const AyahTiming* find(qint64 ayah) const;
    /// The index of the last ayah starting at or before `ms`; the timeline is not empty and `ms` is not
    /// before its first start.
    std::size_t ayahAt(qint64 ms) const;

    qint64 surah_ = 0;
    std::vector<AyahTiming> ayahs_;
    std::vector<AyahIndex> indexes_;
};

} // namespace tarvilo

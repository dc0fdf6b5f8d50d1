/*
 * Lays the ayahs of an edition out as one flat list in reading order and turns each page's first
 * and last ayah into a pair of positions in it. The constructor builds the list and the surah
 * starts first, because the page spans are resolved against both. The queries then work on
 * positions alone: a page range becomes one slice of the list, and a set of read ayahs becomes
 * running counts that tell which pages are complete. Nothing changes after construction.
 */
#include "reader/library/MushafPageAyahIndex.h"

#include "data/mushaf/MushafStore.h"

#include <algorithm>
#include <optional>

namespace tarvilo {

namespace {

// The surah list comes from a database on disk. These bounds, far above any real edition, keep a damaged
// record from making the index allocate without limit.
constexpr qint64 kMaximumSurahNumber = 1000;
constexpr qint64 kMaximumVersesPerSurah = 10000;

} // namespace

MushafPageAyahIndex::MushafPageAyahIndex(const std::vector<MushafPageAyahSpan>& spans,
                                         const std::vector<MushafSurah>& surahs, qint64 pageCount)
    : pageCount_(pageCount) {
    std::vector<MushafSurah> sorted = surahs;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const MushafSurah& a, const MushafSurah& b) { return a.number < b.number; });
    for (const MushafSurah& surah : sorted) {
        if (surah.number < 1 || surah.number > kMaximumSurahNumber) {
            continue;
        }
        // Fills the gap before a surah whose predecessors are not listed, so that entry n - 1
        // still belongs to surah n. With surah 1 of 7 verses followed by surah 3, surah 2 gets
        // start 7 and surah 3 also starts at 7, which leaves surah 2 empty.
        while (static_cast<qint64>(surahStarts_.size()) < surah.number - 1) {
            surahStarts_.push_back(static_cast<qint64>(ayahs_.size()));
        }
        surahStarts_.push_back(static_cast<qint64>(ayahs_.size()));
        const qint64 verses = std::clamp<qint64>(surah.versesCount, 1, kMaximumVersesPerSurah);
        for (qint64 ayah = 1; ayah <= verses; ++ayah) {
            ayahs_.emplace_back(surah.number, ayah);
        }
    }

    const auto surahCount = static_cast<qint64>(surahStarts_.size());
    const auto ayahCount = static_cast<qint64>(ayahs_.size());
    // Takes a surah number counted from 1, which as an index is the following surah's start; the
    // last surah ends with the list.
    const auto end = [&](qint64 surah) {
        return surah < surahCount ? surahStarts_[static_cast<size_t>(surah)] : ayahCount;
    };
    // The position of an ayah the surah list has; none otherwise.
    const auto position = [&](qint64 surah, qint64 ayah) -> std::optional<qint64> {
        if (surah < 1 || surah > surahCount || ayah < 1) {
            return std::nullopt;
        }
        const qint64 start = surahStarts_[static_cast<size_t>(surah - 1)];
        // Subtracting keeps huge ayah numbers from overflowing.
        if (ayah - 1 >= end(surah) - start) {
            return std::nullopt;
        }
        return start + ayah - 1;
    };
    for (const MushafPageAyahSpan& span : spans) {
        const std::optional<qint64> first = position(span.firstSurah, span.firstAyah);
        const std::optional<qint64> last = position(span.lastSurah, span.lastAyah);
        if (first && last && *last >= *first) {
            spans_[span.page] = Span{*first, *last};
        }
    }
}

MushafPageAyahIndex MushafPageAyahIndex::load(MushafStore& store) {
    // Separate statements fix the order of the reads; as arguments of one call they could run in
    // any order.
    std::vector<MushafPageAyahSpan> spans = store.pageAyahSpans();
    std::vector<MushafSurah> surahs = store.surahs();
    const qint64 pageCount = store.pageCount();
    return MushafPageAyahIndex(spans, surahs, pageCount);
}

std::vector<MushafAyahKey> MushafPageAyahIndex::ayahsOnPage(qint64 page) const {
    return ayahsOnPages(PageRange::single(page));
}

std::vector<MushafAyahKey> MushafPageAyahIndex::ayahsOnPages(PageRange pages) const {
    std::optional<qint64> lowest;
    std::optional<qint64> highest;
    for (auto it = spans_.lower_bound(pages.lower); it != spans_.end() && it->first <= pages.upper; ++it) {
        // Spans need not ascend with the page number, so both ends are compared on every page.
        lowest = std::min(lowest.value_or(it->second.first), it->second.first);
        highest = std::max(highest.value_or(it->second.last), it->second.last);
    }
    if (!lowest) {
        return {};
    }
    return std::vector<MushafAyahKey>(ayahs_.begin() + *lowest, ayahs_.begin() + *highest + 1);
}

std::set<qint64> MushafPageAyahIndex::readPages(const std::set<MushafAyahKey>& readAyahs) const {
    std::set<qint64> pages;
    if (readAyahs.empty()) {
        return pages;
    }
    // Entry i counts the read ayahs before position i, so a page costs one subtraction however
    // many ayahs it has.
    std::vector<qint64> prefix(ayahs_.size() + 1, 0);
    for (size_t i = 0; i < ayahs_.size(); ++i) {
        prefix[i + 1] = prefix[i] + (readAyahs.contains(ayahs_[i]) ? 1 : 0);
    }
    for (const auto& [page, span] : spans_) {
        const auto first = static_cast<size_t>(span.first);
        const auto last = static_cast<size_t>(span.last);
        // For a span 2 ... 4, prefix[5] - prefix[2] must be 3.
        if (prefix[last + 1] - prefix[first] == span.last - span.first + 1) {
            pages.insert(page);
        }
    }
    return pages;
}

} // namespace tarvilo

#pragma once

#include "data/mushaf/MushafModels.h"
#include "reader/navigation/MushafAyahKey.h"
#include "reader/navigation/PageRange.h"

#include <QtGlobal>
#include <map>
#include <set>
#include <vector>

namespace tarvilo {

class MushafStore;

/// Which ayahs each page of one edition shows, and which pages a set of read ayahs completes.
///
/// Positions in `ayahs()` are the index's coordinates: every ayah of the edition in reading order, surah by
/// surah. A page's span names the positions of its first and last ayah, so an ayah running over a page break
/// lies in the spans of both pages. A plain immutable value, safe to copy and use from any thread.
class MushafPageAyahIndex {
public:
    /// The first and last ayah of one page as positions in `ayahs()`, inclusive; `first <= last`.
    struct Span {
        qint64 first = 0;
        qint64 last = 0;
        bool operator==(const Span&) const = default;
    };

    /// An index of no ayahs and no pages.
    MushafPageAyahIndex() = default;

    /// Builds the index from the per-page first and last ayahs, the surah list (only `number` and
    /// `versesCount` are read; a verse count below 1 counts as 1) and the page count. Never fails: a span
    /// naming an ayah the surah list does not have, or ending before it starts, is dropped; a later span of
    /// the same page replaces an earlier one.
    MushafPageAyahIndex(const std::vector<MushafPageAyahSpan>& spans, const std::vector<MushafSurah>& surahs,
                        qint64 pageCount);

    /// Reads `pageAyahSpans()`, `surahs()` and `pageCount()` of `store`, in that order, and builds the
    /// index. The first store error is thrown and the remaining reads are not made.
    static MushafPageAyahIndex load(MushafStore& store);

    /// The page count given at construction; only compared, never used.
    qint64 pageCount() const { return pageCount_; }
    const std::vector<MushafAyahKey>& ayahs() const { return ayahs_; }
    /// Entry n - 1: the position of surah n's first ayah. A surah missing from the list starts where the
    /// next listed one does, so it owns no ayahs.
    const std::vector<qint64>& surahStarts() const { return surahStarts_; }
    /// The accepted spans by page; pages without one are absent.
    const std::map<qint64, Span>& spans() const { return spans_; }
    qint64 ayahCount() const { return static_cast<qint64>(ayahs_.size()); }

    /// The ayahs of one page, first to last; empty for a page without a span.
    std::vector<MushafAyahKey> ayahsOnPage(qint64 page) const;
    /// The ayahs of a range of pages as one run, from the smallest first to the largest last position of the
    /// pages in the range that have a span (pages without one do not break the run); empty when none has.
    std::vector<MushafAyahKey> ayahsOnPages(PageRange pages) const;
    /// The pages all of whose ayahs are in `readAyahs`; ayahs the edition does not have are ignored.
    std::set<qint64> readPages(const std::set<MushafAyahKey>& readAyahs) const;

    bool operator==(const MushafPageAyahIndex&) const = default;

private:
    qint64 pageCount_ = 0;
    std::vector<MushafAyahKey> ayahs_;
    std::vector<qint64> surahStarts_;
    std::map<qint64, Span> spans_;
};

} // namespace tarvilo

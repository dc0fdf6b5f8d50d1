#pragma once

#include "data/mushaf/MushafLayoutEdition.h"
#include "reader/ayah/AyahListRow.h"

#include <optional>
#include <stop_token>
#include <vector>

namespace tarvilo {

class MushafStore;
struct MushafPageContent;

/// The verse-by-verse list of one edition: a header row per surah followed by one row per ayah, and the
/// mapping between rows and pages. Keeps no state; any thread may call it.
class AyahList {
public:
    AyahList() = delete;

    /// Every surah in ascending number (stable), each followed by its ayahs in the store's order; a surah
    /// without ayahs gives no rows. One `surahs()` call and one `ayahs(surah)` call per surah. Throws the
    /// store's error, or BackgroundWorkStopped once `stop` fires (polled between surahs), and never returns
    /// a partial list.
    static std::vector<AyahListRow> rows(MushafStore& store, const std::stop_token& stop = {});

    /// The row a page opens with: its first surah-name row, or the ayah of the first word of its first ayah
    /// row with words; basmalah rows are passed over. None for a page with neither.
    static std::optional<AyahListRow> anchor(const MushafPageContent& content);
    /// `anchor` of the loaded page; none when the page cannot be loaded.
    static std::optional<AyahListRow> anchor(qint64 page, MushafStore& store, MushafLayoutEdition edition) noexcept;

    /// The page of an ayah row, or the start page of a header row's surah; none after a store error.
    static std::optional<qint64> page(const AyahListRow& row, MushafStore& store) noexcept;
};

} // namespace tarvilo

#pragma once

#include "data/mushaf/MushafModels.h"
#include "data/mushaf/MushafWordFeed.h"
#include "data/mushaf/MushafWordTable.h"

#include <QString>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace tarvilo {

/// The text and page layout of one mushaf edition. Readers share one store as std::shared_ptr<MushafStore>;
/// the store serialises the calls. Every operation may throw (the SQLite store throws SQLiteStoreError).
/// An empty or absent result always means that nothing matched, never a failure.
class MushafStore {
public:
    virtual ~MushafStore() = default;

    /// Replaces the whole content at once.
    virtual void replaceAll(const MushafDataset& dataset, const std::vector<MushafSourceRecord>& sources) = 0;
    /// The same with the words taken from `words` (the dataset's own `words` are not written), as an import
    /// holds them. This default writes through replaceAll() with the words as the read model has them.
    virtual void replaceAllCompact(const MushafDataset& dataset, const MushafWordTable& words,
                                   const std::vector<MushafSourceRecord>& sources);
    /// The same with the words handed over by `feed` while the rest is still read, called on a thread of its
    /// own: takes the feed's batches until it ends, then writes what it ends with as one replace; writes
    /// nothing when the feed is abandoned. Throws as replaceAllCompact() does; the caller stops the feed.
    /// This default drops the batches and writes the whole word table of the ending through
    /// replaceAllCompact().
    virtual void replaceAllFed(MushafWordFeed& feed);
    /// By key.
    virtual std::vector<MushafSourceRecord> sources() = 0;
    /// The page's lines with their words; none when the page has no lines.
    virtual std::optional<MushafPage> page(qint64 number) = 0;
    /// The number of distinct pages that have lines.
    virtual qint64 pageCount() = 0;
    /// The ayah with its words by position.
    virtual std::optional<MushafAyah> ayah(qint64 surah, qint64 ayah) = 0;
    /// The texts of the ayah's words by position (those of `ayah(surah, ayah)->words`); none when there is no
    /// such ayah. This default reads the whole ayah with ayah(); implementations with a lighter road override
    /// it.
    virtual std::optional<std::vector<QString>> ayahWordTexts(qint64 surah, qint64 ayah);
    /// The ayahs of a surah by ayah number, words empty.
    virtual std::vector<MushafAyah> ayahs(qint64 surah) = 0;
    virtual std::optional<MushafSurah> surah(qint64 number) = 0;
    /// By number.
    virtual std::vector<MushafSurah> surahs() = 0;
    /// The page on which the ayah begins.
    virtual std::optional<qint64> pageNumber(qint64 surah, qint64 ayah) = 0;
    /// Each word id of the ayah with its page.
    virtual std::map<qint64, qint64> wordPages(qint64 surah, qint64 ayah) = 0;
    /// The page of the surah's header, else of its first ayah.
    virtual std::optional<qint64> startPage(qint64 surah) = 0;
    virtual std::optional<MushafSection> juz(qint64 number) = 0;
    /// By number.
    virtual std::vector<MushafSection> allJuz() = 0;
    virtual std::optional<MushafSection> hizb(qint64 number) = 0;
    /// By number.
    virtual std::vector<MushafSection> allHizb() = 0;
    /// One span per page that has ayah words, by page. This default reads pages 1 to pageCount() one by one
    /// (so it relies on pages numbered without gaps); implementations with a faster road override it.
    virtual std::vector<MushafPageAyahSpan> pageAyahSpans();

    /// The text of each listed ayah (surah, ayah) that exists. This default reads each listed surah once
    /// with ayahs(); implementations with a faster road override it.
    virtual std::map<std::pair<qint64, qint64>, QString>
    ayahTexts(const std::vector<std::pair<qint64, qint64>>& ayahs);
    /// pageNumber() of each listed ayah (surah, ayah), in the order given. This default asks pageNumber()
    /// for each; implementations with a faster road override it.
    virtual std::vector<std::optional<qint64>>
    ayahPageNumbers(const std::vector<std::pair<qint64, qint64>>& ayahs);
};

} // namespace tarvilo

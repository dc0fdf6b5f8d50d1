#pragma once

#include "data/search/SurahTable.h"
#include "data/search/TableOfContentsSurahEntry.h"
#include "reader/navigation/PageRange.h"
#include "reader/navigation/TableOfContentsSearchResult.h"

#include <QString>
#include <optional>
#include <stop_token>
#include <utility>
#include <vector>

namespace tarvilo {

class MushafStore;
struct LastReadPosition;

/// The surahs and juz of one edition with the page range of each, and the quick search over the surahs.
/// An immutable value: built once from the edition's store, copied around and replaced as a whole. Lookups
/// are linear scans over the small lists.
class TableOfContents : public SurahTable {
public:
    using SurahEntry = TableOfContentsSurahEntry;

    /// One juz and its pages; `endPage` is never below `startPage`.
    struct JuzEntry {
        JuzEntry() = default;
        /// Stores `endPage` as at least `startPage`.
        JuzEntry(qint64 number, qint64 startPage, qint64 endPage)
            : number(number), startPage(startPage), endPage(std::max(endPage, startPage)) {}

        /// The juz number; also the entry's identity.
        qint64 number = 0;
        qint64 startPage = 0;
        qint64 endPage = 0;

        bool operator==(const JuzEntry&) const = default;
    };

    TableOfContents() = default;
    /// Sorts both lists by number, keeping the given order of equal numbers.
    TableOfContents(std::vector<SurahEntry> surahs, std::vector<JuzEntry> juz);
    TableOfContents(const TableOfContents&) = default;
    TableOfContents& operator=(const TableOfContents&) = default;

    /// Builds the index from an edition's store. A surah without a start page, or a juz whose first verse
    /// key does not read as "surah:ayah" or has no page, is left out; an end without a page (or before the
    /// start) gives a one-page range. Store errors are passed on unchanged; nothing partial is returned.
    /// `stop` is polled between surahs and between juz: once it fires, BackgroundWorkStopped is thrown.
    static TableOfContents load(MushafStore& store, const std::stop_token& stop = {});

    /// Every surah that has a start page, by number.
    const std::vector<SurahEntry>& surahs() const { return surahs_; }
    /// Every juz whose first ayah has a page, by number.
    const std::vector<JuzEntry>& juz() const { return juz_; }
    const std::vector<SurahEntry>& surahEntries() const override { return surahs_; }

    /// The surahs with a page in `pages`, in index order.
    std::vector<SurahEntry> surahs(PageRange pages) const;
    /// The juz with a page in `pages`, in index order.
    std::vector<JuzEntry> juz(PageRange pages) const;

    /// The panel's filter: every surah for an empty query, one ayah for a reference such as "2:255" that
    /// exists, the surah of a number, else the surahs whose Latin or Arabic name holds the query's key.
    TableOfContentsSearchResult search(const QString& query) const;

    /// The surah to offer for resuming at `position`: among the surahs on its page, the one of its ayah,
    /// else the first; none when no surah lies on the page.
    std::optional<SurahEntry> resumeSurah(const LastReadPosition& position) const;

    /// A "surah:ayah" verse key (empty pieces between colons ignored), else none.
    static std::optional<std::pair<qint64, qint64>> reference(const QString& verseKey);
    /// Two numbers separated by ":", "." or the Arabic comma (empty pieces ignored, spaces and tabs around
    /// them trimmed), else none.
    static std::optional<std::pair<qint64, qint64>> parseReference(const QString& text);
    /// One to four characters that each have a whole-number value (any script's digits), read in base 10;
    /// else none.
    static std::optional<qint64> parseNumber(const QString& text);
    /// Case and diacritics folded, then only letters, marks and digits kept.
    static QString latinKey(const QString& text);
    /// The Arabic search key without spaces.
    static QString arabicKey(const QString& text);
    /// Whether `term` occurs in `name` as the filter folds names: its Latin key inside the name's Latin key,
    /// or its Arabic key inside the name's Arabic key; a term whose keys are both empty occurs nowhere.
    static bool nameMatches(const QString& term, const QString& name);

    bool operator==(const TableOfContents& other) const {
        return surahs_ == other.surahs_ && juz_ == other.juz_;
    }

private:
    std::vector<SurahEntry> surahs_;
    std::vector<JuzEntry> juz_;
};

} // namespace tarvilo

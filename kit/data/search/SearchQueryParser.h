#pragma once

#include "data/search/SearchReference.h"
#include "data/search/SurahTable.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace tarvilo {

/// Reads what a user types as a place in the Quran: a reference to one ayah ("2:255", "QS 2.255",
/// "al baqarah 255", the Arabic name with Arabic-Indic digits), the surahs a name or number names, and
/// whether a query is an Arabic root. Pure functions; nothing fails, unreadable input gives none.
class SearchQueryParser {
public:
    SearchQueryParser() = delete;

    /// The ayah the query names, with an ayah number inside the surah; else none.
    static std::optional<SearchReference> reference(const QString& query, const SurahTable& contents);
    /// The surahs the query names (by number, Arabic name or Latin name with one typing error allowed),
    /// exact Latin matches first; the caller truncates.
    static std::vector<TableOfContentsSurahEntry> surahs(const QString& query, const SurahTable& contents);
    /// The compact Arabic key of a query shaped like a root (three or four Arabic letters, nothing Latin,
    /// no digits), else none.
    static std::optional<QString> rootKey(const QString& query);

    // The steps of the operations above.

    /// Arabic-Indic and extended Arabic-Indic digits turned into ASCII digits.
    static QString digitsToASCII(const QString& text);
    /// One to three ASCII digits as their value, else none.
    static std::optional<qint64> number(const QString& text);
    /// Two numbers separated by ":", "." or the Arabic comma (empty pieces ignored), else none.
    static std::optional<std::pair<qint64, qint64>> numberPair(const QString& text);
    /// A name holding a letter followed by one to three ASCII digits ("baqarah255", "البقرة: 255"), else
    /// none; a ":" or Arabic comma between them is dropped.
    static std::optional<std::pair<QString, QString>> splitNameAndNumber(const QString& text);
    /// True when the texts are equal or one deletion, insertion, substitution or swap of two adjacent
    /// characters apart.
    static bool isWithinOneEdit(const QString& a, const QString& b);
    /// Surahs whose compact Latin key holds the name's key (or is that key with up to two extra letters
    /// at the end), exact ones first; else the typo matches.
    static std::vector<TableOfContentsSurahEntry> latinMatches(const QString& name,
                                                               const SurahTable& contents);
    /// Surahs whose compact Latin key, with or without an article, is within one edit of `key`.
    static std::vector<TableOfContentsSurahEntry> typoMatches(const QString& key, const SurahTable& contents);
    /// The first surah that a name matches, Arabic or Latin.
    static std::optional<TableOfContentsSurahEntry> bestSurah(const QString& name,
                                                              const SurahTable& contents);

    /// The Latin article forms stripped for typo matching, in the order they are tried.
    static const std::vector<QString>& articlePrefixes();
};

} // namespace tarvilo

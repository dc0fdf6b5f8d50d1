#pragma once

#include <QString>
#include <vector>

namespace tarvilo {

/// Normalisation of Latin-script (translation) text into search keys and tokens. Stored keys depend on
/// these rules: a change must raise `translationIndexRevision`. Every function is pure and thread-safe.
class LatinText {
public:
    LatinText() = delete;

    static constexpr qint64 minimumSearchTokenLength = 2;
    /// The most tokens a query keeps: the index looks for every token in one SQL condition, and SQLite
    /// refuses an expression deeper than 1000 terms.
    static constexpr qint64 maximumSearchTokens = 64;
    static constexpr qint64 translationIndexRevision = 2;

    /// Case, diacritics and width folded; letters and numbers kept, apostrophes and modifier letters
    /// dropped inside words, everything else a word break (one space).
    static QString searchKey(const QString& text);
    /// The words of the key that are at least two code points long; the first `maximumSearchTokens` of them.
    static std::vector<QString> searchTokens(const QString& text);
    /// Case, diacritics and width folded (locale-independent); every other character kept.
    static QString folded(const QString& text);
    /// The key of a translation text whose footnote markers ("[12]", and numbers written inline such as
    /// "Kursi-Nya96)") each count as a word break.
    static QString translationIndexKey(const QString& text);
};

} // namespace tarvilo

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
    static constexpr qint64 translationIndexRevision = 1;

    /// Case, diacritics and width folded; letters and numbers kept, apostrophes and modifier letters
    /// dropped inside words, everything else a word break (one space).
    static QString searchKey(const QString& text);
    /// The words of the key that are at least two code points long.
    static std::vector<QString> searchTokens(const QString& text);
    /// Case, diacritics and width folded (locale-independent); every other character kept.
    static QString folded(const QString& text);
    /// The key of a translation text whose footnote markers ("[12]") each count as a word break.
    static QString translationIndexKey(const QString& text);
};

} // namespace tarvilo

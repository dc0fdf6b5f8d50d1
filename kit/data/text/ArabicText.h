#pragma once

#include <QString>
#include <vector>

namespace tarvilo {

/// Normalisation of Arabic text into search keys and tokens, and the clean copy text of an ayah. Stored
/// search keys depend on every rule here: a change of the rules must raise `searchIndexRevision`.
/// Every function is pure and may be called from any thread.
class ArabicText {
public:
    ArabicText() = delete;

    static constexpr qint64 minimumSearchTokenLength = 2;
    /// The most tokens a query keeps: the index looks for every token in one SQL condition, and SQLite
    /// refuses an expression deeper than 1000 terms.
    static constexpr qint64 maximumSearchTokens = 64;
    static constexpr qint64 searchIndexRevision = 2;

    /// Marks, format characters, Arabic digits and a few signs dropped, letter variants folded, runs of
    /// white space and punctuation turned into one space between kept characters.
    static QString searchKey(const QString& text);
    /// Whether `searchKey(text)` has anything in it, found without building it.
    static bool hasSearchKey(const QString& text);
    /// The search key without alef, with the waw-for-alef spellings folded to their ordinary form.
    static QString looseSearchKey(const QString& text);
    /// The words of the loose key that hold an Arabic letter and are at least two code points long; the first
    /// `maximumSearchTokens` of them.
    static std::vector<QString> searchTokens(const QString& text);
    /// True when a code point lies in U+0621...U+064A or U+066E...U+06D3.
    static bool containsArabicLetters(const QString& text);
    /// An ayah's text without its trailing number, hizb signs and format characters, spaces collapsed.
    static QString copyText(const QString& ayahText);
};

} // namespace tarvilo

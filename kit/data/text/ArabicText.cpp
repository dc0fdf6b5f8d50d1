/*
 * Turns Arabic text into search keys, query tokens and copyable text, one code point at a time.
 * keyRole sorts each code point into separator, dropped or kept; searchKey sends the kept ones
 * through the fold table into a SearchKeyBuilder, and hasSearchKey asks the same classification so
 * that the two agree. looseSearchKey reduces that key further, and searchTokens cuts the loose key
 * into words. copyText does not use the classification, so marks and letter forms survive in it.
 */
#include "data/text/ArabicText.h"

#include "data/text/SearchKeyBuilder.h"

#include <unicode/uchar.h>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace tarvilo {

namespace {

// Function-local statics: built once, thread-safely, on first use and read-only afterwards.

const std::unordered_map<char32_t, char32_t>& folds() {
    // No target is itself a source, so one lookup per code point is enough. Only single code
    // points are listed: alef followed by a combining hamza (U+0627 U+0654) reaches the same plain
    // alef because the mark is dropped.
    static const std::unordered_map<char32_t, char32_t> table = {
        {0x0622, 0x0627}, {0x0623, 0x0627}, {0x0625, 0x0627}, {0x0671, 0x0627}, {0x0672, 0x0627},
        {0x0673, 0x0627}, {0x0675, 0x0627}, {0x0624, 0x0648}, {0x0626, 0x064A}, {0x0649, 0x064A},
        {0x06CC, 0x064A}, {0x0629, 0x0647}, {0x06A9, 0x0643},
    };
    return table;
}

const std::unordered_set<char32_t>& alwaysDropped() {
    // By category these are letters or symbols, so keyRole would keep them without this table.
    static const std::unordered_set<char32_t> table = {0x0640, 0x06E5, 0x06E6, 0x06DE, 0x06E9, 0x0621};
    return table;
}

/// The waw-for-alef spellings (after teh marbuta became heh) and the same words without the waw.
const std::vector<std::pair<QString, QString>>& wawForAlefFolds() {
    static const std::vector<std::pair<QString, QString>> table = [] {
        // These are matched after looseSearchKey has removed alef, so none may contain one. U+0635
        // U+0644 U+0648 U+0647 becomes U+0635 U+0644 U+0647, which is also what the spelling with
        // alef in place of waw leaves once its alef is gone.
        const std::vector<std::u32string> from = {
            U"\u0635\u0644\u0648\u0647", U"\u0635\u0644\u0648\u062A",       U"\u0632\u0643\u0648\u0647",
            U"\u062D\u064A\u0648\u0647", U"\u0645\u0634\u0643\u0648\u0647", U"\u0646\u062C\u0648\u0647",
            U"\u063A\u062F\u0648\u0647", U"\u0645\u0646\u0648\u0647",
        };
        std::vector<std::pair<QString, QString>> pairs;
        for (const std::u32string& spelling : from) {
            std::u32string withoutWaw = spelling;
            std::erase(withoutWaw, U'\u0648');
            pairs.emplace_back(QString::fromUcs4(spelling.data(), qsizetype(spelling.size())),
                               QString::fromUcs4(withoutWaw.data(), qsizetype(withoutWaw.size())));
        }
        return pairs;
    }();
    return table;
}

bool isArabicIndicDigit(char32_t c) {
    return (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9);
}

// The gap between the ranges holds the vowel marks and the digits U+0660 to U+0669.
bool isArabicLetter(char32_t c) {
    return (c >= 0x0621 && c <= 0x064A) || (c >= 0x066E && c <= 0x06D3);
}

bool isWhiteSpace(char32_t c) {
    return u_isUWhiteSpace(UChar32(c));
}

bool isMark(int category) {
    return category == U_NON_SPACING_MARK || category == U_COMBINING_SPACING_MARK ||
           category == U_ENCLOSING_MARK;
}

bool isPunctuation(int category) {
    switch (category) {
    case U_CONNECTOR_PUNCTUATION:
    case U_DASH_PUNCTUATION:
    case U_START_PUNCTUATION:
    case U_END_PUNCTUATION:
    case U_INITIAL_PUNCTUATION:
    case U_FINAL_PUNCTUATION:
    case U_OTHER_PUNCTUATION:
        return true;
    default:
        return false;
    }
}

/// What a code point does to a search key.
enum class KeyRole { separates, dropped, kept };

// Dropped code points do not break a word: the letters on either side of a mark, digit or format
// character join up. Whatever no test catches is kept, including Latin letters, ASCII digits and
// symbols.
KeyRole keyRole(char32_t c) {
    if (isWhiteSpace(c)) {
        return KeyRole::separates;
    }
    if (alwaysDropped().contains(c) || isArabicIndicDigit(c)) {
        return KeyRole::dropped;
    }
    const int category = u_charType(UChar32(c));
    if (isMark(category)) {
        return KeyRole::dropped;
    }
    if (isPunctuation(category)) {
        return KeyRole::separates;
    }
    return category == U_FORMAT_CHAR ? KeyRole::dropped : KeyRole::kept;
}

} // namespace

// Alef with hamza, a fatha, a full stop, a space and beh give alef, one space, beh: the fatha
// vanishes, and the two separators only set the builder's pending flag.
QString ArabicText::searchKey(const QString& text) {
    SearchKeyBuilder key;
    const auto& foldTable = folds();
    for (char32_t c : text.toUcs4()) {
        switch (keyRole(c)) {
        case KeyRole::separates:
            key.separate();
            break;
        case KeyRole::dropped:
            break;
        case KeyRole::kept: {
            const auto fold = foldTable.find(c);
            key.append(fold != foldTable.end() ? fold->second : c);
            break;
        }
        }
    }
    return key.take();
}

// Walks the UTF-16 units directly, so nothing is allocated and the scan stops at the first kept
// code point.
bool ArabicText::hasSearchKey(const QString& text) {
    for (auto it = text.cbegin(); it != text.cend(); ++it) {
        char32_t c = it->unicode();
        // The end test must come before the look at the next unit. A lone surrogate is classified
        // as it stands.
        if (it->isHighSurrogate() && it + 1 != text.cend() && (it + 1)->isLowSurrogate()) {
            c = QChar::surrogateToUcs4(*it, *(it + 1));
            ++it;
        }
        if (keyRole(c) == KeyRole::kept) {
            return true;
        }
    }
    return false;
}

// Alef goes first because the spellings in the fold table are written without it. They match
// anywhere in the key, also inside longer words. A word made of alef alone disappears and leaves
// its spaces behind, so the result can hold double or outer spaces; SearchKeyBuilder::words skips
// the empty pieces.
QString ArabicText::looseSearchKey(const QString& text) {
    QString key = searchKey(text);
    key.remove(QChar(0x0627));
    for (const auto& [from, to] : wawForAlefFolds()) {
        if (key.contains(from)) {
            key.replace(from, to);
        }
    }
    return key;
}

std::vector<QString> ArabicText::searchTokens(const QString& text) {
    // Length is measured on the loose key: alef beh shrinks to beh, one code point, and is
    // dropped.
    std::vector<QString> tokens = SearchKeyBuilder::words(looseSearchKey(text), minimumSearchTokenLength);
    std::erase_if(tokens, [](const QString& token) { return !containsArabicLetters(token); });
    // Cut only after filtering, so that short or non-Arabic words do not use up places. Repeated
    // words each count.
    if (static_cast<qint64>(tokens.size()) > maximumSearchTokens) {
        tokens.resize(maximumSearchTokens);
    }
    return tokens;
}

bool ArabicText::containsArabicLetters(const QString& text) {
    // Every Arabic letter lies in the Basic Multilingual Plane, so UTF-16 units can be tested directly.
    for (QChar unit : text) {
        if (isArabicLetter(unit.unicode())) {
            return true;
        }
    }
    return false;
}

// Trailing white space must go before the digits, or a number followed by a blank would not be
// found at the end. The space in front of the number stays pending in the builder and is never
// written. Digits elsewhere in the text are kept.
QString ArabicText::copyText(const QString& ayahText) {
    auto codePoints = ayahText.toUcs4();
    while (!codePoints.isEmpty() && isWhiteSpace(codePoints.back())) {
        codePoints.removeLast();
    }
    while (!codePoints.isEmpty() && isArabicIndicDigit(codePoints.back())) {
        codePoints.removeLast();
    }
    SearchKeyBuilder text;
    for (char32_t c : codePoints) {
        if (isWhiteSpace(c)) {
            text.separate();
        } else if (c != 0x06DE && u_charType(UChar32(c)) != U_FORMAT_CHAR) {
            text.append(c);
        }
    }
    return text.take();
}

} // namespace tarvilo

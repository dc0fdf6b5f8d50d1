/*
 * Folds Latin-script text and derives search keys, query tokens and translation index keys from
 * it, using ICU for the Unicode work. All of them go through fold, which normalises width, then
 * case, then diacritics, so index and query text meet in the same form. translationIndexKey first
 * blanks out footnote markers and then calls searchKey, while searchTokens splits the finished
 * key. An ICU step that fails passes its input on instead of raising an error.
 */
#include "data/text/LatinText.h"

#include "data/text/InlineFootnoteMarkers.h"
#include "data/text/SearchKeyBuilder.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>

namespace tarvilo {

namespace {

const UChar* utf16(const QString& text) {
    return reinterpret_cast<const UChar*>(text.utf16());
}

/// Runs an ICU string transformation that reports the length it needs; on failure the text stays unchanged.
template <class Transform> QString transformed(const QString& text, Transform&& transform) {
    // The 16 spare units cover modest growth. If they do not suffice, ICU reports the full length
    // needed, and the second attempt runs with exactly that size.
    QString result(text.size() + 16, Qt::Uninitialized);
    for (int attempt = 0; attempt < 2; ++attempt) {
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length =
            transform(reinterpret_cast<UChar*>(result.data()), int32_t(result.size()), &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            result.resize(length);
            continue;
        }
        // A buffer filled to the last unit only yields a warning about the missing terminator,
        // which U_FAILURE does not count; QString keeps its own length.
        if (U_FAILURE(status)) {
            return text;
        }
        result.resize(length);
        return result;
    }
    return text;
}

/// Full-width and half-width forms replaced by their ordinary characters (only those decompositions;
/// other compatibility forms such as ligatures and superscripts stay).
QString foldWidth(const QString& text) {
    UErrorCode status = U_ZERO_ERROR;
    // ICU owns this shared instance, so it must not be closed. It only looks up single
    // decompositions here; the text as a whole is not put into NFKD.
    const UNormalizer2* nfkd = unorm2_getNFKDInstance(&status);
    if (U_FAILURE(status)) {
        return text;
    }
    QString result;
    result.reserve(text.size());
    for (char32_t c : text.toUcs4()) {
        const int type = u_getIntPropertyValue(UChar32(c), UCHAR_DECOMPOSITION_TYPE);
        if (type == U_DT_WIDE || type == U_DT_NARROW) {
            UChar decomposition[8];
            UErrorCode decompositionStatus = U_ZERO_ERROR;
            const int32_t length =
                unorm2_getDecomposition(nfkd, UChar32(c), decomposition, 8, &decompositionStatus);
            // The length is negative when there is no decomposition; the code point is then copied
            // unchanged below. Full-width U+FF21 becomes U+0041.
            if (U_SUCCESS(decompositionStatus) && length > 0) {
                result.append(QStringView(decomposition, length));
                continue;
            }
        }
        result.append(QChar::fromUcs4(c));
    }
    return result;
}

QString normalized(const QString& text, const UNormalizer2* normalizer) {
    return transformed(text, [&](UChar* out, int32_t capacity, UErrorCode* status) {
        return unorm2_normalize(normalizer, utf16(text), int32_t(text.size()), out, capacity, status);
    });
}

/// Locale-independent folding of case, diacritics and width.
QString fold(const QString& text) {
    // Each step feeds the next: full-width U+FF25 followed by U+0301 becomes "E" plus accent, then
    // "e" plus accent, then "e". Case folding comes before the mark removal because it can produce
    // marks itself: U+0130 folds to "i" and U+0307.
    const QString narrow = foldWidth(text);
    const QString caseFolded = transformed(narrow, [&](UChar* out, int32_t capacity, UErrorCode* status) {
        return u_strFoldCase(out, capacity, utf16(narrow), int32_t(narrow.size()), U_FOLD_CASE_DEFAULT,
                             status);
    });
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* nfd = unorm2_getNFDInstance(&status);
    const UNormalizer2* nfc = unorm2_getNFCInstance(&status);
    if (U_FAILURE(status)) {
        return caseFolded;
    }
    // Diacritics: decompose, drop the non-spacing marks, and compose what remains again.
    QString bare;
    for (char32_t c : normalized(caseFolded, nfd).toUcs4()) {
        if (u_charType(UChar32(c)) != U_NON_SPACING_MARK) {
            bare.append(QChar::fromUcs4(c));
        }
    }
    return normalized(bare, nfc);
}

bool isApostrophe(char32_t c) {
    return c == 0x0027 || c == 0x2018 || c == 0x2019;
}

// Wider than isDecimalDigit: fractions and superscript digits count too, so searchKey keeps them.
bool hasNumericType(char32_t c) {
    return u_getIntPropertyValue(UChar32(c), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

bool isDecimalDigit(char32_t c) {
    return u_charType(UChar32(c)) == U_DECIMAL_DIGIT_NUMBER;
}

} // namespace

QString LatinText::folded(const QString& text) {
    return fold(text);
}

QString LatinText::searchKey(const QString& text) {
    SearchKeyBuilder key;
    for (char32_t c : fold(text).toUcs4()) {
        const int category = u_charType(UChar32(c));
        // This test must come first. Modifier letters are alphabetic and would otherwise be kept,
        // while an apostrophe would split the word; "Qur'an" gives "quran".
        if (category == U_MODIFIER_LETTER || isApostrophe(c)) {
            continue;
        }
        if (u_isUAlphabetic(UChar32(c)) || hasNumericType(c)) {
            key.append(c);
        } else if (category != U_NON_SPACING_MARK) {
            key.separate();
        }
    }
    return key.take();
}

// Length is checked after folding and splitting, so "S.A.W" becomes three one-letter words and
// yields no token.
std::vector<QString> LatinText::searchTokens(const QString& text) {
    std::vector<QString> tokens = SearchKeyBuilder::words(searchKey(text), minimumSearchTokenLength);
    if (static_cast<qint64>(tokens.size()) > maximumSearchTokens) {
        tokens.resize(maximumSearchTokens);
    }
    return tokens;
}

// Markers have to go before searchKey runs, because it keeps digits and turns brackets into mere
// breaks. A space takes their place so that the words on either side do not merge: "Nya96)dan"
// ends as "nya dan".
QString LatinText::translationIndexKey(const QString& text) {
    // A footnote number written inline ("Kursi-Nya96)") becomes one space.
    QString spaced;
    spaced.reserve(text.size());
    qsizetype cursor = 0;
    for (const InlineFootnoteMarkers::Marker& marker : InlineFootnoteMarkers::find(text)) {
        spaced += QStringView(text).mid(cursor, marker.start - cursor);
        spaced += QLatin1Char(' ');
        cursor = marker.start + marker.length;
    }
    spaced += QStringView(text).mid(cursor);
    // Each footnote marker, "[" decimal digits "]", becomes one space; scanned left to right like a
    // global replacement of the pattern \[\d+\].
    const auto codePoints = spaced.toUcs4();
    QString unmarked;
    unmarked.reserve(text.size());
    qsizetype index = 0;
    while (index < codePoints.size()) {
        if (codePoints[index] == U'[') {
            qsizetype end = index + 1;
            while (end < codePoints.size() && isDecimalDigit(codePoints[end])) {
                ++end;
            }
            // Needs at least one digit and the closing bracket. For "[]" or "[12" the "[" is
            // copied as ordinary text and the scan resumes right after it, so in "[[12]" the
            // second bracket still starts a marker.
            if (end > index + 1 && end < codePoints.size() && codePoints[end] == U']') {
                unmarked.append(QLatin1Char(' '));
                index = end + 1;
                continue;
            }
        }
        unmarked.append(QChar::fromUcs4(codePoints[index]));
        ++index;
    }
    return searchKey(unmarked);
}

} // namespace tarvilo

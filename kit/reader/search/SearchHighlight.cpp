/*
 * Marks search matches in two ways. For Arabic text, each space-separated piece is reduced to a
 * loose key and tested for containing a token, which gives a flag per word. For translations, an
 * ICU string search runs once per token over the text and yields UTF-16 ranges. Those searches
 * borrow one collator per thread, so the first call on a thread pays for opening it.
 */
#include "reader/search/SearchHighlight.h"

#include "data/text/ArabicText.h"

#include <algorithm>
#include <memory>
#include <unicode/ucol.h>
#include <unicode/usearch.h>

namespace tarvilo {

namespace {

struct CollatorClose {
    void operator()(UCollator* collator) const { ucol_close(collator); }
};
struct SearchClose {
    void operator()(UStringSearch* search) const { usearch_close(search); }
};

/// The root-locale collator at primary strength (letters only: no case, no diacritics), one per thread
/// since a collator is not safe to share while searching.
UCollator* primaryCollator() {
    // The initializer runs once per thread, so a failed open is not retried: that thread keeps a
    // null collator and translationRanges returns no ranges there.
    thread_local std::unique_ptr<UCollator, CollatorClose> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<UCollator, CollatorClose> made(ucol_open("", &status));
        if (U_FAILURE(status)) {
            return std::unique_ptr<UCollator, CollatorClose>();
        }
        ucol_setStrength(made.get(), UCOL_PRIMARY);
        return made;
    }();
    return collator.get();
}

// Only views the string's own buffer: the QString must outlive the pointer and stay unchanged.
const UChar* utf16(const QString& text) {
    return reinterpret_cast<const UChar*>(text.utf16());
}

} // namespace

std::vector<SearchHighlight::Word> SearchHighlight::arabicWords(const QString& text,
                                                                const std::vector<QString>& tokens) {
    std::vector<Word> words;
    for (const QString& piece : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString key = ArabicText::looseSearchKey(piece);
        // A token may sit anywhere inside the key, not just at its start. The empty check comes
        // first because an empty key would contain an empty token.
        const bool isMatch =
            !key.isEmpty() && std::any_of(tokens.begin(), tokens.end(),
                                          [&](const QString& token) { return key.contains(token); });
        // Keeps the original piece rather than its key, so the word is displayed with its marks.
        words.push_back({piece, isMatch});
    }
    return words;
}

std::vector<SearchHighlight::Range> SearchHighlight::translationRanges(const QString& text,
                                                                       const std::vector<QString>& tokens) {
    std::vector<Range> ranges;
    UCollator* collator = primaryCollator();
    if (text.isEmpty() || collator == nullptr) {
        return ranges;
    }
    for (const QString& token : tokens) {
        // ICU refuses an empty pattern.
        if (token.isEmpty()) {
            continue;
        }
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<UStringSearch, SearchClose> search(
            usearch_openFromCollator(utf16(token), static_cast<int32_t>(token.size()), utf16(text),
                                     static_cast<int32_t>(text.size()), collator, nullptr, &status));
        if (U_FAILURE(status)) {
            continue;
        }
        for (int32_t start = usearch_first(search.get(), &status); U_SUCCESS(status) && start != USEARCH_DONE;
             start = usearch_next(search.get(), &status)) {
            // The length is measured in the text and can differ from the token's: a match at 4
            // that covers a letter plus a separate combining mark has length 2 and gives [4, 6).
            const int32_t length = usearch_getMatchedLength(search.get());
            ranges.push_back({start, start + length});
        }
    }
    // Ranges were appended token by token, so a later token's early match still sits behind an
    // earlier token's late ones.
    std::stable_sort(ranges.begin(), ranges.end(),
                     [](const Range& a, const Range& b) { return a.start < b.start; });
    return ranges;
}

} // namespace tarvilo

/*
 * Builds the index of surahs and juz by page and searches it. The load step reads the store into
 * two lists, which the constructor sorts by number, and lookups by page keep that order. A search
 * tries the query as a surah and ayah reference, then as a number, then as a name; the first form
 * that fits decides the result, even when nothing is found. Typed queries are read by parseNumber,
 * which takes digits of any script, while verse keys go through decimalInteger instead.
 */
#include "reader/navigation/TableOfContents.h"

#include "data/download/BackgroundWorkStopped.h"
#include "data/mushaf/MushafStore.h"
#include "data/text/ArabicText.h"
#include "data/text/DecimalInteger.h"
#include "data/text/LatinText.h"
#include "reader/navigation/LastReadPosition.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <unicode/uchar.h>

namespace tarvilo {

namespace {

constexpr qsizetype kMaximumNumberLength = 4;

/// The value of a character that stands for a whole number in any script, else none.
std::optional<qint64> wholeNumberValue(char32_t c) {
    const double value = u_getNumericValue(UChar32(c));
    // A fraction character such as one half (0.5) fails the floor test. The upper bound keeps the
    // cast to qint64 in range and leaves parseNumber room to multiply.
    if (value == U_NO_NUMERIC_VALUE || value < 0 || value != std::floor(value) || value > 1e15) {
        return std::nullopt;
    }
    return static_cast<qint64>(value);
}

QStringList nonEmptyPieces(const QString& text, const QRegularExpression& separators) {
    return text.split(separators, Qt::SkipEmptyParts);
}

QString trimmedOfSpacesAndTabs(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    // Line breaks and other white space are not blank here, so a piece holding them fails in
    // parseNumber.
    const auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (start < end && isBlank(text.at(start))) {
        ++start;
    }
    while (end > start && isBlank(text.at(end - 1))) {
        --end;
    }
    return text.mid(start, end - start);
}

/// The page of a "surah:ayah" verse key, else none.
std::optional<qint64> pageOfVerseKey(MushafStore& store, const QString& verseKey) {
    const auto key = TableOfContents::reference(verseKey);
    if (!key) {
        return std::nullopt;
    }
    return store.pageNumber(key->first, key->second);
}

} // namespace

TableOfContents::TableOfContents(std::vector<SurahEntry> surahs, std::vector<JuzEntry> juz)
    : surahs_(std::move(surahs)), juz_(std::move(juz)) {
    const auto byNumber = [](const auto& a, const auto& b) { return a.number < b.number; };
    std::stable_sort(surahs_.begin(), surahs_.end(), byNumber);
    std::stable_sort(juz_.begin(), juz_.end(), byNumber);
}

TableOfContents TableOfContents::load(MushafStore& store, const std::stop_token& stop) {
    std::vector<SurahEntry> surahs;
    for (const MushafSurah& surah : store.surahs()) {
        BackgroundWorkStopped::throwIfRequested(stop);
        // Without a start page the entry could not be placed in any page range, so the surah is
        // skipped rather than stored with a made-up page.
        const std::optional<qint64> startPage = store.startPage(surah.number);
        if (!startPage) {
            continue;
        }
        // The number of the last ayah equals the verse count, so this asks for the page on which
        // the surah ends.
        const std::optional<qint64> lastPage = store.pageNumber(surah.number, surah.versesCount);
        surahs.emplace_back(surah.number, surah.nameSimple, surah.nameArabic, surah.versesCount, *startPage,
                            lastPage.value_or(*startPage));
    }
    std::vector<JuzEntry> juz;
    for (const MushafSection& section : store.allJuz()) {
        BackgroundWorkStopped::throwIfRequested(stop);
        const std::optional<qint64> startPage = pageOfVerseKey(store, section.firstVerseKey);
        if (!startPage) {
            continue;
        }
        const std::optional<qint64> endPage = pageOfVerseKey(store, section.lastVerseKey);
        juz.emplace_back(section.number, *startPage, endPage.value_or(*startPage));
    }
    return TableOfContents(std::move(surahs), std::move(juz));
}

std::vector<TableOfContents::SurahEntry> TableOfContents::surahs(PageRange pages) const {
    std::vector<SurahEntry> found;
    // Overlap, not containment, is tested: a surah on pages 2 to 49 is found for page 10 alone.
    std::copy_if(surahs_.begin(), surahs_.end(), std::back_inserter(found),
                 [&](const SurahEntry& entry) { return pages.overlaps(entry.startPage, entry.endPage); });
    return found;
}

std::vector<TableOfContents::JuzEntry> TableOfContents::juz(PageRange pages) const {
    std::vector<JuzEntry> found;
    std::copy_if(juz_.begin(), juz_.end(), std::back_inserter(found),
                 [&](const JuzEntry& entry) { return pages.overlaps(entry.startPage, entry.endPage); });
    return found;
}

TableOfContentsSearchResult TableOfContents::search(const QString& query) const {
    const QString trimmed = query.trimmed();
    if (trimmed.isEmpty()) {
        return TableOfContentsAllResult{};
    }
    // The reference must be tried before the number and the names. A text with one piece, such as
    // "2:", is no reference, and its colon also stops parseNumber, so it ends up in the name
    // search.
    if (const auto reference = parseReference(trimmed)) {
        const std::optional<SurahEntry> entry = surah(reference->first);
        if (entry && reference->second >= 1 && reference->second <= entry->versesCount) {
            return TableOfContentsAyahResult{*entry, reference->second};
        }
        // A well-formed reference to an ayah that does not exist, such as "1:8" in a surah of 7
        // ayahs, gives an empty list and does not fall through to the name search.
        return TableOfContentsSurahsResult{};
    }
    if (const std::optional<qint64> number = parseNumber(trimmed)) {
        TableOfContentsSurahsResult result;
        if (const std::optional<SurahEntry> entry = surah(*number)) {
            result.surahs.push_back(*entry);
        }
        return result;
    }
    const QString latin = latinKey(trimmed);
    const QString arabic = arabicKey(trimmed);
    TableOfContentsSurahsResult result;
    for (const SurahEntry& entry : surahs_) {
        // Every text contains the empty text, so without the isEmpty tests a query in one script,
        // whose key for the other script is empty, would match every surah.
        if ((!latin.isEmpty() && latinKey(entry.nameSimple).contains(latin)) ||
            (!arabic.isEmpty() && arabicKey(entry.nameArabic).contains(arabic))) {
            result.surahs.push_back(entry);
        }
    }
    return result;
}

std::optional<TableOfContents::SurahEntry>
TableOfContents::resumeSurah(const LastReadPosition& position) const {
    const std::vector<SurahEntry> onPage = surahs(PageRange::single(position.page));
    if (onPage.empty()) {
        return std::nullopt;
    }
    // A page can hold several surahs; the ayah decides between them, and the lowest number is
    // taken when the ayah is absent or its surah is not on this page.
    if (position.ayah) {
        for (const SurahEntry& entry : onPage) {
            if (entry.number == position.ayah->surah) {
                return entry;
            }
        }
    }
    return onPage.front();
}

std::optional<std::pair<qint64, qint64>> TableOfContents::reference(const QString& verseKey) {
    // Skipping empty parts makes "2::255" read as 2 and 255, while "2:" leaves one piece and gives
    // none.
    const QStringList pieces = verseKey.split(u':', Qt::SkipEmptyParts);
    if (pieces.size() != 2) {
        return std::nullopt;
    }
    const std::optional<qint64> surah = decimalInteger(pieces.at(0));
    const std::optional<qint64> ayah = decimalInteger(pieces.at(1));
    if (!surah || !ayah) {
        return std::nullopt;
    }
    return std::pair{*surah, *ayah};
}

std::optional<std::pair<qint64, qint64>> TableOfContents::parseReference(const QString& text) {
    static const QRegularExpression separators(QStringLiteral("[:.\u060C]"));
    const QStringList pieces = nonEmptyPieces(text, separators);
    if (pieces.size() != 2) {
        return std::nullopt;
    }
    const std::optional<qint64> surah = parseNumber(trimmedOfSpacesAndTabs(pieces.at(0)));
    const std::optional<qint64> ayah = parseNumber(trimmedOfSpacesAndTabs(pieces.at(1)));
    if (!surah || !ayah) {
        return std::nullopt;
    }
    return std::pair{*surah, *ayah};
}

std::optional<qint64> TableOfContents::parseNumber(const QString& text) {
    // A character with a whole-number value is always a user-perceived character of its own, so counting
    // code points counts characters here.
    const QList<uint> characters = text.toUcs4();
    // The length limit also rules out overflow: four characters worth at most 1e15 each add up to
    // about 1.1e18, which fits qint64.
    if (characters.isEmpty() || characters.size() > kMaximumNumberLength) {
        return std::nullopt;
    }
    qint64 value = 0;
    for (const uint c : characters) {
        const std::optional<qint64> digit = wholeNumberValue(c);
        if (!digit) {
            return std::nullopt;
        }
        // "255" runs through 2, 25 and 255. A single character worth 10 adds its whole value, so
        // followed by a 5 it gives 105.
        value = value * 10 + *digit;
    }
    return value;
}

QString TableOfContents::latinKey(const QString& text) {
    QString key;
    // Working on code points keeps letters outside the 16-bit range whole. Spaces, hyphens and
    // apostrophes fall away, so "Al-Baqarah" and "al baqarah" share one key.
    for (const uint c : LatinText::folded(text).toUcs4()) {
        if ((U_GET_GC_MASK(UChar32(c)) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) != 0) {
            key.append(QChar::fromUcs4(c));
        }
    }
    return key;
}

QString TableOfContents::arabicKey(const QString& text) {
    return ArabicText::searchKey(text).remove(u' ');
}

bool TableOfContents::nameMatches(const QString& term, const QString& name) {
    // This folding must stay the same as in search, which computes the query's two keys once and
    // compares them with each entry itself.
    const QString latin = latinKey(term);
    if (!latin.isEmpty() && latinKey(name).contains(latin)) {
        return true;
    }
    const QString arabic = arabicKey(term);
    return !arabic.isEmpty() && arabicKey(name).contains(arabic);
}

} // namespace tarvilo

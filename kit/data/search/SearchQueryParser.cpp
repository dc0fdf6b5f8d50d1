/*
 * Turns typed search text into a surah and ayah reference, a list of surahs or a root key.
 * reference, surahs and rootKey first trim the query and convert its digits; reference then tries
 * a number pair and after that a name with a number, which bestSurah resolves. Arabic names are
 * compared by folded keys in surahs, Latin ones in latinMatches, which turns to typoMatches only
 * when nothing fits directly. No state is kept beyond constant tables, and input that fits no form
 * gives an empty result.
 */
#include "data/search/SearchQueryParser.h"

#include "data/morphology/MorphologyModels.h"
#include "data/text/ArabicText.h"
#include "data/text/LatinText.h"

#include <QList>
#include <QRegularExpression>
#include <algorithm>

namespace tarvilo {

namespace {

const QChar kArabicComma(0x060C);

/// Reference prefixes in the order they are tried (compared without letter case).
const std::vector<QString>& referencePrefixes() {
    // A spelling with a final dot stands before the same one without it, so that for "QS. 2:255"
    // the dot goes with the prefix instead of staying at the head of the rest.
    static const std::vector<QString> prefixes = {QStringLiteral("q.s."), QStringLiteral("q.s"),
                                                  QStringLiteral("qs."), QStringLiteral("qs")};
    return prefixes;
}

bool isReferenceSeparator(QChar c) {
    return c == QLatin1Char(':') || c == QLatin1Char('.') || c == kArabicComma;
}

bool isAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isAsciiLetter(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

/// White space without line breaks: space separators and the tab.
bool isBlank(QChar c) {
    // The category also takes in the no-break space, which pasted text may hold.
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

// Strips matching characters from both ends and leaves those in the middle. The second loop stops
// at `begin`, so a text made up only of such characters gives an empty string.
template <class Predicate> QString trimmedWhere(const QString& text, Predicate&& trim) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && trim(text[begin])) {
        ++begin;
    }
    while (end > begin && trim(text[end - 1])) {
        --end;
    }
    return text.mid(begin, end - begin);
}

QString trimmedBlanks(const QString& text) {
    return trimmedWhere(text, isBlank);
}

// Counts code points, not UTF-16 units, so a character stored as a surrogate pair counts once in
// the length limits below.
qsizetype length(const QString& text) {
    return QStringView(text).toUcs4().size();
}

bool beginsWithLetter(const QString& text) {
    // Two UTF-16 units are enough for any first code point, so the rest of the text is not
    // converted.
    const auto codePoints = QStringView(text).left(2).toUcs4();
    return !codePoints.isEmpty() && QChar::isLetter(codePoints.front());
}

bool containsLetter(const QString& text) {
    const auto codePoints = text.toUcs4();
    return std::any_of(codePoints.begin(), codePoints.end(), [](char32_t c) { return QChar::isLetter(c); });
}

/// `text` begins with the lower-case ASCII `prefix`, ignoring the case of `text`.
bool beginsWithPrefix(const QString& text, const QString& prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (qsizetype i = 0; i < prefix.size(); ++i) {
        if (text[i].toLower() != prefix[i]) {
            return false;
        }
    }
    return true;
}

/// A decimal integer with an optional leading sign, as the whole text.
std::optional<qint64> signedInteger(const QString& text) {
    qsizetype start = 0;
    if (!text.isEmpty() && (text[0] == QLatin1Char('+') || text[0] == QLatin1Char('-'))) {
        start = 1;
    }
    if (start == text.size()) {
        return std::nullopt;
    }
    qint64 value = 0;
    for (qsizetype i = start; i < text.size(); ++i) {
        if (!isAsciiDigit(text[i])) {
            return std::nullopt;
        }
        value = value * 10 + text[i].digitValue();
    }
    return text[0] == QLatin1Char('-') ? -value : value;
}

// Takes its argument by value because remove changes the string in place.
QString withoutSpaces(QString text) {
    return text.remove(QLatin1Char(' '));
}

// Without spaces, the word breaks left in a key no longer matter: "al baqarah" and "albaqarah"
// compare equal.
QString compactLatinKey(const QString& text) {
    return withoutSpaces(LatinText::searchKey(text));
}

QString compactArabicKey(const QString& text) {
    return withoutSpaces(ArabicText::looseSearchKey(text));
}

/// The search key that keeps the alefs, spaces removed.
QString compactStrictArabicKey(const QString& text) {
    return withoutSpaces(ArabicText::searchKey(text));
}

/// The Arabic name without a leading word "سورة" ("surah") before it, written in any spelling the loose key
/// folds together; the text itself when it holds no other word.
QString withoutSurahWord(const QString& text) {
    // The word goes through the same key as the query's first word, so both are folded alike and
    // plain equality is enough.
    static const QString surahWord = compactArabicKey(QStringLiteral("سورة"));
    const QString trimmed = text.trimmed();
    const qsizetype gap = trimmed.indexOf(QRegularExpression(QStringLiteral("\\s")));
    // A text without a gap is returned whole, so a query of just this word still has something to
    // look up.
    if (gap < 0 || compactArabicKey(trimmed.left(gap)) != surahWord) {
        return text;
    }
    return trimmed.mid(gap).trimmed();
}

template <class Matches>
std::vector<TableOfContentsSurahEntry> entriesWhere(const SurahTable& contents, Matches&& matches) {
    std::vector<TableOfContentsSurahEntry> found;
    for (const TableOfContentsSurahEntry& entry : contents.surahEntries()) {
        if (matches(entry)) {
            found.push_back(entry);
        }
    }
    return found;
}

// Owns its list, so the front entry can be moved out instead of copied.
std::optional<TableOfContentsSurahEntry> firstEntry(std::vector<TableOfContentsSurahEntry> entries) {
    if (entries.empty()) {
        return std::nullopt;
    }
    return std::move(entries.front());
}

} // namespace

// typoMatches tries these until one fits and needs only one, so overlapping entries such as "as"
// and "ash" may stand in any order.
const std::vector<QString>& SearchQueryParser::articlePrefixes() {
    static const std::vector<QString> prefixes = {
        QStringLiteral("ash"), QStringLiteral("adh"), QStringLiteral("ath"), QStringLiteral("al"),
        QStringLiteral("an"),  QStringLiteral("ar"),  QStringLiteral("as"),  QStringLiteral("at"),
        QStringLiteral("ad"),  QStringLiteral("az"),
    };
    return prefixes;
}

QString SearchQueryParser::digitsToASCII(const QString& text) {
    QString result = text;
    // Maps the Arabic-Indic digits (U+0660 to U+0669) and the extended ones (U+06F0 to U+06F9) by
    // their distance from zero: U+0665 is 5 past U+0660 and becomes "5". One unit replaces one
    // unit, so the length stays the same.
    for (QChar& c : result) {
        const char16_t unit = c.unicode();
        if (unit >= 0x0660 && unit <= 0x0669) {
            c = QChar(u'0' + (unit - 0x0660));
        } else if (unit >= 0x06F0 && unit <= 0x06F9) {
            c = QChar(u'0' + (unit - 0x06F0));
        }
    }
    return result;
}

std::optional<qint64> SearchQueryParser::number(const QString& text) {
    // One to three ASCII digits and no sign, so the conversion below can neither fail nor
    // overflow.
    if (text.isEmpty() || text.size() > 3 || !std::all_of(text.begin(), text.end(), isAsciiDigit)) {
        return std::nullopt;
    }
    return text.toLongLong();
}

// Splits at separators and drops empty pieces, so "2:255", "2::255" and "2: 255" all give 2 and
// 255, while "1:2:3" has three pieces and gives none. The numbers are not checked against the
// surahs here; reference does that.
std::optional<std::pair<qint64, qint64>> SearchQueryParser::numberPair(const QString& text) {
    std::vector<QString> pieces;
    QString piece;
    for (QChar c : text) {
        if (!isReferenceSeparator(c)) {
            piece.append(c);
        } else if (!piece.isEmpty()) {
            pieces.push_back(std::exchange(piece, QString()));
        }
    }
    if (!piece.isEmpty()) {
        pieces.push_back(piece);
    }
    if (pieces.size() != 2) {
        return std::nullopt;
    }
    const std::optional<qint64> firstNumber = number(trimmedBlanks(pieces[0]));
    const std::optional<qint64> secondNumber = number(trimmedBlanks(pieces[1]));
    if (!firstNumber || !secondNumber) {
        return std::nullopt;
    }
    return std::pair{*firstNumber, *secondNumber};
}

// Cuts the trailing digits off and takes what stands before them as the name. "Baqarah: 255" gives
// the digits "255" and "Baqarah:", which loses its colon and becomes "Baqarah".
std::optional<std::pair<QString, QString>> SearchQueryParser::splitNameAndNumber(const QString& text) {
    qsizetype digitsStart = text.size();
    while (digitsStart > 0 && isAsciiDigit(text[digitsStart - 1])) {
        --digitsStart;
    }
    const QString digits = text.mid(digitsStart);
    // More than three digits are refused, not shortened: "Baqarah 2555" is no reference.
    if (digits.isEmpty() || digits.size() > 3) {
        return std::nullopt;
    }
    QString name = trimmedBlanks(text.left(digitsStart));
    if (name.endsWith(QLatin1Char(':')) || name.endsWith(kArabicComma)) {
        name = trimmedBlanks(name.chopped(1));
    }
    // The name needs a letter, so "2 255" is not taken for a surah called "2".
    if (name.isEmpty() || !containsLetter(name)) {
        return std::nullopt;
    }
    return std::pair{name, digits};
}

// True for equal texts and for one character added, left out or replaced, or two neighbours
// swapped. It skips the common beginning and compares what remains after the first difference,
// which needs no distance table.
bool SearchQueryParser::isWithinOneEdit(const QString& a, const QString& b) {
    const auto left = a.toUcs4();
    const auto right = b.toUcs4();
    if (left == right) {
        return true;
    }
    if (std::abs(left.size() - right.size()) >= 2) {
        return false;
    }
    qsizetype p = 0;
    while (p < left.size() && p < right.size() && left[p] == right[p]) {
        ++p;
    }
    if (left.size() != right.size()) {
        const auto& longer = left.size() > right.size() ? left : right;
        const auto& shorter = left.size() > right.size() ? right : left;
        // Skips the extra character of the longer text. For "yasin" and "yassin" p is 3, and "in"
        // remains on both sides. If the shorter text is the beginning of the longer one, both
        // remainders are empty and match.
        return longer.mid(p + 1) == shorter.mid(p);
    }
    if (left.mid(p + 1) == right.mid(p + 1)) {
        return true;
    }
    // Handles a swap: for "fatir" and "faitr" p is 2, "t" and "i" stand crosswise, and the
    // remaining "r" is equal. The size test keeps p + 1 inside both texts, which have the same
    // length here.
    return left.size() - p >= 2 && left[p] == right[p + 1] && left[p + 1] == right[p] &&
           left.mid(p + 2) == right.mid(p + 2);
}

std::vector<TableOfContentsSurahEntry> SearchQueryParser::latinMatches(const QString& name,
                                                                       const SurahTable& contents) {
    const QString key = compactLatinKey(name);
    const qsizetype keyLength = length(key);
    // A single letter is part of too many names to be a useful query.
    if (keyLength < 2) {
        return {};
    }
    std::vector<TableOfContentsSurahEntry> exact;
    std::vector<TableOfContentsSurahEntry> others;
    for (const TableOfContentsSurahEntry& entry : contents.surahEntries()) {
        const QString entryKey = compactLatinKey(entry.nameSimple);
        if (entryKey.isEmpty()) {
            continue;
        }
        // Allows a query up to two characters longer than the name: with the entry key "yasin",
        // "yasinn" has 6 against 5 and passes. Queries of three characters or fewer must lie
        // within the name.
        const bool extended = keyLength > 3 && key.startsWith(entryKey) && keyLength - length(entryKey) <= 2;
        if (entryKey.contains(key) || extended) {
            (entryKey == key ? exact : others).push_back(entry);
        }
    }
    // Tolerance for typos comes in only when no name matched, so near misses never mix with direct
    // matches.
    if (exact.empty() && others.empty()) {
        return typoMatches(key, contents);
    }
    // Equal names go first because bestSurah takes the front entry; within each group the table's
    // order stays.
    exact.insert(exact.end(), others.begin(), others.end());
    return exact;
}

std::vector<TableOfContentsSurahEntry> SearchQueryParser::typoMatches(const QString& key,
                                                                      const SurahTable& contents) {
    // In a key of under four characters one edit changes too large a share of the name to tell
    // surahs apart.
    if (length(key) < 4) {
        return {};
    }
    return entriesWhere(contents, [&](const TableOfContentsSurahEntry& entry) {
        const QString entryKey = compactLatinKey(entry.nameSimple);
        if (entryKey.isEmpty()) {
            return false;
        }
        if (isWithinOneEdit(entryKey, key)) {
            return true;
        }
        for (const QString& article : articlePrefixes()) {
            // Compares the name without its article too, provided at least three characters
            // remain. Against the entry key "albaqarah", "bakarah" is two characters short and
            // fails, but without "al" only one letter differs.
            if (entryKey.startsWith(article) && length(entryKey) > article.size() + 2 &&
                isWithinOneEdit(entryKey.mid(article.size()), key)) {
                return true;
            }
        }
        return false;
    });
}

// Relies on both searches putting their closest matches first. A Latin name skips surahs and its
// reading of short texts as surah numbers.
std::optional<TableOfContentsSurahEntry> SearchQueryParser::bestSurah(const QString& name,
                                                                      const SurahTable& contents) {
    return firstEntry(ArabicText::containsArabicLetters(name) ? surahs(name, contents)
                                                              : latinMatches(name, contents));
}

std::optional<SearchReference> SearchQueryParser::reference(const QString& query,
                                                            const SurahTable& contents) {
    QString text = digitsToASCII(query.trimmed());
    for (const QString& prefix : referencePrefixes()) {
        if (!beginsWithPrefix(text, prefix)) {
            continue;
        }
        const QString rest = text.mid(prefix.size());
        // The prefix counts only when no letter follows it, so the "qs" in "qsaba 3" stays part of
        // the name. "QS: 2:255" leaves ": 2:255", which is trimmed to "2:255".
        if (rest.isEmpty() || !beginsWithLetter(rest)) {
            text = trimmedWhere(rest, [](QChar c) { return isBlank(c) || c == QLatin1Char(':'); });
            break;
        }
    }
    if (text.isEmpty()) {
        return std::nullopt;
    }
    std::optional<TableOfContentsSurahEntry> surah;
    qint64 ayah = 0;
    // Two numbers settle the form: when the first names no surah, the text is not tried again as a
    // name.
    if (const auto pair = numberPair(text)) {
        surah = contents.surah(pair->first);
        ayah = pair->second;
    } else if (const auto split = splitNameAndNumber(text)) {
        surah = bestSurah(split->first, contents);
        ayah = split->second.toLongLong();
    }
    // Text that fits neither form arrives with no surah and is refused here, as is an ayah outside
    // 1 to the surah's verse count.
    if (!surah || ayah < 1 || ayah > surah->versesCount) {
        return std::nullopt;
    }
    return SearchReference{std::move(*surah), ayah};
}

std::vector<TableOfContentsSurahEntry> SearchQueryParser::surahs(const QString& query,
                                                                 const SurahTable& contents) {
    const QString text = digitsToASCII(query.trimmed());
    if (text.isEmpty()) {
        return {};
    }
    if (text.size() <= 3 &&
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        // A short integer is final: if the table has no such surah the result is empty, and no
        // name search follows.
        if (const std::optional<qint64> surahNumber = signedInteger(text)) {
            const std::optional<TableOfContentsSurahEntry> entry = contents.surah(*surahNumber);
            return entry ? std::vector{*entry} : std::vector<TableOfContentsSurahEntry>{};
        }
    }
    if (ArabicText::containsArabicLetters(text)) {
        const QString name = withoutSurahWord(text);
        const QString key = compactArabicKey(name);
        if (key.isEmpty()) {
            return {};
        }
        // A whole surah name comes before the names it is part of ("الحج" is Al-Hajj before Al-Hijr), and
        // of the names the loose key folds together, the one spelled alike with its alefs comes firstEntry
        // ("الناس" is An-Nas before An-Nisa).
        const QString strictKey = compactStrictArabicKey(name);
        // A single letter must equal a whole name, as in "ق"; as a part it would match a large
        // share of the list.
        const bool singleLetter = length(key) == 1;
        std::vector<TableOfContentsSurahEntry> spelledAlike;
        std::vector<TableOfContentsSurahEntry> exact;
        std::vector<TableOfContentsSurahEntry> others;
        for (const TableOfContentsSurahEntry& entry : contents.surahEntries()) {
            const QString entryKey = compactArabicKey(entry.nameArabic);
            if (entryKey == key) {
                const bool alike = compactStrictArabicKey(entry.nameArabic) == strictKey;
                (alike ? spelledAlike : exact).push_back(entry);
            } else if (!singleLetter && entryKey.contains(key)) {
                others.push_back(entry);
            }
        }
        // Joins the three groups from closest to loosest, each still in table order, so the front
        // entry is the one bestSurah wants.
        spelledAlike.insert(spelledAlike.end(), exact.begin(), exact.end());
        spelledAlike.insert(spelledAlike.end(), others.begin(), others.end());
        return spelledAlike;
    }
    return latinMatches(text, contents);
}

std::optional<QString> SearchQueryParser::rootKey(const QString& query) {
    const QString text = digitsToASCII(query.trimmed());
    // Since digits were converted above, the ASCII test also refuses Arabic-Indic ones. Mixed text
    // such as an Arabic word with Latin letters is no root query either.
    if (!ArabicText::containsArabicLetters(text) ||
        std::any_of(text.begin(), text.end(), [](QChar c) { return isAsciiLetter(c) || isAsciiDigit(c); })) {
        return std::nullopt;
    }
    // The root's own rule, so that a query key and a root key cannot drift apart.
    const QString key = MorphologyRoot::compactSearchKey(text);
    const qsizetype keyLength = length(key);
    // Only keys of three or four characters pass as roots, counted after folding and not as typed.
    if (keyLength < 3 || keyLength > 4) {
        return std::nullopt;
    }
    return key;
}

} // namespace tarvilo

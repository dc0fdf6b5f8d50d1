/*
 * Chooses where a poster's words and texts are divided between pages. Both kinds of split compute
 * an ideal place, search a window around it for a better one and keep each cut after the previous
 * one. Items fall back to the ideal place, while a text ratio without a suitable word start is
 * dropped. Text is handled in whole characters and mapped back to UTF-16 positions only when the
 * pieces are taken out.
 */
#include "reader/share/PosterSplitter.h"

#include "design/components/FootnoteMarkers.h"

#include <QTextBoundaryFinder>

namespace tarvilo {

namespace {

/// The text's characters (grapheme clusters) and where each starts in UTF-16 units, closed by the length.
struct Characters {
    QStringList characters;
    // Holds one entry more than `characters`, so the end of character i is `starts[i + 1]`, the
    // last one included.
    std::vector<qsizetype> starts;

    explicit Characters(const QString& text) {
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
        qsizetype from = 0;
        starts.push_back(0);
        for (qsizetype next = finder.toNextBoundary(); next != -1 && next <= text.size();
             next = finder.toNextBoundary()) {
            if (next == from) {
                continue;
            }
            characters.append(text.mid(from, next - from));
            starts.push_back(next);
            from = next;
        }
    }
    int count() const { return int(characters.size()); }
    /// The character index at a UTF-16 position (the character that starts there or holds it).
    int indexAt(qsizetype position) const {
        // The last start not beyond the position wins: with starts 0, 1 and 3, position 2 lies
        // inside character 1.
        const auto found = std::upper_bound(starts.begin(), starts.end(), position);
        return int(found - starts.begin()) - 1;
    }
};

bool isWhitespace(const QString& character) {
    if (character.isEmpty()) {
        return false;
    }
    // White_Space characters all lie in the Basic Multilingual Plane; a cluster is whitespace by its base.
    return character.front().isSpace();
}

// Collects the cut positions strictly inside footnote markers. A marker over characters 4 to 6
// forbids 5 and 6; cutting before it at 4 or behind it at 7 stays possible.
std::set<int> markerInteriors(const QString& text, const Characters& characters) {
    std::set<int> forbidden;
    for (const FootnoteMarkers::Range& range : FootnoteMarkers::markerRanges(text)) {
        const int start = characters.indexAt(range.start);
        const int end = characters.indexAt(range.start + range.length - 1) + 1;
        for (int position = start + 1; position < end; ++position) {
            forbidden.insert(position);
        }
    }
    return forbidden;
}

// Looks for the best word start within 15 % of the text length around `target`; 200 characters
// give a window of 30. The bounds keep the cut behind `after` and before the last character's end,
// so neither neighbouring piece is empty. None when the window holds no word start outside a
// marker.
std::optional<int> cutIndex(int target, const Characters& characters, int after, const std::set<int>& forbidden) {
    const int length = characters.count();
    const int window = std::max(1, (15 * length) / 100);
    const int lo = std::max(after + 1, target - window);
    const int hi = std::min(target + window, length - 1);
    std::optional<int> best;
    int bestScore = 0;
    for (int i = lo; i <= hi; ++i) {
        if (!isWhitespace(characters.characters[i - 1]) || isWhitespace(characters.characters[i]) ||
            forbidden.contains(i)) {
            continue;
        }
        // A sentence end before the whitespace is worth a whole window. With a window of 30, a
        // word start 20 away after a full stop scores -10 and beats a plain one right at the
        // target, which scores 0. On equal scores the earlier position stays.
        int bonus = 0;
        for (int back = i - 1; back >= 0; --back) {
            if (!isWhitespace(characters.characters[back])) {
                if (PosterSplitter::sentenceEnders().contains(characters.characters[back])) {
                    bonus = window;
                }
                break;
            }
        }
        const int score = std::abs(i - target) - bonus;
        if (!best || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

} // namespace

bool PosterSplitter::endsWithWaqaf(const PosterArabicWord& word) {
    for (const char32_t scalar : word.spokenText.toUcs4()) {
        if (scalar >= 0x06D6 && scalar <= 0x06DC && scalar != 0x06D9) {
            return true;
        }
    }
    return false;
}

std::vector<std::size_t> PosterSplitter::itemCuts(std::size_t count, int parts,
                                                  const std::function<bool(std::size_t)>& breaksAfter) {
    const long long n = static_cast<long long>(count);
    const long long wanted = std::min<long long>(n, parts);
    // Fewer than 2 items or parts make a single run; `p` is then 1, which also keeps the divisions
    // below valid for no items.
    const long long p = n < 2 || wanted < 2 ? 1 : wanted;
    const long long d = n / p;
    const long long r = n % p;
    const long long window = std::max<long long>(1, (30 * d) / 100);
    std::vector<std::size_t> cuts;
    long long previous = 0;
    for (long long k = 1; k < p; ++k) {
        // The first `r` runs get one item more: 10 items in 3 parts aim at 4 and 7, giving runs of
        // 4, 3 and 3.
        const long long target = d * k + std::min(r, k);
        const long long lo = previous + 1;
        // Leaves at least one item for each run still to come, as `lo` does for this one, so no
        // run ends up empty.
        const long long hi = n - (p - k);
        long long cut = std::clamp(target, lo, hi);
        std::optional<long long> kept;
        // Position i cuts after item i - 1. In the example of 10 items the window is 1, so a break
        // after the third item moves the first cut from 4 to 3.
        for (long long i = std::max(lo, target - window); i <= std::min(hi, target + window); ++i) {
            if (breaksAfter(std::size_t(i - 1)) && (!kept || std::llabs(i - target) < std::llabs(*kept - target))) {
                kept = i;
            }
        }
        if (kept) {
            cut = *kept;
        }
        cuts.push_back(std::size_t(cut));
        previous = cut;
    }
    cuts.push_back(count);
    return cuts;
}

std::vector<std::vector<PosterArabicWord>> PosterSplitter::splitArabic(const std::vector<PosterArabicWord>& words,
                                                                       int parts) {
    return split<PosterArabicWord>(words, parts, &PosterSplitter::endsWithWaqaf);
}

QStringList PosterSplitter::split(const QString& text, int pieces) {
    if (pieces < 2) {
        return {text};
    }
    std::vector<double> ratios;
    for (int k = 1; k < pieces; ++k) {
        ratios.push_back(double(k) / pieces);
    }
    return split(text, ratios);
}

QStringList PosterSplitter::split(const QString& text, const std::vector<double>& cumulativeRatios) {
    if (cumulativeRatios.empty() || text.isEmpty()) {
        return {text};
    }
    const Characters characters(text);
    const int length = characters.count();
    const std::set<int> forbidden = markerInteriors(text, characters);
    std::vector<int> cuts;
    int after = 0;
    for (const double ratio : cumulativeRatios) {
        // Written as a negated comparison so that NaN also becomes 0.
        const double clamped = !(ratio > 0) ? 0.0 : std::min(ratio, 1.0);
        const int target = int(clamped * length);
        // `after` moves only when a cut is found; the text of a skipped ratio stays in the
        // following piece.
        if (const std::optional<int> cut = cutIndex(target, characters, after, forbidden)) {
            cuts.push_back(*cut);
            after = *cut;
        }
    }
    cuts.push_back(length);
    QStringList pieces;
    int from = 0;
    for (const int cut : cuts) {
        if (cut > from) {
            // Whitespace before a cut stays at the end of the earlier piece, so nothing is lost
            // between pieces.
            pieces.append(text.mid(characters.starts[std::size_t(from)],
                                   characters.starts[std::size_t(cut)] - characters.starts[std::size_t(from)]));
        }
        from = cut;
    }
    return pieces;
}

// Entries are compared with whole grapheme clusters, so a mark combined with another sign does not
// match.
const std::set<QString>& PosterSplitter::sentenceEnders() {
    static const std::set<QString> enders{QStringLiteral("."),       QStringLiteral("!"),       QStringLiteral("?"),
                                          QStringLiteral(";"),       QStringLiteral(":"),       QString(QChar(0x061F)),
                                          QString(QChar(0x061B))};
    return enders;
}

} // namespace tarvilo

#pragma once

#include "design/poster/PosterArabicWord.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace tarvilo {

/// Divides a poster's content over pages: glyph words into consecutive runs that prefer to end after a
/// pause sign, and texts into pieces at given proportions that prefer to start after a sentence end and
/// never cut inside a footnote marker. Text positions count characters (grapheme clusters). Pure functions.
class PosterSplitter {
public:
    /// True when `word`'s spoken text holds a small high pause sign (U+06D6 to U+06DC, except U+06D9, which
    /// forbids a stop).
    static bool endsWithWaqaf(const PosterArabicWord& word);

    /// `items` in min(items, parts) consecutive runs (one run for fewer than 2 items or parts), each boundary
    /// within a window of 30 % of the even run length of its even place, right after the nearest item for
    /// which `breaksAfter` holds (the earlier one on a tie), else at the even place.
    template <typename T>
    static std::vector<std::vector<T>> split(const std::vector<T>& items, int parts,
                                             const std::function<bool(const T&)>& breaksAfter) {
        const std::vector<std::size_t> cuts = itemCuts(
            items.size(), parts, [&](std::size_t i) { return breaksAfter ? breaksAfter(items[i]) : false; });
        std::vector<std::vector<T>> result;
        std::size_t from = 0;
        for (const std::size_t cut : cuts) {
            result.emplace_back(items.begin() + std::ptrdiff_t(from), items.begin() + std::ptrdiff_t(cut));
            from = cut;
        }
        return result;
    }
    /// An even split.
    template <typename T>
    static std::vector<std::vector<T>> split(const std::vector<T>& items, int parts) {
        return split<T>(items, parts, std::function<bool(const T&)>{});
    }
    static std::vector<std::vector<PosterArabicWord>> splitArabic(const std::vector<PosterArabicWord>& words,
                                                                  int parts);

    /// The text in `pieces` pieces at the even proportions k/pieces; fewer than 2: the text alone.
    static QStringList split(const QString& text, int pieces);
    /// The text cut near each ratio of its length in turn (each after the previous cut; a ratio without a
    /// word start in reach is skipped). No ratios or no text: the text alone. The pieces joined give the text.
    static QStringList split(const QString& text, const std::vector<double>& cumulativeRatios);

    /// The seven characters after which a sentence ends: . ! ? ; : and the Arabic question mark and semicolon.
    static const std::set<QString>& sentenceEnders();

    /// The end positions of the runs (the last is always the item count); exposed for the item split.
    static std::vector<std::size_t> itemCuts(std::size_t count, int parts,
                                             const std::function<bool(std::size_t)>& breaksAfter);
};

} // namespace tarvilo

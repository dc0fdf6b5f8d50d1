/*
 * Splits a word into runs that share one tajweed group. The text becomes Unicode scalars, these
 * are gathered into clusters of a base and its marks, each cluster takes one group from the spans
 * touching it, and neighbours with equal groups merge. Span offsets are compared with scalar
 * indexes, so a character that needs two UTF-16 units counts once.
 */
#include "reader/tajweed/TajweedColoring.h"

#include <QList>
#include <unicode/uchar.h>

namespace tarvilo {

TarviloColorToken colorToken(TajweedGroup group) {
    // Relies on the tajweed tokens following `tjIzhar` in the order of the group ordinals;
    // reordering either side alone shifts the colours.
    return static_cast<TarviloColorToken::Value>(TarviloColorToken::tjIzhar + ordinal(group));
}

namespace {

bool isMark(char32_t scalar) {
    switch (u_charType(static_cast<UChar32>(scalar))) {
    case U_NON_SPACING_MARK:
    case U_COMBINING_SPACING_MARK:
    case U_ENCLOSING_MARK:
        return true;
    default:
        return false;
    }
}

} // namespace

std::u32string TajweedColoring::scalars(const QString& text) {
    const QList<uint> ucs4 = text.toUcs4();
    return std::u32string(ucs4.begin(), ucs4.end());
}

std::vector<TajweedColoring::Cluster> TajweedColoring::clusters(const std::u32string& scalars) {
    std::vector<Cluster> result;
    const auto size = static_cast<qint64>(scalars.size());
    for (qint64 index = 0; index < size; ++index) {
        // A mark at index 0 has no base and opens a cluster anyway. A new cluster runs to the end
        // of the text until the next one cuts it short: base, mark, base gives [0, 2) and [2, 3).
        if (index == 0 || !isMark(scalars[static_cast<std::size_t>(index)])) {
            if (!result.empty()) {
                result.back().end = index;
            }
            result.push_back(Cluster{index, size});
        }
    }
    return result;
}

std::optional<TajweedGroup> TajweedColoring::group(qint64 from, qint64 to,
                                                   const std::vector<TajweedSpan>& spans) {
    std::optional<TajweedGroup> starting;
    std::optional<TajweedGroup> overlapping;
    // The lower rank wins; on equal ranks the earlier span keeps its place.
    const auto better = [](const std::optional<TajweedGroup>& current, TajweedGroup candidate) {
        return !current || priorityRank(candidate) < priorityRank(*current);
    };
    for (const TajweedSpan& span : spans) {
        if (!(span.charStart < to && from < span.charEnd)) {
            continue;
        }
        const TajweedGroup candidate = span.group();
        if (better(overlapping, candidate)) {
            overlapping = candidate;
        }
        if (from <= span.charStart && span.charStart < to && better(starting, candidate)) {
            starting = candidate;
        }
    }
    // A span that starts inside the cluster beats one that merely reaches into it, whatever their
    // ranks: for the cluster [2, 4), a span [3, 5) wins over [0, 3).
    return starting ? starting : overlapping;
}

std::vector<TajweedSegment> TajweedColoring::segments(const QString& text,
                                                      const std::vector<TajweedSpan>& spans) {
    const std::u32string all = scalars(text);
    std::vector<TajweedSegment> result;
    std::u32string current;
    std::optional<TajweedGroup> currentGroup;
    const auto close = [&] {
        result.push_back(TajweedSegment{
            QString::fromUcs4(current.data(), static_cast<qsizetype>(current.size())), currentGroup});
        current.clear();
    };
    // An absent group is a valid group for a run, so this flag, not `currentGroup`, tells whether
    // a run is open.
    bool first = true;
    for (const Cluster& cluster : clusters(all)) {
        const std::optional<TajweedGroup> clusterGroup = group(cluster.start, cluster.end, spans);
        if (first) {
            currentGroup = clusterGroup;
            first = false;
        } else if (clusterGroup != currentGroup) {
            close();
            currentGroup = clusterGroup;
        }
        current.append(all, static_cast<std::size_t>(cluster.start),
                       static_cast<std::size_t>(cluster.end - cluster.start));
    }
    // No change of group follows the last run, so it is closed here; empty text opened none and
    // gives an empty list.
    if (!first) {
        close();
    }
    return result;
}

} // namespace tarvilo

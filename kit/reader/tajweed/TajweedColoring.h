#pragma once

#include "data/tajweed/TajweedModels.h"
#include "design/tokens/TarviloColorToken.h"

#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace tarvilo {

/// The design colour of a tajweed group: the token "tj-" + the group's raw value.
TarviloColorToken colorToken(TajweedGroup group);

/// A piece of a word's text in one colour group; no group is plain text.
struct TajweedSegment {
    QString text;
    std::optional<TajweedGroup> group;

    std::optional<TarviloColorToken> token() const {
        return group ? std::optional(colorToken(*group)) : std::nullopt;
    }

    bool operator==(const TajweedSegment&) const = default;
};

/// Cuts a word into colour segments. A colour is chosen per cluster (a scalar with the combining marks that
/// follow it), so a mark always takes its letter's colour; overlapping rules on one cluster resolve by group
/// precedence among the spans that begin inside the cluster, or among all overlapping spans when none does.
/// Offsets are Unicode scalar values. Spans that lie outside the text only ever meet the clusters they
/// overlap, so reversed, negative or overlong spans never reach past the text.
struct TajweedColoring {
    /// [start, end) in scalar offsets.
    struct Cluster {
        qint64 start = 0;
        qint64 end = 0;
        bool operator==(const Cluster&) const = default;
    };

    /// Clusters covering the scalars without gaps: every scalar whose general category is not a mark (Mn,
    /// Mc, Me) begins one, and the first scalar always does.
    static std::vector<Cluster> clusters(const std::u32string& scalars);
    static std::optional<TajweedGroup> group(qint64 from, qint64 to, const std::vector<TajweedSpan>& spans);
    /// Maximal runs of clusters of one group; their texts joined give `text` exactly.
    static std::vector<TajweedSegment> segments(const QString& text, const std::vector<TajweedSpan>& spans);
    static std::vector<TajweedSegment> segments(const TajweedWord& word) {
        return segments(word.text, word.spans);
    }

    /// The Unicode scalars of `text` (an unpaired surrogate reads as U+FFFD).
    static std::u32string scalars(const QString& text);
};

} // namespace tarvilo

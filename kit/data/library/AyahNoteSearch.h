#pragma once

#include "data/library/AyahNote.h"

#include <QString>
#include <optional>
#include <vector>

namespace tarvilo {

/// The in-memory note filter and tag ranking. Pure functions, safe on any thread; every comparison is made
/// between texts folded by AyahNoteNormalizer::fold.
class AyahNoteSearch {
public:
    AyahNoteSearch() = delete;

    /// A note's text and tags folded as the filter compares them.
    struct Folded {
        QString text;
        std::vector<QString> tags;
    };

    /// The notes, in the given order, that carry `tag` (whole-key equality with one of their tags) when
    /// one is given, and in which every white-space separated word of `query` is contained in the text or
    /// in one of the tags. A blank query keeps every note.
    static std::vector<AyahNote> filter(const std::vector<AyahNote>& notes, const QString& query,
                                        const std::optional<QString>& tag);
    /// The same over notes folded beforehand: `folded[i]` is `fold(notes[i])`. A caller that keeps the
    /// folded texts between queries folds only the query.
    static std::vector<AyahNote> filter(const std::vector<AyahNote>& notes, const std::vector<Folded>& folded,
                                        const QString& query, const std::optional<QString>& tag);
    static Folded fold(const AyahNote& note);
    /// Every distinct tag in use, under its first spelling: most used first, equal counts in the
    /// default locale's collation order.
    static std::vector<QString> tags(const std::vector<AyahNote>& notes);
    /// The folded words of `query`, split at every white-space character; none for a blank query.
    static std::vector<QString> tokens(const QString& query);
};

} // namespace tarvilo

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

    /// The notes, in the given order, that carry `tag` (whole-key equality with one of their tags) when
    /// one is given, and in which every white-space separated word of `query` is contained in the text or
    /// in one of the tags. A blank query keeps every note.
    static std::vector<AyahNote> filter(const std::vector<AyahNote>& notes, const QString& query,
                                        const std::optional<QString>& tag);
    /// Every distinct tag in use, under its first spelling: most used first, equal counts in the
    /// default locale's collation order.
    static std::vector<QString> tags(const std::vector<AyahNote>& notes);
    /// The folded words of `query`, split at every white-space character; none for a blank query.
    static std::vector<QString> tokens(const QString& query);
};

} // namespace tarvilo

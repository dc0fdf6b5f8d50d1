#pragma once

#include "data/morphology/MorphologyModels.h"

#include <QString>
#include <vector>

namespace tarvilo {

/// An Arabic root that a query names, with how often its words occur.
struct SearchRootMatch {
    MorphologyRoot root;
    /// Word occurrences linked to the root.
    qint64 wordCount = 0;
    /// Distinct ayahs among those occurrences.
    qint64 ayahCount = 0;
    /// The texts of the root's most frequent lemmas, most frequent first.
    std::vector<QString> sampleLemmas;

    qint64 id() const { return root.id; }

    bool operator==(const SearchRootMatch&) const = default;
};

} // namespace tarvilo

#pragma once

#include <QString>

namespace tarvilo {

/// One word of an ayah in a root's detail; `isMatch` when it is one of the root's occurrences.
struct SearchRootWord {
    QString text;
    bool isMatch = false;

    bool operator==(const SearchRootWord&) const = default;
};

} // namespace tarvilo

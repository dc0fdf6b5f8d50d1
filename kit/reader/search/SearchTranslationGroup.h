#pragma once

#include "reader/search/SearchAyahGroup.h"

namespace tarvilo {

/// The translation hits with the line that credits the searched translation.
struct SearchTranslationGroup {
    QString attribution;
    SearchAyahGroup group;

    bool operator==(const SearchTranslationGroup&) const = default;
};

} // namespace tarvilo

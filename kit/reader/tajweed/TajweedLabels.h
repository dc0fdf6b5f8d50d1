#pragma once

#include "data/tajweed/TajweedGroup.h"
#include "data/tajweed/TajweedSourceClass.h"

namespace tarvilo {

/// The catalogue keys of the colour groups ("tajweed.group." + case name) and the rule classes
/// ("tajweed.rule." + case name, not the raw value).
struct TajweedLabels {
    static const char* groupKey(TajweedGroup group);
    static const char* ruleKey(TajweedSourceClass sourceClass);
    /// The heading of the colour legend.
    static const char* legendKey();
};

} // namespace tarvilo

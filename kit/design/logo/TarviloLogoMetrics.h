#pragma once

#include <QtGlobal>

namespace tarvilo {

/// The rule between the mark and the wordmark, in points.
struct TarviloLogoMetrics {
    static constexpr qreal ruleWidth = 56;
    static constexpr qreal ruleHeight = 3;
};

} // namespace tarvilo

#pragma once

#include "design/poster/PosterModel.h"

#include <vector>

namespace tarvilo {

/// How one ayah poster is laid out: its pages in order, all at one type size.
struct PosterPlan {
    std::vector<PosterModel> pages;
    /// False only when even the most pages at the smallest sizes did not fit.
    bool fits = true;

    bool isPaginated() const { return pages.size() > 1; }

    bool operator==(const PosterPlan&) const = default;
};

} // namespace tarvilo

#pragma once

#include "design/poster/PosterModel.h"
#include "reader/share/PosterPlan.h"

#include <functional>
#include <vector>

namespace tarvilo {

/// Plans a poster: one page at the largest type scale that fits its format, or, when even the smallest sizes
/// do not fit, 2 to 12 pages at one common scale. `measure` gives the height a page's content needs at the
/// canvas width; a page fits when that is at most the canvas height less the safety margin.
class PosterPlanner {
public:
    static constexpr int maxPages = 12;

    using Measure = std::function<qreal(const PosterModel&)>;

    static PosterPlan plan(const PosterModel& model, const Measure& measure);

    /// The model cut into `count` pages: the words at pause signs, the translation and footnotes at the same
    /// proportions (even ones when the words give no runs for every page), each page labelled "<i>/<total>"
    /// when there are several.
    static std::vector<PosterModel> makePages(const PosterModel& model, int count);

    /// The canvas height of `format` less the safety margin.
    static qreal availableHeight(PosterFormat format);
};

} // namespace tarvilo

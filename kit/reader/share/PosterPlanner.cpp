/*
 * Finds the page count and type scale at which a poster fits its canvas. It tries one page first,
 * and only if the smallest sizes fail does it cut the model into more pages, adding one until each
 * page fits or the limit is reached. The caller's measure decides every fit, so the planner itself
 * knows nothing of fonts or widgets.
 */
#include "reader/share/PosterPlanner.h"

#include "design/poster/PosterMetrics.h"
#include "reader/share/PosterSplitter.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace tarvilo {

namespace {

// Gives the share of all words that lies before each boundary between runs: runs of 3, 5 and 2
// words give 0.3 and 0.8. The end of the last run is no boundary and gets no ratio.
std::optional<std::vector<double>> cumulativeRatios(const std::vector<std::vector<PosterArabicWord>>& runs) {
    std::size_t total = 0;
    for (const auto& run : runs) {
        total += run.size();
    }
    if (runs.size() < 2 || total < 1) {
        return std::nullopt;
    }
    std::vector<double> ratios;
    std::size_t sum = 0;
    for (std::size_t k = 0; k + 1 < runs.size(); ++k) {
        sum += runs[k].size();
        ratios.push_back(double(sum) / double(total));
    }
    return ratios;
}

PosterModel sized(PosterModel page, qreal scale) {
    page.fontSizes = PosterFontSizes::at(scale);
    return page;
}

} // namespace

qreal PosterPlanner::availableHeight(PosterFormat format) {
    return format.canvasSize().height() - PosterMetrics::fitSafetyMargin;
}

PosterPlan PosterPlanner::plan(const PosterModel& model, const Measure& measure) {
    PosterModel working = model;
    // A single page carries no label; makePages sets its own.
    working.partLabel.reset();
    const qreal available = availableHeight(working.format);
    const auto fits = [&](const PosterModel& page, qreal scale) { return measure(sized(page, scale)) <= available; };
    const auto bestScale = [&](const PosterModel& page) -> std::optional<qreal> {
        // Scale 0 is tested first: if it fails no scale can help, and if it fits the search below
        // has a valid lower end.
        if (!fits(page, 0)) {
            return std::nullopt;
        }
        if (fits(page, 1)) {
            return 1.0;
        }
        // Throughout the search `lo` is a scale that fits and `hi` one that does not. Ten halvings
        // narrow the gap to 1/1024, and returning `lo` gives a scale that was really measured as
        // fitting. This relies on the height not shrinking as the scale grows.
        qreal lo = 0;
        qreal hi = 1;
        for (int step = 0; step < 10; ++step) {
            const qreal mid = (lo + hi) / 2;
            (fits(page, mid) ? lo : hi) = mid;
        }
        return lo;
    };

    if (const std::optional<qreal> best = bestScale(working)) {
        return {{sized(working, *best)}, true};
    }

    const qreal h0 = measure(sized(working, 0));
    // The height at scale 0 gives a first guess: 2.3 canvases start at 3 pages. Uneven cuts can
    // still overfill a page, so the loop checks each one.
    int count = std::clamp(int(std::ceil(h0 / available)), 2, maxPages);
    std::vector<PosterModel> pages;
    while (true) {
        pages = makePages(working, count);
        const bool allFit =
            std::all_of(pages.begin(), pages.end(), [&](const PosterModel& page) { return fits(page, 0); });
        if (allFit) {
            break;
        }
        if (count >= maxPages) {
            for (PosterModel& page : pages) {
                page = sized(page, 0);
            }
            return {pages, false};
        }
        ++count;
    }

    // The page needing the smallest scale decides for all: best scales of 0.6, 0.4 and 0.9 give
    // 0.4 everywhere, so the type size does not change between pages.
    std::optional<qreal> common;
    for (const PosterModel& page : pages) {
        if (const std::optional<qreal> best = bestScale(page)) {
            common = common ? std::min(*common, *best) : *best;
        }
    }
    for (PosterModel& page : pages) {
        page = sized(page, common.value_or(0));
    }
    return {pages, true};
}

std::vector<PosterModel> PosterPlanner::makePages(const PosterModel& model, int count) {
    std::vector<std::vector<PosterArabicWord>> runs;
    if (model.showsArabic()) {
        runs = PosterSplitter::splitArabic(model.arabic, count);
    }
    std::vector<double> ratios;
    // Word runs set the proportions only when there is one for each requested page. Five words
    // over 8 pages give 5 runs, so the texts use k/8 instead.
    const std::optional<std::vector<double>> fromRuns =
        int(runs.size()) == count ? cumulativeRatios(runs) : std::nullopt;
    if (fromRuns) {
        ratios = *fromRuns;
    } else {
        for (int k = 1; k < count; ++k) {
            ratios.push_back(double(k) / count);
        }
    }
    QStringList translation;
    QStringList footnotes;
    if (model.showsTranslation()) {
        translation = PosterSplitter::split(*model.translation, ratios);
        if (!model.footnotes.isEmpty()) {
            footnotes = PosterSplitter::split(model.footnotes, ratios);
        }
    }
    // A text can yield fewer pieces than asked, so the longest list sets the page count and the
    // label total. Pages past the end of a shorter list go without that part.
    const int total = std::max({int(runs.size()), int(translation.size()), int(footnotes.size()), 1});
    std::vector<PosterModel> pages;
    pages.reserve(std::size_t(total));
    for (int i = 0; i < total; ++i) {
        PosterModel page = model;
        page.arabic = i < int(runs.size()) ? runs[std::size_t(i)] : std::vector<PosterArabicWord>{};
        page.translation = i < translation.size() ? std::optional<QString>(translation[i]) : std::nullopt;
        page.footnotes = i < footnotes.size() ? footnotes[i] : QString();
        page.partLabel = total >= 2 ? std::optional<QString>(QStringLiteral("%1/%2").arg(i + 1).arg(total))
                                    : std::nullopt;
        pages.push_back(std::move(page));
    }
    return pages;
}

} // namespace tarvilo

#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace tarvilo::bench {

/// The sample at quantile `q` (0 to 1) by nearest rank: 0.5 the median, 0.95 the 95th percentile, 1 the
/// largest; 0 without samples.
inline double quantile(std::vector<double> samples, double q) {
    if (samples.empty()) {
        return 0;
    }
    std::sort(samples.begin(), samples.end());
    const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(samples.size())));
    return samples[std::min(samples.size() - 1, rank == 0 ? 0 : rank - 1)];
}

} // namespace tarvilo::bench

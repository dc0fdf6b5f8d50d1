/*
 * Expands the stored runs into a set, so overlapping or repeated runs merge.
 */
#include "reader/tafsir/SimilarMatchWords.h"

#include <algorithm>

namespace tarvilo {

std::set<qint64> SimilarMatchWords::positions(const std::vector<std::vector<qint64>>& matchWords,
                                              qint64 highestPosition) {
    std::set<qint64> result;
    for (const std::vector<qint64>& run : matchWords) {
        if (run.size() == 2 && run[0] > 0 && run[1] >= run[0]) {
            // With a highest position of 5, the run [3, 9] gives 3, 4 and 5, and [7, 9] gives
            // nothing.
            for (qint64 position = run[0]; position <= std::min(run[1], highestPosition); ++position) {
                result.insert(position);
            }
        } else if (run.size() == 1 && run[0] > 0 && run[0] <= highestPosition) {
            result.insert(run[0]);
        }
    }
    return result;
}

} // namespace tarvilo

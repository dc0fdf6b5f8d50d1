#pragma once

#include <QtGlobal>
#include <set>
#include <vector>

namespace tarvilo {

/// The stored word runs of a similar ayah as positions.
class SimilarMatchWords {
public:
    SimilarMatchWords() = delete;

    /// Every position of each [from, to] with 0 < from <= to and of each [n] with n > 0; any other run adds
    /// nothing. Positions above `highestPosition` (the last word of the ayah) are left out, so a stored run
    /// of billions of positions costs no more than the ayah's words.
    static std::set<qint64> positions(const std::vector<std::vector<qint64>>& matchWords,
                                      qint64 highestPosition);
};

} // namespace tarvilo

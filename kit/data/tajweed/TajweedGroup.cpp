/*
 * Converts a group to its precedence rank and its two text forms through tables indexed by the
 * enum's ordinal, so table order must match declaration order.
 */
#include "data/tajweed/TajweedGroup.h"

namespace tarvilo {

namespace {

// Inverts the priority list at compile time: ghunnah, ordinal 5, gets rank 0 and izhar, ordinal 0,
// gets rank 1. A group left out of that list would keep 0 and tie with ghunnah.
constexpr std::array<int, 10> kRanks = [] {
    std::array<int, 10> ranks{};
    for (std::size_t rank = 0; rank < TajweedGroups::priority.size(); ++rank) {
        ranks[ordinal(TajweedGroups::priority[rank])] = static_cast<int>(rank);
    }
    return ranks;
}();

const std::array<QString, 10>& rawValues() {
    static const std::array<QString, 10> values{QStringLiteral("izhar"),    QStringLiteral("idgham"),
                                                QStringLiteral("ikhfa"),    QStringLiteral("iqlab"),
                                                QStringLiteral("mim"),      QStringLiteral("ghunnah"),
                                                QStringLiteral("mad"),      QStringLiteral("qalqalah"),
                                                QStringLiteral("alif-lam"), QStringLiteral("lainnya")};
    return values;
}

} // namespace

int priorityRank(TajweedGroup group) {
    return kRanks[ordinal(group)];
}

QString toRawValue(TajweedGroup group) {
    return rawValues()[ordinal(group)];
}

std::optional<TajweedGroup> tajweedGroupFromRawValue(const QString& rawValue) {
    for (const TajweedGroup group : TajweedGroups::allCases) {
        // Case-sensitive: "alif-lam" is found, while the case name "alifLam" is not.
        if (rawValues()[ordinal(group)] == rawValue) {
            return group;
        }
    }
    return std::nullopt;
}

QString caseName(TajweedGroup group) {
    return group == TajweedGroup::alifLam ? QStringLiteral("alifLam") : toRawValue(group);
}

} // namespace tarvilo

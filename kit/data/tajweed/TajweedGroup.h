#pragma once

#include <QString>
#include <array>
#include <cstddef>
#include <optional>

namespace tarvilo {

/// The ten colour groups into which the tajweed rule classes fold, in declaration order (that of the
/// legend). Raw values are the case names, except "alif-lam".
enum class TajweedGroup : unsigned char {
    izhar,
    idgham,
    ikhfa,
    iqlab,
    mim,
    ghunnah,
    mad,
    qalqalah,
    alifLam,
    lainnya
};

struct TajweedGroups {
    /// Every group in declaration order.
    static constexpr std::array<TajweedGroup, 10> allCases{
        TajweedGroup::izhar,   TajweedGroup::idgham,  TajweedGroup::ikhfa, TajweedGroup::iqlab,
        TajweedGroup::mim,     TajweedGroup::ghunnah, TajweedGroup::mad,   TajweedGroup::qalqalah,
        TajweedGroup::alifLam, TajweedGroup::lainnya};
    /// Every group by precedence, highest first: only ghunnah stands ahead of its declaration place.
    static constexpr std::array<TajweedGroup, 10> priority{
        TajweedGroup::ghunnah, TajweedGroup::izhar,  TajweedGroup::idgham, TajweedGroup::ikhfa,
        TajweedGroup::iqlab,   TajweedGroup::mim,    TajweedGroup::mad,    TajweedGroup::qalqalah,
        TajweedGroup::alifLam, TajweedGroup::lainnya};
};

constexpr std::size_t ordinal(TajweedGroup group) {
    return static_cast<std::size_t>(group);
}

/// The group's index in `TajweedGroups::priority`; 0 is the highest precedence.
int priorityRank(TajweedGroup group);

QString toRawValue(TajweedGroup group);
/// The group whose raw value equals `rawValue` exactly, else none.
std::optional<TajweedGroup> tajweedGroupFromRawValue(const QString& rawValue);

/// The case name ("alifLam" for the group whose raw value is "alif-lam").
QString caseName(TajweedGroup group);

} // namespace tarvilo

#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QStringView>
#include <array>
#include <cstddef>
#include <optional>
#include <vector>

namespace tarvilo {

/// The raw values of the cases of an enumeration type `Case` (a class wrapping an enum `Case::Value` whose
/// cases are numbered from 0 in order), indexed by case.
template <typename Case, std::size_t N> struct RawValueTable {
    std::array<const char*, N> names;

    QString rawValue(Case value) const {
        return QString::fromLatin1(names[static_cast<std::size_t>(static_cast<typename Case::Value>(value))]);
    }

    /// The case whose raw value equals `raw` exactly (case-sensitive), else none.
    std::optional<Case> fromRawValue(QStringView raw) const {
        for (std::size_t index = 0; index < N; ++index) {
            if (raw == QLatin1StringView(names[index])) {
                return Case(static_cast<typename Case::Value>(index));
            }
        }
        return std::nullopt;
    }

    /// Every case, in order (built once).
    const std::vector<Case>& allCases() const {
        static const std::vector<Case> cases = [] {
            std::vector<Case> all;
            all.reserve(N);
            for (std::size_t index = 0; index < N; ++index) {
                all.push_back(Case(static_cast<typename Case::Value>(index)));
            }
            return all;
        }();
        return cases;
    }
};

} // namespace tarvilo

/*
 * Turns a page display mode into its stored string and back. Both directions rest on the switch in
 * `rawValue`: decoding walks `allCases` and compares strings, so a mode left out of that list
 * could be written but not read back.
 */
#include "reader/mushaf/PageDisplayMode.h"

#include <QHashFunctions>

namespace tarvilo {

const std::vector<PageDisplayMode>& PageDisplayMode::allCases() {
    static const std::vector<PageDisplayMode> cases{automatic, single, double_};
    return cases;
}

QString PageDisplayMode::rawValue() const {
    switch (value_) {
    case automatic:
        return QStringLiteral("automatic");
    case single:
        return QStringLiteral("single");
    case double_:
        return QStringLiteral("double");
    }
    // Reached only by a value outside the three cases, such as one made by a cast.
    return {};
}

std::optional<PageDisplayMode> PageDisplayMode::fromRawValue(const QString& rawValue) {
    for (const PageDisplayMode mode : allCases()) {
        if (mode.rawValue() == rawValue) {
            return mode;
        }
    }
    return std::nullopt;
}

std::optional<PageDisplayMode> PageDisplayMode::fromJson(const QJsonValue& value) {
    if (!value.isString()) {
        return std::nullopt;
    }
    return fromRawValue(value.toString());
}

size_t qHash(PageDisplayMode mode, size_t seed) noexcept {
    return qHash(mode.rawValue(), seed);
}

} // namespace tarvilo

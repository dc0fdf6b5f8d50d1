/*
 * Converts spacing steps to and from their raw names, each lookup going through one constant
 * table.
 */
#include "design/tokens/TarviloSpacing.h"

#include "design/tokens/RawValueTable.h"

namespace tarvilo {

namespace {

// Same order as the enumerators: index 4 is "space-6", and space6 has the value 4.
constexpr RawValueTable<TarviloSpacing, 7> kSpacingRawValues{
    {"space-1", "space-2", "space-3", "space-4", "space-6", "space-8", "space-12"}};

} // namespace

const std::vector<TarviloSpacing>& TarviloSpacing::allCases() {
    return kSpacingRawValues.allCases();
}

std::optional<TarviloSpacing> TarviloSpacing::fromRawValue(const QString& rawValue) {
    return kSpacingRawValues.fromRawValue(rawValue);
}

QString TarviloSpacing::rawValue() const {
    return kSpacingRawValues.rawValue(*this);
}

} // namespace tarvilo

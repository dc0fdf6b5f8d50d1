/*
 * Converts the six corner radii to and from raw strings through one table. The strings follow the
 * enum, so the page radius comes last, at index 5, despite being the smallest.
 */
#include "design/tokens/TarviloRadius.h"

#include "design/tokens/RawValueTable.h"

namespace tarvilo {

namespace {

constexpr RawValueTable<TarviloRadius, 6> kRadiusRawValues{
    {"radius-sm", "radius-md", "radius-lg", "radius-xl", "radius-pill", "radius-page"}};

} // namespace

const std::vector<TarviloRadius>& TarviloRadius::allCases() {
    return kRadiusRawValues.allCases();
}

std::optional<TarviloRadius> TarviloRadius::fromRawValue(const QString& rawValue) {
    return kRadiusRawValues.fromRawValue(rawValue);
}

QString TarviloRadius::rawValue() const {
    return kRadiusRawValues.rawValue(*this);
}

} // namespace tarvilo

#include "design/tokens/TarviloRadius.h"

#include "design/tokens/RawValueTable.h"

namespace tarvilo {

namespace {

constexpr RawValueTable<TarviloRadius, 6> kRawValues{
    {"radius-sm", "radius-md", "radius-lg", "radius-xl", "radius-pill", "radius-page"}};

} // namespace

const std::vector<TarviloRadius>& TarviloRadius::allCases() {
    return kRawValues.allCases();
}

std::optional<TarviloRadius> TarviloRadius::fromRawValue(const QString& rawValue) {
    return kRawValues.fromRawValue(rawValue);
}

QString TarviloRadius::rawValue() const {
    return kRawValues.rawValue(*this);
}

} // namespace tarvilo

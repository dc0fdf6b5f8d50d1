/*
 * Converts the three themes to and from their raw strings through one constant table, and gives
 * each a fixed display name.
 */
#include "design/TarviloThemeID.h"

#include "design/tokens/RawValueTable.h"

namespace tarvilo {

namespace {

// The strings stand in the order of the Value enumerators: light 0, sepia 1, dark 2.
constexpr RawValueTable<TarviloThemeID, 3> kThemeRawValues{{"light", "sepia", "dark"}};

} // namespace

const std::vector<TarviloThemeID>& TarviloThemeID::allCases() {
    return kThemeRawValues.allCases();
}

std::optional<TarviloThemeID> TarviloThemeID::fromRawValue(const QString& rawValue) {
    return kThemeRawValues.fromRawValue(rawValue);
}

QString TarviloThemeID::rawValue() const {
    return kThemeRawValues.rawValue(*this);
}

QString TarviloThemeID::displayName() const {
    switch (value_) {
    case light:
        return QStringLiteral("Kertas");
    case sepia:
        return QStringLiteral("Sepia");
    case dark:
        return QStringLiteral("Malam");
    }
    // Reached only when value_ is none of the enumerators, as after a cast from an arbitrary
    // integer; the name is then a null string.
    return {};
}

} // namespace tarvilo

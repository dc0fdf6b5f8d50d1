#include "design/TarviloThemeID.h"

#include "design/tokens/RawValueTable.h"

namespace tarvilo {

namespace {

constexpr RawValueTable<TarviloThemeID, 3> kRawValues{{"light", "sepia", "dark"}};

} // namespace

const std::vector<TarviloThemeID>& TarviloThemeID::allCases() {
    return kRawValues.allCases();
}

std::optional<TarviloThemeID> TarviloThemeID::fromRawValue(const QString& rawValue) {
    return kRawValues.fromRawValue(rawValue);
}

QString TarviloThemeID::rawValue() const {
    return kRawValues.rawValue(*this);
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
    return {};
}

} // namespace tarvilo

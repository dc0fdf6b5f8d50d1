#pragma once

#include <QString>
#include <cstddef>
#include <optional>
#include <vector>

namespace tarvilo {

/// Light or dark: the platform colour scheme that a theme asks of the widgets under it.
enum class TarviloColorScheme { light, dark };

/// One of the three themes. Use it like an enumeration (`TarviloThemeID::sepia`, `switch`, `==`); the case
/// order is the index of the theme's run in the colour table.
class TarviloThemeID {
public:
    enum Value : unsigned char { light, sepia, dark };

    constexpr TarviloThemeID(Value value) : value_(value) {}
    constexpr operator Value() const { return value_; }
    constexpr std::size_t index() const { return value_; }

    /// light, sepia, dark.
    static const std::vector<TarviloThemeID>& allCases();
    /// The theme whose raw value equals `rawValue` exactly (case-sensitive), else none.
    static std::optional<TarviloThemeID> fromRawValue(const QString& rawValue);
    /// "light", "sepia" or "dark".
    QString rawValue() const;

    /// The fixed display name "Kertas", "Sepia" or "Malam" (not a localization key).
    QString displayName() const;
    /// Dark for `dark`; light for `light` and `sepia`.
    constexpr TarviloColorScheme colorScheme() const {
        return value_ == dark ? TarviloColorScheme::dark : TarviloColorScheme::light;
    }

private:
    Value value_;
};

inline std::size_t qHash(TarviloThemeID id, std::size_t seed = 0) noexcept {
    return id.index() ^ seed;
}

} // namespace tarvilo

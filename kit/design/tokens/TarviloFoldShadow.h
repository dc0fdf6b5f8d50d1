#pragma once

#include "design/TarviloThemeID.h"

#include <QColor>
#include <cstdint>

namespace tarvilo {

/// The shading of the fold between the two pages of a spread, per theme.
struct TarviloFoldShadow {
    std::uint32_t rgb = 0;
    double opacity = 0;

    bool operator==(const TarviloFoldShadow&) const = default;

    static constexpr const char* tokenName = "shadow-fold";
    /// The width of the shaded band at the fold, in points.
    static constexpr qreal width = 28;

    static const TarviloFoldShadow light;
    static const TarviloFoldShadow sepia;
    static const TarviloFoldShadow dark;

    static const TarviloFoldShadow& token(TarviloThemeID theme);
    /// The sRGB colour of `rgb` at `opacity`.
    QColor color() const;
    static QColor color(TarviloThemeID theme) { return token(theme).color(); }
};

} // namespace tarvilo

#pragma once

#include <QColor>
#include <cstdint>

namespace tarvilo {

/// Colour values of the tokens (0xRRGGBB in the low 24 bits) as Qt colours.
struct TarviloColor {
    /// The sRGB colour with red, green and blue from `rgb`, each component / 255, at `opacity`.
    static QColor fromHex(std::uint32_t rgb, double opacity = 1.0) {
        QColor color(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                     static_cast<int>(rgb & 0xFF));
        color.setAlphaF(static_cast<float>(opacity));
        return color;
    }
};

} // namespace tarvilo

/*
 * Defines one fold shading per theme and selects among them. token() hands out references to these
 * static objects, and color() joins the packed rgb with the opacity.
 */
#include "design/tokens/TarviloFoldShadow.h"

#include "design/tokens/TarviloColor.h"

namespace tarvilo {

const TarviloFoldShadow TarviloFoldShadow::light{0x3C2D14, 0.22};
const TarviloFoldShadow TarviloFoldShadow::sepia{0x463214, 0.25};
const TarviloFoldShadow TarviloFoldShadow::dark{0x000000, 0.5};

const TarviloFoldShadow& TarviloFoldShadow::token(TarviloThemeID theme) {
    switch (theme) {
    case TarviloThemeID::light:
        return light;
    case TarviloThemeID::sepia:
        return sepia;
    case TarviloThemeID::dark:
        return dark;
    }
    // Any other value gets the light shading.
    return light;
}

QColor TarviloFoldShadow::color() const {
    return TarviloColor::fromHex(rgb, opacity);
}

} // namespace tarvilo

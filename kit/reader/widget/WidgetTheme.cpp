/*
 * Picks a theme by precedence: sepia wins even under a dark system scheme, then dark from either
 * source, then light.
 */
#include "reader/widget/WidgetTheme.h"

namespace tarvilo::WidgetTheme {

TarviloTheme resolve(std::optional<ReadingTheme> theme, TarviloColorScheme colorScheme) {
    if (theme == ReadingTheme::sepia) {
        return TarviloTheme::sepia;
    }
    if (theme == ReadingTheme::dark || colorScheme == TarviloColorScheme::dark) {
        return TarviloTheme::dark;
    }
    return TarviloTheme::light;
}

} // namespace tarvilo::WidgetTheme

/*
 * Maps each reading theme to the design theme of the same name, with light for other values.
 */
#include "ReaderTheme.h"

namespace tarvilo {

TarviloTheme ReaderTheme::of(ReadingTheme theme) {
    switch (theme) {
    case ReadingTheme::light:
        return TarviloTheme::light;
    case ReadingTheme::sepia:
        return TarviloTheme::sepia;
    case ReadingTheme::dark:
        return TarviloTheme::dark;
    }
    return TarviloTheme::light;
}

} // namespace tarvilo

#pragma once

#include "design/TarviloTheme.h"
#include "reader/ReadingTheme.h"

namespace tarvilo {

/// The design theme the windows take for the reading theme in the reading preferences.
struct ReaderTheme {
    static TarviloTheme of(ReadingTheme theme);
};

} // namespace tarvilo

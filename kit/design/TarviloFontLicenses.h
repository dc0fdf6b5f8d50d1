#pragma once

#include "design/TarviloFontLicense.h"

#include <vector>

namespace tarvilo {

/// The licence records of the shipped fonts.
struct TarviloFontLicenses {
    /// Aref Ruqaa, then Plus Jakarta Sans.
    static const std::vector<TarviloFontLicense>& all();
};

} // namespace tarvilo

#pragma once

namespace tarvilo {

/// How the few rows of a curved page are placed.
enum class MushafCurvedPlacement {
    /// The rows share the full height of the fifteen-line text block.
    spread,
    /// The rows keep the normal line height.
    centered,
};

} // namespace tarvilo

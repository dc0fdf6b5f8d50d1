#pragma once

namespace tarvilo {

/// Where an edition's data comes from.
enum class MushafDataOrigin {
    /// The user's writable data root.
    installed,
    /// The read-only data that ships with the application.
    bundled,
};

} // namespace tarvilo

#pragma once

namespace tarvilo {

/// The background the logo stands on, which decides its ink: `onSage` draws in the on-sage colour,
/// `onPaper` in the sage ink.
enum class TarviloLogoStyle { onSage, onPaper };

} // namespace tarvilo

#pragma once

namespace tarvilo {

/// The outcome of the poster editor's last save, copy or share.
enum class PosterStatus { saved, copied, failed };

} // namespace tarvilo

#pragma once

namespace tarvilo {

/// `fixed`: the poster has its format's full canvas and the card fills what header and footer leave.
/// `intrinsic`: the poster is as high as its content needs.
enum class PosterRenderMode { fixed, intrinsic };

} // namespace tarvilo

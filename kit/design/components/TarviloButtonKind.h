#pragma once

namespace tarvilo {

/// The three faces of the text button: yellow `primary`, paper `secondary` with a border, sage `brand`.
enum class TarviloButtonKind { primary, secondary, brand };

} // namespace tarvilo

#pragma once

namespace tarvilo {

/// How an edition's text can be coloured by tajweed rule: by a layer drawn from tajweed data over the text,
/// by the colours the edition's own glyph fonts carry, or not at all.
enum class MushafTajweedSupport { layer, fontPalette, unsupported };

} // namespace tarvilo

#pragma once

#include "reader/mushaf/MushafColorGlyphTables.h"

#include <optional>
#include <variant>

namespace tarvilo {

/// How one layer of a colour glyph is filled: with a palette colour, or with the text's foreground colour.
class MushafColorGlyphInk {
public:
    struct Palette {
        MushafColorGlyphTables::RGBA color;
        bool operator==(const Palette&) const = default;
    };
    struct Ink {
        bool operator==(const Ink&) const = default;
    };

    static MushafColorGlyphInk palette(MushafColorGlyphTables::RGBA color) { return {Palette{color}}; }
    static MushafColorGlyphInk ink() { return {Ink{}}; }

    bool isInk() const { return std::holds_alternative<Ink>(value); }
    /// The palette colour, none for the foreground.
    std::optional<MushafColorGlyphTables::RGBA> paletteColor() const {
        if (const auto* palette = std::get_if<Palette>(&value)) {
            return palette->color;
        }
        return std::nullopt;
    }

    std::variant<Palette, Ink> value;

    bool operator==(const MushafColorGlyphInk&) const = default;
};

} // namespace tarvilo

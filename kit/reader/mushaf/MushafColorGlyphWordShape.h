#pragma once

#include <QPainterPath>
#include <QtGlobal>
#include <vector>

namespace tarvilo {

/// A word laid out once in a colour font at the reference size: its width and one outline per palette
/// entry, y growing downwards with the baseline at y = 0.
struct MushafColorGlyphWordShape {
    struct Layer {
        int paletteIndex = 0;
        QPainterPath path;
    };

    /// The word's typographic width at the reference size.
    qreal width = 0;
    /// One merged outline per palette entry, in the order each entry was first used (bottom first).
    std::vector<Layer> layers;
};

} // namespace tarvilo

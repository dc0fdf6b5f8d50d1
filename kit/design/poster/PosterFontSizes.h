#pragma once

#include <QtGlobal>

namespace tarvilo {

/// The three type sizes of a poster page, in points.
struct PosterFontSizes {
    qreal arabic = 0;
    qreal translation = 0;
    qreal footnote = 0;

    /// The sizes of a type scale: a scale at or below 0 counts as 0, one above 1 as 1; Arabic 24 to 38,
    /// translation 15 to 19, footnotes 0.8 × the translation size but never below 12.
    static PosterFontSizes at(qreal scale);

    bool operator==(const PosterFontSizes&) const = default;
};

} // namespace tarvilo

#pragma once

#include "design/tokens/TarviloColorToken.h"

#include <QRectF>
#include <QSizeF>
#include <optional>
#include <vector>

namespace tarvilo {

/// Places the words of one mushaf line from their measured sizes, right to left: justified across the line,
/// centred with natural gaps, or, on a curved page, spread over 1.35 times their natural width (at most the
/// line width) and centred. It also stretches the line's decorations over exactly the words they belong to:
/// the ayah bands, the last-read underline and the memorization cover. A pure value; every length is in the
/// page's points.
struct MushafLineStack {
    qreal lineWidth = 0;
    qreal height = 0;
    /// Centre the words with natural gaps instead of justifying them.
    bool isCentered = false;
    /// The page is drawn curved.
    bool curved = false;
    /// The gap between words of a centred or curved line.
    qreal naturalGap = 0;
    qreal underlineHeight = 0;
    /// From the line's bottom to the underline's bottom.
    qreal underlineInset = 0;
    /// How far bands and the cover reach beyond their first and last word.
    qreal bandPad = 0;
    /// The cover's inset at the line's top and bottom (0 on word lines).
    qreal coverInset = 0;

    /// One word of the line, in line order, with the decorations it joins.
    struct Word {
        /// Its ideal size.
        QSizeF size;
        /// Joins the underline's span.
        bool lastRead = false;
        /// Joins the span of the band with this token.
        std::optional<TarviloColorToken> band;
        /// Joins the cover's span.
        bool covered = false;
    };

    struct Band {
        TarviloColorToken token;
        QRectF rect;
        bool operator==(const Band&) const = default;
    };

    /// Where everything went.
    struct Placement {
        /// One frame per word, in the order given.
        std::vector<QRectF> words;
        /// One per requested token that has words, in the order requested.
        std::vector<Band> bands;
        /// Present when a cover was requested; zero width at the line's left edge when no word is covered.
        std::optional<QRectF> cover;
        /// Present when an underline was requested and at least one word is last-read.
        std::optional<QRectF> underline;
        bool operator==(const Placement&) const = default;
    };

    /// Always `lineWidth` × `height`, whatever is proposed.
    QSizeF sizeThatFits() const { return {lineWidth, height}; }

    /// Places `words` in `bounds` (x grows to the right, y downward), each vertically centred. `bandTokens`
    /// are the bands the line draws (a token without words is left out); `hasCover` and `hasUnderline` say
    /// whether the line has those decorations.
    Placement place(const QRectF& bounds, const std::vector<Word>& words,
                    const std::vector<TarviloColorToken>& bandTokens, bool hasCover, bool hasUnderline) const;
};

} // namespace tarvilo

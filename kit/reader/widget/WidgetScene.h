#pragma once

#include "design/components/TarviloTextBlock.h"
#include "design/poster/PosterArabicWord.h"
#include "design/tokens/TarviloTextStyle.h"

#include <QColor>
#include <QRectF>
#include <QStringList>
#include <vector>

class QPainter;

namespace tarvilo {

/// What a desktop widget draws, laid out: filled shapes, text blocks and glyph words, each with its place in
/// the widget's own coordinates (origin at the top-left corner). Shapes are drawn first, then texts, then
/// words. Parts may reach past the widget's bounds; the painter clips them.
struct WidgetScene {
    /// What a text block shows.
    enum class TextRole {
        title,
        /// The last-read surah's Arabic name.
        surahName,
        /// The last-read surah and page.
        position,
        juz,
        /// The empty (or unavailable) text of a widget without its record.
        empty,
        /// The daily ayah's reference in its badge.
        badge,
        /// The daily ayah's Arabic as plain text (without glyph words).
        arabic,
        translation,
        attribution,
        percentage,
        pages,
    };

    enum class ShapeRole {
        /// The whole widget in its surface colour.
        background,
        /// The reference badge's capsule.
        badge,
        /// The progress bar's track and, over it, its fill.
        track,
        fill,
    };

    struct Text {
        TextRole role;
        /// Laid out at `frame`'s width; drawn with its top-left corner at `frame`'s.
        TarviloTextBlock block;
        QRectF frame;
        TarviloTextStyle style;
        /// The size the style is drawn at, as a fraction of the style's size (below 1 when shrunk to fit).
        qreal scale = 1;
        QColor color;

        const QString& text() const { return block.text(); }
    };

    struct Shape {
        ShapeRole role;
        QRectF frame;
        qreal radius = 0;
        QColor color;
    };

    /// One glyph word of the daily ayah in its page font.
    struct Word {
        PosterArabicWord word;
        /// The type size in points.
        qreal size = 0;
        /// The word's ideal box; its baseline is `ascent` below the top.
        QRectF frame;
        qreal ascent = 0;
        QColor color;
    };

    QSizeF size;
    std::vector<Shape> shapes;
    std::vector<Text> texts;
    std::vector<Word> words;

    /// The first text of `role`, or null.
    const Text* text(TextRole role) const;
    /// The first shape of `role`, or null.
    const Shape* shape(ShapeRole role) const;
    /// The texts as a reader of the screen hears them, in drawing order: each text, and the glyph words'
    /// spoken texts joined by spaces where the Arabic stands.
    QStringList spokenTexts() const;

    /// Moves every part by `offset`.
    void translate(const QPointF& offset);
    /// Mirrors the shapes' and texts' places left to right within `width` (a right-to-left interface). Glyph
    /// words keep their places: their lines are centred and already run from right to left.
    void mirror(qreal width);

    /// Draws the scene; glyph words through the page fonts named by their font names.
    void paint(QPainter& painter) const;

    /// A style's text format at `scale` of its size (tracking and line spacing scaled alike).
    static TarviloTextFormat format(TarviloTextStyle style, qreal scale = 1);

    /// `text` in `style` laid out in `width` (wrapped at word boundaries, aligned within the width), framed at
    /// the origin: the width by the text's height.
    static Text makeText(TextRole role, const QString& text, TarviloTextStyle style, const QColor& color,
                         qreal width, Qt::Alignment alignment = Qt::AlignLeading,
                         Qt::LayoutDirection direction = Qt::LeftToRight, qreal scale = 1);
    /// `text` on one line in `width`: at its full size when it fits, else shrunk, to no less than `minimumScale`
    /// of its size, until it fits, and then cut short with an ellipsis. Framed at the origin at the width it
    /// takes.
    static Text makeLine(TextRole role, const QString& text, TarviloTextStyle style, const QColor& color,
                         qreal width, qreal minimumScale, Qt::LayoutDirection direction);
    /// `makeText` at the largest scale from 1 down to `minimumScale` whose height is at most `height`; at
    /// `minimumScale` when none is.
    static Text makeFittedText(TextRole role, const QString& text, TarviloTextStyle style, const QColor& color,
                               qreal width, qreal height, qreal minimumScale, Qt::Alignment alignment,
                               Qt::LayoutDirection direction);
};

} // namespace tarvilo

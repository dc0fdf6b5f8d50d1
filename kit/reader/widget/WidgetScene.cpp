/*
 * Holds a laid-out widget as shapes, texts and glyph words, and builds, moves, reads out and
 * paints them. The make functions return texts whose frames start at (0, 0), for the caller to
 * place. After that, mirror and translate change only frames, and paint draws from the frames
 * without laying out again.
 */
#include "reader/widget/WidgetScene.h"

#include "design/components/TarviloShapePainter.h"
#include "reader/share/PosterMeasurer.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace tarvilo {

// The first text of the role wins. The pointer leads into `texts`, so it must not be kept across a
// change to that list.
const WidgetScene::Text* WidgetScene::text(TextRole role) const {
    for (const Text& item : texts) {
        if (item.role == role) {
            return &item;
        }
    }
    return nullptr;
}

const WidgetScene::Shape* WidgetScene::shape(ShapeRole role) const {
    for (const Shape& item : shapes) {
        if (item.role == role) {
            return &item;
        }
    }
    return nullptr;
}

QStringList WidgetScene::spokenTexts() const {
    QStringList arabic;
    for (const Word& word : words) {
        arabic.append(word.word.spokenText);
    }
    QStringList spoken;
    for (const Text& item : texts) {
        // The glyph words stand where the plain Arabic would: after the header, before the translation.
        if (!arabic.isEmpty() && item.role == TextRole::translation) {
            spoken.append(arabic.join(QLatin1Char(' ')));
            // Clearing marks the Arabic as spoken, so neither a second translation nor the check
            // after the loop adds it again.
            arabic.clear();
        }
        spoken.append(item.text());
    }
    // Without a translation text the Arabic has not been placed yet and comes last.
    if (!arabic.isEmpty()) {
        spoken.append(arabic.join(QLatin1Char(' ')));
    }
    return spoken;
}

void WidgetScene::translate(const QPointF& offset) {
    for (Shape& item : shapes) {
        item.frame.translate(offset);
    }
    for (Text& item : texts) {
        item.frame.translate(offset);
    }
    for (Word& item : words) {
        item.frame.translate(offset);
    }
}

// Reflects shapes and texts within `width`; the glyph words keep their frames. The width must be
// measured from the same origin as the frames, so mirroring belongs before any translate.
void WidgetScene::mirror(qreal width) {
    // In a width of 100, a frame from 10 to 40 moves to 60 and ends at 90, keeping its own width.
    const auto flip = [width](QRectF& frame) { frame.moveLeft(width - frame.right()); };
    for (Shape& item : shapes) {
        flip(item.frame);
    }
    for (Text& item : texts) {
        flip(item.frame);
    }
}

void WidgetScene::paint(QPainter& painter) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Shapes come first so that texts and words lie on top of them.
    for (const Shape& item : shapes) {
        if (item.radius > 0) {
            TarviloShapePainter::fill(painter, item.frame, item.radius, item.color);
        } else {
            painter.fillRect(item.frame, item.color);
        }
    }
    for (const Text& item : texts) {
        item.block.draw(painter, item.frame.topLeft(), item.color);
    }
    const PosterGlyphs& glyphs = PosterMeasurer::glyphs();
    for (const Word& item : words) {
        // A word is positioned by its baseline, which lies the ascent below the top of its frame.
        glyphs.draw(painter, item.word, item.size, QPointF(item.frame.left(), item.frame.top() + item.ascent),
                    item.color);
    }
    painter.restore();
}

TarviloTextFormat WidgetScene::format(TarviloTextStyle style, qreal scale) {
    TarviloTextFormat result = style.format();
    if (scale != 1) {
        result.font = style.font(scale);
        result.tracking *= scale;
        result.lineSpacing *= scale;
        // Absolute letter spacing does not follow the font size, so it is set again from the
        // scaled tracking, and only after the font has been replaced.
        result.font.setLetterSpacing(QFont::AbsoluteSpacing, result.tracking);
    }
    return result;
}

WidgetScene::Text WidgetScene::makeText(TextRole role, const QString& text, TarviloTextStyle style,
                                        const QColor& color, qreal width, Qt::Alignment alignment,
                                        Qt::LayoutDirection direction, qreal scale) {
    TarviloTextBlock block(text, format(style, scale), alignment, direction);
    block.layout(std::max<qreal>(1, width));
    // The frame keeps the full width given, not the width of the text, which leaves the alignment
    // room to act.
    const QRectF frame(0, 0, std::max<qreal>(1, width), block.size().height());
    return Text{role, std::move(block), frame, style, scale, color};
}

// Fits a text on one line: it shrinks in steps of 0.05 until the natural width fits or the minimum
// scale is reached, and only then cuts the text short with an ellipsis.
WidgetScene::Text WidgetScene::makeLine(TextRole role, const QString& text, TarviloTextStyle style,
                                        const QColor& color, qreal width, qreal minimumScale,
                                        Qt::LayoutDirection direction) {
    constexpr qreal step = 0.05;
    qreal scale = 1;
    TarviloTextFormat lineFormat = format(style, scale);
    qreal natural = TarviloTextBlock(text, lineFormat, Qt::AlignLeading, direction).naturalWidth();
    while (natural > width && scale > minimumScale) {
        // The last step stops at the minimum itself: with 0.88 the scales tried are 1, 0.95, 0.9
        // and 0.88.
        scale = std::max(minimumScale, scale - step);
        lineFormat = format(style, scale);
        natural = TarviloTextBlock(text, lineFormat, Qt::AlignLeading, direction).naturalWidth();
    }
    QString shown = text;
    if (natural > width) {
        shown = QFontMetricsF(lineFormat.font).elidedText(text, Qt::ElideRight, width);
        // The shortened text is measured again so that the frame fits closely around it; the cap
        // covers small differences between the two ways of measuring.
        natural = std::min(width, TarviloTextBlock(shown, lineFormat, Qt::AlignLeading, direction).naturalWidth());
    }
    TarviloTextBlock block(shown, lineFormat, Qt::AlignLeading, direction);
    // Rounded up so that a fraction lost does not make the text too wide for its own line: 81.2
    // becomes 82. The frame can therefore exceed a fractional `width` by less than 1.
    const qreal lineWidth = std::max<qreal>(1, std::ceil(natural));
    block.layout(lineWidth, false);
    return Text{role, std::move(block), QRectF(0, 0, lineWidth, block.size().height()), style, scale, color};
}

WidgetScene::Text WidgetScene::makeFittedText(TextRole role, const QString& text, TarviloTextStyle style,
                                              const QColor& color, qreal width, qreal height, qreal minimumScale,
                                              Qt::Alignment alignment, Qt::LayoutDirection direction) {
    constexpr qreal step = 0.05;
    // Each scale needs a whole new layout, because the line breaks change with the text size. The
    // minimum is left out here and handled after the loop.
    for (qreal scale = 1; scale > minimumScale; scale -= step) {
        Text fitted = makeText(role, text, style, color, width, alignment, direction, scale);
        if (fitted.frame.height() <= height) {
            return fitted;
        }
    }
    // The height is not checked at the minimum scale, so the frame returned may be taller than
    // `height` and the caller has to allow for that.
    return makeText(role, text, style, color, width, alignment, direction, minimumScale);
}

} // namespace tarvilo

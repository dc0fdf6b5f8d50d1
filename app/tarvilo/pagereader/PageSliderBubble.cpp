/*
 * Draws a rounded bubble with an optional bold line of surah names above a detail line. Text
 * blocks are built from the stored preview, then laid out into a scene of rectangles and colours
 * that both the size hint and the painting use, so the two agree. Blocks and scene are rebuilt on
 * each call instead of cached, which lets painting pick up the current theme.
 */
#include "pagereader/PageSliderBubble.h"

#include "design/tokens/TarviloTextStyle.h"
#include "pagereader/PageSliderText.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace tarvilo {

PageSliderBubble::Texts PageSliderBubble::texts(const PageSliderPreview& preview,
                                                Qt::LayoutDirection direction) {
    Texts texts;
    // Without surah names the optional stays empty, and the later steps leave out that line and
    // its height.
    if (!preview.surahNames.isEmpty()) {
        TarviloTextFormat format = TarviloTextStyle(TarviloTextStyle::label).format();
        format.font.setWeight(QFont::Bold);
        texts.names.emplace(preview.surahNames.join(u" · "_qs), format, Qt::AlignLeading, direction);
    }
    texts.detail =
        TarviloTextBlock(PageSliderText::detail(preview, QLocale()),
                         TarviloTextStyle(TarviloTextStyle::caption).format(), Qt::AlignLeading, direction);
    return texts;
}

// Lays out the blocks in place, so drawing needs the same `texts` object that was passed here, not
// a fresh one.
PageSliderBubble::Scene PageSliderBubble::layout(Texts& texts, TarviloTheme theme) {
    qreal width = texts.detail.naturalWidth();
    if (texts.names) {
        width = std::max(width, texts.names->naturalWidth());
    }
    // The wider line sets the width for both, rounded up: natural widths of 120.3 and 80 give 121.
    width = std::ceil(width);
    Scene scene;
    qreal y = verticalPadding;
    if (texts.names) {
        texts.names->layout(width, false);
        scene.names = QRectF(horizontalPadding, y, width, texts.names->size().height());
        y += texts.names->size().height();
    }
    texts.detail.layout(width, false);
    scene.detail = QRectF(horizontalPadding, y, width, texts.detail.size().height());
    y += texts.detail.size().height();
    scene.size = QSizeF(width + 2 * horizontalPadding, std::ceil(y + verticalPadding));
    scene.shape = QRectF(QPointF(0, 0), scene.size);
    scene.fill = theme.color(TarviloColorToken::paperRaised);
    scene.border = theme.color(TarviloColorToken::border);
    scene.namesColor = theme.color(TarviloColorToken::text);
    scene.detailColor = theme.color(TarviloColorToken::textMuted);
    return scene;
}

PageSliderBubble::PageSliderBubble(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PageSliderBubble::setPreview(const PageSliderPreview& preview, Qt::LayoutDirection direction) {
    if (preview == preview_ && direction == direction_) {
        return;
    }
    preview_ = preview;
    direction_ = direction;
    // The size depends on the text, so new content has to resize the bubble as well as repaint it.
    resize(sizeHint());
    update();
}

PageSliderBubble::Scene PageSliderBubble::scene() const {
    // These blocks serve only for measuring and are dropped on return.
    Texts blocks = texts(preview_, direction_);
    return layout(blocks, TarviloTheme::of(this));
}

QSize PageSliderBubble::sizeHint() const {
    return scene().size.toSize();
}

void PageSliderBubble::paintEvent(QPaintEvent*) {
    Texts blocks = texts(preview_, direction_);
    const Scene s = layout(blocks, TarviloTheme::of(this));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(s.fill);
    painter.drawRoundedRect(s.shape, cornerRadius, cornerRadius);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(s.border, 1));
    // A one-pixel pen straddles its path, so insetting by half a pixel keeps the whole stroke
    // inside the bubble; the radius shrinks by the same half to follow the fill's corner.
    painter.drawRoundedRect(s.shape.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius - 0.5, cornerRadius - 0.5);
    if (blocks.names && s.names) {
        blocks.names->draw(painter, s.names->topLeft(), s.namesColor);
    }
    blocks.detail.draw(painter, s.detail.topLeft(), s.detailColor);
}

} // namespace tarvilo

/*
 * Paints a poster page live at reduced size instead of showing a stored image. scale() depends on
 * the format alone; the constructor fixes the widget's size with it and paintEvent() scales the
 * painter with it, so the two must keep sharing it for the page to fill the widget.
 */
#include "share/PosterThumbnail.h"

#include "design/poster/PosterMetrics.h"
#include "design/poster/PosterView.h"
#include "design/tokens/TarviloShadow.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace tarvilo {

qreal PosterThumbnail::scale(PosterFormat format) {
    // The tighter side decides: a canvas of 540 by 960 gets min(0.583, 0.741) = 0.583.
    return std::min(boxHeight / format.canvasSize().height(), boxWidth / PosterMetrics::canvasWidth);
}

QSize PosterThumbnail::previewSize(PosterFormat format) {
    const QSizeF size = format.canvasSize() * scale(format);
    return {int(std::lround(size.width())), int(std::lround(size.height()))};
}

PosterThumbnail::PosterThumbnail(PosterModel model, PosterGlyphs glyphs, QWidget* parent)
    : QWidget(parent), model_(std::move(model)), glyphs_(std::move(glyphs)) {
    setFixedSize(previewSize(model_.format));
    setAccessibleName(model_.labels.accessibilityLabel);
    TarviloShadow::page.applyTo(*this);
}

void PosterThumbnail::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal factor = scale(model_.format);
    painter.scale(factor, factor);
    // Set after scaling, so the clip is in canvas units.
    painter.setClipRect(QRectF(QPointF(0, 0), model_.format.canvasSize()));
    PosterView::paint(painter, PosterView::layout(model_, PosterRenderMode::fixed, glyphs_), glyphs_);
}

} // namespace tarvilo

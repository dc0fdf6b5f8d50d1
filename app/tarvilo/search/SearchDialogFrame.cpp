/*
 * Paints the dialog in layers, first the raised paper, then the footer band, then the border, and
 * keeps mouse presses and releases from travelling further up.
 */
#include "search/SearchDialogFrame.h"

#include "design/TarviloTheme.h"
#include "design/components/TarviloShapePainter.h"
#include "search/SearchAccessibility.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace tarvilo {

SearchDialogFrame::SearchDialogFrame(QWidget* parent) : QWidget(parent) {
    SearchAccessibility::markDialog(*this);
    setAccessibleName(qtTrId("search.title"));
}

void SearchDialogFrame::paintEvent(QPaintEvent*) {
    const TarviloTheme theme = TarviloTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF shape(QPointF(0, 0), QSizeF(size()));
    QPainterPath outline;
    outline.addRoundedRect(shape, cornerRadius, cornerRadius);
    // Clips the footer's square corners to the rounded outline.
    painter.setClipPath(outline);
    painter.fillRect(shape, theme.color(TarviloColorToken::paperRaised));
    // The geometry is relative to the footer's parent, so the band lines up when the footer is a
    // direct child of this frame.
    if (footer_ != nullptr && footer_->isVisible()) {
        painter.fillRect(QRectF(footer_->geometry()), theme.color(TarviloColorToken::cream));
    }
    // The clip is lifted so that it does not cut into the border's edge.
    painter.setClipping(false);
    TarviloShapePainter::strokeInside(painter, shape, cornerRadius, theme.color(TarviloColorToken::border),
                                      1);
}

void SearchDialogFrame::mousePressEvent(QMouseEvent* event) {
    // By default a widget ignores mouse events, which would pass them on to its parent.
    event->accept();
}

void SearchDialogFrame::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

} // namespace tarvilo

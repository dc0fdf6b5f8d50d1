/*
 * Draws a chevron button whose visibility depends on its enabled state, a forced setting and the
 * pointer. Pointer, enabled and forced changes only record their state and schedule a repaint;
 * scene() then derives symbol, colour and opacity afresh, so no computed look is stored that could
 * go stale.
 */
#include "pagereader/PageTurnEdge.h"

#include "design/TarviloTheme.h"
#include "design/components/TarviloSymbol.h"

#include <QPainter>

namespace tarvilo {

qreal PageTurnEdge::opacity(bool isEnabled, std::optional<bool> forcedVisible, bool isHovering) {
    if (!isEnabled) {
        return 0;
    }
    if (forcedVisible) {
        return *forcedVisible ? 1 : 0;
    }
    return isHovering ? 1 : 0.5;
}

PageTurnEdge::PageTurnEdge(PageTurnDirection direction, QWidget* parent)
    : QAbstractButton(parent), direction_(direction) {
    setToolTip(direction == PageTurnDirection::next ? qtTrId("reader.turn.next")
                                                    : qtTrId("reader.turn.previous"));
    // The button shows no text, so assistive technology needs the name set here.
    setAccessibleName(toolTip());
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
}

void PageTurnEdge::setForcedVisible(std::optional<bool> forcedVisible) {
    if (forcedVisible != forcedVisible_) {
        forcedVisible_ = forcedVisible;
        update();
    }
}

PageTurnEdge::Scene PageTurnEdge::scene() const {
    Scene scene;
    // In an 80 wide strip the 56 wide frame starts at x 12, and the 22 wide glyph painted inside
    // it runs from 29 to 51.
    scene.chevron =
        QRectF((width() - chevronFrame) / 2, (height() - chevronFrame) / 2, chevronFrame, chevronFrame);
    // The next page lies to the left, as the pages run from right to left.
    scene.symbol = direction_ == PageTurnDirection::next ? u"chevron.left"_qs : u"chevron.right"_qs;
    scene.color = TarviloTheme::of(this).color(TarviloColorToken::textMuted);
    scene.opacity = opacity(isEnabled(), forcedVisible_, hovering_);
    return scene;
}

void PageTurnEdge::paintEvent(QPaintEvent*) {
    const Scene s = scene();
    if (s.opacity <= 0) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(s.opacity);
    const QRectF glyph(s.chevron.center() - QPointF(chevronSize / 2, chevronSize / 2),
                       QSizeF(chevronSize, chevronSize));
    TarviloSymbol::paint(painter, s.symbol, glyph, s.color);
}

void PageTurnEdge::enterEvent(QEnterEvent* event) {
    hovering_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void PageTurnEdge::leaveEvent(QEvent* event) {
    hovering_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void PageTurnEdge::changeEvent(QEvent* event) {
    // The opacity depends on isEnabled(), so a change of it must repaint the chevron even while
    // the pointer rests.
    if (event->type() == QEvent::EnabledChange) {
        update();
    }
    QAbstractButton::changeEvent(event);
}

} // namespace tarvilo

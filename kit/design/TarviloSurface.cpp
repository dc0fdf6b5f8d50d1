/*
 * Fills the widget's rectangle with its token's colour, looked up from the nearest theme at each
 * paint, so a plain repaint is enough to recolour it.
 */
#include "design/TarviloSurface.h"

#include "design/TarviloTheme.h"

#include <QPainter>

namespace tarvilo {

TarviloSurface::TarviloSurface(TarviloColorToken token, QWidget* parent) : QWidget(parent), token_(token) {}

void TarviloSurface::setToken(TarviloColorToken token) {
    if (token != token_) {
        token_ = token;
        update();
    }
}

void TarviloSurface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), TarviloTheme::of(this).color(token_));
}

} // namespace tarvilo

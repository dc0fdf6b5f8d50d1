/*
 * Sets up a one-line label whose margins leave room for a capsule, and paints that capsule beneath
 * the text.
 */
#include "settings/VersionBadge.h"

#include "design/TarviloTheme.h"
#include "design/components/TarviloShapePainter.h"

#include <QPainter>

namespace tarvilo {

VersionBadge::VersionBadge(const QString& text, QWidget* parent)
    : TarviloLabel(text, TarviloTextStyle::caption, TarviloColorToken::sageInk, parent) {
    setWordWrap(false);
    setContentsMargins(horizontalInset, verticalInset, horizontalInset, verticalInset);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void VersionBadge::paintEvent(QPaintEvent* event) {
    {
        // The inner block ends this painter before the base class paints, since a widget can have
        // only one active painter at a time.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF shape = rect();
        TarviloShapePainter::fill(painter, shape, shape.height() / 2,
                                  TarviloTheme::of(this).color(TarviloColorToken::sageSoft));
    }
    TarviloLabel::paintEvent(event);
}

} // namespace tarvilo

/*
 * Fixes one dimension at a single point and fills the whole rectangle, leaving the line's length
 * to the surrounding layout.
 */
#include "study/StudyRule.h"

#include "design/TarviloTheme.h"

#include <QPainter>

namespace tarvilo {

StudyRule::StudyRule(TarviloColorToken color, Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), color_(color) {
    if (orientation == Qt::Horizontal) {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        setFixedWidth(1);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
}

void StudyRule::paintEvent(QPaintEvent*) {
    // The token is resolved at each paint, not stored as a colour.
    QPainter(this).fillRect(rect(), TarviloTheme::of(this).color(color_));
}

} // namespace tarvilo

/*
 * Fills a widget of fixed height 1 with one theme colour, looked up by token at each paint, so a
 * repaint is enough to follow a new theme.
 */
#include "settings/SettingsDivider.h"

#include "design/TarviloTheme.h"
#include "settings/SettingsAccessibility.h"

#include <QPainter>

namespace tarvilo {

SettingsDivider::SettingsDivider(TarviloColorToken color, QWidget* parent) : QWidget(parent), color_(color) {
    SettingsAccessibility::install();
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
}

void SettingsDivider::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), TarviloTheme::of(this).color(color_));
}

} // namespace tarvilo

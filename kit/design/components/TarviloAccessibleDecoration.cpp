/*
 * Starts from what Qt reports for the widget and overrides it, so that assistive technologies get
 * an invisible, unfocusable graphic with empty text, whatever name the widget carries.
 */
#include "design/components/TarviloAccessibleDecoration.h"

namespace tarvilo {

TarviloAccessibleDecoration::TarviloAccessibleDecoration(QWidget* widget)
    : QAccessibleWidget(widget, QAccessible::Graphic) {}

QAccessible::State TarviloAccessibleDecoration::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.invisible = true;
    state.focusable = false;
    return state;
}

QString TarviloAccessibleDecoration::text(QAccessible::Text) const {
    return {};
}

} // namespace tarvilo

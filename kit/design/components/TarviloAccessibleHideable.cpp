/*
 * The overrides look the hidden flag up afresh through `isHidden()`, then give either an empty
 * answer or that of `QAccessibleWidget`. No copy of the flag is kept here that could go stale.
 */
#include "design/components/TarviloAccessibleHideable.h"

#include "design/components/TarviloAccessibility.h"

namespace tarvilo {

TarviloAccessibleHideable::TarviloAccessibleHideable(QWidget* widget) : QAccessibleWidget(widget) {}

bool TarviloAccessibleHideable::isHidden() const {
    return TarviloAccessibility::isHidden(*widget());
}

QAccessible::State TarviloAccessibleHideable::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    if (isHidden()) {
        state.invisible = true;
        state.focusable = false;
    }
    return state;
}

QString TarviloAccessibleHideable::text(QAccessible::Text type) const {
    return isHidden() ? QString() : QAccessibleWidget::text(type);
}

int TarviloAccessibleHideable::childCount() const {
    return isHidden() ? 0 : QAccessibleWidget::childCount();
}

QAccessibleInterface* TarviloAccessibleHideable::child(int index) const {
    return isHidden() ? nullptr : QAccessibleWidget::child(index);
}

// Has to agree with `childCount()` and `child()`: while they report no children, even a real child
// widget gets -1, "not a child".
int TarviloAccessibleHideable::indexOfChild(const QAccessibleInterface* child) const {
    return isHidden() ? -1 : QAccessibleWidget::indexOfChild(child);
}

} // namespace tarvilo

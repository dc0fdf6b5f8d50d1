/*
 * Adds a selected state and a press action to Qt's widget interface. It stores nothing itself:
 * state and enabled checks read the widget at each call.
 */
#include "design/components/TarviloAccessibleButton.h"

#include "design/components/TarviloAccessibility.h"

#include <QAbstractButton>

namespace tarvilo {

TarviloAccessibleButton::TarviloAccessibleButton(QAbstractButton* button)
    : QAccessibleWidget(button, QAccessible::Button) {}

QAccessible::State TarviloAccessibleButton::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.selectable = true;
    state.selected = TarviloAccessibility::isSelected(*widget());
    return state;
}

QStringList TarviloAccessibleButton::actionNames() const {
    QStringList names = QAccessibleWidget::actionNames();
    // A disabled button offers no press action, and doAction() applies the same condition.
    if (widget()->isEnabled()) {
        names.prepend(pressAction());
    }
    return names;
}

void TarviloAccessibleButton::doAction(const QString& actionName) {
    if (actionName == pressAction() && widget()->isEnabled()) {
        // The cast holds because the constructor accepts only a QAbstractButton. click() emits the
        // same signals as a user's click.
        static_cast<QAbstractButton*>(widget())->click();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

} // namespace tarvilo

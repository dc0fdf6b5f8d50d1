/*
 * Presents an ayah row to assistive technologies as a selectable list item. A factory registered
 * with Qt creates the interface; it reads the selection from the row's current inputs and turns a
 * press into the row's own select callback.
 */
#include "versereader/AyahRowAccessible.h"

#include "versereader/AyahRowView.h"

#include <mutex>

namespace tarvilo {

namespace {

QAccessibleInterface* ayahRowInterface(const QString& className, QObject* object) {
    if (className == QLatin1String("tarvilo::AyahRowView")) {
        if (auto* row = qobject_cast<AyahRowView*>(object)) {
            return new AyahRowAccessible(row);
        }
    }
    // Null sends Qt on to its other factories, so widgets that are no ayah rows keep their usual
    // interface.
    return nullptr;
}

} // namespace

AyahRowAccessible::AyahRowAccessible(AyahRowView* row) : QAccessibleWidget(row, QAccessible::ListItem) {}

void AyahRowAccessible::install() {
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(&ayahRowInterface); });
}

QAccessible::State AyahRowAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.selectable = true;
    state.selected = static_cast<const AyahRowView*>(widget())->inputs().isSelected;
    return state;
}

QStringList AyahRowAccessible::actionNames() const {
    return {QAccessibleActionInterface::pressAction()};
}

void AyahRowAccessible::doAction(const QString& actionName) {
    auto* row = static_cast<AyahRowView*>(widget());
    if (actionName == QAccessibleActionInterface::pressAction() && row->onSelect) {
        row->onSelect();
    }
}

} // namespace tarvilo

/*
 * Hands out accessible interfaces by index and keeps only their Qt ids, with 0 marking a slot
 * whose child is not made yet. reset() sets the number of slots and must run before child() can
 * return anything.
 */
#include "design/components/TarviloAccessibleChildren.h"

namespace tarvilo {

TarviloAccessibleChildren::~TarviloAccessibleChildren() {
    clear();
}

void TarviloAccessibleChildren::clear() {
    for (const QAccessible::Id id : ids_) {
        // Slots that were never asked for hold no interface to delete.
        if (id != 0) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }
    ids_.clear();
}

void TarviloAccessibleChildren::reset(std::size_t count) {
    clear();
    ids_.assign(count, 0);
}

QAccessibleInterface*
TarviloAccessibleChildren::child(int index, const std::function<QAccessibleInterface*(std::size_t)>& make) {
    if (index < 0 || index >= static_cast<int>(ids_.size())) {
        return nullptr;
    }
    const auto position = static_cast<std::size_t>(index);
    if (ids_[position] == 0) {
        // Registering passes the interface to Qt's cache, so it is deleted there by id.
        ids_[position] = QAccessible::registerAccessibleInterface(make(position));
    }
    return QAccessible::accessibleInterface(ids_[position]);
}

int TarviloAccessibleChildren::indexOf(const QAccessibleInterface* child) const {
    for (std::size_t index = 0; index < ids_.size(); ++index) {
        if (ids_[index] != 0 && QAccessible::accessibleInterface(ids_[index]) == child) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

} // namespace tarvilo

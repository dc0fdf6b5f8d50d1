/*
 * Holds the focus flag and signals after storing a different value, so slots read the new state.
 */
#include "reader/focus/FocusMode.h"

namespace tarvilo {

FocusMode::FocusMode(bool isActive, QObject* parent) : QObject(parent), active_(isActive) {}

void FocusMode::setActive(bool active) {
    if (active == active_) {
        return;
    }
    active_ = active;
    Q_EMIT isActiveChanged();
}

} // namespace tarvilo

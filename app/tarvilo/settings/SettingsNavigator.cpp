/*
 * Keeps one optional tab request and signals its changes; the new value is stored first, so slots
 * that read it back see it.
 */
#include "settings/SettingsNavigator.h"

namespace tarvilo {

SettingsNavigator::SettingsNavigator(QObject* parent) : QObject(parent) {}

SettingsNavigator& SettingsNavigator::shared() {
    static SettingsNavigator navigator;
    return navigator;
}

void SettingsNavigator::setRequestedTab(std::optional<SettingsTab> tab) {
    if (tab == requestedTab_) {
        return;
    }
    requestedTab_ = tab;
    Q_EMIT requestedTabChanged();
}

} // namespace tarvilo

#pragma once

#include "settings/SettingsTab.h"

#include <QObject>
#include <optional>

namespace tarvilo {

/// The one holder of a settings tab that some part of the application asked for. A caller sets the tab and
/// then opens the settings window, which shows the tab and clears the request. Lives on the GUI thread.
class SettingsNavigator : public QObject {
    Q_OBJECT

public:
    explicit SettingsNavigator(QObject* parent = nullptr);

    /// The process's navigator, made on first use.
    static SettingsNavigator& shared();

    const std::optional<SettingsTab>& requestedTab() const { return requestedTab_; }
    /// Notifies only when the value changes: writing the tab already held (or none over none) does nothing.
    void setRequestedTab(std::optional<SettingsTab> tab);

Q_SIGNALS:
    void requestedTabChanged();

private:
    std::optional<SettingsTab> requestedTab_;
};

} // namespace tarvilo

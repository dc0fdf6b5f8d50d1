#pragma once

#include "design/TarviloTheme.h"
#include "playback/MenuBarPlayer.h"

#include <QObject>
#include <functional>
#include <memory>

namespace tarvilo {

class PlaybackHub;
class StatusItem;

/// The application's item in the desktop's tray, one per process: shown exactly while the playback hub's
/// active controller is presented and the desktop has a tray, as the logo with a tool tip that follows the
/// recited ayah's reference. Activating it opens the tray's player (`MenuBarPlayer`); whatever else reaches
/// the item changes nothing. Without a tray the window's bar and the desktop's media controls remain.
class MenuBarExtra : public QObject {
    Q_OBJECT
public:
    /// `theme` gives the theme of the reading preferences.
    MenuBarExtra(PlaybackHub& hub, std::unique_ptr<StatusItem> item, std::function<TarviloTheme()> theme,
                 QObject* parent = nullptr);
    ~MenuBarExtra() override;

    StatusItem& item() const { return *item_; }
    MenuBarPlayer& player() const { return *player_; }

private:
    void refresh();

    std::unique_ptr<StatusItem> item_;
    std::unique_ptr<MenuBarPlayer> player_;
    /// Whether the tray was asked for during the presentation running now (asking can take a bus call).
    std::optional<bool> trayAvailable_;
};

} // namespace tarvilo

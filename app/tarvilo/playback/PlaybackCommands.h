#pragma once

#include "navigation/FocusedCommand.h"

#include <QObject>

namespace tarvilo {

class PlaybackToggle;

/// The menu command that plays or pauses the recitation of the focused main window: "player.toggle.menu"
/// with Ctrl+Alt+P, enabled exactly while the focused window publishes its playback toggle (it has a
/// recitation controller). Its action is also added to every main window.
class PlaybackCommands : public QObject {
    Q_OBJECT

public:
    explicit PlaybackCommands(FocusedScene& scene, QObject* parent = nullptr);
    ~PlaybackCommands() override;

    /// The focused window's toggle; null when the focused scene publishes none.
    PlaybackToggle* toggleValue() const;

    FocusedCommand& toggle() { return toggle_; }
    QAction* action() const { return toggle_.action(); }

private:
    FocusedScene& scene_;
    FocusedCommand toggle_;
};

} // namespace tarvilo

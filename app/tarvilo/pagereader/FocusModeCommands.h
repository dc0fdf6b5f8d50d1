#pragma once

#include "navigation/FocusedCommand.h"

#include <QObject>

namespace tarvilo {

class FocusMode;

/// The View-menu item that switches focus mode of the focused main window on or off ("focus.menu", no
/// shortcut: the reader's own letter key toggles it too); disabled while the focused window publishes no
/// focus mode. The title stays the same either way.
class FocusModeCommands : public QObject {
    Q_OBJECT
public:
    /// The key under which a window publishes its focus mode.
    static const QString focusKey;

    explicit FocusModeCommands(FocusedScene& scene, QObject* parent = nullptr);

    FocusedCommand& toggle() { return toggle_; }
    QAction* action() const { return toggle_.action(); }

private:
    FocusedCommand toggle_;
};

} // namespace tarvilo

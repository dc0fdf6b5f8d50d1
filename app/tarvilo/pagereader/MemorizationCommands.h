#pragma once

#include "navigation/FocusedCommand.h"

#include <QObject>
#include <QPointer>

class QAction;

namespace tarvilo {

class MemorizationMode;

/// The three View-menu items of memorization, acting on the memorization mode the focused main window
/// publishes: enter or leave it (Ctrl+Shift+H, titled for what it will do), reveal the next line (Ctrl+Down)
/// and cover every line again (Ctrl+Up). Each is disabled while nothing is published or it could not act.
class MemorizationCommands : public QObject {
    Q_OBJECT
public:
    /// The key under which a window publishes its memorization mode.
    static const QString focusKey;

    explicit MemorizationCommands(FocusedScene& scene, QObject* parent = nullptr);

    /// The focused window's memorization mode; null when none is published.
    MemorizationMode* published() const;

    QAction* toggle() const { return toggle_.action(); }
    QAction* revealNext() const { return revealNext_.action(); }
    QAction* hideAll() const { return hideAll_.action(); }
    /// Adds the three actions to a main window.
    void addTo(QWidget* window) const;

private:
    void follow();
    void refresh();

    FocusedScene& scene_;
    FocusedCommand toggle_;
    FocusedCommand revealNext_;
    FocusedCommand hideAll_;
    QPointer<MemorizationMode> followed_;
    QMetaObject::Connection connections_[3];
};

} // namespace tarvilo

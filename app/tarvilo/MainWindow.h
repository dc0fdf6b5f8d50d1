#pragma once

#include "navigation/FocusedValues.h"

#include <QMainWindow>

namespace tarvilo {

class TarviloApp;

/// One main window: a window over the application's shared objects (`app()`), with its own focused values,
/// which its content publishes for the menu commands. Every menu command's action is added to the window so
/// its shortcut works even while the menu bar is hidden. The content (the root view) is set with
/// setCentralWidget; per-window objects are children of the window and end with it.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(TarviloApp& app, QWidget* parent = nullptr);
    ~MainWindow() override;

    TarviloApp& app() const { return app_; }
    /// The values this window offers to the menu commands.
    FocusedValues& focusedValues() const { return *focusedValues_; }

private:
    TarviloApp& app_;
    FocusedValues* focusedValues_;
};

} // namespace tarvilo

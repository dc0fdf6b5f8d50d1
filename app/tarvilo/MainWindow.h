#pragma once

#include "navigation/FocusedValues.h"

#include <QMainWindow>

class QMenu;

namespace tarvilo {

class MainToolbar;
class RootView;
class TarviloApp;

/// One main window: a window over the application's shared objects (`app()`), with its own focused values,
/// which its content publishes for the menu commands, its toolbar and its root view. Every menu command's
/// action is added to the window so its shortcut works even while the menu bar is hidden. Per-window
/// objects are children of the window and end with it.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(TarviloApp& app, QWidget* parent = nullptr);
    ~MainWindow() override;

    TarviloApp& app() const { return app_; }
    /// The values this window offers to the menu commands.
    FocusedValues& focusedValues() const { return *focusedValues_; }
    MainToolbar& toolbar() const { return *toolbar_; }
    RootView& rootView() const { return *root_; }

private:
    void buildMenus();
    /// Undo to select all, acting on the focused text field.
    void addTextEditing(QMenu& edit);

    TarviloApp& app_;
    FocusedValues* focusedValues_;
    MainToolbar* toolbar_;
    RootView* root_;
};

} // namespace tarvilo

#include "MainWindow.h"

#include "TarviloApp.h"
#include "navigation/FocusedScene.h"
#include "reader/TableOfContentsCommands.h"

namespace tarvilo {

MainWindow::MainWindow(TarviloApp& app, QWidget* parent)
    : QMainWindow(parent), app_(app), focusedValues_(new FocusedValues(this)) {
    setWindowTitle(qtTrId("app.name"));
    resize(1100, 800);
    app.tableOfContentsCommands().toggle().addTo(this);
    app.focusedScene().attach(this, focusedValues_);
}

MainWindow::~MainWindow() = default;

} // namespace tarvilo

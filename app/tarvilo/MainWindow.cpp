#include "MainWindow.h"

#include "TarviloApp.h"
#include "navigation/FocusedScene.h"
#include "reader/FocusModeCommands.h"
#include "reader/MemorizationCommands.h"
#include "reader/MushafReaderWindowContent.h"
#include "reader/TableOfContentsCommands.h"

namespace tarvilo {

MainWindow::MainWindow(TarviloApp& app, QWidget* parent)
    : QMainWindow(parent), app_(app), focusedValues_(new FocusedValues(this)) {
    setWindowTitle(qtTrId("app.name"));
    resize(1100, 800);
    app.tableOfContentsCommands().toggle().addTo(this);
    app.focusModeCommands().toggle().addTo(this);
    app.memorizationCommands().addTo(this);
    app.focusedScene().attach(this, focusedValues_);
    setCentralWidget(new MushafReaderWindowContent(app, *focusedValues_, this));
}

MainWindow::~MainWindow() = default;

} // namespace tarvilo

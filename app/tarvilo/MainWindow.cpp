#include "MainWindow.h"

#include "MainToolbar.h"
#include "RootView.h"
#include "TarviloApp.h"
#include "navigation/FocusedScene.h"
#include "reader/TableOfContentsCommands.h"

#include <QApplication>
#include <QMenuBar>

namespace tarvilo {

MainWindow::MainWindow(TarviloApp& app, QWidget* parent)
    : QMainWindow(parent), app_(app), focusedValues_(new FocusedValues(this)),
      toolbar_(new MainToolbar(this)) {
    setWindowTitle(qtTrId("app.name"));
    resize(1100, 800);
    addToolBar(Qt::TopToolBarArea, toolbar_);
    root_ = new RootView({app.settings(), app.data(), app.environment().defaults}, *toolbar_, *focusedValues_,
                         this);
    setCentralWidget(root_);
    buildMenus();
    app.focusedScene().attach(this, focusedValues_);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(qtTrId("menu.file"));
    QAction* newWindow = file->addAction(qtTrId("menu.file.newWindow"));
    newWindow->setShortcut(QKeySequence::New);
    connect(newWindow, &QAction::triggered, this, [this] { app_.newMainWindow(); });
    QAction* closeWindow = file->addAction(qtTrId("menu.file.closeWindow"));
    closeWindow->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    connect(closeWindow, &QAction::triggered, this, &QWidget::close);
    file->addSeparator();
    QAction* quit = file->addAction(qtTrId("menu.file.quit"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setMenuRole(QAction::QuitRole);
    connect(quit, &QAction::triggered, qApp, &QApplication::closeAllWindows);

    QMenu* view = menuBar()->addMenu(qtTrId("menu.view"));
    QAction* contents = app_.tableOfContentsCommands().toggle().action();
    view->addAction(contents);
    // The window keeps every command's action, so its shortcut works while focus mode hides the menu bar.
    for (QAction* action : {newWindow, closeWindow, quit, contents}) {
        addAction(action);
    }
}

} // namespace tarvilo

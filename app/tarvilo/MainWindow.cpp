/*
 * Assembles one main window and its menu bar around objects that belong to the application. The
 * focused values and the toolbar are made first because the root view takes both by reference; the
 * onboarding then takes the root view, and the window is attached to the application's focused
 * scene last. The menus mix actions made here, such as closing the window, with actions owned by
 * the application's command objects. The text-editing items have no target of their own and look
 * up the focused field when they run.
 */
#include "MainWindow.h"

#include "MainToolbar.h"
#include "RootView.h"
#include "TarviloApp.h"
#include "navigation/FocusedScene.h"
#include "navigation/TableOfContentsCommands.h"
#include "onboarding/OnboardingCommands.h"
#include "onboarding/OnboardingPresenter.h"
#include "pagereader/FocusModeCommands.h"
#include "pagereader/MemorizationCommands.h"
#include "playback/PlaybackCommands.h"
#include "search/SearchCommands.h"
#include "settings/AppUpdateCommands.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <functional>

namespace tarvilo {

MainWindow::MainWindow(TarviloApp& app, QWidget* parent)
    : QMainWindow(parent), app_(app), focusedValues_(new FocusedValues(this)),
      toolbar_(new MainToolbar(this)) {
    setWindowTitle(qtTrId("app.name"));
    resize(1100, 800);
    addToolBar(Qt::TopToolBarArea, toolbar_);
    root_ = new RootView(app, *toolbar_, *focusedValues_, this);
    setCentralWidget(root_);
    onboarding_ = OnboardingPresenter::make(app, *this, *root_, toolbar_, *focusedValues_);
    buildMenus();
    app.focusedScene().attach(this, focusedValues_);
}

MainWindow::~MainWindow() = default;

void MainWindow::addTextEditing(QMenu& edit) {
    // One row of the Edit menu. A null key stands for a separator, and UnknownKey for a command
    // without a shortcut, as with delete.
    struct Command {
        const char* key;
        QKeySequence::StandardKey shortcut;
        std::function<void(QLineEdit&)> act;
    };
    const Command commands[] = {
        {"menu.edit.undo", QKeySequence::Undo, [](QLineEdit& field) { field.undo(); }},
        {"menu.edit.redo", QKeySequence::Redo, [](QLineEdit& field) { field.redo(); }},
        {nullptr, QKeySequence::UnknownKey, {}},
        {"menu.edit.cut", QKeySequence::Cut, [](QLineEdit& field) { field.cut(); }},
        {"menu.edit.copy", QKeySequence::Copy, [](QLineEdit& field) { field.copy(); }},
        {"menu.edit.paste", QKeySequence::Paste, [](QLineEdit& field) { field.paste(); }},
        {"menu.edit.delete", QKeySequence::UnknownKey, [](QLineEdit& field) { field.del(); }},
        {"menu.edit.selectAll", QKeySequence::SelectAll, [](QLineEdit& field) { field.selectAll(); }},
    };
    std::vector<QAction*> actions;
    for (const Command& command : commands) {
        if (command.key == nullptr) {
            edit.addSeparator();
            continue;
        }
        QAction* action = edit.addAction(qtTrId(command.key));
        if (command.shortcut != QKeySequence::UnknownKey) {
            // setShortcuts with a standard key takes all of the platform's bindings for it, where
            // setShortcut would keep just one.
            action->setShortcuts(command.shortcut);
        }
        // Copies the function, since the table is local and gone when the action fires. The
        // focused widget is looked up at that moment, so the command reaches the field in use then
        // and does nothing if the focus is elsewhere.
        connect(action, &QAction::triggered, this, [act = command.act] {
            if (auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
                act(*field);
            }
        });
        actions.push_back(action);
    }
    // The commands are there for a focused field only.
    const auto follow = [actions] {
        // Runs on each focus change in the application, not just in this window. The lambda holds
        // its own copy of the action list, and the connection ends with the window because the
        // window is its context object.
        const bool onField = qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr;
        for (QAction* action : actions) {
            action->setEnabled(onField);
        }
    };
    connect(qApp, &QApplication::focusChanged, this, follow);
    // Sets the first state by hand; otherwise the actions would stay enabled until the focus moved
    // for the first time.
    follow();
}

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
    // On macOS this role moves the item into the application menu.
    quit->setMenuRole(QAction::QuitRole);
    // Quitting goes through closing the windows, so each one gets its close event and may refuse
    // it, just as when it is closed alone.
    connect(quit, &QAction::triggered, qApp, &QApplication::closeAllWindows);

    // The text-editing commands act on the focused field; search follows them, the settings come last.
    QMenu* edit = menuBar()->addMenu(qtTrId("menu.edit"));
    addTextEditing(*edit);
    edit->addSeparator();
    // This action comes from the application's command object, unlike the ones created here with
    // the window as their receiver.
    edit->addAction(app_.searchCommands().action());
    edit->addSeparator();
    QAction* settings = edit->addAction(qtTrId("settings.menu"));
    settings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    connect(settings, &QAction::triggered, this, [this] { app_.openSettings(); });

    // The View menu in the order of its commands: contents, focus mode, memorization.
    QMenu* view = menuBar()->addMenu(qtTrId("menu.view"));
    view->addAction(app_.tableOfContentsCommands().action());
    view->addSeparator();
    view->addAction(app_.focusModeCommands().action());
    view->addSeparator();
    const MemorizationCommands& memorization = app_.memorizationCommands();
    view->addActions({memorization.toggle(), memorization.revealNext(), memorization.hideAll()});
    view->addSeparator();
    view->addAction(app_.playbackCommands().action());

    // Help: the onboarding's replay first.
    QMenu* help = menuBar()->addMenu(qtTrId("menu.help"));
    help->addAction(app_.onboardingCommands().action());
    help->addSeparator();
    help->addActions({app_.appUpdateCommands().check(), app_.appUpdateCommands().openRelease()});

    // The window keeps every command's action, so its shortcut works while focus mode hides the menu bar.
    addActions({newWindow, closeWindow, quit, settings});
    // These commands join the window through their own command objects, while the four actions
    // made above are added directly.
    app_.searchCommands().open().addTo(this);
    app_.tableOfContentsCommands().toggle().addTo(this);
    app_.focusModeCommands().toggle().addTo(this);
    memorization.addTo(this);
    app_.playbackCommands().toggle().addTo(this);
}

} // namespace tarvilo

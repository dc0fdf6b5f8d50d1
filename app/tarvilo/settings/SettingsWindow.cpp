/*
 * Gathers the application's shared services into one inputs value, hands it to a settings root
 * that fills the window, and wires the closing keys. The constructor does this once; each later
 * opening goes through present, which shows the same root again and lets it pick up a requested
 * tab.
 */
#include "settings/SettingsWindow.h"

#include "TarviloApp.h"
#include "data/download/BackgroundWork.h"
#include "localization/AppRelauncher.h"
#include "settings/SettingsNavigator.h"
#include "settings/SettingsRoot.h"

#include <QAction>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace tarvilo {

SettingsWindow::SettingsWindow(TarviloApp& app, QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(qtTrId("settings.window.title"));
    // Taken once, so the preference and the launch language passed below come from the same
    // object.
    const LanguagePreference language = app.languagePreference();
    SettingsRoot::Inputs inputs{
        .settings = app.settings(),
        .data = app.data(),
        .translations = app.translationStore(),
        .updates = app.sourceUpdates(),
        .storageDirectory = std::nullopt,
        .dataFolder = app.environment().dataFolder,
        .audio = app.audioDownloads(),
        .editionDownloads = app.editionDownloads(),
        .appUpdates = app.appUpdates(),
        .backgroundRunner = BackgroundWork::runner(app.backgroundWork()),
        .height = height,
        .languagePreference = language,
        // Only the General tab writes the override, so what it holds now is what the application started with.
        .languageAtLaunch = language.stored(),
        .relaunch = [](std::function<void()> onFailure) { AppRelauncher::relaunch(std::move(onFailure)); },
        .version = app.environment().version.value_or(QString()),
        .urlOpener = app.urlOpener(),
        .navigator = SettingsNavigator::shared(),
    };
    root_ = new SettingsRoot(std::move(inputs), SettingsTab::general, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(root_);
    setFixedSize(SettingsRoot::width, height);
    // Ctrl+W closes it as it closes a main window; Escape too (keyPressEvent), unless a control uses it.
    auto* closeWindow = new QAction(this);
    closeWindow->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    closeWindow->setShortcutContext(Qt::WindowShortcut);
    connect(closeWindow, &QAction::triggered, this, &QWidget::close);
    // A shortcut works only while a widget holds its action; without this line Ctrl+W would do
    // nothing.
    addAction(closeWindow);
}

// The key arrives here only if the focused child left it unaccepted. Escape with a modifier, such
// as Shift+Escape, goes to the base class and does not close the window.
void SettingsWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SettingsWindow::present() {
    show();
    // Also runs when the window is already open, so a new request can switch the tab of a visible
    // window.
    root_->applyRequestedTab();
    // show changes nothing for a window that is already visible; these two calls bring one lying
    // behind others to the front.
    raise();
    activateWindow();
}

} // namespace tarvilo

#include "settings/SettingsWindow.h"

#include "TarviloApp.h"
#include "data/download/BackgroundWork.h"
#include "localization/AppRelauncher.h"
#include "settings/SettingsNavigator.h"
#include "settings/SettingsRoot.h"

#include <QVBoxLayout>

namespace tarvilo {

SettingsWindow::SettingsWindow(TarviloApp& app, QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(qtTrId("settings.window.title"));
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
}

void SettingsWindow::present() {
    show();
    root_->applyRequestedTab();
    raise();
    activateWindow();
}

} // namespace tarvilo

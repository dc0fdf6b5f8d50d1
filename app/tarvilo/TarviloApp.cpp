#include "TarviloApp.h"

namespace tarvilo {

TarviloApp::TarviloApp() = default;

TarviloApp::~TarviloApp() = default;

void TarviloApp::showMainWindow() {
    if (!mainWindow_) {
        mainWindow_ = std::make_unique<QMainWindow>();
        mainWindow_->setWindowTitle(qtTrId("app.name"));
        mainWindow_->resize(1100, 800);
    }
    mainWindow_->show();
}

} // namespace tarvilo

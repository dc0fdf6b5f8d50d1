#pragma once

#include <QMainWindow>

#include <memory>

namespace tarvilo {

// The application's composition root: builds the long-lived objects once and owns them until the event
// loop ends.
class TarviloApp {
public:
    TarviloApp();
    ~TarviloApp();

    TarviloApp(const TarviloApp&) = delete;
    TarviloApp& operator=(const TarviloApp&) = delete;

    // Opens the first main window.
    void showMainWindow();

private:
    std::unique_ptr<QMainWindow> mainWindow_;
};

} // namespace tarvilo

#pragma once

#include "settings/SettingsTab.h"

#include <QWidget>

namespace tarvilo {

class SettingsRoot;
class TarviloApp;

/// The application's one settings window: the settings root over the application's shared objects, 640 by
/// 560 and not resizable. Escape and Ctrl+W close it. Closing it only hides it; it lives as long as the
/// application.
class SettingsWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int height = 560;

    explicit SettingsWindow(TarviloApp& app, QWidget* parent = nullptr);

    SettingsRoot& root() const { return *root_; }
    /// Shows the window (on the navigator's requested tab, if any), raised and active.
    void present();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    SettingsRoot* root_;
};

} // namespace tarvilo

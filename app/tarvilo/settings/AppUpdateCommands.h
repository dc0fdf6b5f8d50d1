#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QAction;

namespace tarvilo {

class AppUpdateModel;
class UrlOpener;

/// The two update items of the Help menu. "Check for updates" shows the About tab of the settings window
/// and starts a check (enabled only with an update model; choosing it during a check only brings the tab
/// forward). The release item is there only while a newer release is known and opens its download page.
/// Neither has a shortcut. Lives on the GUI thread; the actions may stand in every window's menu.
class AppUpdateCommands : public QObject {
    Q_OBJECT

public:
    /// `showAbout` opens the settings window on its About tab.
    AppUpdateCommands(AppUpdateModel* model, std::function<void()> showAbout, UrlOpener& opener,
                      QObject* parent = nullptr);

    QAction* check() const { return check_; }
    /// Visible only while a release is available.
    QAction* openRelease() const { return openRelease_; }

private:
    void apply();

    QPointer<AppUpdateModel> model_;
    std::function<void()> showAbout_;
    UrlOpener& opener_;
    QAction* check_;
    QAction* openRelease_;
};

} // namespace tarvilo

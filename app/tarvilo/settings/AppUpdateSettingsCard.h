#pragma once

#include "data/appupdate/AppUpdateModel.h"
#include "design/components/TarviloButtonKind.h"
#include "settings/SettingsCard.h"

#include <QPointer>
#include <optional>

namespace tarvilo {

class TarviloButton;
class TarviloLabel;
class TarviloSwitch;
class UrlOpener;

/// The update card of the About tab: the installed version and the state of the last check, the button that
/// starts a check or opens the download page of a newer release, and the switch of the daily check. Without
/// an update model it says that updates are not available here and offers nothing.
class AppUpdateSettingsCard : public SettingsCard {
    Q_OBJECT

public:
    static constexpr int rowSpacing = 16;
    static constexpr int labelSpacing = 4;
    static constexpr int detailLines = 3;

    struct Button {
        QString titleKey;
        TarviloButtonKind kind = TarviloButtonKind::secondary;
        bool enabled = true;
        /// True: opens the release's download page; false: starts a check.
        bool opensRelease = false;
        bool operator==(const Button&) const = default;
    };
    struct Scene {
        QString status;
        std::optional<QString> detail;
        Button button;
        bool operator==(const Scene&) const = default;
    };
    /// The card for a state of the check. Sizes in the locale named `locale`.
    static Scene scene(const AppUpdateModel::State& state, const QString& installedVersion, const QString& locale);

    AppUpdateSettingsCard(AppUpdateModel* model, QString installedVersion, UrlOpener& opener,
                          QWidget* parent = nullptr);

    /// None without a model.
    std::optional<Scene> currentScene() const;
    TarviloButton* actionButton() const { return button_; }
    TarviloSwitch* autoCheckSwitch() const { return switch_; }

private:
    void apply();
    void act();

    QPointer<AppUpdateModel> model_;
    QString installedVersion_;
    UrlOpener& opener_;
    TarviloLabel* status_ = nullptr;
    TarviloLabel* detail_ = nullptr;
    TarviloButton* button_ = nullptr;
    TarviloSwitch* switch_ = nullptr;
};

} // namespace tarvilo

#include "settings/AppUpdateCommands.h"

#include "data/appupdate/AppUpdateModel.h"
#include "platform/UrlOpener.h"

#include <QAction>

namespace tarvilo {

AppUpdateCommands::AppUpdateCommands(AppUpdateModel* model, std::function<void()> showAbout, UrlOpener& opener,
                                     QObject* parent)
    : QObject(parent), model_(model), showAbout_(std::move(showAbout)), opener_(opener),
      check_(new QAction(qtTrId("update.menu.check"), this)), openRelease_(new QAction(this)) {
    check_->setEnabled(model_ != nullptr);
    connect(check_, &QAction::triggered, this, [this] {
        if (showAbout_) {
            showAbout_();
        }
        if (model_) {
            model_->checkNow();
        }
    });
    connect(openRelease_, &QAction::triggered, this, [this] {
        if (model_) {
            if (const std::optional<AppRelease> release = model_->availableRelease()) {
                opener_.open(release->url);
            }
        }
    });
    if (model_) {
        connect(model_, &AppUpdateModel::stateChanged, this, &AppUpdateCommands::apply);
    }
    apply();
}

void AppUpdateCommands::apply() {
    const std::optional<AppRelease> release = model_ ? model_->availableRelease() : std::nullopt;
    // The version comes from the network: an ampersand in it is text, not a mnemonic.
    const QString version = release ? QString(release->version).replace(QLatin1Char('&'), QStringLiteral("&&"))
                                    : QString();
    openRelease_->setText(release ? qtTrId("update.menu.available").arg(version) : QString());
    openRelease_->setVisible(release.has_value());
}

} // namespace tarvilo

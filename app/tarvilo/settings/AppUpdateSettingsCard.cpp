#include "settings/AppUpdateSettingsCard.h"

#include "design/components/TarviloButton.h"
#include "design/components/TarviloLabel.h"
#include "design/components/TarviloSwitch.h"
#include "localization/AppLanguage.h"
#include "platform/UrlOpener.h"
#include "settings/AppUpdateText.h"
#include "settings/SettingsDivider.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cmath>

namespace tarvilo {

AppUpdateSettingsCard::Scene AppUpdateSettingsCard::scene(const AppUpdateModel::State& state,
                                                          const QString& installedVersion, const QString& locale) {
    Scene scene;
    scene.status = AppUpdateText::status(state).value_or(qtTrId("update.status.installed").arg(installedVersion));
    scene.detail = AppUpdateText::detail(state, installedVersion, locale);
    if (std::holds_alternative<AppUpdateModel::Available>(state)) {
        scene.button = {QStringLiteral(QT_TRID_NOOP("update.openDownload")), TarviloButtonKind::primary, true, true};
    } else {
        const bool checking = std::holds_alternative<AppUpdateModel::Checking>(state);
        scene.button = {checking ? QStringLiteral(QT_TRID_NOOP("update.checking"))
                                 : QStringLiteral(QT_TRID_NOOP("update.check")),
                        TarviloButtonKind::secondary, !checking, false};
    }
    return scene;
}

AppUpdateSettingsCard::AppUpdateSettingsCard(AppUpdateModel* model, QString installedVersion, UrlOpener& opener,
                                             QWidget* parent)
    : SettingsCard(parent), model_(model), installedVersion_(std::move(installedVersion)), opener_(opener) {
    content()->addWidget(new TarviloLabel(qtTrId("update.title"), TarviloTextStyle::bodyStrong, TarviloColorToken::text));
    if (!model_) {
        content()->addWidget(
            new TarviloLabel(qtTrId("update.unavailable"), TarviloTextStyle::caption, TarviloColorToken::textMuted));
        return;
    }

    auto* row = new QHBoxLayout;
    row->setSpacing(rowSpacing);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(labelSpacing);
    status_ = new TarviloLabel(QString(), TarviloTextStyle::body, TarviloColorToken::text);
    detail_ = new TarviloLabel(QString(), TarviloTextStyle::caption, TarviloColorToken::textMuted);
    // Release notes come from the network: plain text, at most three lines.
    detail_->setMaximumHeight(static_cast<int>(
        std::ceil(TarviloTextStyle(TarviloTextStyle::caption).format().linePitch() * detailLines)));
    texts->addWidget(status_);
    texts->addWidget(detail_);
    row->addLayout(texts, 1);
    button_ = new TarviloButton(QString(), TarviloButtonKind::secondary);
    button_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(button_, &QAbstractButton::clicked, this, &AppUpdateSettingsCard::act);
    row->addWidget(button_, 0, Qt::AlignVCenter);
    content()->addLayout(row);

    content()->addWidget(new SettingsDivider(TarviloColorToken::border));

    auto* switchRow = new QHBoxLayout;
    auto* switchTexts = new QVBoxLayout;
    switchTexts->setSpacing(labelSpacing);
    const QString autoTitle = qtTrId("update.auto");
    switchTexts->addWidget(new TarviloLabel(autoTitle, TarviloTextStyle::body, TarviloColorToken::text));
    switchTexts->addWidget(
        new TarviloLabel(qtTrId("update.auto.hint"), TarviloTextStyle::caption, TarviloColorToken::textMuted));
    switchRow->addLayout(switchTexts, 1);
    switch_ = new TarviloSwitch(autoTitle);
    switch_->setCheckable(true);
    connect(switch_, &QAbstractButton::clicked, this, [this](bool on) {
        if (model_) {
            model_->setAutoCheck(on);
        }
    });
    switchRow->addWidget(switch_, 0, Qt::AlignVCenter);
    content()->addLayout(switchRow);

    connect(model_, &AppUpdateModel::stateChanged, this, &AppUpdateSettingsCard::apply);
    connect(model_, &AppUpdateModel::autoCheckEnabledChanged, this, &AppUpdateSettingsCard::apply);
    apply();
}

std::optional<AppUpdateSettingsCard::Scene> AppUpdateSettingsCard::currentScene() const {
    if (!model_) {
        return std::nullopt;
    }
    return scene(model_->state(), installedVersion_, AppLanguage::current().rawValue());
}

void AppUpdateSettingsCard::apply() {
    const std::optional<Scene> look = currentScene();
    if (!look) {
        return;
    }
    status_->setText(look->status);
    detail_->setText(look->detail.value_or(QString()));
    detail_->setVisible(look->detail.has_value());
    button_->setTitle(qtTrId(look->button.titleKey.toLatin1().constData()));
    button_->setKind(look->button.kind);
    button_->setEnabled(look->button.enabled);
    const QSignalBlocker quiet(switch_);
    switch_->setChecked(model_->isAutoCheckEnabled());
}

void AppUpdateSettingsCard::act() {
    if (!model_) {
        return;
    }
    if (const std::optional<AppRelease> release = model_->availableRelease()) {
        opener_.open(release->url);
    } else {
        model_->checkNow();
    }
}

} // namespace tarvilo

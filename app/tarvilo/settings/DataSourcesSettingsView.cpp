#include "settings/DataSourcesSettingsView.h"

#include "data/translation/InstalledTranslation.h"
#include "design/components/TarviloButton.h"
#include "design/components/TarviloLabel.h"
#include "localization/AppLanguage.h"
#include "mushafdata/MushafDataModel.h"
#include "settings/ReciterAudioRow.h"
#include "settings/SettingsCard.h"
#include "settings/VersionBadge.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QVBoxLayout>

namespace tarvilo {

namespace {

QString dataSourceKey(const char* text) {
    return QString::fromLatin1(text);
}

QString translate(const QString& key) {
    return qtTrId(key.toLatin1().constData());
}

/// The title and origin of a card over its content.
QVBoxLayout* heading(const QString& title, const QString& origin) {
    auto* labels = new QVBoxLayout;
    labels->setSpacing(DataSourcesSettingsView::labelSpacing);
    labels->addWidget(new TarviloLabel(title, TarviloTextStyle::bodyStrong, TarviloColorToken::text));
    labels->addWidget(new TarviloLabel(origin, TarviloTextStyle::caption, TarviloColorToken::textMuted));
    return labels;
}

/// A line of a name and a version, both plain caption text in the muted colour.
QHBoxLayout* versionRow(const QString& name, const QString& version) {
    auto* row = new QHBoxLayout;
    auto* nameLabel = new TarviloLabel(name, TarviloTextStyle::caption, TarviloColorToken::textMuted);
    auto* versionLabel = new TarviloLabel(version, TarviloTextStyle::caption, TarviloColorToken::textMuted);
    versionLabel->setWordWrap(false);
    row->addWidget(nameLabel, 1);
    row->addWidget(versionLabel, 0, Qt::AlignVCenter);
    return row;
}

SettingsCard* sourcesCard(const DataSourcesSettingsView::SourcesCard& look) {
    auto* card = new SettingsCard;
    auto* top = new QHBoxLayout;
    top->addLayout(heading(translate(look.titleKey), translate(look.originKey)), 1);
    if (look.notInstalled) {
        top->addWidget(new VersionBadge(qtTrId("settings.sources.notInstalled")), 0, Qt::AlignTop);
    }
    card->content()->addLayout(top);
    if (!look.notInstalled) {
        for (const auto& [name, version] : look.rows) {
            card->content()->addLayout(versionRow(name, version));
        }
        card->content()->addWidget(new TarviloLabel(qtTrId("settings.sources.mushaf.versionNote"),
                                                    TarviloTextStyle::caption, TarviloColorToken::textMuted));
    }
    return card;
}

} // namespace

DataSourcesSettingsView::Scene DataSourcesSettingsView::scene(const std::optional<DataSourceReport>& report,
                                                              bool downloadsAudio) {
    Scene scene;
    scene.recitationAudio = downloadsAudio ? qtTrId("settings.sources.recitation.download")
                                           : qtTrId("settings.sources.recitation.unavailable");
    scene.mushaf = {dataSourceKey(QT_TRID_NOOP("settings.sources.mushaf.title")),
                    dataSourceKey(QT_TRID_NOOP("settings.sources.mushaf.origin")),
                    true,
                    {}};
    scene.surahInfo = {dataSourceKey(QT_TRID_NOOP("settings.sources.surahInfo.title")),
                       dataSourceKey(QT_TRID_NOOP("settings.sources.surahInfo.origin")),
                       true,
                       {}};
    if (!report) {
        return scene;
    }
    for (const MushafSourceRecord& record : report->mushaf) {
        scene.mushaf.rows.emplace_back(record.key, DataSourceReport::shortVersion(record.md5));
    }
    scene.mushaf.notInstalled = scene.mushaf.rows.empty();
    for (const SurahInfoSourceRecord& record : report->surahInfo) {
        scene.surahInfo.rows.emplace_back(record.language.rawValue(), DataSourceReport::shortVersion(record.md5));
    }
    scene.surahInfo.notInstalled = scene.surahInfo.rows.empty();
    for (const DataSourceReport::RecitationSourceRow& row : report->recitation) {
        std::optional<QString> version;
        if (row.source) {
            version = DataSourceReport::timingVersion(*row.source);
            scene.recitationVersionNote = true;
        }
        scene.recitation.push_back({ReciterAudioRow::title(row.reciter), version});
    }
    for (const DataSourceReport::TranslationSourceRow& row : report->translations) {
        scene.translations.push_back(
            row.installed ? TranslationCard{row.installed->title,
                                            qtTrId("settings.sources.version").arg(row.installed->version)}
                          : TranslationCard{row.translation.shortName(), qtTrId("settings.sources.notInstalled")});
    }
    return scene;
}

std::optional<QString>
DataSourcesSettingsView::statusMessage(const std::optional<SourceUpdateModel::State>& state,
                                       const std::optional<TranslationCheckProgress>& progress,
                                       const QString& locale) {
    if (!state) {
        return qtTrId("settings.sources.unavailable");
    }
    if (std::holds_alternative<SourceUpdateModel::Checking>(*state)) {
        return progressMessage(progress, locale);
    }
    if (const auto* updated = std::get_if<SourceUpdateModel::Updated>(&*state)) {
        return qtTrId("settings.sources.updated").arg(QLocale(locale).toString(updated->applied));
    }
    if (std::holds_alternative<SourceUpdateModel::UpToDate>(*state)) {
        return qtTrId("settings.sources.upToDate");
    }
    if (std::holds_alternative<SourceUpdateModel::Failed>(*state)) {
        return qtTrId("settings.sources.failed");
    }
    if (std::holds_alternative<SourceUpdateModel::Cancelled>(*state)) {
        return qtTrId("settings.sources.cancelled");
    }
    return std::nullopt;
}

std::optional<QString>
DataSourcesSettingsView::progressMessage(const std::optional<TranslationCheckProgress>& progress,
                                         const QString& locale) {
    if (!progress) {
        return std::nullopt;
    }
    if (std::holds_alternative<TranslationCheckProgress::CheckingVersions>(progress->value)) {
        return qtTrId("settings.sources.progress.versions");
    }
    QString progressKey;
    qint64 index = 0;
    qint64 total = 0;
    if (const auto* downloading = std::get_if<TranslationCheckProgress::Downloading>(&progress->value)) {
        progressKey = downloading->key;
        index = downloading->index;
        total = downloading->total;
    } else if (const auto* saved = std::get_if<TranslationCheckProgress::Saved>(&progress->value)) {
        progressKey = saved->key;
        index = saved->index;
        total = saved->total;
    }
    QString name = progressKey;
    for (const IndonesianTranslation translation : IndonesianTranslation::allCases()) {
        if (translation.key() == progressKey) {
            name = translation.shortName();
            break;
        }
    }
    const QLocale numbers(locale);
    return qtTrId("settings.sources.progress.downloading")
        .arg(name, numbers.toString(index), numbers.toString(total));
}

QString DataSourcesSettingsView::lastCheckedMessage(const std::optional<QDateTime>& modelTime,
                                                    const std::optional<QDateTime>& reportTime,
                                                    const QString& locale) {
    const std::optional<QDateTime> time = modelTime ? modelTime : reportTime;
    if (!time) {
        return qtTrId("settings.sources.neverChecked");
    }
    const QLocale dates(locale);
    const QDateTime local = time->toLocalTime();
    return qtTrId("settings.sources.lastChecked")
        .arg(dates.toString(local.date(), QStringLiteral("d MMM yyyy")) + QStringLiteral(", ") +
             dates.toString(local.time(), QLocale::ShortFormat));
}

DataSourcesSettingsView::DataSourcesSettingsView(MushafDataModel& data,
                                                 std::shared_ptr<TranslationStore> translations,
                                                 SourceUpdateModel* updates, bool downloadsAudio,
                                                 QWidget* parent)
    : QWidget(parent), data_(data), translations_(std::move(translations)), updates_(updates),
      downloadsAudio_(downloadsAudio) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    column->addWidget(
        new TarviloLabel(qtTrId("settings.sources.intro"), TarviloTextStyle::body, TarviloColorToken::textMuted));
    cards_ = new QWidget;
    auto* cards = new QVBoxLayout(cards_);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(spacing);
    column->addWidget(cards_);

    // The check: its button, the cancel button while it runs, and up to three lines.
    auto* check = new QVBoxLayout;
    check->setContentsMargins(0, checkInset, 0, 0);
    check->setSpacing(checkSpacing);
    checkButton_ = new TarviloButton(qtTrId("settings.sources.check"), TarviloButtonKind::secondary);
    checkButton_->setMaximumWidth(buttonMaximumWidth);
    connect(checkButton_, &QAbstractButton::clicked, this, [this] {
        if (updates_) {
            updates_->checkNow();
        }
    });
    check->addWidget(checkButton_, 0, Qt::AlignLeading);
    cancelButton_ = new TarviloButton(qtTrId("settings.sources.cancel"), TarviloButtonKind::secondary);
    cancelButton_->setMaximumWidth(buttonMaximumWidth);
    connect(cancelButton_, &QAbstractButton::clicked, this, [this] {
        if (updates_) {
            updates_->cancel();
        }
    });
    check->addWidget(cancelButton_, 0, Qt::AlignLeading);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(0);
    statusLabel_ = new TarviloLabel(QString(), TarviloTextStyle::caption, TarviloColorToken::textMuted);
    lastCheckedLabel_ = new TarviloLabel(QString(), TarviloTextStyle::caption, TarviloColorToken::textMuted);
    networkLabel_ = new TarviloLabel(qtTrId("settings.sources.network"), TarviloTextStyle::caption,
                                     TarviloColorToken::textMuted);
    lines->addWidget(statusLabel_);
    lines->addWidget(lastCheckedLabel_);
    lines->addWidget(networkLabel_);
    check->addLayout(lines);
    column->addLayout(check);

    connect(&data_, &MushafDataModel::generationChanged, this, &DataSourcesSettingsView::scheduleReload);
    connect(&data_, &MushafDataModel::surahInfoGenerationChanged, this, &DataSourcesSettingsView::scheduleReload);
    if (updates_) {
        connect(updates_, &SourceUpdateModel::generationChanged, this, &DataSourcesSettingsView::scheduleReload);
        connect(updates_, &SourceUpdateModel::stateChanged, this, &DataSourcesSettingsView::applyCheck);
        connect(updates_, &SourceUpdateModel::progressChanged, this, &DataSourcesSettingsView::applyCheck);
        connect(updates_, &SourceUpdateModel::lastCheckedAtChanged, this, &DataSourcesSettingsView::applyCheck);
    }
    rebuildCards();
    applyCheck();
    scheduleReload();
}

DataSourcesSettingsView::Scene DataSourcesSettingsView::currentScene() const {
    return scene(report_, downloadsAudio_);
}

QStringList DataSourcesSettingsView::checkLines() const {
    QStringList lines;
    for (const TarviloLabel* label : {statusLabel_, lastCheckedLabel_, networkLabel_}) {
        if (!label->isHidden()) {
            lines << label->text();
        }
    }
    return lines;
}

void DataSourcesSettingsView::scheduleReload() {
    if (reloadPending_) {
        return;
    }
    reloadPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            reloadPending_ = false;
            reload();
        },
        Qt::QueuedConnection);
}

void DataSourcesSettingsView::reload() {
    const std::optional<MushafPageSource>& source = data_.source();
    report_ = DataSourceReport::load(source ? source->store : nullptr, translations_, data_.surahInfoStore(),
                                     nullptr, nullptr, data_.recitationStore(), nullptr);
    rebuildCards();
    applyCheck();
    Q_EMIT reportChanged();
}

void DataSourcesSettingsView::rebuildCards() {
    const Scene look = currentScene();
    auto* layout = static_cast<QVBoxLayout*>(cards_->layout());
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    layout->addWidget(sourcesCard(look.mushaf));
    layout->addWidget(sourcesCard(look.surahInfo));

    auto* recitation = new SettingsCard;
    recitation->content()->addLayout(heading(qtTrId("settings.sources.recitation.title"),
                                             qtTrId("settings.sources.recitation.origin")));
    for (const RecitationRow& row : look.recitation) {
        auto* line = new QHBoxLayout;
        line->setSpacing(checkSpacing);
        line->addWidget(new TarviloLabel(row.label, TarviloTextStyle::caption, TarviloColorToken::text), 1);
        if (row.version) {
            auto* version = new TarviloLabel(*row.version, TarviloTextStyle::caption, TarviloColorToken::textMuted);
            version->setWordWrap(false);
            line->addWidget(version, 0, Qt::AlignVCenter);
        } else {
            line->addWidget(new VersionBadge(qtTrId("settings.sources.notInstalled")), 0, Qt::AlignVCenter);
        }
        recitation->content()->addLayout(line);
    }
    if (look.recitationVersionNote) {
        recitation->content()->addWidget(new TarviloLabel(qtTrId("settings.sources.mushaf.versionNote"),
                                                          TarviloTextStyle::caption, TarviloColorToken::textMuted));
    }
    recitation->content()->addWidget(
        new TarviloLabel(look.recitationAudio, TarviloTextStyle::caption, TarviloColorToken::textMuted));
    layout->addWidget(recitation);

    for (const TranslationCard& entry : look.translations) {
        auto* card = new SettingsCard;
        auto* top = new QHBoxLayout;
        top->addLayout(heading(entry.title, QString(quranEncSourceName)), 1);
        top->addWidget(new VersionBadge(entry.badge), 0, Qt::AlignTop);
        card->content()->addLayout(top);
        layout->addWidget(card);
    }
}

void DataSourcesSettingsView::applyCheck() {
    const QString locale = AppLanguage::current().rawValue();
    const bool checking = updates_ && updates_->isChecking();
    checkButton_->setTitle(checking ? qtTrId("settings.sources.checking") : qtTrId("settings.sources.check"));
    checkButton_->setEnabled(updates_ && !checking);
    cancelButton_->setVisible(checking);
    const std::optional<QString> status =
        statusMessage(updates_ ? std::optional<SourceUpdateModel::State>(updates_->state()) : std::nullopt,
                      updates_ ? updates_->progress() : std::nullopt, locale);
    statusLabel_->setText(status.value_or(QString()));
    statusLabel_->setVisible(status.has_value());
    lastCheckedLabel_->setText(lastCheckedMessage(updates_ ? updates_->lastCheckedAt() : std::nullopt,
                                                  report_ ? report_->lastCheckedAt : std::nullopt, locale));
}

} // namespace tarvilo

/*
 * Derives a plain scene (status text, buttons, status row) from the download model and rebuilds
 * the row's widgets from it on each state, partial size or theme change. The scene is computed by
 * static functions that touch no widget, so what is shown follows from the model alone. Starting
 * goes straight to the model, while the discard and remove buttons pass through one shared
 * confirmation dialog. Removal first moves the reader and the data model off the edition, then has
 * the files removed on a later turn of the event loop.
 */
#include "settings/MushafDownloadSettingsRow.h"

#include "mushafdata/MushafDataModel.h"
#include "data/download/MushafEditionDownloads.h"
#include "design/TarviloTheme.h"
#include "design/components/TarviloButton.h"
#include "design/components/TarviloLabel.h"
#include "reader/ReadingSettings.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tarvilo {

namespace {

using DownloadState = MushafEditionDownloadState;

// Discarding and removing share one title. For start the partial size decides: 0 bytes gives the
// start title, 4096 bytes the resume title.
const char* titleKeyOf(MushafDownloadSettingsRow::Action action, qint64 partialBytes) {
    switch (action) {
    case MushafDownloadSettingsRow::Action::discard:
    case MushafDownloadSettingsRow::Action::remove:
        return "mushaf.download.remove";
    case MushafDownloadSettingsRow::Action::start:
        return partialBytes > 0 ? "mushaf.download.resume" : "mushaf.download.start";
    }
    return "";
}

} // namespace

MushafDownloadSettingsRow::Model MushafDownloadSettingsRow::modelOf(const MushafEditionDownloads& downloads) {
    const bool installed = downloads.isInstalled();
    // The installed size is asked for only while the edition is installed; otherwise it stays
    // empty.
    return {downloads.state(), downloads.partialBytes(), installed,
            installed ? downloads.installedBytes() : std::nullopt};
}

MushafDownloadSettingsRow::Scene MushafDownloadSettingsRow::scene(const Model& model,
                                                                  const MushafDownloadOption& option) {
    Scene scene;
    const DownloadState& state = model.state;
    const qint64 partial = model.partialBytes;
    // A failed removal that left the edition installed still reads as installed. If the edition is
    // gone, the state falls through to the branches below.
    if (state.is<DownloadState::Installed>() ||
        (state.is<DownloadState::RemoveFailed>() && model.isInstalled)) {
        const std::optional<qint64> bytes = model.installedBytes;
        // An unknown size fills the placeholder with empty text instead of a misleading 0.
        scene.statusText = qtTrId("settings.downloads.mushaf.installed")
                               .arg(bytes ? MushafDownloadOption::byteText(*bytes) : QString());
    } else if (state.isBusy()) {
        scene.statusText = option.subtitle();
    } else {
        // One kept byte is enough to switch from the "not installed" wording to the partial one,
        // the same threshold that offers discard below.
        const QString prefix =
            partial < 1
                ? qtTrId("settings.downloads.mushaf.notInstalled")
                : qtTrId("settings.downloads.mushaf.partial").arg(MushafDownloadOption::byteText(partial));
        scene.statusText = prefix + QStringLiteral(" \u00B7 ") + option.subtitle();
    }

    const auto button = [partial](Action action) {
        return Button{action, QString::fromLatin1(titleKeyOf(action, partial))};
    };
    // After a failure this row offers discard at most, and no button when nothing was kept.
    if (state.is<DownloadState::Failed>()) {
        if (partial >= 1) {
            scene.actions.push_back(button(Action::discard));
        }
    } else if (state.is<DownloadState::Idle>() || state.is<DownloadState::Cancelled>()) {
        // With 2048 bytes kept and a source available, the buttons are discard, then start titled
        // as resume; with 0 bytes, start alone.
        if (partial >= 1) {
            scene.actions.push_back(button(Action::discard));
        }
        // Without an archive source in this build there is nothing to start: the status says why.
        if (option.available) {
            scene.actions.push_back(button(Action::start));
        }
    } else if (state.is<DownloadState::Installed>()) {
        // Busy states and a failed removal match no branch, so they add no button to this row.
        scene.actions.push_back(button(Action::remove));
    }
    scene.status = MushafDownloadStatusRow::scene(option);
    return scene;
}

// Widgets are created without a parent; adding the layouts to the column, which belongs to this
// row, makes the row or its actions box their owner.
MushafDownloadSettingsRow::MushafDownloadSettingsRow(MushafEditionDownloads& downloads,
                                                     ReadingSettings& settings, MushafDataModel* data,
                                                     QWidget* parent)
    : QWidget(parent), downloads_(downloads), settings_(settings), data_(data) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);

    auto* top = new QHBoxLayout;
    top->setSpacing(spacing);
    auto* labels = new QVBoxLayout;
    labels->setSpacing(labelSpacing);
    labels->addWidget(new TarviloLabel(qtTrId("aa.mushaf.madinah1441"), TarviloTextStyle::bodyStrong,
                                       TarviloColorToken::text));
    statusLabel_ = new TarviloLabel(QString(), TarviloTextStyle::caption, TarviloColorToken::textMuted);
    labels->addWidget(statusLabel_);
    top->addLayout(labels, 1);
    top->addSpacing(spacing);
    actionsBox_ = new QWidget;
    auto* actions = new QHBoxLayout(actionsBox_);
    actions->setContentsMargins(0, 0, 0, 0);
    actions->setSpacing(spacing);
    top->addWidget(actionsBox_, 0, Qt::AlignVCenter);
    column->addLayout(top);

    // Has to exist before the first rebuild(), which hands it a new option.
    statusRow_ = new MushafDownloadStatusRow(option());
    column->addWidget(statusRow_);

    connect(&downloads_, &MushafEditionDownloads::stateChanged, this, &MushafDownloadSettingsRow::rebuild);
    connect(&downloads_, &MushafEditionDownloads::partialBytesChanged, this,
            &MushafDownloadSettingsRow::rebuild);
    rebuild();
}

// Replaces the option's removal with remove(), so a removal begun in the status row also resets
// the preference and the data model. It does not pass through confirm(). The guarded pointer turns
// the callback into a no-op if the option outlives the row.
MushafDownloadOption MushafDownloadSettingsRow::option() const {
    MushafDownloadOption option(downloads_, false);
    const QPointer<MushafDownloadSettingsRow> self(const_cast<MushafDownloadSettingsRow*>(this));
    option.remove = [self] {
        if (self) {
            self->remove();
        }
    };
    return option;
}

MushafDownloadSettingsRow::Scene MushafDownloadSettingsRow::currentScene() const {
    return scene(modelOf(downloads_), option());
}

// Returns null when the current scene does not offer the action. A result is good only until the
// next rebuild(), which replaces the buttons.
QAbstractButton* MushafDownloadSettingsRow::actionButton(Action action) const {
    for (const auto& [kind, button] : buttons_) {
        if (kind == action) {
            return button;
        }
    }
    return nullptr;
}

void MushafDownloadSettingsRow::rebuild() {
    const Scene look = currentScene();
    statusLabel_->setText(look.statusText);
    auto* actions = static_cast<QHBoxLayout*>(actionsBox_->layout());
    // takeAt() hands over the layout item but not its widget, so each is disposed of separately.
    // The widget is deleted later because a click on that very button may have led here, and
    // hidden now so that it does not linger beside its successor.
    while (QLayoutItem* item = actions->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // The old buttons live until the event loop deletes them; clearing the list keeps
    // actionButton() from returning one.
    buttons_.clear();
    for (const Button& entry : look.actions) {
        auto* button =
            new TarviloButton(qtTrId(entry.titleKey.toLatin1().constData()), TarviloButtonKind::secondary);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        const Action action = entry.action;
        connect(button, &QAbstractButton::clicked, this, [this, action] {
            if (action == Action::start) {
                downloads_.start(false);
            } else {
                confirm(action);
            }
        });
        actions->addWidget(button);
        buttons_.emplace_back(action, button);
    }
    // Hiding the empty box frees its space in the row for the labels.
    actionsBox_->setVisible(!look.actions.empty());
    statusRow_->setOption(option());
    setAccessibleName(qtTrId("aa.mushaf.madinah1441") + QStringLiteral(", ") + look.statusText);
}

// While a dialog is open, further requests are ignored, whichever action they name. The guarded
// pointer becomes null once the closed box is deleted, which allows the next request.
void MushafDownloadSettingsRow::confirm(Action action) {
    if (confirmation_) {
        return;
    }
    const bool discarding = action == Action::discard;
    (discarding ? confirmingDiscard_ : confirmingRemove_) = true;
    auto* box = new QMessageBox(this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setIcon(QMessageBox::Warning);
    box->setTextFormat(Qt::PlainText);
    box->setText(discarding ? qtTrId("mushaf.discard.confirm.title")
                            : qtTrId("mushaf.remove.confirm.title").arg(qtTrId("aa.mushaf.madinah1441")));
    box->setInformativeText(discarding ? qtTrId("mushaf.discard.confirm.message")
                                       : qtTrId("mushaf.remove.confirm.message"));
    QPushButton* destructive = box->addButton(qtTrId("mushaf.download.remove"), QMessageBox::DestructiveRole);
    box->addButton(QMessageBox::Cancel);
    // Pressing Enter without choosing a button cancels, so the destructive choice has to be
    // deliberate.
    box->setDefaultButton(QMessageBox::Cancel);
    const QPointer<QPushButton> chosen(destructive);
    // Runs for every way of closing the dialog. The flag is reset before the outcome is examined,
    // so cancelling clears it too; only the destructive button leads on to a deletion.
    connect(box, &QMessageBox::finished, this, [this, box, chosen, discarding] {
        const bool confirmed = chosen && box->clickedButton() == chosen;
        (discarding ? confirmingDiscard_ : confirmingRemove_) = false;
        if (!confirmed) {
            return;
        }
        if (discarding) {
            downloads_.discardPartial();
        } else {
            remove();
        }
    });
    confirmation_ = box;
    // Returns at once; the answer arrives through the finished handler above.
    box->open();
}

// The order matters: the preference and the data model let go of the edition before its files are
// touched. A preference for another edition is left as it is.
void MushafDownloadSettingsRow::remove() {
    if (settings_.preferences().mushaf == MushafEdition::madinah1441) {
        settings_.update(
            [](ReadingPreferences& preferences) { preferences.mushaf = MushafEdition::madinah1405; });
    }
    if (data_) {
        data_->leave(MushafLayoutEdition::madinah1441);
    }
    const QPointer<MushafEditionDownloads> model(&downloads_);
    // The zero timer defers the removal until control is back in the event loop, after the calls
    // above have returned. It is tied to the download model and captures nothing of the row, so it
    // still runs if the row is destroyed meanwhile.
    QTimer::singleShot(0, &downloads_, [model] {
        if (model) {
            model->remove();
        }
    });
}

// The theme event is still passed on to QWidget after the rebuild.
bool MushafDownloadSettingsRow::event(QEvent* event) {
    if (event->type() == TarviloTheme::changedEventType()) {
        rebuild();
    }
    return QWidget::event(event);
}

} // namespace tarvilo

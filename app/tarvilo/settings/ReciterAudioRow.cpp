/*
 * Shows one reciter's audio by taking a snapshot of the shared downloads object and deriving the
 * status text, failure text and buttons from it in static functions. The downloads object signals
 * changes with a reciter's id; the row ignores other ids and re-reads its whole state for its own.
 * Labels and progress bar are updated on each refresh, but the buttons are replaced only when
 * their set changes. Button clicks call back into the downloads object, deletion only after a
 * confirmation, and the resulting signals bring the row up to date.
 */
#include "settings/ReciterAudioRow.h"

#include "audio/ReciterDownloads.h"
#include "data/settings/StorageFormat.h"
#include "design/components/TarviloButton.h"
#include "design/components/TarviloLabel.h"
#include "localization/AppLanguage.h"
#include "settings/AudioProgressBar.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace tarvilo {

namespace {

const QString kSeparator = QStringLiteral(" \u00B7 ");

} // namespace

// A reciter missing from one of the maps leaves that field at its default, which the functions
// below treat as "no value" rather than as an error.
ReciterAudioRow::State ReciterAudioRow::stateOf(const ReciterDownloads& audio, const Reciter& reciter) {
    State state;
    state.downloading = audio.isDownloading(reciter);
    if (const auto found = audio.progress().find(reciter.id); found != audio.progress().end()) {
        state.progress = found->second;
    }
    state.status = audio.status(reciter);
    if (const auto found = audio.bytesOnDisk().find(reciter.id); found != audio.bytesOnDisk().end()) {
        state.bytesOnDisk = found->second;
    }
    if (const auto found = audio.failures().find(reciter.id); found != audio.failures().end()) {
        state.failure = found->second;
    }
    return state;
}

QString ReciterAudioRow::title(const QString& name, const QString& style) {
    QString joined = name;
    // The word joiner after each hyphen forbids a line break there, so "A-B" stays together. The
    // no-break spaces below do the same around the dot.
    joined.replace(QLatin1Char('-'), QStringLiteral("-\u2060"));
    return joined + QStringLiteral("\u00A0\u00B7\u00A0") + style;
}

QString ReciterAudioRow::title(const Reciter& reciter) {
    return title(qtTrId(reciter.nameKey.toLatin1().constData()), qtTrId(reciter.styleKey.toLatin1().constData()));
}

QString ReciterAudioRow::statusText(const State& state, const QString& locale) {
    const QLocale numbers(locale);
    if (state.downloading) {
        const double fraction = state.progress ? state.progress->fraction : 0.0;
        // Clamping and rounding down keep the figure within 0 to 100: 0.999 shows 99, and 1.7
        // shows 100. NaN and infinity give 0, since converting NaN to int would be undefined.
        const int percent = std::isfinite(fraction) ? static_cast<int>(std::floor(std::clamp(fraction, 0.0, 1.0) * 100))
                                                    : 0;
        return qtTrId("reciter.status.downloading").arg(numbers.toString(percent));
    }
    QString text;
    if (const auto* partial = std::get_if<ReciterDownloadStatus::Partial>(&state.status.value)) {
        // Passing both numbers to one arg() call fills the placeholders in a single pass, so text
        // inserted first is not searched for the second.
        text = qtTrId("reciter.status.partial")
                   .arg(numbers.toString(partial->completed), numbers.toString(partial->total));
    } else if (state.status.isComplete()) {
        text = qtTrId("reciter.status.complete");
    } else {
        text = qtTrId("reciter.status.notDownloaded");
    }
    // Applies to all three wordings above, so files left behind by a reciter that counts as not
    // downloaded still show their size. Zero bytes or an unknown size add nothing.
    if (state.bytesOnDisk && *state.bytesOnDisk >= 1) {
        text += kSeparator + StorageFormat::string(*state.bytesOnDisk, locale);
    }
    return text;
}

// A running download hides an earlier failure, even if it is still recorded.
std::optional<QString> ReciterAudioRow::failureText(const State& state) {
    if (state.downloading || !state.failure) {
        return std::nullopt;
    }
    const ReciterDownloadFailure& failure = *state.failure;
    if (failure.isVerification()) {
        return qtTrId("reciter.error.verification").arg(QLocale().toString(failure.surah()));
    }
    if (failure.isNetwork()) {
        return qtTrId("reciter.error.network").arg(QLocale().toString(failure.surah()));
    }
    if (failure.isStorage()) {
        return qtTrId("reciter.error.storage");
    }
    // Catches each failure that is none of the three kinds above. Like the storage message, it
    // names no surah.
    return qtTrId("reciter.error.dataMissing.bundled");
}

// The keys are only marked for translation here; refresh() translates them when it creates the
// buttons. The tests run in order of precedence, so a running download offers cancel alone,
// whatever is already on disk.
std::vector<ReciterAudioRow::Button> ReciterAudioRow::actions(const State& state) {
    const Button download{Action::download, QStringLiteral(QT_TRID_NOOP("reciter.action.download"))};
    const Button resume{Action::resume, QStringLiteral(QT_TRID_NOOP("reciter.action.resume"))};
    const Button cancel{Action::cancel, QStringLiteral(QT_TRID_NOOP("reciter.action.cancel"))};
    const Button remove{Action::remove, QStringLiteral(QT_TRID_NOOP("reciter.action.delete"))};
    if (state.downloading) {
        return {cancel};
    }
    if (state.status.isPartial()) {
        return {resume, remove};
    }
    if (state.status.isComplete()) {
        return {remove};
    }
    // Reached when the status is neither partial nor complete. With 500 stray bytes the user can
    // still delete them; with 0 or an unknown size only download is offered.
    if (state.bytesOnDisk && *state.bytesOnDisk > 0) {
        return {download, remove};
    }
    return {download};
}

ReciterAudioRow::ReciterAudioRow(ReciterDownloads& audio, Reciter reciter, QWidget* parent)
    : QWidget(parent), audio_(audio), reciter_(std::move(reciter)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);

    auto* top = new QHBoxLayout;
    top->setSpacing(spacing);
    auto* labels = new QVBoxLayout;
    labels->setSpacing(labelSpacing);
    labels->addWidget(new TarviloLabel(title(reciter_), TarviloTextStyle::bodyStrong, TarviloColorToken::text));
    // For other reciters the mark stays null, which is what showsDefaultMark() tests.
    if (reciter_ == Reciter::defaultReciter()) {
        defaultMark_ = new TarviloLabel(qtTrId("reciter.default"), TarviloTextStyle::caption, TarviloColorToken::sageInk);
        labels->addWidget(defaultMark_);
    }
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

    progressBar_ = new AudioProgressBar(0);
    column->addWidget(progressBar_);
    failureLabel_ = new TarviloLabel(QString(), TarviloTextStyle::caption, TarviloColorToken::text);
    column->addWidget(failureLabel_);

    // The four signals share this filter, so a change to one reciter does not redraw the rows of
    // the others.
    const auto follow = [this](const QString& reciterID) {
        if (reciterID == reciter_.id) {
            refresh();
        }
    };
    connect(&audio_, &ReciterDownloads::statusesChanged, this, follow);
    connect(&audio_, &ReciterDownloads::bytesOnDiskChanged, this, follow);
    connect(&audio_, &ReciterDownloads::progressChanged, this, follow);
    connect(&audio_, &ReciterDownloads::failuresChanged, this, follow);
    // Fills the empty labels and creates the first buttons, so it has to come after all the
    // widgets above exist.
    refresh();
}

ReciterAudioRow::State ReciterAudioRow::currentState() const {
    return stateOf(audio_, reciter_);
}

QString ReciterAudioRow::currentStatusText() const {
    return statusText(currentState(), AppLanguage::current().rawValue());
}

// Returns null when the action is not offered now. Callers should not keep the pointer across a
// refresh that changes the set of buttons.
QAbstractButton* ReciterAudioRow::actionButton(Action action) const {
    for (const auto& [kind, button] : buttons_) {
        if (kind == action) {
            return button;
        }
    }
    return nullptr;
}

bool ReciterAudioRow::showsDefaultMark() const {
    return defaultMark_ != nullptr;
}

void ReciterAudioRow::refresh() {
    const State state = currentState();
    const QString status = currentStatusText();
    statusLabel_->setText(status);
    progressBar_->setVisible(state.downloading);
    // The bar falls back to 0 when no progress is known, so a new download does not start from an
    // old value.
    progressBar_->setFraction(state.progress ? state.progress->fraction : 0.0);
    const std::optional<QString> failure = failureText(state);
    failureLabel_->setText(failure.value_or(QString()));
    failureLabel_->setVisible(failure.has_value());
    setAccessibleName(title(reciter_) + QStringLiteral(", ") + status);

    const std::vector<Button> wanted = actions(state);
    // Progress signals can come often while the buttons stay the same. Returning here keeps the
    // existing cancel button, with its focus and any press in progress; the labels and the bar are
    // already updated.
    if (wanted == shownActions_) {
        return;
    }
    shownActions_ = wanted;
    auto* layout = static_cast<QHBoxLayout*>(actionsBox_->layout());
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // A click may be what changed the state: the clicked button goes once its handler is done.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // Drops the outgoing buttons from the lookup, although they exist until the event loop deletes
    // them.
    buttons_.clear();
    for (const Button& entry : wanted) {
        auto* button = new TarviloButton(qtTrId(entry.titleKey.toLatin1().constData()), TarviloButtonKind::secondary);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        const Action action = entry.action;
        connect(button, &QAbstractButton::clicked, this, [this, action] {
            switch (action) {
            case Action::download:
            case Action::resume:
                // Download and resume differ only in their titles: both make the same start call.
                audio_.start(reciter_);
                break;
            case Action::cancel:
                audio_.cancel(reciter_);
                break;
            case Action::remove:
                confirmDelete();
                break;
            }
        });
        layout->addWidget(button);
        buttons_.emplace_back(action, button);
    }
}

void ReciterAudioRow::confirmDelete() {
    // Allows one dialog at a time; the guarded pointer resets itself when the closed box is
    // deleted.
    if (confirmation_) {
        return;
    }
    auto* box = new QMessageBox(this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setIcon(QMessageBox::Warning);
    box->setTextFormat(Qt::PlainText);
    box->setText(qtTrId("reciter.delete.confirm.title").arg(title(reciter_)));
    box->setInformativeText(qtTrId("reciter.delete.confirm.message"));
    QPushButton* destructive = box->addButton(qtTrId("reciter.action.delete"), QMessageBox::DestructiveRole);
    box->addButton(QMessageBox::Cancel);
    // Makes Enter cancel instead of delete.
    box->setDefaultButton(QMessageBox::Cancel);
    const QPointer<QPushButton> chosen(destructive);
    // Closing the dialog in any way other than the destructive button leaves the audio as it is.
    // The row is not refreshed here; it waits for the signals of the downloads object.
    connect(box, &QMessageBox::finished, this, [this, box, chosen] {
        if (chosen && box->clickedButton() == chosen) {
            audio_.deleteAudio(reciter_);
        }
    });
    confirmation_ = box;
    box->open();
}

} // namespace tarvilo

/*
 * Turns a download option into a row in two steps: a function without side effects picks the bar,
 * message and button from the state, then the row's widgets are replaced to match. Each new option
 * discards the previous widgets, so a button pointer obtained earlier must not be kept across a
 * change of option. Clicks go to the callbacks of the option held at that moment.
 */
#include "readingmenu/MushafDownloadStatusRow.h"

#include "design/components/TarviloButton.h"
#include "design/components/TarviloLabel.h"
#include "settings/AudioProgressBar.h"

#include <QHBoxLayout>

namespace tarvilo {

MushafDownloadStatusRow::Scene MushafDownloadStatusRow::scene(const MushafDownloadOption& option) {
    Scene scene;
    const MushafEditionDownloadState& state = option.state;
    // The branches exclude one another, so a bar and a failure message never appear together.
    // Cancel is offered only while the state reports a fraction.
    if (const std::optional<double> fraction = state.fraction()) {
        scene.progress = *fraction;
        scene.action = Action::cancel;
    } else if (state.is<MushafEditionDownloadState::Verifying>() ||
               state.is<MushafEditionDownloadState::Installing>()) {
        // These steps show a full bar and leave the action empty, so there is no button.
        scene.progress = 1.0;
    } else if (const MushafEditionDownloadFailure* failure = state.failure()) {
        scene.failureText = option.failureText();
        // Without an archive to fetch, the message stays but no retry button is offered.
        if (failure->kind != MushafEditionDownloadFailure::Kind::sourceGone && option.available) {
            scene.action = Action::retry;
        }
    } else if (state.is<MushafEditionDownloadState::RemoveFailed>()) {
        scene.failureText = option.failureText();
        scene.action = Action::retryRemove;
    }
    return scene;
}

const char* MushafDownloadStatusRow::titleKey(Action action) {
    switch (action) {
    case Action::cancel:
        return "mushaf.download.cancel";
    case Action::retry:
        return "mushaf.download.retry";
    case Action::retryRemove:
        return "mushaf.remove.retry";
    }
    return "";
}

MushafDownloadStatusRow::MushafDownloadStatusRow(MushafDownloadOption option, QWidget* parent)
    : QWidget(parent), option_(std::move(option)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    rebuild();
}

void MushafDownloadStatusRow::setOption(MushafDownloadOption option) {
    option_ = std::move(option);
    rebuild();
}

void MushafDownloadStatusRow::rebuild() {
    auto* row = static_cast<QHBoxLayout*>(layout());
    // Taking an item passes its ownership here, and a null item ends the loop. The item does not
    // own its widget, so each is disposed of separately. The widget is hidden at once but deleted
    // later, because this can run inside the click signal of the very button being removed.
    while (QLayoutItem* item = row->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // Cleared before the early return below, so that the accessor does not hand out a button
    // already due for deletion.
    button_ = nullptr;
    const Scene look = currentScene();
    // Shown and hidden only inside a parent: a row without one would otherwise open as a window.
    if (look.isEmpty()) {
        hide();
    } else if (parentWidget() && isHidden() && testAttribute(Qt::WA_WState_ExplicitShowHide)) {
        // Brings back a row that was explicitly hidden, for example by an earlier empty option. A
        // new row without that mark is left to be shown along with its parent.
        show();
    }
    if (look.isEmpty()) {
        setAccessibleName(QString());
        return;
    }
    if (look.progress) {
        row->addWidget(new AudioProgressBar(*look.progress), 1, Qt::AlignVCenter);
    }
    if (look.failureText) {
        auto* text = new TarviloLabel(*look.failureText, TarviloTextStyle::caption, TarviloColorToken::text);
        text->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
        row->addWidget(text, 1, Qt::AlignVCenter);
        setAccessibleName(*look.failureText);
    } else {
        setAccessibleName(option_.subtitle());
    }
    if (look.action) {
        auto* button = new TarviloButton(qtTrId(titleKey(*look.action)), TarviloButtonKind::secondary);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        const Action action = *look.action;
        // The connection keeps the action rather than a callback, so a click uses the current
        // option. Retry runs its start and retryRemove its remove.
        connect(button, &QAbstractButton::clicked, this, [this, action] {
            // Copied first: the action may rebuild this row.
            const std::function<void()> run = action == Action::cancel  ? option_.cancel
                                              : action == Action::retry ? option_.start
                                                                        : option_.remove;
            if (run) {
                run();
            }
        });
        row->addWidget(button, 0, Qt::AlignVCenter);
        button_ = button;
    }
}

} // namespace tarvilo

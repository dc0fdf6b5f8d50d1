/*
 * Mirrors the controller's state in a button: `refresh` recomputes icon, name and enabled state
 * from scratch, so the setters and signals that lead to it may come in any order.
 */
#include "playback/PlaybackToolbarButton.h"

#include "reader/playback/AyahPlaybackController.h"

namespace tarvilo {

PlaybackToolbarButton::PlaybackToolbarButton(QWidget* parent)
    : TarviloIconButton(u"play.fill"_qs, qtTrId("player.play"), parent) {
    setObjectName(u"playbackToolbarButton"_qs);
    setToolTip(qtTrId("player.page.help"));
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (playback_) {
            playback_->toggle();
        }
    });
    // With no controller or data yet, this leaves the button disabled from the start.
    refresh();
}

void PlaybackToolbarButton::setPlayback(AyahPlaybackController* playback) {
    // Only the state connection of the former controller is cut. Its `destroyed` connection stays,
    // and merely causes one more refresh that reads the controller held by then.
    QObject::disconnect(stateWatch_);
    playback_ = playback;
    if (playback != nullptr) {
        stateWatch_ =
            connect(playback, &AyahPlaybackController::stateChanged, this, &PlaybackToolbarButton::refresh);
        // A controller that goes away leaves the button disabled.
        connect(playback, &QObject::destroyed, this, &PlaybackToolbarButton::refresh, Qt::QueuedConnection);
    }
    refresh();
}

void PlaybackToolbarButton::setDataAvailable(bool available) {
    dataAvailable_ = available;
    refresh();
}

bool PlaybackToolbarButton::showsPlaying() const {
    return playback_ && playback_->player().state() == RecitationPlayer::State::playing;
}

void PlaybackToolbarButton::refresh() {
    const bool playing = showsPlaying();
    setSystemImage(playing ? u"pause.fill"_qs : u"play.fill"_qs);
    setAccessibleName(playing ? qtTrId("player.pause") : qtTrId("player.play"));
    setEnabled(dataAvailable_ && playback_);
}

} // namespace tarvilo

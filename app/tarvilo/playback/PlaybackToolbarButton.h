#pragma once

#include "design/components/TarviloIconButton.h"
#include "reader/playback/AyahPlaybackController.h"

#include <QPointer>

namespace tarvilo {

/// The play/pause button of the main window's toolbar: "pause.fill" with the name "player.pause" while the
/// window's controller plays, else "play.fill" with "player.play"; clicking toggles the controller. Disabled
/// without mushaf data or without a controller.
class PlaybackToolbarButton : public TarviloIconButton {
    Q_OBJECT

public:
    explicit PlaybackToolbarButton(QWidget* parent = nullptr);

    /// The window's controller; null while it has none.
    void setPlayback(AyahPlaybackController* playback);
    AyahPlaybackController* playback() const { return playback_.data(); }
    /// Whether the window has mushaf data to play.
    void setDataAvailable(bool available);

    /// A controller is present and its player plays.
    bool showsPlaying() const;

private:
    void refresh();

    QPointer<AyahPlaybackController> playback_;
    bool dataAvailable_ = false;
    QMetaObject::Connection stateWatch_;
};

} // namespace tarvilo

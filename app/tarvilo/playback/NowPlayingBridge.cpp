/*
 * Keeps the now-playing center and the hub's active controller in step, in both directions.
 * Outward, change signals lead to scheduleObserve, whose queued call runs observe: it renews the
 * signal connections for whichever controller is active by then and hands currentContent to apply.
 * Inward, the handlers registered by start pass each command to handle, which asks the hub for the
 * controller anew, so no controller pointer is kept here that could go stale.
 */
#include "playback/NowPlayingBridge.h"

#include "playback/PlaybackHub.h"
#include "reader/navigation/ReaderPosition.h"
#include "reader/playback/AyahPlaybackController.h"

#include <QPointer>

namespace tarvilo {

NowPlayingBridge::NowPlayingBridge(PlaybackHub& hub, NowPlayingCenter& center, QObject* parent)
    : QObject(parent), hub_(hub), center_(center) {}

NowPlayingBridge::~NowPlayingBridge() {
    for (const QMetaObject::Connection& connection : watches_) {
        QObject::disconnect(connection);
    }
}

void NowPlayingBridge::start() {
    if (started_) {
        return;
    }
    started_ = true;
    registerCommands();
    connect(&hub_, &PlaybackHub::activeChanged, this, &NowPlayingBridge::scheduleObserve);
    observe();
}

void NowPlayingBridge::registerCommands() {
    // The handlers stay with the center, so they hold a guarded pointer: a command arriving after
    // the bridge is destroyed gets "no actionable item" instead of reaching a dead object.
    const QPointer<NowPlayingBridge> self(this);
    for (RemoteCommand command : allRemoteCommands) {
        center_.addHandler(command, [self, command] {
            return self ? self->handle(command) : RemoteCommandHandlerStatus::noActionableNowPlayingItem;
        });
    }
    for (RemoteCommand command : allRemoteCommands) {
        center_.setEnabled(command, false);
    }
}

RemoteCommandHandlerStatus NowPlayingBridge::handle(RemoteCommand command) {
    AyahPlaybackController* controller = hub_.active();
    if (controller == nullptr || !controller->isPresented()) {
        return RemoteCommandHandlerStatus::noActionableNowPlayingItem;
    }
    RecitationPlayer& player = controller->player();
    const RecitationPlayer::State state = player.state();
    switch (command) {
    case RemoteCommand::play:
        // While already playing, neither branch runs: a repeated play leaves the recitation alone
        // and still reports success. States other than playing and paused go through the
        // controller's toggle.
        if (state == RecitationPlayer::State::paused) {
            player.resume();
        } else if (state != RecitationPlayer::State::playing) {
            controller->toggle();
        }
        break;
    case RemoteCommand::pause:
        player.pause();
        break;
    case RemoteCommand::togglePlayPause:
        if (state == RecitationPlayer::State::playing) {
            player.pause();
        } else if (state == RecitationPlayer::State::paused) {
            player.resume();
        } else {
            controller->toggle();
        }
        break;
    case RemoteCommand::nextTrack:
        controller->nextAyah();
        break;
    case RemoteCommand::previousTrack:
        controller->previousAyah();
        break;
    case RemoteCommand::stop:
        controller->stop();
        break;
    }
    return RemoteCommandHandlerStatus::success;
}

std::optional<MenuBarPlayerContent> NowPlayingBridge::currentContent() const {
    const AyahPlaybackController* controller = hub_.active();
    if (controller == nullptr || !controller->isPresented()) {
        return std::nullopt;
    }
    return MenuBarPlayerContent::make(*controller, hub_.store().get());
}

void NowPlayingBridge::scheduleObserve() {
    if (scheduled_) {
        return;
    }
    // Of three signals in a row, the first queues the call and the other two return early, so
    // observe runs once, after the emitting code has finished.
    scheduled_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before observe, so that a change signalled during the re-read queues another
            // one instead of being lost.
            scheduled_ = false;
            observe();
        },
        Qt::QueuedConnection);
}

// The old connections go first: the same controller is often still active, and connecting again on
// top of them would pile up duplicates with each pass. Disconnecting a handle whose sender is
// already gone is harmless.
void NowPlayingBridge::observe() {
    for (const QMetaObject::Connection& connection : watches_) {
        QObject::disconnect(connection);
    }
    watches_.clear();
    if (AyahPlaybackController* controller = hub_.active()) {
        auto reschedule = [this] { scheduleObserve(); };
        for (auto signal :
             {&AyahPlaybackController::noticeChanged, &AyahPlaybackController::preferredReciterIDChanged,
              &AyahPlaybackController::isPresentedChanged, &AyahPlaybackController::stateChanged,
              &AyahPlaybackController::reciterChanged, &AyahPlaybackController::playingAyahChanged,
              &AyahPlaybackController::playingPageChanged}) {
            watches_.push_back(connect(controller, signal, this, reschedule));
        }
        RecitationPlayer* player = &controller->player();
        for (auto signal : {&RecitationPlayer::stateChanged, &RecitationPlayer::reciterChanged}) {
            watches_.push_back(connect(player, signal, this, reschedule));
        }
    }
    apply(currentContent());
}

void NowPlayingBridge::apply(const std::optional<MenuBarPlayerContent>& content) {
    if (content) {
        center_.setNowPlayingInfo(content->nowPlayingInfo(qtTrId("app.name")));
        // Stopped is reserved for having no content; a presented controller that is not playing,
        // for whatever reason, shows as paused and keeps its commands enabled.
        center_.setPlaybackState(content->isPlaying ? NowPlayingPlaybackState::playing
                                                    : NowPlayingPlaybackState::paused);
    } else {
        center_.setNowPlayingInfo(std::nullopt);
        center_.setPlaybackState(NowPlayingPlaybackState::stopped);
    }
    for (RemoteCommand command : allRemoteCommands) {
        center_.setEnabled(command, content.has_value());
    }
}

} // namespace tarvilo

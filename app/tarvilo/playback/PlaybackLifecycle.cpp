/*
 * Turns the signals of one window's controller into hub registrations and keeps the published
 * toggle matched to that controller. `setPlayback` rewires the connections and replaces the
 * toggle; after that, state changes are reduced to starts and stops by comparing them with
 * `isPlaying_`, and a start hands controller, store and focus action to the hub. One event filter
 * on the content notices when it moves to another window, and one on that window sees it close.
 * Registry, content, window and controller are held as QPointers, so the destruction of any of
 * them reads as null here.
 */
#include "playback/PlaybackLifecycle.h"

#include "data/mushaf/MushafStore.h"
#include "navigation/FocusedValues.h"
#include "playback/PlaybackHub.h"
#include "playback/PlaybackToggle.h"
#include "reader/playback/AyahPlaybackController.h"

#include <QEvent>

namespace tarvilo {

PlaybackLifecycle::PlaybackLifecycle(PlaybackHub& hub, FocusedValues& values, QWidget& content,
                                     QObject* parent)
    : QObject(parent), hub_(hub), values_(&values), content_(&content) {
    content.installEventFilter(this);
    watchWindow();
}

PlaybackLifecycle::~PlaybackLifecycle() {
    QObject::disconnect(stateWatch_);
    QObject::disconnect(destroyedWatch_);
    // The toggle is withdrawn before it is deleted, so the registry does not go on offering an
    // object that is gone. A registry destroyed earlier needs no withdrawal.
    if (toggle_ != nullptr) {
        if (values_) {
            values_->withdraw(PlaybackToggle::focusKey);
        }
        delete toggle_;
    }
}

void PlaybackLifecycle::setPlayback(AyahPlaybackController* playback) {
    if (playback_.data() == playback) {
        return;
    }
    AyahPlaybackController* previous = playback_.data();
    QObject::disconnect(stateWatch_);
    playback_ = playback;
    QObject::disconnect(destroyedWatch_);
    if (playback != nullptr) {
        stateWatch_ = connect(playback, &AyahPlaybackController::stateChanged, this,
                              &PlaybackLifecycle::playingMayHaveChanged);
        // A controller destroyed behind the lifecycle's back counts as none.
        destroyedWatch_ = connect(playback, &QObject::destroyed, this, [this] {
            playback_.clear();
            publishToggle();
            // Without this reset, the first start of the next controller would look like no change
            // and would not reach the hub.
            isPlaying_ = false;
        });
    }
    publishToggle();
    // The old controller leaves the hub only when it is still the one followed; the new one is registered
    // when its player starts playing.
    if (previous != nullptr && hub_.active() == previous) {
        hub_.release(*previous);
    }
    playingMayHaveChanged();
}

void PlaybackLifecycle::setStore(std::shared_ptr<MushafStore> store) {
    store_ = std::move(store);
}

void PlaybackLifecycle::setReciterId(const std::optional<QString>& reciterId) {
    if (reciterId_ == reciterId) {
        return;
    }
    reciterId_ = reciterId;
    if (playback_) {
        playback_->setPreferredReciterID(reciterId);
    }
}

void PlaybackLifecycle::publishToggle() {
    if (toggle_ != nullptr) {
        if (values_) {
            values_->withdraw(PlaybackToggle::focusKey);
        }
        delete toggle_;
        toggle_ = nullptr;
    }
    if (playback_ && values_) {
        // The action holds the controller weakly and does not touch the lifecycle, so performing
        // it after the controller is gone does nothing.
        const QPointer<AyahPlaybackController> controller = playback_;
        toggle_ = new PlaybackToggle([controller] {
            if (controller) {
                controller->toggle();
            }
        });
        values_->publish(PlaybackToggle::focusKey, toggle_);
    }
}

void PlaybackLifecycle::playingMayHaveChanged() {
    const bool playing = playback_ && playback_->player().state() == RecitationPlayer::State::playing;
    if (playing == isPlaying_) {
        return;
    }
    // The start is noted even without a store, so a store set during playback is used from the
    // next start on.
    isPlaying_ = playing;
    if (!playing || !store_) {
        return;
    }
    // The window of this moment, held weakly: a window that is gone by the time the action runs is left.
    const QPointer<QWidget> window = content_ ? content_->window() : nullptr;
    hub_.activate(*playback_, store_, [window] {
        if (window) {
            if (window->isMinimized()) {
                window->showNormal();
            }
            window->raise();
            window->activateWindow();
        }
    });
}

void PlaybackLifecycle::windowClosed() {
    if (closed_) {
        return;
    }
    closed_ = true;
    if (AyahPlaybackController* controller = playback_.data()) {
        controller->stop();
        hub_.release(*controller);
    }
}

void PlaybackLifecycle::watchWindow() {
    QWidget* window = content_ ? content_->window() : nullptr;
    if (window == watchedWindow_.data()) {
        return;
    }
    // Content without a parent is its own window. Its filter, installed by the constructor, must
    // then stay, or the later ParentChange that moves it into a real window would be missed.
    if (watchedWindow_ && watchedWindow_.data() != content_.data()) {
        watchedWindow_->removeEventFilter(this);
    }
    watchedWindow_ = window;
    if (window != nullptr && window != content_.data()) {
        window->installEventFilter(this);
    }
}

bool PlaybackLifecycle::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content_.data() && event->type() == QEvent::ParentChange) {
        watchWindow();
    } else if (watched == watchedWindow_.data() && event->type() == QEvent::Close) {
        // Main windows never refuse to close, so the close event is the window going away.
        windowClosed();
    }
    // The base returns false, so the watched object still handles the event itself.
    return QObject::eventFilter(watched, event);
}

} // namespace tarvilo

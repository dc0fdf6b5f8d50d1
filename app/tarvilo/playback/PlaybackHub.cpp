#include "playback/PlaybackHub.h"

#include "data/mushaf/MushafStore.h"
#include "reader/playback/AyahPlaybackController.h"

#include <QGuiApplication>
#include <QWindow>

namespace tarvilo {

PlaybackHub::PlaybackHub(ApplicationActivation activateApplication, QObject* parent)
    : QObject(parent), activateApplication_(std::move(activateApplication)) {}

PlaybackHub::~PlaybackHub() = default;

PlaybackHub& PlaybackHub::shared() {
    // The application has no window of its own to raise: activating it means raising the focus window or,
    // failing that, the first visible top-level window.
    static PlaybackHub hub([] {
        QWindow* window = QGuiApplication::focusWindow();
        if (window == nullptr) {
            for (QWindow* candidate : QGuiApplication::topLevelWindows()) {
                if (candidate->isVisible()) {
                    window = candidate;
                    break;
                }
            }
        }
        if (window != nullptr) {
            window->requestActivate();
        }
    });
    return hub;
}

void PlaybackHub::activate(AyahPlaybackController& controller, std::shared_ptr<MushafStore> store,
                           FocusAction focusWindow) {
    if (active_ && active_.data() != &controller &&
        active_->player().state() == RecitationPlayer::State::playing) {
        active_->player().pause();
    }
    QObject::disconnect(destroyedWatch_);
    active_ = &controller;
    store_ = std::move(store);
    focusWindow_ = std::move(focusWindow);
    // A controller that goes away with its window counts as released.
    destroyedWatch_ = connect(&controller, &QObject::destroyed, this, [this] {
        clear();
        Q_EMIT activeChanged();
    });
    Q_EMIT activeChanged();
}

void PlaybackHub::release(const AyahPlaybackController& controller) {
    if (active_.data() != &controller) {
        return;
    }
    clear();
    Q_EMIT activeChanged();
}

void PlaybackHub::clear() {
    QObject::disconnect(destroyedWatch_);
    active_.clear();
    store_.reset();
    focusWindow_ = {};
}

void PlaybackHub::openPlayingPage() {
    if (activateApplication_) {
        activateApplication_();
    }
    if (focusWindow_) {
        // A copy: the action may lead to a release that drops it.
        const FocusAction focus = focusWindow_;
        focus();
    }
    if (active_) {
        active_->returnToPlayback();
    }
}

} // namespace tarvilo

/*
 * Keeps a window's playback controller in step with the mushaf data and hands it to the toolbar
 * button and the lifecycle. The constructor makes no controller; that is left to `rebuild`, which
 * the owner has to call. `play` and the memorization callbacks look the controller up when they
 * run, so they go on working across a replacement.
 */
#include "WindowPlayback.h"

#include "MainToolbar.h"
#include "TarviloApp.h"
#include "mushafdata/MushafDataModel.h"
#include "playback/PlaybackHub.h"
#include "playback/PlaybackLifecycle.h"
#include "playback/PlaybackToolbarButton.h"
#include "playback/PlayerText.h"
#include "reader/ReadingSettings.h"
#include "reader/playback/AyahPlaybackController.h"

namespace tarvilo {

WindowPlayback::WindowPlayback(TarviloApp& app, MainToolbar& toolbar, FocusedValues& focused,
                               QWidget& content, ReaderPosition& position, QObject* parent)
    : QObject(parent), app_(app), position_(position) {
    button_ = new PlaybackToolbarButton(&toolbar);
    toolbar.setPlaybackButton(button_);
    lifecycle_ = new PlaybackLifecycle(PlaybackHub::shared(), focused, content, this);
    lifecycle_->setReciterId(app_.settings().preferences().reciterId);
}

WindowPlayback::~WindowPlayback() {
    // The lifecycle and the button let go of the controller while it still exists: `controller_`
    // is destroyed after this body, and the lifecycle, a child object, later still.
    lifecycle_->windowClosed();
    lifecycle_->setPlayback(nullptr);
    if (button_) {
        button_->setPlayback(nullptr);
    }
}

bool WindowPlayback::canPlay() const {
    // Does not ask for mushaf data, which `rebuild` also needs, so this can be true while there is
    // no controller.
    return app_.playbackEnvironment() && app_.environment().makeAudioBackend;
}

void WindowPlayback::play(const MushafAyahKey& ayah) {
    if (controller_) {
        controller_->play(ayah);
    }
}

std::optional<MemorizationPlayback> WindowPlayback::memorizationPlayback() {
    if (!canPlay()) {
        return std::nullopt;
    }
    // The controller is made anew by each launch task: the bar asks for the one current at its call.
    MemorizationPlayback playback;
    // The callbacks hold `this` and must not outlive it. Without a controller the title is that of
    // `once`.
    playback.repeatTitle = [this] {
        return PlayerText::repeatTitle(controller_ ? controller_->repeatMode() : AyahRepeatMode::once);
    };
    playback.play = [this](const MushafAyahKey& ayah) { play(ayah); };
    playback.cycleRepeat = [this] {
        if (controller_) {
            controller_->cycleRepeat();
        }
    };
    return playback;
}

void WindowPlayback::rebuild() {
    // One controller per data generation: the old one is stopped, the new one takes its place (releasing the
    // old one from the hub when it was followed), and only then does the old one go.
    std::unique_ptr<AyahPlaybackController> old = std::move(controller_);
    if (old) {
        old->stop();
    }
    const std::optional<MushafPageSource>& source = app_.data().source();
    const std::optional<PlaybackEnvironment>& environment = app_.playbackEnvironment();
    const RecitationPlayer::BackendFactory& makeBackend = app_.environment().makeAudioBackend;
    // If one of the three is missing, `controller_` stays null after the move above, and null is
    // passed on below.
    if (source && environment && makeBackend) {
        auto* player = new RecitationPlayer(environment->storage, environment->timelines, makeBackend,
                                            std::chrono::milliseconds(16));
        controller_ = std::make_unique<AyahPlaybackController>(player, &position_, source->store);
        // Done before `onReciterChoice` is set, so this call cannot write the preference back to
        // the settings.
        controller_->setPreferredReciterID(app_.settings().preferences().reciterId);
        controller_->onReciterChoice = [settings = &app_.settings()](const Reciter& reciter) {
            settings->update(
                [id = reciter.id](ReadingPreferences& preferences) { preferences.reciterId = id; });
        };
        connect(controller_.get(), &AyahPlaybackController::repeatModeChanged, this, [this] {
            if (onRepeatModeChanged) {
                onRepeatModeChanged();
            }
        });
    }
    // Runs also when the new controller is null, so the listener must allow for that.
    if (onControllerChanged) {
        onControllerChanged();
    }
    lifecycle_->setStore(source ? source->store : nullptr);
    lifecycle_->setPlayback(controller_.get());
    if (button_) {
        button_->setPlayback(controller_.get());
    }
    // By now the lifecycle and the button hold the new controller or null.
    old.reset();
}

} // namespace tarvilo

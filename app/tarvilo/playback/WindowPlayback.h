#pragma once

#include "pagereader/MemorizationPlayback.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace tarvilo {

class AyahPlaybackController;
class FocusedValues;
class MainToolbar;
class PlaybackLifecycle;
class PlaybackToolbarButton;
class ReaderPosition;
class TarviloApp;

/// One main window's recitation: the controller, made anew for each data generation where the application can
/// play, the toolbar's play button, and the lifecycle that ties the controller to the application's hub.
///
/// Lives on the GUI thread. Its owner keeps the reading position alive for as long as this object.
class WindowPlayback : public QObject {
    Q_OBJECT
public:
    /// `content` is the window's content, which the lifecycle follows; the button goes into `toolbar`.
    WindowPlayback(TarviloApp& app, MainToolbar& toolbar, FocusedValues& focused, QWidget& content,
                   ReaderPosition& position, QObject* parent = nullptr);
    /// Stops the controller and lets the hub and the button go of it.
    ~WindowPlayback() override;

    /// The window's controller; null without mushaf data, playback environment or audio output.
    AyahPlaybackController* controller() const { return controller_.get(); }
    PlaybackLifecycle& lifecycle() const { return *lifecycle_; }
    /// In the window's toolbar, which may go before this object.
    PlaybackToolbarButton* toolbarButton() const { return button_.data(); }

    /// True where the application can make a recitation player (audio storage and a sound output).
    bool canPlay() const;
    /// Recites from `ayah` when the window has a controller.
    void play(const MushafAyahKey& ayah);
    /// What the memorization bar asks of the window's recitation; none where the application cannot play.
    /// Each call reaches the controller current at its time.
    std::optional<MemorizationPlayback> memorizationPlayback();

    /// Replaces the controller with one for the data's current source. The old one stops first and goes only
    /// after `onControllerChanged` and the hub have taken the new one.
    void rebuild();
    /// Told when the controller was replaced, before the old one goes.
    std::function<void()> onControllerChanged;
    /// Told when the current controller's repeat mode changes.
    std::function<void()> onRepeatModeChanged;

private:
    TarviloApp& app_;
    ReaderPosition& position_;
    std::unique_ptr<AyahPlaybackController> controller_;
    PlaybackLifecycle* lifecycle_ = nullptr;
    QPointer<PlaybackToolbarButton> button_;
};

} // namespace tarvilo

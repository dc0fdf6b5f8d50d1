#pragma once

#include "reader/playback/AyahPlaybackController.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

namespace tarvilo {

class MushafStore;

/// The process-wide record of the one recitation controller that the desktop's now-playing display and the
/// menu-bar player follow: the controller of the window whose player last started playing, with that
/// window's mushaf store and an action that brings the window to the front. Activating another controller
/// pauses the previous one if it still plays; only the holder can release it. A controller that is destroyed
/// reads as released. Lives on the GUI thread.
class PlaybackHub : public QObject {
    Q_OBJECT

public:
    using FocusAction = std::function<void()>;
    using ApplicationActivation = std::function<void()>;

    /// `activateApplication` brings the application to the front; nothing when empty.
    explicit PlaybackHub(ApplicationActivation activateApplication = {}, QObject* parent = nullptr);
    ~PlaybackHub() override;

    /// The process's hub, made on first use on the GUI thread.
    static PlaybackHub& shared();

    /// The followed controller; null when none.
    AyahPlaybackController* active() const { return active_.data(); }
    /// The mushaf store of the active controller's window; null without an active controller.
    const std::shared_ptr<MushafStore>& store() const { return store_; }
    /// Whether a focus action is held.
    bool hasFocusWindow() const { return static_cast<bool>(focusWindow_); }

    /// Makes `controller` the followed one (announced even when it already was), pausing the previous
    /// controller's player when it is another one and is playing. Store and focus action are replaced.
    void activate(AyahPlaybackController& controller, std::shared_ptr<MushafStore> store,
                  FocusAction focusWindow = {});
    /// Empties the hub when `controller` is the active one; otherwise nothing. Neither pauses nor stops.
    void release(const AyahPlaybackController& controller);

    /// Brings the application and then the active window to the front, and that window's reader back to the
    /// page being recited.
    void openPlayingPage();

Q_SIGNALS:
    void activeChanged();

private:
    void clear();

    ApplicationActivation activateApplication_;
    QPointer<AyahPlaybackController> active_;
    std::shared_ptr<MushafStore> store_;
    FocusAction focusWindow_;
    QMetaObject::Connection destroyedWatch_;
};

} // namespace tarvilo

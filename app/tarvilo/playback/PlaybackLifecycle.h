#pragma once

#include "navigation/FocusedValues.h"
#include "reader/playback/AyahPlaybackController.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

namespace tarvilo {

class MushafStore;
class PlaybackHub;
class PlaybackToggle;

/// Keeps one main window's recitation controller in step with the application: publishes the window's
/// play/pause toggle for the menu command while it has a controller, forwards later changes of the
/// preferred reciter, registers the controller with the hub each time its player starts playing, releases
/// it when the controller is replaced, and stops and releases it when the window closes. Lives on the GUI
/// thread, owned by the window's content.
class PlaybackLifecycle : public QObject {
    Q_OBJECT

public:
    /// `content` is the window's content; the lifecycle follows the window that shows it.
    PlaybackLifecycle(PlaybackHub& hub, FocusedValues& values, QWidget& content, QObject* parent = nullptr);
    ~PlaybackLifecycle() override;

    /// The window's controller, null while it has none. A controller that is destroyed counts as none.
    void setPlayback(AyahPlaybackController* playback);
    AyahPlaybackController* playback() const { return playback_.data(); }
    /// The mushaf store of the window's page source; null without mushaf data.
    void setStore(std::shared_ptr<MushafStore> store);
    /// The preferred reciter of the reading preferences; a change reaches the current controller only.
    void setReciterId(const std::optional<QString>& reciterId);

    /// The window is closing: its controller stops and leaves the hub if it was the active one.
    void windowClosed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void publishToggle();
    void playingMayHaveChanged();
    void watchWindow();

    PlaybackHub& hub_;
    /// The window's registry, which may go before the lifecycle when the window deletes its children.
    QPointer<FocusedValues> values_;
    QPointer<QWidget> content_;
    QPointer<QWidget> watchedWindow_;
    QPointer<AyahPlaybackController> playback_;
    std::shared_ptr<MushafStore> store_;
    std::optional<QString> reciterId_;
    bool isPlaying_ = false;
    bool closed_ = false;
    PlaybackToggle* toggle_ = nullptr;
    QMetaObject::Connection stateWatch_;
    QMetaObject::Connection destroyedWatch_;
};

} // namespace tarvilo

#pragma once

#include "platform/NowPlayingCenter.h"
#include "playback/MenuBarPlayerContent.h"

#include <QMetaObject>
#include <QObject>
#include <optional>
#include <vector>

namespace tarvilo {

class PlaybackHub;

/// Mirrors the playback hub's active controller into the desktop's now-playing display and answers its
/// remote commands (media keys, headphone buttons, the desktop's controls) on that controller. Every change
/// of the hub, the active controller, its player or its reading position schedules one re-read, coalesced
/// into one queued call, which rewrites the desktop's state. Lives on the GUI thread; the application makes
/// one and starts it last.
class NowPlayingBridge : public QObject {
    Q_OBJECT

public:
    NowPlayingBridge(PlaybackHub& hub, NowPlayingCenter& center, QObject* parent = nullptr);
    ~NowPlayingBridge() override;

    bool started() const { return started_; }
    /// Registers the six commands, disabled, and applies the current state; once only.
    void start();

    /// What the desktop is to show now: the content of the active controller while it is presented.
    std::optional<MenuBarPlayerContent> currentContent() const;

    /// Runs a remote command on the active controller; "no actionable item" without a presented one.
    RemoteCommandHandlerStatus handle(RemoteCommand command);

private:
    void registerCommands();
    void observe();
    void scheduleObserve();
    void apply(const std::optional<MenuBarPlayerContent>& content);

    PlaybackHub& hub_;
    NowPlayingCenter& center_;
    bool started_ = false;
    bool scheduled_ = false;
    std::vector<QMetaObject::Connection> watches_;
};

} // namespace tarvilo

#pragma once

#include "platform/NowPlayingCenter.h"

#include <map>
#include <optional>
#include <vector>

namespace tarvilo::test {

/// A now-playing center that records what it is told and lets a test send remote commands.
class FakeNowPlayingCenter : public NowPlayingCenter {
public:
    void setNowPlayingInfo(const std::optional<NowPlayingInfo>& info) override {
        this->info = info;
        ++infoWrites;
    }
    void setPlaybackState(NowPlayingPlaybackState state) override { this->state = state; }
    void addHandler(RemoteCommand command, Handler handler) override {
        handlers[command] = std::move(handler);
        registrations.push_back(command);
    }
    void setEnabled(RemoteCommand command, bool enabled) override { this->enabled[command] = enabled; }

    bool isEnabled(RemoteCommand command) const {
        const auto found = enabled.find(command);
        return found != enabled.end() && found->second;
    }

    /// Sends `command` as the desktop would; none when it is disabled or has no handler (nothing runs).
    std::optional<RemoteCommandHandlerStatus> send(RemoteCommand command) {
        const auto found = handlers.find(command);
        if (!isEnabled(command) || found == handlers.end() || !found->second) {
            return std::nullopt;
        }
        return found->second();
    }

    /// Calls the handler even while the command is disabled, as a late event from the desktop might.
    std::optional<RemoteCommandHandlerStatus> sendIgnoringEnabled(RemoteCommand command) {
        const auto found = handlers.find(command);
        if (found == handlers.end() || !found->second) {
            return std::nullopt;
        }
        return found->second();
    }

    std::optional<NowPlayingInfo> info;
    int infoWrites = 0;
    std::optional<NowPlayingPlaybackState> state;
    std::map<RemoteCommand, Handler> handlers;
    std::map<RemoteCommand, bool> enabled;
    /// The commands in the order their handlers were registered.
    std::vector<RemoteCommand> registrations;
};

} // namespace tarvilo::test

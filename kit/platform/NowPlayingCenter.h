#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace tarvilo {

/// What the desktop shows of the recitation being played: exactly these five entries.
struct NowPlayingInfo {
    /// The media type "audio".
    static constexpr quint64 mediaTypeAudio = 1;

    QString title;
    QString artist;
    QString albumTitle;
    quint64 mediaType = mediaTypeAudio;
    /// 1.0 while playing, 0.0 otherwise.
    double playbackRate = 0.0;

    bool operator==(const NowPlayingInfo&) const = default;
};

/// The playback state the desktop shows, with the raw values of the system's now-playing states.
enum class NowPlayingPlaybackState { playing = 1, paused = 2, stopped = 3 };

/// The six remote commands the application answers (media keys, headphone buttons, the desktop's controls).
enum class RemoteCommand { play, pause, togglePlayPause, nextTrack, previousTrack, stop };

/// Every remote command, in declaration order.
inline constexpr RemoteCommand allRemoteCommands[] = {
    RemoteCommand::play,      RemoteCommand::pause,         RemoteCommand::togglePlayPause,
    RemoteCommand::nextTrack, RemoteCommand::previousTrack, RemoteCommand::stop};

/// The answer of a remote command handler, with the raw values of the system's handler statuses.
enum class RemoteCommandHandlerStatus { success = 0, noActionableNowPlayingItem = 110 };

/// The desktop's now-playing display and its remote commands. Used on the GUI thread; handlers are called
/// there too, and only while their command is enabled.
class NowPlayingCenter {
public:
    using Handler = std::function<RemoteCommandHandlerStatus()>;

    virtual ~NowPlayingCenter() = default;

    /// Shows `info`, or nothing of this application when none.
    virtual void setNowPlayingInfo(const std::optional<NowPlayingInfo>& info) = 0;
    virtual void setPlaybackState(NowPlayingPlaybackState state) = 0;
    /// Registers the handler of `command`, replacing any earlier one.
    virtual void addHandler(RemoteCommand command, Handler handler) = 0;
    /// Enables or disables `command`; a disabled command never reaches its handler.
    virtual void setEnabled(RemoteCommand command, bool enabled) = 0;
};

} // namespace tarvilo

#pragma once

#include "platform/NowPlayingCenter.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <map>

namespace tarvilo {

/// The now-playing display and remote commands as an MPRIS media player on a D-Bus connection: the object
/// "/org/mpris/MediaPlayer2" with the interfaces org.mpris.MediaPlayer2 and org.mpris.MediaPlayer2.Player,
/// under the name "org.mpris.MediaPlayer2.tarvilo" (another process of the application holding that name,
/// ".instance" and the process id are added). Properties that change are announced with PropertiesChanged.
/// Lives on the GUI thread; method calls from the bus arrive there.
class MprisNowPlayingCenter : public QObject, public NowPlayingCenter {
    Q_OBJECT

public:
    static constexpr const char* serviceName = "org.mpris.MediaPlayer2.tarvilo";
    static constexpr const char* objectPath = "/org/mpris/MediaPlayer2";
    static constexpr const char* rootInterface = "org.mpris.MediaPlayer2";
    static constexpr const char* playerInterface = "org.mpris.MediaPlayer2.Player";
    static constexpr const char* noTrack = "/org/mpris/MediaPlayer2/TrackList/NoTrack";

    /// Serves on `bus` at once; `identity` is the application's display name.
    MprisNowPlayingCenter(QDBusConnection bus, QString identity, QObject* parent = nullptr);
    ~MprisNowPlayingCenter() override;

    /// The bus name taken; empty when the object or no name could be registered.
    const QString& registeredName() const { return registeredName_; }

    void setNowPlayingInfo(const std::optional<NowPlayingInfo>& info) override;
    void setPlaybackState(NowPlayingPlaybackState state) override;
    void addHandler(RemoteCommand command, Handler handler) override;
    void setEnabled(RemoteCommand command, bool enabled) override;

    // What the bus reads.

    const QString& identity() const { return identity_; }
    QString playbackStatus() const;
    QVariantMap metadata() const;
    bool isEnabled(RemoteCommand command) const;

    /// A call of a remote command from the bus: runs its handler when the command is enabled.
    void perform(RemoteCommand command);

    /// The track id of a title: a path that changes with the title.
    static QString trackId(const QString& title);

private:
    /// The Player properties as last announced.
    QVariantMap playerProperties() const;
    void announceChanges();

    QDBusConnection bus_;
    QString identity_;
    QString registeredName_;
    bool objectRegistered_ = false;
    std::optional<NowPlayingInfo> info_;
    NowPlayingPlaybackState state_ = NowPlayingPlaybackState::stopped;
    std::map<RemoteCommand, Handler> handlers_;
    std::map<RemoteCommand, bool> enabled_;
    QVariantMap announced_;
    std::optional<NowPlayingInfo> announcedInfo_;
};

} // namespace tarvilo

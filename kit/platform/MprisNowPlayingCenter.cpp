/*
 * Holds the now-playing info, the playback state and the remote commands, and shows them on D-Bus
 * through two adaptors. Setting the info, the state or a command's enabled flag ends in
 * announceChanges, which compares the Player properties with the last snapshot and sends only the
 * differences. Calls from the bus run the other way, from an adaptor through perform to the
 * handler. Without a bus name the state is still kept, but no signal is sent.
 */
#include "platform/MprisNowPlayingCenter.h"

#include "platform/MprisPlayerAdaptor.h"
#include "platform/MprisRootAdaptor.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>

namespace tarvilo {

MprisNowPlayingCenter::MprisNowPlayingCenter(QDBusConnection bus, QString identity, QObject* parent)
    : QObject(parent), bus_(std::move(bus)), identity_(std::move(identity)) {
    // Commands start disabled, so adding a handler is not enough: setEnabled must be called too
    // before perform runs it.
    for (RemoteCommand command : allRemoteCommands) {
        enabled_[command] = false;
    }
    // The adaptors need no stored pointer: they are children of this object, which deletes them,
    // and ExportAdaptors below exposes them.
    new MprisRootAdaptor(*this);
    new MprisPlayerAdaptor(*this);
    // The starting values are the baseline, so the first announcement holds only what differs from
    // them.
    announced_ = playerProperties();
    if (!bus_.isConnected()) {
        return;
    }
    // The object is registered before the name, so a client that sees the name appear already
    // finds the object behind it.
    objectRegistered_ =
        bus_.registerObject(QString::fromLatin1(objectPath), this, QDBusConnection::ExportAdaptors);
    if (!objectRegistered_) {
        return;
    }
    const QString name = QString::fromLatin1(serviceName);
    const QString instanceName = name + u".instance"_qs + QString::number(QCoreApplication::applicationPid());
    // The plain name is tried first. If it is taken, process 4321 uses
    // "org.mpris.MediaPlayer2.tarvilo.instance4321"; if both fail, registeredName_ stays empty and
    // announceChanges sends nothing.
    for (const QString& candidate : {name, instanceName}) {
        if (bus_.registerService(candidate)) {
            registeredName_ = candidate;
            break;
        }
    }
}

MprisNowPlayingCenter::~MprisNowPlayingCenter() {
    if (!registeredName_.isEmpty()) {
        bus_.unregisterService(registeredName_);
    }
    if (objectRegistered_) {
        bus_.unregisterObject(QString::fromLatin1(objectPath));
    }
}

void MprisNowPlayingCenter::setNowPlayingInfo(const std::optional<NowPlayingInfo>& info) {
    info_ = info;
    announceChanges();
}

void MprisNowPlayingCenter::setPlaybackState(NowPlayingPlaybackState state) {
    state_ = state;
    announceChanges();
}

void MprisNowPlayingCenter::addHandler(RemoteCommand command, Handler handler) {
    handlers_[command] = std::move(handler);
}

void MprisNowPlayingCenter::setEnabled(RemoteCommand command, bool enabled) {
    enabled_[command] = enabled;
    // Toggle and stop have no property in playerProperties, so switching those two sends no
    // signal.
    announceChanges();
}

QString MprisNowPlayingCenter::playbackStatus() const {
    switch (state_) {
    case NowPlayingPlaybackState::playing:
        return u"Playing"_qs;
    case NowPlayingPlaybackState::paused:
        return u"Paused"_qs;
    case NowPlayingPlaybackState::stopped:
        break;
    }
    return u"Stopped"_qs;
}

QVariantMap MprisNowPlayingCenter::metadata() const {
    QVariantMap map;
    if (!info_) {
        map.insert(u"mpris:trackid"_qs, QVariant::fromValue(QDBusObjectPath(QString::fromLatin1(noTrack))));
        return map;
    }
    map.insert(u"mpris:trackid"_qs, QVariant::fromValue(QDBusObjectPath(trackId(info_->title))));
    map.insert(u"xesam:title"_qs, info_->title);
    map.insert(u"xesam:artist"_qs, QStringList{info_->artist});
    map.insert(u"xesam:album"_qs, info_->albumTitle);
    return map;
}

bool MprisNowPlayingCenter::isEnabled(RemoteCommand command) const {
    const auto found = enabled_.find(command);
    return found != enabled_.end() && found->second;
}

void MprisNowPlayingCenter::perform(RemoteCommand command) {
    if (!isEnabled(command)) {
        return;
    }
    const auto found = handlers_.find(command);
    // An empty std::function throws when called, so a stored but empty handler is skipped like an
    // absent one.
    if (found != handlers_.end() && found->second) {
        // A copy: the handler may replace itself.
        const Handler handler = found->second;
        handler();
    }
}

// The title "Ab" gives a path ending in "t4162". The leading "t" keeps the last element non-empty
// for an empty title, since D-Bus paths allow no empty element. Equal titles share one id.
QString MprisNowPlayingCenter::trackId(const QString& title) {
    // Object path elements allow only [A-Za-z0-9_]: the title's UTF-8 bytes in hexadecimal.
    return u"/org/tarvilo/Track/t"_qs + QString::fromLatin1(title.toUtf8().toHex());
}

QVariantMap MprisNowPlayingCenter::playerProperties() const {
    return {
        {u"PlaybackStatus"_qs, playbackStatus()},
        {u"Metadata"_qs, metadata()},
        {u"CanPlay"_qs, isEnabled(RemoteCommand::play)},
        {u"CanPause"_qs, isEnabled(RemoteCommand::pause)},
        {u"CanGoNext"_qs, isEnabled(RemoteCommand::nextTrack)},
        {u"CanGoPrevious"_qs, isEnabled(RemoteCommand::previousTrack)},
    };
}

void MprisNowPlayingCenter::announceChanges() {
    const QVariantMap now = playerProperties();
    QVariantMap changed;
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        const QVariant before = announced_.value(it.key());
        // Metadata is compared through the info itself, so a new playbackRate, which metadata()
        // leaves out, also counts as a change and sends the map again.
        const bool same = it.key() == u"Metadata"_qs ? info_ == announcedInfo_ : before == it.value();
        if (!same) {
            changed.insert(it.key(), it.value());
        }
    }
    // The snapshot moves on even when nothing can be sent, so each call compares with the state at
    // the previous call.
    announced_ = now;
    announcedInfo_ = info_;
    if (changed.isEmpty() || registeredName_.isEmpty()) {
        return;
    }
    QDBusMessage signal = QDBusMessage::createSignal(
        QString::fromLatin1(objectPath), u"org.freedesktop.DBus.Properties"_qs, u"PropertiesChanged"_qs);
    // The arguments are the interface, the changed values and the names of invalidated properties;
    // the last list is empty because each changed property carries its new value.
    signal << QString::fromLatin1(playerInterface) << changed << QStringList();
    bus_.send(signal);
}

} // namespace tarvilo

/*
 * Runs the media player service on a private D-Bus and talks to it as an outside desktop client
 * would. Each test builds a center on the server connection, changes it through its C++ methods,
 * and observes the result from the client connection through property reads, method calls or
 * recorded signals. The fixture supplies a fresh pair of connections per test and skips the test
 * when no bus is available. Expected names and paths come from the center's own constants, while
 * the property and method names are spelled out as clients send them.
 */
#include "platform/MprisNowPlayingCenter.h"
#include "support/DBusSignalRecorder.h"
#include "support/PrivateBusConnections.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <gtest/gtest.h>
#include <memory>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

const QString service = QString::fromLatin1(MprisNowPlayingCenter::serviceName);
const QString kPlayerObjectPath = QString::fromLatin1(MprisNowPlayingCenter::objectPath);
const QString rootInterface = QString::fromLatin1(MprisNowPlayingCenter::rootInterface);
const QString playerInterface = QString::fromLatin1(MprisNowPlayingCenter::playerInterface);
const QString propertiesInterface = u"org.freedesktop.DBus.Properties"_qs;

class MprisNowPlayingCenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        bus_ = std::make_unique<PrivateBusConnections>();
        // Skipping in SetUp also keeps the test body from running, so the bodies may use both
        // connections without checking them.
        if (const auto& reason = bus_->skipReason()) {
            GTEST_SKIP() << "skipped: " << reason->toStdString();
        }
    }

    QDBusConnection& server() { return bus_->server(); }
    QDBusConnection& client() { return bus_->client(); }

    // Sends one method call from the client side to the player's object path and returns the
    // reply, which may be an error message; callers check its type where that matters.
    QDBusMessage call(const QString& interface, const QString& method, const QVariantList& arguments = {},
                      const QString& to = service) {
        QDBusMessage message = QDBusMessage::createMethodCall(to, kPlayerObjectPath, interface, method);
        message.setArguments(arguments);
        return callAndWait(client(), message);
    }

    QVariant property(const QString& interface, const QString& name) {
        const QDBusMessage reply = call(propertiesInterface, u"Get"_qs, {interface, name});
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        // An error reply may carry no arguments, so an invalid QVariant is returned instead of
        // calling first() on an empty list; the caller's comparison then fails in the ordinary
        // way.
        return reply.arguments().isEmpty() ? QVariant() : plainDBusValue(reply.arguments().first());
    }

    QDBusMessage setProperty(const QString& interface, const QString& name, const QVariant& value) {
        // The standard Set method takes two strings and a variant. Without the QDBusVariant
        // wrapper the value would travel as its bare type and the signature would not match.
        return call(propertiesInterface, u"Set"_qs,
                    {interface, name, QVariant::fromValue(QDBusVariant(value))});
    }

    // Runs the event loop for the whole of the given time, even when nothing is pending, so that
    // signals arriving late within it are still delivered.
    static void spin(int ms) {
        const QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
    }

    // Rebuilt in SetUp for each test, so names registered in one test do not carry over to the
    // next.
    std::unique_ptr<PrivateBusConnections> bus_;
};

// The order matters: MethodsReachOnlyEnabledHandlers lists its D-Bus methods in the same order and
// compares the recorded calls with this array.
constexpr RemoteCommand allCommands[] = {
    RemoteCommand::play,      RemoteCommand::pause,         RemoteCommand::togglePlayPause,
    RemoteCommand::nextTrack, RemoteCommand::previousTrack, RemoteCommand::stop};

TEST_F(MprisNowPlayingCenterTest, ServesIdentityStatusMetadataAndFlags) {
    MprisNowPlayingCenter center(server(), u"Tarvilo"_qs);
    // The other reads address this name, so the test stops here if the center did not get it.
    ASSERT_EQ(center.registeredName(), service);
    EXPECT_TRUE(client().interface()->isServiceRegistered(service).value());

    EXPECT_EQ(property(rootInterface, u"Identity"_qs).toString(), u"Tarvilo"_qs);
    for (const QString& flag : {u"CanQuit"_qs, u"CanRaise"_qs, u"HasTrackList"_qs}) {
        EXPECT_EQ(property(rootInterface, flag), QVariant(false)) << flag.toStdString();
    }

    // At launch: nothing playing, no track, every command off.
    EXPECT_EQ(property(playerInterface, u"PlaybackStatus"_qs).toString(), u"Stopped"_qs);
    // Comparing the whole map also proves that no title, artist or album entry is present before a
    // track is set.
    EXPECT_EQ(property(playerInterface, u"Metadata"_qs).toMap(),
              (QVariantMap{{u"mpris:trackid"_qs, QString::fromLatin1(MprisNowPlayingCenter::noTrack)}}));
    for (const QString& flag : {u"CanPlay"_qs, u"CanPause"_qs, u"CanGoNext"_qs, u"CanGoPrevious"_qs}) {
        EXPECT_EQ(property(playerInterface, flag), QVariant(false)) << flag.toStdString();
    }
    // CanControl stays true while the single commands are off: it describes the player as a whole,
    // and the other flags follow the enabled commands.
    EXPECT_EQ(property(playerInterface, u"CanControl"_qs), QVariant(true));
    EXPECT_EQ(property(playerInterface, u"CanSeek"_qs), QVariant(false));
    EXPECT_EQ(property(playerInterface, u"Rate"_qs).toDouble(), 1.0);
    EXPECT_EQ(property(playerInterface, u"Position"_qs).toLongLong(), 0);

    // The three texts come back below as title, artist and album, in that order.
    center.setNowPlayingInfo(NowPlayingInfo{u"QS. Al-Fatihah: 2"_qs, u"Qari A · Murattal"_qs, u"Tarvilo"_qs,
                                            NowPlayingInfo::mediaTypeAudio, 1.0});
    center.setPlaybackState(NowPlayingPlaybackState::playing);
    for (RemoteCommand command : allCommands) {
        center.setEnabled(command, true);
    }
    EXPECT_EQ(property(playerInterface, u"PlaybackStatus"_qs).toString(), u"Playing"_qs);
    const QVariantMap metadata = property(playerInterface, u"Metadata"_qs).toMap();
    EXPECT_EQ(metadata.value(u"xesam:title"_qs).toString(), u"QS. Al-Fatihah: 2"_qs);
    // The artist is a list of strings in this metadata format, even for a single name.
    EXPECT_EQ(metadata.value(u"xesam:artist"_qs).toStringList(), QStringList{u"Qari A · Murattal"_qs});
    EXPECT_EQ(metadata.value(u"xesam:album"_qs).toString(), u"Tarvilo"_qs);
    EXPECT_EQ(metadata.value(u"mpris:trackid"_qs).toString(),
              MprisNowPlayingCenter::trackId(u"QS. Al-Fatihah: 2"_qs));
    // Title, artist, album and track id make four; a further entry, such as a track length, would
    // fail here.
    EXPECT_EQ(metadata.size(), 4);
    for (const QString& flag : {u"CanPlay"_qs, u"CanPause"_qs, u"CanGoNext"_qs, u"CanGoPrevious"_qs}) {
        EXPECT_EQ(property(playerInterface, flag), QVariant(true)) << flag.toStdString();
    }
}

// The id is derived from the title alone: equal titles give equal ids, and verses 255 and 256 give
// different ones, so a client can notice a track change by comparing ids.
TEST_F(MprisNowPlayingCenterTest, TrackIdIsAValidPathThatFollowsTheTitle) {
    const QString a = MprisNowPlayingCenter::trackId(u"QS. Al-Baqarah: 255"_qs);
    const QString b = MprisNowPlayingCenter::trackId(u"QS. Al-Baqarah: 256"_qs);
    EXPECT_NE(a, b);
    EXPECT_EQ(a, MprisNowPlayingCenter::trackId(u"QS. Al-Baqarah: 255"_qs));
    // MPRIS reserves paths beginning with /org/mpris for its own use, such as the "no track"
    // value.
    EXPECT_FALSE(a.startsWith(u"/org/mpris"_qs));
    // QDBusObjectPath clears a path that breaks the D-Bus syntax, which allows only ASCII letters,
    // digits and underscores between slashes. A non-empty result thus shows that the Arabic title
    // was encoded, not copied in.
    EXPECT_FALSE(QDBusObjectPath(MprisNowPlayingCenter::trackId(u"البقرة ٢٥٥"_qs)).path().isEmpty());
}

TEST_F(MprisNowPlayingCenterTest, AnnouncesOnlyChangedProperties) {
    MprisNowPlayingCenter center(server(), u"Tarvilo"_qs);
    // The recorder has to exist before the first change, or the earliest signal would be missed.
    DBusSignalRecorder changes(client(), kPlayerObjectPath, propertiesInterface, u"PropertiesChanged"_qs);
    spin(50);

    // Five calls follow but only three signals are due: the repeated state and the Stop command
    // add none.
    center.setPlaybackState(NowPlayingPlaybackState::playing);
    center.setPlaybackState(NowPlayingPlaybackState::playing); // no change, no signal
    center.setEnabled(RemoteCommand::nextTrack, true);
    center.setEnabled(RemoteCommand::stop, true); // Stop has no property
    center.setPlaybackState(NowPlayingPlaybackState::paused);
    const QDeadlineTimer deadline(3000);
    while (changes.messages.size() < 3 && !deadline.hasExpired()) {
        spin(10);
    }
    // The loop above ends as soon as three signals are in. This extra wait gives a surplus fourth
    // one time to arrive and break the count.
    spin(50);
    const std::vector<QVariantMap> changed = changes.changedProperties();
    // Has to stop the test on a mismatch, because the lines below index the first three entries.
    ASSERT_EQ(changed.size(), 3u);
    // The first argument of PropertiesChanged names the interface whose properties changed.
    EXPECT_EQ(changes.messages.front().arguments().first().toString(), playerInterface);
    // Each map is compared whole, so a signal that also carried unchanged properties would fail.
    EXPECT_EQ(changed[0], (QVariantMap{{u"PlaybackStatus"_qs, u"Playing"_qs}}));
    EXPECT_EQ(changed[1], (QVariantMap{{u"CanGoNext"_qs, true}}));
    EXPECT_EQ(changed[2], (QVariantMap{{u"PlaybackStatus"_qs, u"Paused"_qs}}));
}

TEST_F(MprisNowPlayingCenterTest, MethodsReachOnlyEnabledHandlers) {
    MprisNowPlayingCenter center(server(), u"Tarvilo"_qs);
    std::vector<RemoteCommand> calls;
    for (RemoteCommand command : allCommands) {
        // The command is captured by value because the loop variable is gone by the time the
        // handler runs; the list is captured by reference and outlives the calls.
        center.addHandler(command, [&calls, command] {
            calls.push_back(command);
            return RemoteCommandHandlerStatus::success;
        });
    }
    const QStringList methods{u"Play"_qs, u"Pause"_qs,    u"PlayPause"_qs,
                              u"Next"_qs, u"Previous"_qs, u"Stop"_qs};

    for (const QString& method : methods) {
        // A disabled command is still answered with a normal reply, not an error; only the handler
        // is left out.
        EXPECT_EQ(call(playerInterface, method).type(), QDBusMessage::ReplyMessage) << method.toStdString();
    }
    EXPECT_TRUE(calls.empty()) << "disabled commands ran";

    for (RemoteCommand command : allCommands) {
        center.setEnabled(command, true);
    }
    for (const QString& method : methods) {
        call(playerInterface, method);
    }
    // Checks three things at once: each method reaches its own command, runs it once, and does so
    // in the order called.
    EXPECT_EQ(calls, std::vector<RemoteCommand>(std::begin(allCommands), std::end(allCommands)));

    calls.clear();
    // Every command is still enabled here, so an empty list shows that these methods map to no
    // handler. Seek takes a 64-bit offset in microseconds, hence the explicit qlonglong; 5000000
    // is five seconds.
    call(playerInterface, u"Seek"_qs, {qlonglong(5000000)});
    call(playerInterface, u"OpenUri"_qs, {u"file:///etc/passwd"_qs});
    call(rootInterface, u"Quit"_qs);
    EXPECT_TRUE(calls.empty());
}

TEST_F(MprisNowPlayingCenterTest, OutsideCallersGetStandardErrorsAndCannotChangeState) {
    MprisNowPlayingCenter center(server(), u"Tarvilo"_qs);

    // An unknown method must produce an error reply, so that a caller is not left waiting for its
    // timeout.
    const QDBusMessage unknown = call(playerInterface, u"Frobnicate"_qs);
    EXPECT_EQ(unknown.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(unknown.errorName(), u"org.freedesktop.DBus.Error.UnknownMethod"_qs);

    const QDBusMessage readOnly = setProperty(playerInterface, u"PlaybackStatus"_qs, u"Playing"_qs);
    EXPECT_EQ(readOnly.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(readOnly.errorName(), u"org.freedesktop.DBus.Error.PropertyReadOnly"_qs);
    const QDBusMessage identity = setProperty(rootInterface, u"Identity"_qs, u"Other"_qs);
    EXPECT_EQ(identity.errorName(), u"org.freedesktop.DBus.Error.PropertyReadOnly"_qs);
    // Reading both values back shows that the refused writes also left no trace.
    EXPECT_EQ(property(playerInterface, u"PlaybackStatus"_qs).toString(), u"Stopped"_qs);
    EXPECT_EQ(property(rootInterface, u"Identity"_qs).toString(), u"Tarvilo"_qs);

    // Rate and Volume are writable by the interface's rules; writes are accepted and ignored.
    EXPECT_EQ(setProperty(playerInterface, u"Rate"_qs, 0.0).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(setProperty(playerInterface, u"Volume"_qs, 0.2).type(), QDBusMessage::ReplyMessage);
    // Both still read 1.0 after writes of 0.0 and 0.2: a successful reply does not mean the value
    // was taken.
    EXPECT_EQ(property(playerInterface, u"Rate"_qs).toDouble(), 1.0);
    EXPECT_EQ(property(playerInterface, u"Volume"_qs).toDouble(), 1.0);
}

TEST_F(MprisNowPlayingCenterTest, ASecondProcessTakesAnInstanceName) {
    MprisNowPlayingCenter first(server(), u"Tarvilo"_qs);
    // Another connection stands for another process of the application.
    QDBusConnection other = QDBusConnection::connectToBus(bus_->address(), u"mpris-other"_qs);
    {
        // The inner block destroys this center while its connection is still open; the connection
        // is closed by name only afterwards.
        MprisNowPlayingCenter second(other, u"Tarvilo"_qs);
        EXPECT_EQ(first.registeredName(), service);
        // The plain name is already owned by the first center, so the second adds ".instance" and
        // the process id. Both live in this process, which is why the test can use its own id.
        EXPECT_EQ(second.registeredName(),
                  service + u".instance"_qs + QString::number(QCoreApplication::applicationPid()));
    }
    QDBusConnection::disconnectFromBus(u"mpris-other"_qs);
}

} // namespace

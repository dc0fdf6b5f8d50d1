/*
 * Plays the part of a desktop media client on a private D-Bus daemon and follows one recitation
 * from before its activation to its stop. Commands travel from the client connection to the
 * center, through the bridge and the hub, to the controller; state comes back as properties and
 * PropertiesChanged signals. A command's effect on the controller is checked as soon as its reply
 * is in, while published state arrives later and is waited for.
 */
#include "PlaybackRig.h"
#include "platform/MprisNowPlayingCenter.h"
#include "playback/NowPlayingBridge.h"
#include "playback/PlaybackHub.h"
#include "support/DBusSignalRecorder.h"
#include "support/PrivateDBusDaemon.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

using State = RecitationPlayer::State;

// The names are taken from the center itself, so client and server cannot drift apart in this
// test.
const QString service = QString::fromLatin1(MprisNowPlayingCenter::serviceName);
const QString path = QString::fromLatin1(MprisNowPlayingCenter::objectPath);
const QString playerInterface = QString::fromLatin1(MprisNowPlayingCenter::playerInterface);
const QString propertiesInterface = u"org.freedesktop.DBus.Properties"_qs;

/// Runs the event loop until `done` holds or two seconds pass.
bool waitFor(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(2000);
    // The condition is tested before any events run, so one that already holds returns at once.
    // Each pass is limited to 10 ms, which keeps the deadline in view.
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // Asked once more, so a condition met in the very last pass still counts.
    return done();
}

TEST(MprisPlaybackTest, ADesktopClientFollowsAndControlsTheActiveRecitation) {
    // Without a usable daemon the test is skipped, not failed.
    if (const auto reason = PrivateDBusDaemon::unavailableReason()) {
        GTEST_SKIP() << "skipped: " << reason->toStdString();
    }
    PrivateDBusDaemon daemon;
    ASSERT_TRUE(daemon.error().isEmpty()) << daemon.error().toStdString();
    {
        // Two names give two separate connections, so calls really cross the bus. The block around
        // them ends the bridge, the center and the recorder before the connections are dropped by
        // name below.
        QDBusConnection server = QDBusConnection::connectToBus(daemon.address(), u"app-mpris-server"_qs);
        QDBusConnection client = QDBusConnection::connectToBus(daemon.address(), u"app-mpris-client"_qs);
        ASSERT_TRUE(server.isConnected() && client.isConnected());

        PlaybackHub hub;
        MprisNowPlayingCenter center(server, qtTrId("app.name"));
        NowPlayingBridge bridge(hub, center);
        bridge.start();
        // Listens from before the first activation, so no later status change is missed.
        DBusSignalRecorder changes(client, path, propertiesInterface, u"PropertiesChanged"_qs);

        // Reads one player property the way a client does. A reply without arguments gives an
        // invalid QVariant, which fails the comparison instead of crashing.
        auto get = [&](const QString& name) {
            QDBusMessage message =
                QDBusMessage::createMethodCall(service, path, propertiesInterface, u"Get"_qs);
            message.setArguments({playerInterface, name});
            const QDBusMessage reply = callAndWait(client, message);
            return reply.arguments().isEmpty() ? QVariant() : plainDBusValue(reply.arguments().first());
        };
        auto invoke = [&](const QString& method) {
            callAndWait(client, QDBusMessage::createMethodCall(service, path, playerInterface, method));
        };
        // The statuses announced so far, oldest first; changes of other properties are passed
        // over. With endsWith a caller therefore asks for the latest one.
        auto statuses = [&] {
            QStringList seen;
            for (const QVariantMap& change : changes.changedProperties()) {
                if (change.contains(u"PlaybackStatus"_qs)) {
                    seen.append(change.value(u"PlaybackStatus"_qs).toString());
                }
            }
            return seen;
        };

        PlaybackRig rig;
        rig.play({1, 2});
        // Paused and not yet activated: a toggle that got through would turn the state to playing.
        rig.controller->player().pause();
        invoke(u"PlayPause"_qs);
        EXPECT_EQ(rig.controller->player().state(), State::paused)
            << "disabled: nothing reaches the controller";
        EXPECT_EQ(get(u"PlaybackStatus"_qs).toString(), u"Stopped"_qs);

        // Resumed before the activation, so that the first status announced for it is Playing.
        rig.controller->player().resume();
        hub.activate(*rig.controller, rig.store);
        ASSERT_TRUE(waitFor([&] { return statuses().contains(u"Playing"_qs); }));
        const QVariantMap metadata = get(u"Metadata"_qs).toMap();
        EXPECT_EQ(metadata.value(u"xesam:title"_qs).toString(), u"QS. Al-Fatihah: 2"_qs);
        EXPECT_EQ(metadata.value(u"xesam:album"_qs).toString(), qtTrId("app.name"));
        EXPECT_EQ(get(u"CanGoNext"_qs), QVariant(true));

        // Paused on the player and not over the bus, to see that a change made in the application
        // reaches the client too.
        rig.controller->player().pause();
        ASSERT_TRUE(waitFor([&] { return statuses().endsWith(u"Paused"_qs); }));

        invoke(u"PlayPause"_qs);
        EXPECT_EQ(rig.controller->player().state(), State::playing);
        invoke(u"Next"_qs);
        EXPECT_EQ(rig.controller->playingAyah(), (MushafAyahKey{1, 3}));
        // The title is polled, because moving from 1:2 to 1:3 leaves the status at Playing and
        // gives no new one to wait for.
        ASSERT_TRUE(waitFor(
            [&] { return get(u"Metadata"_qs).toMap().value(u"xesam:title"_qs) == u"QS. Al-Fatihah: 3"_qs; }));
        invoke(u"Stop"_qs);
        EXPECT_EQ(rig.controller->player().state(), State::idle);
        ASSERT_TRUE(waitFor([&] { return statuses().endsWith(u"Stopped"_qs); }));
        // A stopped recitation is no longer presented, so the commands are disabled again.
        EXPECT_EQ(get(u"CanPlay"_qs), QVariant(false));
    }
    // Runs after the block, when the local connection objects are gone, and while the daemon is
    // still alive.
    QDBusConnection::disconnectFromBus(u"app-mpris-server"_qs);
    QDBusConnection::disconnectFromBus(u"app-mpris-client"_qs);
}

} // namespace

/*
 * Checks the bridge between the playback hub and the system's now-playing center, with a fake
 * center that records what it is given. In one direction the bridge publishes title, rate, state
 * and enabled commands; in the other its handlers turn remote commands into calls on the hub's
 * active controller. Hub and player changes are not published at once but by a queued re-read, so
 * the tests call settle before they look at the center. Commands act immediately.
 */
#include "PlaybackRig.h"
#include "playback/NowPlayingBridge.h"
#include "playback/PlaybackHub.h"
#include "support/FakeNowPlayingCenter.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

using State = RecitationPlayer::State;
using Status = RemoteCommandHandlerStatus;

// In the order in which the bridge registers them; the launch test compares the two lists element
// by element.
constexpr RemoteCommand allCommands[] = {
    RemoteCommand::play,      RemoteCommand::pause,         RemoteCommand::togglePlayPause,
    RemoteCommand::nextTrack, RemoteCommand::previousTrack, RemoteCommand::stop};

// Runs the queued re-read. Several passes give work that is queued along the way a chance to be
// handled too.
void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
    }
}

// True if all six commands are in the given state. With false it means that none is enabled, not
// that some are disabled, so a mixed state fails both ways.
bool allEnabled(const FakeNowPlayingCenter& center, bool enabled) {
    return std::all_of(std::begin(allCommands), std::end(allCommands),
                       [&](RemoteCommand command) { return center.isEnabled(command) == enabled; });
}

// The bridge comes last because it is built on the other two and has to go before them. It does
// nothing until a test calls start, which lets a test use a bridge of its own.
struct BridgeTest : ::testing::Test {
    PlaybackHub hub;
    FakeNowPlayingCenter center;
    NowPlayingBridge bridge{hub, center};
};

TEST_F(BridgeTest, AtLaunchShowsNothingWithSixCommandsDisabled) {
    EXPECT_TRUE(center.registrations.empty());
    bridge.start();
    bridge.start(); // once only
    // The list holds each command once although start ran twice.
    EXPECT_EQ(center.registrations,
              std::vector<RemoteCommand>(std::begin(allCommands), std::end(allCommands)));
    EXPECT_EQ(center.info, std::nullopt);
    EXPECT_EQ(center.state, NowPlayingPlaybackState::stopped);
    EXPECT_TRUE(allEnabled(center, false));
    for (RemoteCommand command : allCommands) {
        // Sent past the disabled flag, so the refusal comes from the handler itself and not from
        // the center.
        EXPECT_EQ(center.sendIgnoringEnabled(command), Status::noActionableNowPlayingItem);
    }
}

// Walks one controller through playing, paused, stopped, idle with a notice and released. What is
// published depends on whether the hub presents the controller, not merely on whether one is
// active.
TEST_F(BridgeTest, FollowsTheThreeHubStates) {
    bridge.start();
    PlaybackRig rig;
    rig.play({1, 2});
    hub.activate(*rig.controller, rig.store);
    settle();
    ASSERT_TRUE(center.info.has_value());
    const QString appName = qtTrId("app.name");
    // The second line joins the reciter's name and style with a middle dot, and the rate is 1.0
    // because the recitation is playing.
    EXPECT_EQ(*center.info, (NowPlayingInfo{u"QS. Al-Fatihah: 2"_qs,
                                            qtTrId("reciter.qariA.name") + u" \u00B7 "_qs +
                                                qtTrId("reciter.style.murattal"),
                                            appName, NowPlayingInfo::mediaTypeAudio, 1.0}));
    EXPECT_EQ(center.state, NowPlayingPlaybackState::playing);
    EXPECT_TRUE(allEnabled(center, true));

    // The playing ayah moves on: the title follows without another activation.
    rig.controller->nextAyah();
    settle();
    EXPECT_EQ(center.info->title, u"QS. Al-Fatihah: 3"_qs);

    // A speed change keeps the published rate at 1.0.
    rig.controller->setSpeed(1.25);
    settle();
    EXPECT_EQ(center.info->playbackRate, 1.0);

    rig.controller->player().pause();
    settle();
    EXPECT_EQ(center.state, NowPlayingPlaybackState::paused);
    // The rate tells playing from paused and nothing more: 0.0 here, and 1.0 above even at a speed
    // of 1.25.
    EXPECT_EQ(center.info->playbackRate, 0.0);
    EXPECT_TRUE(allEnabled(center, true));

    // Stopped without a notice: the controller is not presented, so nothing shows.
    rig.controller->stop();
    settle();
    // Stopping does not take the controller out of the hub. It is still the active one, yet
    // nothing is shown for it.
    EXPECT_EQ(hub.active(), rig.controller.get());
    EXPECT_EQ(center.info, std::nullopt);
    EXPECT_EQ(center.state, NowPlayingPlaybackState::stopped);
    EXPECT_TRUE(allEnabled(center, false));

    // Idle with a notice is presented: shown as paused.
    rig.controller->play({2, 1});
    rig.controller->stop();
    rig.controller->play(MushafAyahKey{3, 1}); // no audio for surah 3
    settle();
    ASSERT_TRUE(rig.controller->notice().has_value());
    EXPECT_EQ(center.state, NowPlayingPlaybackState::paused);
    EXPECT_TRUE(center.info.has_value());

    // The notice is still there, but a released controller shows nothing, whatever its state.
    hub.release(*rig.controller);
    settle();
    EXPECT_EQ(center.info, std::nullopt);
    EXPECT_EQ(center.state, NowPlayingPlaybackState::stopped);
    EXPECT_TRUE(allEnabled(center, false));
}

// Two steps and a pause come before the event loop runs. They cost a single write, which carries
// the final state: 1:1 has become 1:3, paused.
TEST_F(BridgeTest, ChangesAreCoalescedIntoOneReRead) {
    bridge.start();
    PlaybackRig rig;
    rig.play({1, 1});
    hub.activate(*rig.controller, rig.store);
    settle();
    // Taken after settle, so the writes caused by the activation are not counted below.
    const int writes = center.infoWrites;
    rig.controller->nextAyah();
    rig.controller->nextAyah();
    rig.controller->player().pause();
    EXPECT_EQ(center.infoWrites, writes) << "nothing is applied before the queued re-read";
    settle();
    EXPECT_EQ(center.infoWrites, writes + 1);
    EXPECT_EQ(center.info->title, u"QS. Al-Fatihah: 3"_qs);
    EXPECT_EQ(center.state, NowPlayingPlaybackState::paused);
}

// Runs each command from the player states in which it matters. Play on playing and pause on
// paused change nothing and still report success; toggle goes by the current state.
TEST_F(BridgeTest, CommandsActOnTheActiveControllerByPlayerState) {
    bridge.start();
    enum class Start { playing, paused, endedWithNotice };
    struct Case {
        const char* name;
        Start start;
        RemoteCommand command;
        // Expected after the command, as is the ayah, which is empty once the recitation has
        // stopped.
        State state;
        std::optional<MushafAyahKey> ayah;
    };
    // Playing and paused start at 1:2. The file of surah 2 ending with surah 3 missing leaves the player idle
    // with a notice (the controller moves on at every end of file, so a finished player never lasts).
    const Case cases[] = {
        {"play on playing", Start::playing, RemoteCommand::play, State::playing, MushafAyahKey{1, 2}},
        {"play on paused", Start::paused, RemoteCommand::play, State::playing, MushafAyahKey{1, 2}},
        {"play on ended", Start::endedWithNotice, RemoteCommand::play, State::playing, MushafAyahKey{1, 1}},
        {"pause on playing", Start::playing, RemoteCommand::pause, State::paused, MushafAyahKey{1, 2}},
        {"pause on paused", Start::paused, RemoteCommand::pause, State::paused, MushafAyahKey{1, 2}},
        {"toggle on playing", Start::playing, RemoteCommand::togglePlayPause, State::paused,
         MushafAyahKey{1, 2}},
        {"toggle on paused", Start::paused, RemoteCommand::togglePlayPause, State::playing,
         MushafAyahKey{1, 2}},
        {"toggle on ended", Start::endedWithNotice, RemoteCommand::togglePlayPause, State::playing,
         MushafAyahKey{1, 1}},
        {"next", Start::playing, RemoteCommand::nextTrack, State::playing, MushafAyahKey{1, 3}},
        {"previous", Start::playing, RemoteCommand::previousTrack, State::playing, MushafAyahKey{1, 1}},
        {"stop", Start::playing, RemoteCommand::stop, State::idle, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaybackRig rig;
        if (c.start == Start::endedWithNotice) {
            rig.play({2, 7});
            // The backend reports the end of the file, and refresh makes the player take notice of
            // it now.
            rig.backends.last().end();
            rig.controller->player().refresh();
            ASSERT_EQ(rig.controller->player().state(), State::idle);
            ASSERT_TRUE(rig.controller->notice().has_value());
            // Puts the reader on page 1, so that play and toggle, which have no current ayah to
            // resume, start at 1:1 as their rows expect.
            rig.reader->jump(1);
        } else {
            rig.play({1, 2});
            if (c.start == Start::paused) {
                rig.controller->player().pause();
            }
        }
        hub.activate(*rig.controller, rig.store);
        // The commands become enabled in the re-read, so it has to run before one is sent.
        settle();
        EXPECT_EQ(center.send(c.command), Status::success);
        EXPECT_EQ(rig.controller->player().state(), c.state);
        EXPECT_EQ(rig.controller->playingAyah(), c.ayah);
        // The rig is destroyed at the end of the round. Releasing its controller first leaves the
        // hub empty for the next case.
        hub.release(*rig.controller);
        settle();
    }
}

// There is nothing before 1:1, and the command still counts as handled: it reports success and the
// ayah stays.
TEST_F(BridgeTest, PreviousOnTheFirstAyahStays) {
    bridge.start();
    PlaybackRig rig;
    rig.play({1, 1});
    hub.activate(*rig.controller, rig.store);
    settle();
    EXPECT_EQ(center.send(RemoteCommand::previousTrack), Status::success);
    EXPECT_EQ(rig.controller->playingAyah(), (MushafAyahKey{1, 1}));
}

// The controller remains active in the hub after stop, yet even commands sent past the disabled
// flag are refused. Play and toggle are among them and would otherwise start it again.
TEST_F(BridgeTest, NothingReachesAControllerThatIsNotPresented) {
    bridge.start();
    PlaybackRig rig;
    rig.play({1, 2});
    hub.activate(*rig.controller, rig.store);
    rig.controller->stop();
    settle();
    for (RemoteCommand command : allCommands) {
        EXPECT_EQ(center.sendIgnoringEnabled(command), Status::noActionableNowPlayingItem);
    }
    EXPECT_EQ(rig.controller->player().state(), State::idle);
    EXPECT_EQ(rig.controller->playingAyah(), std::nullopt);
}

// The handlers are registered once but look for their target when a command arrives, so after B's
// activation next moves B from 2:2 to 2:3. A, which was stopped, still has no ayah.
TEST_F(BridgeTest, CommandsFollowANewlyActiveWindow) {
    bridge.start();
    PlaybackRig a;
    PlaybackRig b;
    a.play({1, 2});
    hub.activate(*a.controller, a.store);
    settle();
    a.controller->stop();
    settle();
    EXPECT_TRUE(allEnabled(center, false));

    b.play({2, 2});
    hub.activate(*b.controller, b.store);
    settle();
    EXPECT_TRUE(allEnabled(center, true));
    EXPECT_EQ(center.info->title, u"QS. Al-Baqarah: 2"_qs);
    EXPECT_EQ(center.send(RemoteCommand::nextTrack), Status::success);
    EXPECT_EQ(b.controller->playingAyah(), (MushafAyahKey{2, 3}));
    EXPECT_EQ(a.controller->playingAyah(), std::nullopt);
}

// Uses a second bridge, so that it can be destroyed while the hub and the center live on. The
// fixture's own bridge is never started here and registers no handlers.
TEST_F(BridgeTest, HandlersOutliveTheBridgeHarmlessly) {
    auto own = std::make_unique<NowPlayingBridge>(hub, center);
    own->start();
    PlaybackRig rig;
    rig.play({1, 2});
    hub.activate(*rig.controller, rig.store);
    // The center still holds the handlers after this. They have to notice that their bridge is
    // gone: pause is refused and the recitation plays on.
    own.reset();
    EXPECT_EQ(center.sendIgnoringEnabled(RemoteCommand::pause), Status::noActionableNowPlayingItem);
    EXPECT_EQ(rig.controller->player().state(), State::playing);
}

} // namespace

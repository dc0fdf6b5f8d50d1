/*
 * Checks which of several controllers holds playback, and what the menu bar player shows for a
 * controller. In the hub tests nothing connects the rigs to the hub, so a test starts a rig's
 * recitation first and then calls activate by hand. The hub keeps the active controller together
 * with a store and an optional focus action: a new activation replaces all three, while a release
 * by the holder or the controller's destruction clears them. The content tests need no hub; they
 * take value snapshots with make, so a change in the player shows only in a snapshot made after
 * it.
 */
#include "PlaybackRig.h"
#include "pagereader/AyahMenuOverlay.h"
#include "playback/MenuBarPlayerContent.h"
#include "playback/PlaybackHub.h"
#include "reader/tafsir/TopicAyahList.h"
#include "support/MushafDatabaseBuilder.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

using State = RecitationPlayer::State;

TEST(PlaybackHubTest, ActivatingAnotherWindowPausesOnlyAPlayingController) {
    PlaybackHub hub;
    QSignalSpy changes(&hub, &PlaybackHub::activeChanged);
    PlaybackRig a;
    PlaybackRig b;
    EXPECT_EQ(hub.active(), nullptr);
    EXPECT_EQ(hub.store(), nullptr);

    a.play({1, 2});
    // The empty action still counts as a focus action, which lets the check after B's activation
    // prove that A's action is dropped and not kept for the new holder.
    hub.activate(*a.controller, a.store, [] {});
    EXPECT_EQ(hub.active(), a.controller.get());
    EXPECT_EQ(hub.store(), a.store);

    b.play({2, 1});
    hub.activate(*b.controller, b.store);
    EXPECT_EQ(hub.active(), b.controller.get());
    EXPECT_EQ(hub.store(), b.store);
    EXPECT_FALSE(hub.hasFocusWindow()) << "the previous focus action is dropped";
    EXPECT_EQ(a.controller->player().state(), State::paused);
    EXPECT_TRUE(a.controller->isPresented()) << "a paused window keeps its player bar";
    EXPECT_EQ(b.controller->player().state(), State::playing);

    // B paused; A played again: B is paused already and stays so; releasing A later resumes nothing.
    b.controller->player().pause();
    // Resuming does not tell the hub anything in this test, so B stays the active controller until
    // the next line activates A.
    a.controller->player().resume();
    hub.activate(*a.controller, a.store);
    EXPECT_EQ(b.controller->player().state(), State::paused);
    hub.release(*a.controller);
    EXPECT_EQ(hub.active(), nullptr);
    EXPECT_EQ(hub.store(), nullptr);
    EXPECT_EQ(b.controller->player().state(), State::paused);
    EXPECT_EQ(a.controller->player().state(), State::playing) << "release neither pauses nor stops";
    // Three activations and one release make four signals; pausing and resuming the players adds
    // none.
    EXPECT_EQ(changes.count(), 4);
}

TEST(PlaybackHubTest, ReactivatingTheSameControllerReplacesStoreAndActionAndAnnounces) {
    PlaybackHub hub;
    PlaybackRig a;
    a.play({1, 1});
    int firstFocus = 0;
    int secondFocus = 0;
    hub.activate(*a.controller, a.store, [&] { ++firstFocus; });
    // The spy starts after the first activation, so the count of one below belongs to the second
    // activation alone.
    QSignalSpy changes(&hub, &PlaybackHub::activeChanged);
    const auto otherStore = std::make_shared<FaultyMushafStore>(sampleMushafDataset());
    // The controller is already active and playing here. Activating it again must not treat it as
    // the one being displaced, or it would pause itself.
    hub.activate(*a.controller, otherStore, [&] { ++secondFocus; });
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(a.controller->player().state(), State::playing);
    EXPECT_EQ(hub.store(), otherStore);
    hub.openPlayingPage();
    EXPECT_EQ(firstFocus, 0);
    EXPECT_EQ(secondFocus, 1);
}

TEST(PlaybackHubTest, OnlyTheHolderReleases) {
    PlaybackHub hub;
    PlaybackRig a;
    PlaybackRig b;
    a.play({1, 1});
    hub.activate(*a.controller, a.store);
    b.play({1, 3});
    hub.activate(*b.controller, b.store);

    // Both activations are over before the spy starts, so it sees zero signals for A's release and
    // one for B's.
    QSignalSpy changes(&hub, &PlaybackHub::activeChanged);
    hub.release(*a.controller); // displaced: nothing happens
    EXPECT_EQ(hub.active(), b.controller.get());
    EXPECT_EQ(hub.store(), b.store);
    EXPECT_EQ(changes.count(), 0);

    hub.release(*b.controller);
    EXPECT_EQ(hub.active(), nullptr);
    EXPECT_FALSE(hub.hasFocusWindow());
    EXPECT_EQ(changes.count(), 1);
}

TEST(PlaybackHubTest, ADestroyedControllerReadsAsReleased) {
    PlaybackHub hub;
    PlaybackRig a;
    a.play({1, 1});
    hub.activate(*a.controller, a.store, [] {});
    QSignalSpy changes(&hub, &PlaybackHub::activeChanged);
    // Only the controller goes; the rig's store and reader live on. The hub must therefore notice
    // the destruction itself, drop its share of the store and announce it once, without any call
    // to release.
    a.controller.reset();
    EXPECT_EQ(hub.active(), nullptr);
    EXPECT_EQ(hub.store(), nullptr);
    EXPECT_FALSE(hub.hasFocusWindow());
    EXPECT_EQ(changes.count(), 1);
}

TEST(PlaybackHubTest, OpenPlayingPageActivatesFocusesAndReturnsToTheRecitedPage) {
    // Both callbacks write to one list, so the comparison below checks their order as well as the
    // fact that they ran.
    std::vector<QString> calls;
    PlaybackHub hub([&] { calls.push_back(u"application"_qs); });

    hub.openPlayingPage();
    EXPECT_EQ(calls, std::vector<QString>{u"application"_qs})
        << "an empty hub only activates the application";

    PlaybackRig a;
    a.play({2, 6}); // page 3
    ASSERT_EQ(a.controller->playingPage(), std::optional<qint64>(3));
    // The reader is moved off the recited page, otherwise arriving at page 3 would prove nothing.
    a.reader->jump(1);
    ASSERT_EQ(a.reader->page(), 1);
    hub.activate(*a.controller, a.store, [&] { calls.push_back(u"window"_qs); });
    // Drops the entry left by the call on the empty hub, so that the list holds one call's steps
    // only.
    calls.clear();
    hub.openPlayingPage();
    EXPECT_EQ(calls, (std::vector<QString>{u"application"_qs, u"window"_qs}));
    EXPECT_EQ(a.reader->page(), 3);
}

TEST(MenuBarPlayerContentTest, FollowsTheControllerWithAndWithoutStore) {
    PlaybackRig rig;
    const QString reciterLine =
        MenuBarPlayerContent::reciterLine(qtTrId("reciter.qariA.name"), qtTrId("reciter.style.murattal"));

    // Nothing recited: only the reciter in use.
    const MenuBarPlayerContent idle = MenuBarPlayerContent::make(*rig.controller, rig.store.get());
    // The values stand in field order: reference, reciter line, Arabic text, progress, playing
    // flag, page.
    EXPECT_EQ(idle, (MenuBarPlayerContent{std::nullopt, reciterLine, std::nullopt, std::nullopt, false,
                                          std::nullopt}));

    rig.play({2, 3});
    const MenuBarPlayerContent playing = MenuBarPlayerContent::make(*rig.controller, rig.store.get());
    EXPECT_EQ(playing.reference, std::optional<QString>(u"QS. Al-Baqarah: 3"_qs));
    ASSERT_TRUE(playing.arabic.has_value());
    EXPECT_EQ(playing.arabic, TopicAyahList::arabicText({2, 3}, *rig.store));
    EXPECT_FALSE(playing.arabic->contains(u"٣"_qs)) << "the end-of-ayah number is left out";
    EXPECT_EQ(playing.reciterName, reciterLine);
    ASSERT_TRUE(playing.progress.has_value());
    // Ayah 3 of the seven in the sample surah gives 3/7, not 2/7: the ayah being recited already
    // counts in full.
    EXPECT_DOUBLE_EQ(*playing.progress, 3.0 / 7.0);
    EXPECT_TRUE(playing.isPlaying);
    EXPECT_EQ(playing.page, rig.controller->playingPage());
    EXPECT_TRUE(playing.page.has_value());

    // A null store is a valid argument. It costs the two texts read from the mushaf, while
    // progress comes out the same as with a store.
    const MenuBarPlayerContent withoutStore = MenuBarPlayerContent::make(*rig.controller, nullptr);
    EXPECT_EQ(withoutStore.reference, std::nullopt);
    EXPECT_EQ(withoutStore.arabic, std::nullopt);
    EXPECT_EQ(withoutStore.progress, playing.progress);

    rig.controller->player().pause();
    EXPECT_FALSE(MenuBarPlayerContent::make(*rig.controller, rig.store.get()).isPlaying);

    // A store that cannot read the surah gives the numeric reference, and no Arabic text.
    rig.store->failing = {FaultyMushafStore::Operation::surah, FaultyMushafStore::Operation::ayah};
    // The controller still knows surah 2, ayah 3, so "2:3" can be formed without reading the
    // store.
    const MenuBarPlayerContent failing = MenuBarPlayerContent::make(*rig.controller, rig.store.get());
    EXPECT_EQ(failing.reference, std::optional<QString>(u"2:3"_qs));
    EXPECT_EQ(failing.arabic, std::nullopt);
}

TEST(MenuBarPlayerContentTest, ReciterLineKeepsHyphenatedNamesTogether) {
    struct Case {
        QString name;
        QString style;
        QString expected;
    };
    // A word joiner (U+2060) after each hyphen forbids a line break there, and no-break spaces
    // (U+00A0) tie the middle dot to both sides. A name with two hyphens gets two joiners; an
    // ordinary space inside a name stays as it is, so a line may still break there.
    const Case cases[] = {
        {u"Abdul-Basit"_qs, u"Murattal"_qs, u"Abdul-\u2060Basit\u00A0\u00B7\u00A0Murattal"_qs},
        {u"Al-Minshawi-Jr"_qs, u"Muallim"_qs, u"Al-\u2060Minshawi-\u2060Jr\u00A0\u00B7\u00A0Muallim"_qs},
        {u"Qari A"_qs, u"Murattal"_qs, u"Qari A\u00A0\u00B7\u00A0Murattal"_qs},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MenuBarPlayerContent::reciterLine(c.name, c.style), c.expected) << c.name.toStdString();
    }
}

TEST(MenuBarPlayerContentTest, EqualityComparesEveryField) {
    const MenuBarPlayerContent base{u"QS. Al-Fatihah: 1"_qs, u"Qari"_qs, u"بسم"_qs, 1.0 / 7.0, true, 1};
    EXPECT_EQ(base, base);
    // Six copies, one for each field, each differing from the base in that field alone. A field
    // added to the type needs its own variant and a larger count here, or equality could ignore it
    // unnoticed.
    std::vector<MenuBarPlayerContent> variants(6, base);
    variants[0].reference.reset();
    variants[1].reciterName = u"Other"_qs;
    variants[2].arabic.reset();
    variants[3].progress.reset();
    variants[4].isPlaying = false;
    variants[5].page.reset();
    for (std::size_t i = 0; i < variants.size(); ++i) {
        EXPECT_NE(variants[i], base) << "field " << i;
    }
}

TEST(MenuBarPlayerContentTest, NowPlayingInfoIsPlainTextAtRateOneOrZero) {
    const MenuBarPlayerContent content{
        std::nullopt, MenuBarPlayerContent::reciterLine(u"Abdul-Basit"_qs, u"Murattal"_qs),
        std::nullopt, std::nullopt,
        true,         std::nullopt};
    const NowPlayingInfo info = content.nowPlayingInfo(u"Tarvilo"_qs);
    // Without a reference the given application name also serves as the title. The reciter line
    // loses its word joiner and gets ordinary spaces back, since the joiners and no-break spaces
    // serve line breaking only.
    EXPECT_EQ(info, (NowPlayingInfo{u"Tarvilo"_qs, u"Abdul-Basit \u00B7 Murattal"_qs, u"Tarvilo"_qs,
                                    NowPlayingInfo::mediaTypeAudio, 1.0}));

    MenuBarPlayerContent paused = content;
    paused.isPlaying = false;
    paused.reference = u"QS. Al-Fatihah: 1"_qs;
    const NowPlayingInfo pausedInfo = paused.nowPlayingInfo(u"Tarvilo"_qs);
    EXPECT_EQ(pausedInfo.title, u"QS. Al-Fatihah: 1"_qs);
    // Rate 0.0 marks the pause, against 1.0 while playing; the paused copy also shows that a
    // reference takes the title's place from the application name.
    EXPECT_EQ(pausedInfo.playbackRate, 0.0);
}

} // namespace

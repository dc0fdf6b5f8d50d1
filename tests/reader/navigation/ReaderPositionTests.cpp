/*
 * Drives a ReaderPosition through turns, selections, playback, edition switches and translation
 * choices, then compares its getters, the signals it emitted in order, and what reached the
 * last-read store. Fixture puts a LastReadStore over fake defaults whose writes can be counted,
 * which separates a skipped save from a made one. SignalLog is drained with take(), so an expected
 * list covers just the calls since the log was connected or last drained. Tests that don't look at
 * storage build the position from page numbers alone.
 */
#include "support/FaultyMushafStore.h"
#include "NavigationPrinters.h"
#include "reader/navigation/ReaderPosition.h"
#include "support/FakeUserDefaults.h"
#include "support/MushafDatabaseBuilder.h"

#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

/// The names of the position's signals in the order they were emitted.
class SignalLog {
public:
    // The connections capture this and have no context object, so they last as long as the
    // position does. The log must therefore stay at its address, and the position must emit
    // nothing once the log is gone.
    explicit SignalLog(ReaderPosition& position) {
        // Takes the signal as a pointer to a member without arguments, so one helper serves the
        // whole list below.
        const auto log = [&](void (ReaderPosition::*signal)(), const char* name) {
            QObject::connect(&position, signal, [this, name] { names.append(QString::fromLatin1(name)); });
        };
        log(&ReaderPosition::navigatorChanged, "navigator");
        log(&ReaderPosition::visiblePagesChanged, "visiblePages");
        log(&ReaderPosition::lastReadChanged, "lastRead");
        log(&ReaderPosition::selectionChanged, "selection");
        log(&ReaderPosition::translationCardAyahChanged, "translationCardAyah");
        log(&ReaderPosition::translationOverrideChanged, "translationOverride");
        log(&ReaderPosition::tadabburAyahChanged, "tadabburAyah");
        log(&ReaderPosition::tadabburOpenCountChanged, "tadabburOpenCount");
        log(&ReaderPosition::playingAyahChanged, "playingAyah");
        log(&ReaderPosition::currentWordIdChanged, "currentWordId");
        log(&ReaderPosition::playingPageChanged, "playingPage");
        log(&ReaderPosition::revealRequestChanged, "revealRequest");
    }

    /// The names logged since the last call.
    QStringList take() { return std::exchange(names, {}); }

    // The lambdas run inside the emitting call, so this is the true order of emission and no event
    // loop is needed before reading it.
    QStringList names;
};

// The two keys differ in surah and ayah, so a move from one to the other shows in any getter.
// Tests pair them with whatever page they need, because select() and startPlayback() take the page
// from the caller.
const MushafAyahKey kKursiKey(2, 255);
const MushafAyahKey kLight(24, 35);

// The store is initialised from defaults, so defaults has to be declared first. Both refer to the
// same object, which lets a test clear or count writes made through the store.
struct Fixture {
    std::shared_ptr<FakeUserDefaults> defaults = std::make_shared<FakeUserDefaults>();
    LastReadStore store{defaults};

    // Reads back through the store and not from the position, so it shows what another position
    // would restore.
    std::optional<LastReadPosition> stored() const { return store.load(); }
    qsizetype writes() const { return defaults->writes.size(); }
};

// A stored page above the current count is shown clamped but remembered: with 604 pages, 610 shows
// as 604, and a later count of 610 moves the position to 610.
TEST(ReaderPositionTest, RestoresAStoredPageOnceTheRealCountAllowsIt) {
    Fixture fixture;
    fixture.store.save(LastReadPosition(610, kKursiKey, LastReadSource::audio));
    // The save above is a write too; dropping it lets the later count of 0 speak for the position
    // alone.
    fixture.defaults->writes.clear();

    ReaderPosition position(fixture.store, 604);
    SignalLog log(position);
    EXPECT_EQ(position.page(), 604);
    EXPECT_EQ(position.visiblePages(), PageRange::single(604));
    // The record keeps 610 while the page shows 604. Had the clamp been written back, the later
    // move to 610 would be lost.
    EXPECT_EQ(position.lastRead(), LastReadPosition(610, kKursiKey, LastReadSource::audio));
    position.setPageCount(610);
    EXPECT_EQ(position.navigator(), MushafPageNavigator(610, 610));
    EXPECT_EQ(position.visiblePages(), PageRange::single(610));
    EXPECT_EQ(log.take(), (QStringList{"navigator", "visiblePages"}));
    // A repeated count changes neither the navigator nor the visible pages, so nothing is emitted.
    position.setPageCount(610);
    EXPECT_TRUE(log.take().isEmpty());
    EXPECT_EQ(fixture.writes(), 0);

    // Once the reader has turned away, the stored page no longer applies.
    ReaderPosition turned(fixture.store, 604);
    // The jump gives up the waiting 610, so the larger count changes just the total, giving page
    // 10 of 610.
    turned.jump(10);
    turned.setPageCount(610);
    EXPECT_EQ(turned.navigator(), MushafPageNavigator(10, 610));

    // A count of 0 is raised to 1 and the page follows it down, from 3 of 5 to 1 of 1, which keeps
    // the page between 1 and the count.
    ReaderPosition tiny(3, 5);
    tiny.setPageCount(0);
    EXPECT_EQ(tiny.navigator(), MushafPageNavigator(1, 1));
}

// The argument of commitCurrentPage() decides whether the visible pages are also reported through
// onPagesRead; the page is stored in both cases.
TEST(ReaderPositionTest, CommitsTheCurrentPageAndReportsReadPages) {
    Fixture fixture;
    ReaderPosition position(fixture.store, 604);
    EXPECT_EQ(position.page(), 1);
    EXPECT_EQ(position.lastRead(), std::nullopt);
    std::vector<PageRange> read;
    position.onPagesRead = [&](PageRange pages) { read.push_back(pages); };

    position.commitCurrentPage(false);
    // Nothing has been selected or played yet, so the JSON holds a page and no ayah.
    EXPECT_EQ(fixture.defaults->data(LastReadStore::defaultKey), QByteArray(R"({"page":1})"));
    EXPECT_TRUE(read.empty());

    // The selection records 2:255 on page 42. The jump to 44 leaves that record alone; the commit
    // then replaces 42 with 44 and keeps the ayah and its source.
    position.select(kKursiKey, 42, false);
    position.jump(44);
    // The two pages of the spread are reported as read, while the single navigator page, 44, is
    // what gets stored.
    position.setVisiblePages(PageRange(43, 44));
    SignalLog log(position);
    position.commitCurrentPage(true);
    // The ayah stays as a hint from another page.
    EXPECT_EQ(fixture.stored(), LastReadPosition(44, kKursiKey, LastReadSource::wordTap));
    EXPECT_EQ(read, std::vector<PageRange>{PageRange(43, 44)});
    EXPECT_EQ(log.take(), QStringList{"lastRead"});
    // Committing an unchanged position skips the write and the signal but still calls onPagesRead,
    // so the callback runs per commit and not per change.
    const qsizetype writes = fixture.writes();
    position.commitCurrentPage(true);
    EXPECT_EQ(fixture.writes(), writes);
    EXPECT_EQ(read.size(), 2u);
    EXPECT_TRUE(log.take().isEmpty());
}

TEST(ReaderPositionTest, TurningAndJumpingClearTheSelectionLayers) {
    ReaderPosition position(604, 604);
    position.select(kKursiKey, 604, true);
    position.openTadabbur();
    SignalLog log(position);

    // Page 604 of 604 has no next page. A refused turn returns false and must leave the selection,
    // card and panel as they are.
    EXPECT_FALSE(position.turn(PageTurnDirection::next, false));
    EXPECT_TRUE(position.selection().has_value());
    EXPECT_TRUE(log.take().isEmpty());

    // With the flag set the turn goes by spreads: from 604, in the pair 603 and 604, it lands on
    // 601, the first page of the pair before, and not on 602 or 603.
    EXPECT_TRUE(position.turn(PageTurnDirection::previous, true));
    EXPECT_EQ(position.page(), 601);
    EXPECT_EQ(position.selection(), std::nullopt);
    // visiblePages is absent because turning leaves that range to setVisiblePages(); follow()
    // below sets it itself.
    EXPECT_EQ(log.take(), (QStringList{"navigator", "selection", "translationCardAyah", "tadabburAyah"}));

    position.select(kKursiKey, 601, true);
    position.openTadabbur();
    log.take();
    // A jump to the page already open still closes the layers, but the navigator is unchanged and
    // stays silent.
    position.jump(601);
    EXPECT_FALSE(position.isTranslationCardOpen());
    EXPECT_FALSE(position.isTadabburOpen());
    EXPECT_EQ(log.take(), (QStringList{"selection", "translationCardAyah", "tadabburAyah"}));

    position.select(kKursiKey, 601, true);
    log.take();
    // Unlike a jump, following keeps the selection and the card, even though the selection belongs
    // to page 601 and the reader is now on 300.
    position.follow(300);
    EXPECT_EQ(position.page(), 300);
    EXPECT_EQ(position.visiblePages(), PageRange::single(300));
    EXPECT_EQ(position.selection(), (AyahSelection{kKursiKey, 601}));
    EXPECT_EQ(log.take(), (QStringList{"navigator", "visiblePages"}));
    // The page is clamped to 604 before it becomes the visible range.
    position.follow(900);
    EXPECT_EQ(position.visiblePages(), PageRange::single(604));
}

TEST(ReaderPositionTest, SelectingRecordsTheAyahAndMovesTheCardAndPanel) {
    Fixture fixture;
    ReaderPosition position(40, 604, std::nullopt, fixture.store);
    SignalLog log(position);

    // Selecting stores the ayah's own page, 42, without turning to it: the reader stays on page
    // 40.
    position.select(kKursiKey, 42, true);
    EXPECT_EQ(position.selection(), (AyahSelection{kKursiKey, 42}));
    EXPECT_EQ(position.translationCardAyah(), kKursiKey);
    EXPECT_EQ(position.page(), 40);
    EXPECT_EQ(fixture.stored(), LastReadPosition(42, kKursiKey, LastReadSource::wordTap));
    EXPECT_EQ(log.take(), (QStringList{"lastRead", "selection", "translationCardAyah"}));

    // Repeating the same ayah and page does nothing at all, so passing false here doesn't close
    // the card that is already open.
    position.select(kKursiKey, 42, false);
    EXPECT_EQ(fixture.writes(), 1);
    EXPECT_EQ(position.translationCardAyah(), kKursiKey);
    EXPECT_TRUE(log.take().isEmpty());

    position.openTadabbur();
    // The second call finds the panel on the same ayah and raises just the count, hence one
    // tadabburAyah but two tadabburOpenCount.
    position.openTadabbur();
    EXPECT_EQ(position.tadabburOpenCount(), 2);
    EXPECT_EQ(log.take(), (QStringList{"tadabburAyah", "tadabburOpenCount", "tadabburOpenCount"}));

    // Page 700 is clamped to 604 in both the selection and the record. A new ayah takes the open
    // panel along, while false closes the card.
    position.select(kLight, 700, false);
    EXPECT_EQ(position.selection(), (AyahSelection{kLight, 604}));
    EXPECT_EQ(position.tadabburAyah(), kLight);
    EXPECT_EQ(position.translationCardAyah(), std::nullopt);
    EXPECT_EQ(fixture.stored(), LastReadPosition(604, kLight, LastReadSource::wordTap));
    EXPECT_EQ(log.take(), (QStringList{"lastRead", "selection", "translationCardAyah", "tadabburAyah"}));

    // One layer closes per call: here the panel goes before the selection, and below the card goes
    // before the selection. The result turns false once nothing is left to close.
    EXPECT_TRUE(position.dismissTopmost());
    position.toggleTranslationCard();
    EXPECT_EQ(position.translationCardAyah(), kLight);
    EXPECT_TRUE(position.dismissTopmost());
    EXPECT_TRUE(position.dismissTopmost());
    EXPECT_FALSE(position.dismissTopmost());
    EXPECT_EQ(log.take(),
              (QStringList{"tadabburAyah", "translationCardAyah", "translationCardAyah", "selection"}));

    // Without a selection there is no ayah to open on, so both calls are ignored and the count
    // stays at 2.
    position.openTadabbur();
    position.toggleTranslationCard();
    EXPECT_EQ(position.tadabburOpenCount(), 2);
    EXPECT_TRUE(log.take().isEmpty());
}

TEST(ReaderPositionTest, RevealJumpsSelectsAndAsksForAScrollEachTime) {
    Fixture fixture;
    ReaderPosition position(1, 604, std::nullopt, fixture.store);
    position.select(kLight, 1, true);
    position.openTadabbur();
    SignalLog log(position);

    // The open panel moves to the revealed ayah and isn't closed and reopened: tadabburAyah
    // appears once and the open count stays at 1. The card does close.
    position.reveal(kKursiKey, 42);
    EXPECT_EQ(position.page(), 42);
    EXPECT_EQ(position.selection(), (AyahSelection{kKursiKey, 42}));
    EXPECT_EQ(position.tadabburAyah(), kKursiKey);
    EXPECT_EQ(position.translationCardAyah(), std::nullopt);
    EXPECT_EQ(position.tadabburOpenCount(), 1);
    EXPECT_EQ(fixture.stored(), LastReadPosition(42, kKursiKey, LastReadSource::wordTap));
    ASSERT_TRUE(position.revealRequest().has_value());
    EXPECT_EQ(position.revealRequest()->ayah, kKursiKey);
    // revealRequest comes last, so a listener that scrolls on it finds the page and the selection
    // already in place.
    EXPECT_EQ(log.take(), (QStringList{"navigator", "lastRead", "selection", "translationCardAyah",
                                       "tadabburAyah", "revealRequest"}));

    // Page, selection and record are unchanged and stay silent, but the new request compares
    // unequal to the first although the ayah is the same. Otherwise a second reveal couldn't be
    // told from none.
    const RevealRequest first = *position.revealRequest();
    position.reveal(kKursiKey, 42);
    EXPECT_NE(position.revealRequest(), first);
    EXPECT_EQ(log.take(), QStringList{"revealRequest"});
}

TEST(ReaderPositionTest, PlaybackRecordsEachNewAyahOnce) {
    Fixture fixture;
    ReaderPosition position(50, 604, std::nullopt, fixture.store);
    SignalLog log(position);
    EXPECT_FALSE(position.isAwayFromPlayback());

    // Playback doesn't turn the page: the reader stays on 50 while 42 plays, which is what counts
    // as being away.
    position.startPlayback(kKursiKey, 42, 100);
    EXPECT_EQ(fixture.stored(), LastReadPosition(42, kKursiKey, LastReadSource::audio));
    EXPECT_EQ(log.take(), (QStringList{"lastRead", "playingAyah", "currentWordId", "playingPage"}));
    EXPECT_TRUE(position.isAwayFromPlayback());

    // The next word of the same ayah updates the word id alone. The record is kept per ayah, so
    // word steps cause no writes.
    position.startPlayback(kKursiKey, 42, 101);
    EXPECT_EQ(position.currentWordId(), 101);
    EXPECT_EQ(fixture.writes(), 1);
    EXPECT_EQ(log.take(), QStringList{"currentWordId"});

    position.select(kLight, 50, false);
    // The highlight joins the current word, the selected ayah and the playing ayah, and the last
    // two may differ.
    EXPECT_EQ(position.highlight(), (MushafHighlight{101, kLight, kKursiKey}));
    // Going back to the playing page 42 clears the selection, as a jump does.
    position.returnToPlayback();
    EXPECT_EQ(position.page(), 42);
    EXPECT_EQ(position.selection(), std::nullopt);
    position.setVisiblePages(PageRange(41, 42));
    EXPECT_FALSE(position.isAwayFromPlayback());
    log.take();

    // The reader is already on the playing page, so this call emits nothing and the list below
    // belongs to stopPlayback() alone.
    position.returnToPlayback();
    position.stopPlayback();
    EXPECT_EQ(position.highlight(), MushafHighlight::none);
    EXPECT_EQ(log.take(), (QStringList{"playingAyah", "currentWordId", "playingPage"}));
}

TEST(ReaderPositionTest, SwitchingEditionKeepsTheLastReadAyah) {
    Fixture fixture;
    ReaderPosition position(fixture.store, 604);
    position.startPlayback(kKursiKey, 42, 7);
    // This later selection makes wordTap the recorded source in place of audio; the switch below
    // keeps source and ayah and replaces just the page, 42 with 55.
    position.select(kKursiKey, 42, true);
    SignalLog log(position);

    position.switchEdition(55, 610);
    EXPECT_EQ(position.navigator(), MushafPageNavigator(55, 610));
    EXPECT_EQ(position.visiblePages(), PageRange::single(55));
    // Selection and playback carry pages of the old edition, so both end with the switch.
    EXPECT_EQ(position.selection(), std::nullopt);
    EXPECT_EQ(position.playingAyah(), std::nullopt);
    EXPECT_EQ(fixture.stored(), LastReadPosition(55, kKursiKey, LastReadSource::wordTap));
    EXPECT_EQ(log.take(),
              (QStringList{"navigator", "visiblePages", "lastRead", "selection", "translationCardAyah",
                           "playingAyah", "currentWordId", "playingPage"}));

    // The store still holds 2:255, but a position built this way doesn't load it, so the switch
    // records page 1 without an ayah. Zero for page and count becomes 1 of 1.
    ReaderPosition fresh(3, 604, std::nullopt, fixture.store);
    fresh.switchEdition(0, 0);
    EXPECT_EQ(fresh.navigator(), MushafPageNavigator(1, 1));
    EXPECT_EQ(fresh.lastRead(), LastReadPosition(1));
}

TEST(ReaderPositionTest, ChoosesTheCardTranslationAgainstThePreference) {
    ReaderPosition position(1, 604);
    SignalLog log(position);
    // The second argument is the preference. Choosing what is already preferred needs no override
    // and emits nothing.
    position.chooseTranslation(IndonesianTranslation::sabiq, IndonesianTranslation::sabiq);
    EXPECT_EQ(position.translationOverride(), std::nullopt);
    EXPECT_TRUE(log.take().isEmpty());

    position.chooseTranslation(IndonesianTranslation::sabiq, IndonesianTranslation::kemenag);
    // An override counts only against the preference it was chosen under: sabiq replaces kemenag,
    // but a preference for kompleksRajaFahd is shown as it is.
    EXPECT_EQ(position.displayedTranslation(IndonesianTranslation::kemenag), IndonesianTranslation::sabiq);
    EXPECT_EQ(position.displayedTranslation(IndonesianTranslation::kompleksRajaFahd),
              IndonesianTranslation::kompleksRajaFahd);
    position.resetTranslationOverride();
    EXPECT_EQ(position.displayedTranslation(IndonesianTranslation::kemenag), IndonesianTranslation::kemenag);
    EXPECT_EQ(log.take(), (QStringList{"translationOverride", "translationOverride"}));
}

TEST(ReaderPositionTest, RecordsAnAyahOnItsPageInAStore) {
    Fixture fixture;
    FaultyMushafStore store(sampleMushafDataset());
    ReaderPosition position(1, 2, std::nullopt, fixture.store);

    EXPECT_TRUE(position.record(MushafAyahKey(2, 6), LastReadSource::audio, store));
    // Page 3 of the store is clamped into this position's two pages.
    EXPECT_EQ(fixture.stored(), LastReadPosition(2, MushafAyahKey(2, 6), LastReadSource::audio));
    // A lookup that gives no page and a lookup that fails both return false and leave the earlier
    // record, so the write count stays at 1.
    EXPECT_FALSE(position.record(MushafAyahKey(3, 1), LastReadSource::audio, store));
    store.failing = {FaultyMushafStore::Operation::pageNumber};
    EXPECT_FALSE(position.record(MushafAyahKey(1, 1), LastReadSource::wordTap, store));
    EXPECT_EQ(fixture.writes(), 1);

    // The overload with an explicit page needs no store, so the failing lookup doesn't matter; 9
    // is clamped to 2.
    position.record(MushafAyahKey(1, 1), 9, LastReadSource::wordTap);
    EXPECT_EQ(fixture.stored(), LastReadPosition(2, MushafAyahKey(1, 1), LastReadSource::wordTap));
}

} // namespace

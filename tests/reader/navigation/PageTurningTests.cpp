/*
 * Checks how keys and scrolling become page turns, and where a turn leads. Both kinds of input end
 * in a PageTurnDirection, which the navigator resolves to a target page, or to none at the ends of
 * the book. The navigator is a plain value that keeps its page within the count. The swipe
 * recognizer carries distance and times from one event to the next, so its answers depend on the
 * order in which it is fed.
 */
#include "NavigationPrinters.h"
#include "reader/navigation/MushafPageNavigator.h"
#include "reader/navigation/PageSwipeRecognizer.h"
#include "reader/navigation/PageTurnKey.h"

#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

constexpr auto kTurnNext = PageTurnDirection::next;
constexpr auto kTurnPrevious = PageTurnDirection::previous;

TEST(MushafPageNavigatorTest, ClampsItsPageIntoTheCount) {
    // A count of 0 is raised to 1 and the page is fitted into it, so an empty book becomes page 1
    // of 1.
    EXPECT_EQ(MushafPageNavigator(0, 0), MushafPageNavigator(1, 1));
    EXPECT_EQ(MushafPageNavigator(0, 0).pageCount, 1);
    EXPECT_EQ(MushafPageNavigator(700, 604).page, 604);
    EXPECT_EQ(MushafPageNavigator(-5, 604).page, 1);
}

TEST(MushafPageNavigatorTest, TurnTargetsInOneAndTwoPageDisplay) {
    struct Case {
        qint64 page;
        qint64 pageCount;
        bool doublePage;
        std::optional<qint64> next;
        std::optional<qint64> previous;
    };
    // In two-page display a turn leads to the first page of the neighbouring spread, whichever
    // page of the present one is current. Page 4 belongs to 3 and 4, so it goes on to 5 or back to
    // 1; 603 and 604 both go back to 601. Page 5 of 5 is a spread of its own.
    const Case cases[] = {
        {1, 604, false, 2, std::nullopt},
        {300, 604, false, 301, 299},
        {604, 604, false, std::nullopt, 603},
        {1, 604, true, 3, std::nullopt},
        {2, 604, true, 3, std::nullopt},
        {4, 604, true, 5, 1},
        {301, 604, true, 303, 299},
        {603, 604, true, std::nullopt, 601},
        {604, 604, true, std::nullopt, 601},
        {4, 5, true, 5, 1},
        {5, 5, true, std::nullopt, 3},
        {1, 1, false, std::nullopt, std::nullopt},
        {1, 1, true, std::nullopt, std::nullopt},
        {0, 0, true, std::nullopt, std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << "page " << test.page << " of " << test.pageCount
                                        << (test.doublePage ? " two-page" : " one-page"));
        const MushafPageNavigator navigator(test.page, test.pageCount);
        EXPECT_EQ(navigator.target(kTurnNext, test.doublePage), test.next);
        EXPECT_EQ(navigator.target(kTurnPrevious, test.doublePage), test.previous);
        EXPECT_EQ(navigator.canTurn(kTurnNext, test.doublePage), test.next.has_value());

        // A turn changes the navigator, so each direction starts from a fresh copy. The result
        // tells whether it moved; without a target the page stays as it was.
        MushafPageNavigator turned = navigator;
        EXPECT_EQ(turned.turn(kTurnNext, test.doublePage), test.next.has_value());
        EXPECT_EQ(turned.page, test.next.value_or(navigator.page));
        turned = navigator;
        EXPECT_EQ(turned.turn(kTurnPrevious, test.doublePage), test.previous.has_value());
        EXPECT_EQ(turned.page, test.previous.value_or(navigator.page));
    }
}

TEST(PageTurnKeyTest, KeyMapWithAndWithoutShift) {
    struct Case {
        int qtKey;
        PageTurnKey key;
        PageTurnDirection plain;
        PageTurnDirection shifted;
    };
    // Pages run from right to left, so the left arrow goes forward. Shift reverses the space bar
    // and leaves the other keys alone.
    const Case cases[] = {
        {Qt::Key_Left, PageTurnKey::leftArrow, kTurnNext, kTurnNext},
        {Qt::Key_Right, PageTurnKey::rightArrow, kTurnPrevious, kTurnPrevious},
        {Qt::Key_Space, PageTurnKey::space, kTurnNext, kTurnPrevious},
        {Qt::Key_PageDown, PageTurnKey::pageDown, kTurnNext, kTurnNext},
        {Qt::Key_PageUp, PageTurnKey::pageUp, kTurnPrevious, kTurnPrevious},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.qtKey);
        EXPECT_EQ(PageTurnKey::fromQtKey(test.qtKey), test.key);
        EXPECT_EQ(test.key.direction(false), test.plain);
        EXPECT_EQ(test.key.direction(true), test.shifted);
    }
    EXPECT_EQ(PageTurnKey::fromQtKey(Qt::Key_Up), std::nullopt);
    EXPECT_EQ(PageTurnDirection(kTurnNext).opposite(), kTurnPrevious);
    EXPECT_EQ(PageTurnDirection(kTurnPrevious).opposite(), kTurnNext);
}

TEST(PageSwipeRecognizerTest, FeedsEventsInOrder) {
    using Phase = ScrollSwipePhase;
    struct Event {
        double dx;
        double dy;
        Phase phase;
        double time;
        // The turn expected from this very event; empty braces in the table mean none.
        std::optional<PageTurnDirection> fired;
    };
    struct Case {
        const char* name;
        std::vector<Event> events;
    };
    // Reaching 60 exactly is enough: 30 + 30 turns at 0.02. The -70 of the second gesture is far
    // enough but comes only 0.18 after that turn. The next begin discards it, so -50 is too little
    // until another -20 follows at 0.42.
    const Case cases[] = {
        {"a trackpad gesture turns one page however far it travels",
         {{0, 0, Phase::began, 0.0, {}},
          {30, 0, Phase::changed, 0.01, {}},
          {30, 0, Phase::changed, 0.02, kTurnNext},
          {30, 0, Phase::changed, 0.03, {}},
          {500, 0, Phase::changed, 0.05, {}},
          {0, 0, Phase::ended, 0.06, {}},
          // A new gesture needs another 60 points and the cooldown since the first turn.
          {0, 0, Phase::began, 0.1, {}},
          {-70, 0, Phase::changed, 0.2, {}},
          {0, 0, Phase::began, 0.4, {}},
          {-50, 0, Phase::changed, 0.41, {}},
          {-20, 0, Phase::changed, 0.42, kTurnPrevious}}},
        {"mainly vertical movement adds nothing",
         {{0, 0, Phase::began, 0, {}},
          {50, 60, Phase::changed, 0.1, {}},
          {50, 0, Phase::changed, 0.2, {}},
          {10, 0, Phase::changed, 0.3, kTurnNext}}},
        {"momentum never turns nor resets",
         {{40, 0, Phase::changed, 0, {}},
          {900, 0, Phase::momentum, 0.1, {}},
          {-900, 0, Phase::momentum, 0.2, {}},
          {20, 0, Phase::changed, 0.3, kTurnNext}}},
        {"wheel steps close together add up",
         {{-40, 0, Phase::discrete, 1.0, {}}, {-40, 0, Phase::discrete, 1.2, kTurnPrevious}}},
        {"wheel steps after a pause start again",
         {{-40, 0, Phase::discrete, 1.0, {}}, {-40, 0, Phase::discrete, 1.3, {}}}},
        {"a wheel turns repeatedly, never faster than the cooldown",
         {{60, 0, Phase::discrete, 1.0, kTurnNext},
          {60, 0, Phase::discrete, 1.1, {}},
          {60, 0, Phase::discrete, 1.35, kTurnNext},
          {-60, 0, Phase::discrete, 1.7, kTurnPrevious}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case gets a new recognizer, since distance and times left over from one would
        // change the next. The first argument is the distance for a turn; the other two are times
        // on the scale of the events.
        PageSwipeRecognizer recognizer(60, 0.3, 0.25);
        int index = 0;
        for (const Event& event : test.events) {
            SCOPED_TRACE(index++);
            EXPECT_EQ(recognizer.feed(event.dx, event.dy, event.phase, event.time), event.fired);
            // The time is noted for every event fed, including momentum and those that turn
            // nothing.
            EXPECT_EQ(recognizer.lastEvent, event.time);
        }
    }
}

TEST(PageSwipeRecognizerTest, ReadsQtScrollPhases) {
    // Qt reports no phase for devices that do not support them, such as an ordinary wheel, so
    // these events count as separate steps.
    EXPECT_EQ(scrollSwipePhase(Qt::NoScrollPhase), ScrollSwipePhase::discrete);
    EXPECT_EQ(scrollSwipePhase(Qt::ScrollBegin), ScrollSwipePhase::began);
    EXPECT_EQ(scrollSwipePhase(Qt::ScrollUpdate), ScrollSwipePhase::changed);
    EXPECT_EQ(scrollSwipePhase(Qt::ScrollEnd), ScrollSwipePhase::ended);
    EXPECT_EQ(scrollSwipePhase(Qt::ScrollMomentum), ScrollSwipePhase::momentum);
}

} // namespace

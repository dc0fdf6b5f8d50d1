#include "pagereader/PageSwipeCatcher.h"
#include "pagereader/PageTurnEdge.h"
#include "pagereader/PageTurnEdges.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

TEST(PageTurnEdgeTest, OpacityFollowsEnabledForcedAndHover) {
    struct Case {
        bool enabled;
        std::optional<bool> forced;
        bool hovering;
        qreal opacity;
    };
    const Case cases[] = {
        {false, std::nullopt, true, 0},   {false, true, true, 0}, {true, std::nullopt, true, 1},
        {true, std::nullopt, false, 0.5}, {true, true, false, 1}, {true, false, true, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PageTurnEdge::opacity(c.enabled, c.forced, c.hovering), c.opacity)
            << c.enabled << c.forced.value_or(-1) << c.hovering;
    }
}

TEST(PageTurnEdgesTest, TheLeftStripTurnsToTheNextPageAndClicksBetweenReachThePage) {
    QWidget area;
    area.resize(800, 600);
    int pageClicks = 0;
    struct Page : QWidget {
        int* clicks;
        Page(QWidget* parent, int* c) : QWidget(parent), clicks(c) {}
        void mousePressEvent(QMouseEvent*) override { ++*clicks; }
    };
    auto* page = new Page(&area, &pageClicks);
    page->setGeometry(area.rect());
    PageTurnEdges edges(area);
    edges.setArea(area.rect());
    edges.raise();
    std::vector<PageTurnDirection> turns;
    edges.onTurn = [&](PageTurnDirection d) { turns.push_back(d); };
    edges.apply(true, false, std::nullopt);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));

    EXPECT_EQ(edges.next()->geometry(), QRect(0, 0, 80, 600));
    EXPECT_EQ(edges.previous()->geometry(), QRect(720, 0, 80, 600));
    // Between the strips the page takes the pointer; on the strips the chevrons do.
    EXPECT_EQ(area.childAt(40, 300), edges.next());
    EXPECT_EQ(area.childAt(760, 300), edges.previous());
    EXPECT_EQ(area.childAt(400, 300), page);
    QTest::mouseClick(edges.next(), Qt::LeftButton);
    QTest::mouseClick(edges.previous(), Qt::LeftButton);
    QTest::mouseClick(page, Qt::LeftButton);
    EXPECT_EQ(turns, std::vector<PageTurnDirection>{PageTurnDirection::next});
    EXPECT_EQ(pageClicks, 1);
    EXPECT_FALSE(edges.previous()->isEnabled());
    EXPECT_EQ(edges.previous()->scene().opacity, 0);

    edges.apply(true, true, FocusReveal{false, true, false});
    EXPECT_EQ(edges.next()->scene().opacity, 0);
    EXPECT_EQ(edges.previous()->scene().opacity, 1);
    EXPECT_EQ(edges.next()->scene().symbol, u"chevron.left"_qs);
}

/// A widget that counts the wheel events it gets and leaves them unaccepted, so Qt offers them to its
/// parent as well.
struct WheelTarget : QWidget {
    using QWidget::QWidget;
    int wheels = 0;
    void wheelEvent(QWheelEvent* event) override {
        ++wheels;
        event->ignore();
    }
};

struct SwipeFixture {
    QWidget window;
    WheelTarget* area = nullptr;
    WheelTarget* child = nullptr;
    PageSwipeCatcher* catcher = nullptr;
    std::vector<PageTurnDirection> turns;

    SwipeFixture() {
        window.resize(800, 600);
        area = new WheelTarget(&window);
        area->setGeometry(100, 0, 600, 600);
        child = new WheelTarget(area);
        child->setGeometry(0, 0, 600, 600);
        catcher = new PageSwipeCatcher(*area);
        catcher->onTurn = [this](PageTurnDirection d) { turns.push_back(d); };
        window.show();
    }

    /// Delivers one wheel event at `local` in `receiver` as Qt delivers a spontaneous one: to the receiver,
    /// then, while it stays unaccepted, a copy to each parent. `ms` is its timestamp.
    void wheel(QWidget* receiver, QPoint pixel, Qt::ScrollPhase phase, quint64 ms, QPoint local = {300, 300},
               QPoint angle = {}) {
        const QPointF global = receiver->mapToGlobal(QPointF(local));
        for (QWidget* w = receiver; w; w = w->parentWidget()) {
            QWheelEvent event(w->mapFromGlobal(global), global, pixel, angle, Qt::NoButton, Qt::NoModifier,
                              phase, false);
            event.setTimestamp(ms);
            event.setAccepted(false);
            QApplication::sendEvent(w, &event);
            if (event.isAccepted()) {
                break;
            }
        }
    }
};

TEST(PageSwipeCatcherTest, AGestureTurnsOnceAtSixtyPointsAndMomentumNever) {
    SwipeFixture f;
    f.wheel(f.child, {0, 0}, Qt::ScrollBegin, 1000);
    f.wheel(f.child, {30, 0}, Qt::ScrollUpdate, 1010);
    EXPECT_TRUE(f.turns.empty());
    f.wheel(f.child, {30, 2}, Qt::ScrollUpdate, 1020);
    f.wheel(f.child, {90, 0}, Qt::ScrollUpdate, 1030);
    f.wheel(f.child, {0, 0}, Qt::ScrollEnd, 1040);
    f.wheel(f.child, {200, 0}, Qt::ScrollMomentum, 1100);
    EXPECT_EQ(f.turns, std::vector<PageTurnDirection>{PageTurnDirection::next});
    // A new gesture after the cooldown turns again, backwards for a negative sum.
    f.wheel(f.child, {0, 0}, Qt::ScrollBegin, 1400);
    f.wheel(f.child, {-70, 0}, Qt::ScrollUpdate, 1410);
    EXPECT_EQ(f.turns,
              (std::vector<PageTurnDirection>{PageTurnDirection::next, PageTurnDirection::previous}));
    // The events still reached their receivers (the child, then its parent).
    EXPECT_EQ(f.child->wheels, 8);
    EXPECT_EQ(f.area->wheels, 8);
}

TEST(PageSwipeCatcherTest, WheelStepsAddUpOnlyWithoutAPauseAndEachEventCountsOnce) {
    SwipeFixture f;
    // Angle deltas count an eighth: 320 gives 40 points. Offered to the child and then to its parent, each
    // step is still fed once; the second comes after a pause and starts the sum again ...
    f.wheel(f.child, {}, Qt::NoScrollPhase, 1000, {300, 300}, {320, 0});
    EXPECT_TRUE(f.turns.empty());
    f.wheel(f.child, {}, Qt::NoScrollPhase, 1300, {300, 300}, {160, 0});
    EXPECT_TRUE(f.turns.empty());
    // ... a third step within the gap reaches 60 ...
    f.wheel(f.child, {}, Qt::NoScrollPhase, 1400, {300, 300}, {320, 0});
    EXPECT_EQ(f.turns.size(), 1U);
    // ... and after a pause longer than 0.25 s the sum starts again.
    f.wheel(f.child, {}, Qt::NoScrollPhase, 1800, {300, 300}, {400, 0});
    f.wheel(f.child, {}, Qt::NoScrollPhase, 2100, {300, 300}, {200, 0});
    EXPECT_EQ(f.turns.size(), 1U);
    f.wheel(f.child, {}, Qt::NoScrollPhase, 2200, {300, 300}, {400, 0});
    EXPECT_EQ(f.turns.size(), 2U);
}

TEST(PageSwipeCatcherTest, IgnoresVerticalScrollingOtherWindowsOutsideAndWhileDisabled) {
    SwipeFixture f;
    WheelTarget other;
    other.resize(400, 400);
    other.show();
    f.wheel(f.child, {}, Qt::NoScrollPhase, 1000, {300, 300}, {0, -960});
    f.wheel(f.child, {70, 80}, Qt::NoScrollPhase, 2000);
    f.wheel(&other, {120, 0}, Qt::NoScrollPhase, 3000, {100, 100});
    // Inside the window but left of the catcher's area.
    f.wheel(&f.window, {120, 0}, Qt::NoScrollPhase, 4000, {50, 300});
    f.catcher->setEnabled(false);
    f.wheel(f.child, {120, 0}, Qt::NoScrollPhase, 5000);
    EXPECT_TRUE(f.turns.empty());
    EXPECT_EQ(f.child->wheels, 3);
    f.catcher->setEnabled(true);
    f.wheel(f.child, {120, 0}, Qt::NoScrollPhase, 6000);
    EXPECT_EQ(f.turns.size(), 1U);
}

TEST(PageSwipeCatcherTest, HugeAndBackwardsInputTurnsAtMostOncePerThreshold) {
    PageSwipeRecognizer recognizer(60, 0.3, 0.25);
    int turns = 0;
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double dx;
        double dy;
        ScrollSwipePhase phase;
        double time;
    } events[] = {
        {1e300, 0, ScrollSwipePhase::began, 10},   {inf, 0, ScrollSwipePhase::changed, 10.1},
        {-inf, 0, ScrollSwipePhase::changed, 9},   {nan, 0, ScrollSwipePhase::discrete, 8},
        {inf, nan, ScrollSwipePhase::discrete, 7}, {0, 0, ScrollSwipePhase::ended, 11},
    };
    for (const auto& e : events) {
        turns += recognizer.feed(e.dx, e.dy, e.phase, e.time).has_value() ? 1 : 0;
    }
    EXPECT_EQ(turns, 1);
}

} // namespace

/*
 * Checks the rules of focus mode on plain values, with no window: when the mode announces a
 * change, which edge of the reading area reveals what, which step Escape takes first and which
 * typed text is the shortcut. The reveal, Escape and shortcut tests compare results of static
 * functions. The FocusMode test keeps one object and counts its signal, so there the order of
 * calls matters.
 */
#include "reader/focus/FocusEscapeAction.h"
#include "reader/focus/FocusMode.h"
#include "reader/focus/FocusReveal.h"
#include "reader/focus/FocusShortcut.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace tarvilo {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FocusReveal; a failed comparison then prints the three flags by name.
static void PrintTo(const FocusReveal& reveal, std::ostream* out) {
    *out << "next " << reveal.next << " previous " << reveal.previous << " exit " << reveal.exit;
}

} // namespace tarvilo

using namespace tarvilo;

namespace {

TEST(FocusModeTest, SignalsOnlyRealChanges) {
    FocusMode mode;
    QSignalSpy changed(&mode, &FocusMode::isActiveChanged);
    EXPECT_FALSE(mode.isActive());
    mode.exit();
    EXPECT_EQ(changed.count(), 0);
    // Three requests make one change: the first enter() switches the mode on, the next two find it
    // on already and stay silent.
    mode.enter();
    mode.enter();
    mode.setActive(true);
    EXPECT_TRUE(mode.isActive());
    EXPECT_EQ(changed.count(), 1);
    // Each toggle is a real change, so the count goes from 1 to 3 while the mode ends where it
    // began.
    mode.toggle();
    mode.toggle();
    EXPECT_TRUE(mode.isActive());
    EXPECT_EQ(changed.count(), 3);
    EXPECT_TRUE(FocusMode(true).isActive());
}

TEST(FocusRevealTest, EdgeZonesOfTheReadingArea) {
    const QSizeF area(1000, 700);
    struct Case {
        std::optional<QPointF> location;
        FocusReveal reveal;
    };
    // The zones include their limits: in a width of 1000 the side zones are 120 wide, so x = 120
    // and x = 880 count and 121 does not, and the top strip ends at y = 64. At (900, 10) two zones
    // overlap and both flags are set.
    const Case cases[] = {
        {std::nullopt, FocusReveal::hidden()},      {QPointF(-1, 300), FocusReveal::hidden()},
        {QPointF(50, -0.5), FocusReveal::hidden()}, {QPointF(1000.5, 300), FocusReveal::hidden()},
        {QPointF(500, 701), FocusReveal::hidden()}, {QPointF(120, 300), {true, false, false}},
        {QPointF(121, 300), FocusReveal::hidden()}, {QPointF(880, 300), {false, true, false}},
        {QPointF(720, 64), {false, false, true}},   {QPointF(720, 65), FocusReveal::hidden()},
        {QPointF(900, 10), {false, true, true}},    {QPointF(1000, 700), {false, true, false}},
        {QPointF(0, 0), {true, false, false}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(
            test.location
                ? QStringLiteral("%1,%2").arg(test.location->x()).arg(test.location->y()).toStdString()
                : std::string("none"));
        EXPECT_EQ(FocusReveal::at(test.location, area), test.reveal);
        EXPECT_EQ(FocusReveal::at(test.location, area, false), test.reveal);
        // A true third argument hides everything wherever the pointer is; leaving it out means
        // false.
        EXPECT_EQ(FocusReveal::at(test.location, area, true), FocusReveal::hidden());
    }
    // A narrow area reveals both arrows at once.
    EXPECT_EQ(FocusReveal::at(QPointF(100, 300), QSizeF(200, 700)), (FocusReveal{true, true, false}));
    // At x = 100 of 200 both side zones apply (100 ≤ 120 and 100 ≥ 200 - 120); y = 30 adds the top
    // strip.
    EXPECT_EQ(FocusReveal::at(QPointF(100, 30), QSizeF(200, 700)), (FocusReveal{true, true, true}));
}

TEST(FocusEscapeActionTest, ResolvesByPrecedence) {
    struct Case {
        bool search, layer, memorization, focus;
        FocusEscapeAction action;
    };
    // Going down, the first five rows switch off one more flag each, so the highest flag still on
    // decides; the last row shows search winning alone.
    const Case cases[] = {
        {true, true, true, true, FocusEscapeAction::closeSearch},
        {false, true, true, true, FocusEscapeAction::dismissReaderLayer},
        {false, false, true, true, FocusEscapeAction::exitMemorization},
        {false, false, false, true, FocusEscapeAction::exitFocus},
        {false, false, false, false, FocusEscapeAction::none},
        {true, false, false, false, FocusEscapeAction::closeSearch},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(FocusEscapeAction::resolve(test.search, test.layer, test.memorization, test.focus),
                  test.action);
    }
}

TEST(FocusShortcutTest, MatchesOneShortcutCharacterWithoutCommandKeys) {
    const QString beh(QChar(0x0628));
    EXPECT_TRUE(FocusShortcut::matches(QStringLiteral("f")));
    EXPECT_TRUE(FocusShortcut::matches(QStringLiteral("F")));
    EXPECT_TRUE(FocusShortcut::matches(beh));
    EXPECT_FALSE(FocusShortcut::matches(QString()));
    EXPECT_FALSE(FocusShortcut::matches(QStringLiteral("ff")));
    EXPECT_FALSE(FocusShortcut::matches(QStringLiteral("g")));
    // An f with a combining accent looks like one character but is two QChars, so it is refused.
    EXPECT_FALSE(FocusShortcut::matches(QStringLiteral("f\u0301")));
    EXPECT_FALSE(FocusShortcut::matches(beh + QChar(0x0651)));
    EXPECT_EQ(FocusShortcut::characters().size(), 3);

    // Shift is let through because a capital F needs it, but it does not excuse Meta held with it.
    EXPECT_TRUE(FocusShortcut::matches(QStringLiteral("F"), Qt::ShiftModifier));
    EXPECT_TRUE(FocusShortcut::matches(beh, Qt::NoModifier));
    EXPECT_FALSE(FocusShortcut::matches(QStringLiteral("f"), Qt::ControlModifier));
    EXPECT_FALSE(FocusShortcut::matches(QStringLiteral("f"), Qt::AltModifier));
    EXPECT_FALSE(FocusShortcut::matches(QStringLiteral("f"), Qt::MetaModifier | Qt::ShiftModifier));
}

} // namespace

/*
 * Pins how a theme set on one widget reaches the widgets below it. Lookup goes from a widget up
 * through its parents to the nearest one that carries a theme, while a change travels down as an
 * event and a palette to the widgets that follow it. A probe widget counts those events, so a test
 * can tell a notified subtree from one that keeps its own theme.
 */
#include "design/TarviloSurface.h"
#include "design/TarviloTheme.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

/// Counts the theme-change events it receives.
class ThemeProbe : public QWidget {
public:
    using QWidget::QWidget;
    int changes = 0;

protected:
    bool event(QEvent* event) override {
        if (event->type() == TarviloTheme::changedEventType()) {
            ++changes;
        }
        // The event is only counted, not consumed, because QWidget still needs it for its own
        // handling.
        return QWidget::event(event);
    }
};

TEST(TarviloThemeTest, IsFoundOnTheNearestAncestorThatSetsOne) {
    QWidget root;
    auto* panel = new QWidget(&root);
    auto* row = new QWidget(panel);
    EXPECT_EQ(TarviloTheme::of(row), TarviloTheme::light);
    EXPECT_EQ(TarviloTheme::of(nullptr), TarviloTheme::light);

    TarviloTheme::set(root, TarviloTheme::dark);
    EXPECT_EQ(TarviloTheme::of(row), TarviloTheme::dark);
    TarviloTheme::set(*panel, TarviloTheme::sepia);
    EXPECT_EQ(TarviloTheme::of(row), TarviloTheme::sepia);
    EXPECT_EQ(TarviloTheme::of(&root), TarviloTheme::dark);

    // Clearing the panel uncovers the root's dark theme again; the row does not drop back to the
    // light default.
    TarviloTheme::clear(*panel);
    EXPECT_EQ(TarviloTheme::of(row), TarviloTheme::dark);
    EXPECT_FALSE(TarviloTheme::isSetOn(*panel));
}

TEST(TarviloThemeTest, ChangeNotifiesTheSubtreeThatFollowsItAndSetsItsPalette) {
    QWidget root;
    auto* follower = new ThemeProbe(&root);
    auto* own = new QWidget(&root);
    auto* underOwn = new ThemeProbe(own);
    TarviloTheme::set(*own, TarviloTheme::light);
    // Setting light counts as a change although light was already in effect by default, so the
    // counters are zeroed before the next step.
    EXPECT_EQ(underOwn->changes, 1);
    underOwn->changes = 0;
    follower->changes = 0;

    TarviloTheme::set(root, TarviloTheme::dark);
    EXPECT_EQ(follower->changes, 1);
    // The theme set on the parent in between shields this probe from the root's change.
    EXPECT_EQ(underOwn->changes, 0);
    EXPECT_EQ(follower->palette().color(QPalette::Window),
              TarviloTheme::dark.color(TarviloColorToken::paper));
    EXPECT_EQ(underOwn->palette().color(QPalette::Text), TarviloTheme::light.color(TarviloColorToken::text));

    TarviloTheme::set(root, TarviloTheme::dark);
    EXPECT_EQ(follower->changes, 1) << "setting the same theme again is no change";

    // Sepia is a light colour scheme but a palette of its own.
    TarviloTheme::set(root, TarviloTheme::sepia);
    EXPECT_EQ(follower->changes, 2);
    EXPECT_EQ(TarviloTheme::of(follower).colorScheme(), TarviloColorScheme::light);
    EXPECT_EQ(follower->palette().color(QPalette::Window),
              TarviloTheme::sepia.color(TarviloColorToken::paper));
}

TEST(TarviloThemeTest, SurfaceFillsWithItsTokenInTheCurrentTheme) {
    QWidget root;
    root.resize(20, 20);
    auto* surface = new TarviloSurface(TarviloColorToken::paper, &root);
    surface->resize(20, 20);
    // Grabs anew on every call, so each check sees a fresh paint after the theme or token changed.
    const auto centre = [&] { return surface->grab().toImage().pixelColor(10, 10); };
    EXPECT_EQ(centre(), TarviloTheme::light.color(TarviloColorToken::paper));
    TarviloTheme::set(root, TarviloTheme::dark);
    EXPECT_EQ(centre(), TarviloTheme::dark.color(TarviloColorToken::paper));
    surface->setToken(TarviloColorToken::desk);
    EXPECT_EQ(centre(), TarviloTheme::dark.color(TarviloColorToken::desk));
}

} // namespace

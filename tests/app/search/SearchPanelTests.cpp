/*
 * Tests the search panel's layout, states, keyboard, mouse, focus and accessibility over a
 * scripted backend. Two tests call the panel's static functions with tables of cases; the others
 * go through SearchPanelHarness, where present() opens the model, a query or key goes in, and
 * fire() or runDetached() moves the work forward by hand. That lets a test stop between two steps
 * and look at states such as pending or preparing. Results are read from both the model and the
 * widgets, to show that they agree.
 */
#include "SearchPanelHarness.h"
#include "design/components/TarviloAccessibility.h"
#include "search/SearchDialogFrame.h"
#include "search/SearchPanel.h"
#include "search/SearchResultList.h"
#include "search/SearchScopeButton.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

using Area = SearchPanel::ResultsArea;

/// Types `text` into `field` as key presses that carry the characters (any script).
void typeText(QLineEdit& field, const QString& text) {
    // Each UTF-16 unit is sent as its own key press. Key code 0 matches no editing key, so the
    // field acts on the text alone.
    for (const QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
        QCoreApplication::sendEvent(&field, &press);
    }
}
using AreaKind = Area::Kind;

TEST(SearchPanelTest, DialogKeepsItsPlaceAndWidth) {
    struct Case {
        QSize panel;
        int wanted;
        QRect expected;
    };
    // Width is the smaller of 680 and the panel's width less 48, and the dialog is centred: 1100
    // wide gives (1100 - 680) / 2 = 210 on the left. Height is the wanted one, limited to what
    // remains below 96 and above the bottom 24: 300 - 96 - 24 = 180. In the last case both come
    // out negative (30 - 48 and 50 - 120) and become 0, with the left edge at the middle, 15.
    const Case cases[] = {
        {{1100, 741}, 300, {210, 96, 680, 300}},
        // Narrower than 680 plus the sides: 24 on either side.
        {{600, 741}, 300, {24, 96, 552, 300}},
        // A short window keeps the dialog 24 above its bottom.
        {{1100, 300}, 400, {210, 96, 680, 180}},
        {{30, 50}, 100, {15, 96, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SearchPanel::dialogGeometry(c.panel, c.wanted), c.expected) << c.panel.width();
    }
}

TEST(SearchPanelTest, ResultsAreaFollowsTheModelsState) {
    SearchResults empty;
    SearchResults some = FakeSearchBackend::resultsFor(u"ab"_qs);
    struct Case {
        const char* name;
        QString query;
        std::optional<SearchResults> results;
        bool detail;
        bool preparing;
        bool unavailable;
        Area expected;
    };
    // The cases fix which state wins when several apply. A blank query comes before everything,
    // even results that are still held; a root's detail comes before the results; and results come
    // before preparing. The last flag of the expected area, the notice about text search, is set
    // only when nothing was found and text search is unavailable: with rows to show it stays
    // false.
    const Case cases[] = {
        {"spaces only",
         u"   "_qs,
         some,
         false,
         false,
         false,
         {AreaKind::startHint, "search.hint.start", false}},
        {"a root's detail", u"ab"_qs, some, true, false, false, {AreaKind::rootDetail, {}, false}},
        {"nothing found while preparing",
         u"ab"_qs,
         empty,
         false,
         true,
         false,
         {AreaKind::emptyResults, "search.preparing", false}},
        {"nothing found",
         u"ab"_qs,
         empty,
         false,
         false,
         false,
         {AreaKind::emptyResults, "search.empty", false}},
        {"nothing found, text search unavailable",
         u"ab"_qs,
         empty,
         false,
         false,
         true,
         {AreaKind::emptyResults, "search.empty", true}},
        {"results", u"ab"_qs, some, false, true, true, {AreaKind::resultList, {}, false}},
        {"preparing",
         u"ab"_qs,
         std::nullopt,
         false,
         true,
         false,
         {AreaKind::preparing, "search.preparing", false}},
        {"pending", u"ab"_qs, std::nullopt, false, false, false, {AreaKind::pending, {}, false}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SearchPanel::resultsArea(c.query, c.results, c.detail, c.preparing, c.unavailable),
                  c.expected)
            << c.name;
    }
}

TEST(SearchPanelTest, ShowsWhatTheModelIsDoingAndSizesTheDialogToIt) {
    SearchPanelHarness harness;
    SearchPanel& panel = harness.panel();
    // Preparation is left in the queue so that the test can see the panel before and during it.
    harness.present(false);
    EXPECT_EQ(panel.shownArea().kind, AreaKind::startHint);
    EXPECT_TRUE(panel.message()->isVisibleTo(&panel));
    EXPECT_EQ(panel.message()->text(), qtTrId("search.hint.start"));

    harness.model().setQuery(u"ab"_qs);
    EXPECT_EQ(panel.shownArea().kind, AreaKind::preparing);
    // This finishes the preparation but not the search, which sits in `pendingSearch` until
    // fire().
    harness.runDetached();
    // Prepared: the search waits for quiet, with the area held open 72 high.
    EXPECT_EQ(panel.shownArea().kind, AreaKind::pending);
    EXPECT_TRUE(panel.placeholder()->isVisibleTo(&panel));
    EXPECT_EQ(panel.placeholder()->height(), SearchPanel::placeholderHeight);
    const int pendingHeight = panel.dialog()->height();

    harness.fire();
    EXPECT_EQ(panel.shownArea().kind, AreaKind::resultList);
    EXPECT_TRUE(panel.list()->isVisibleTo(&panel));
    EXPECT_FALSE(panel.message()->isVisibleTo(&panel));
    // The dialog has to grow from the placeholder's height to fit the rows, while the list itself
    // stays within its maximum.
    EXPECT_GT(panel.dialog()->height(), pendingHeight);
    EXPECT_LE(panel.list()->height(), SearchResultList::maximumHeight);
    // The field row keeps its height whatever the results area holds.
    EXPECT_GE(panel.field()->height(), panel.field()->sizeHint().height());
    // The default host is 1100 wide and the dialog 680, which puts its left edge at 210.
    EXPECT_EQ(panel.dialog()->geometry().topLeft(), QPoint(210, SearchPanel::dialogTop));

    // Replaces the scripted answer, so the next search finds nothing.
    harness.backend->answer = [](const QString&, SearchScope) { return SearchResults{}; };
    harness.search(u"abc"_qs);
    EXPECT_EQ(panel.shownArea().kind, AreaKind::emptyResults);
    EXPECT_EQ(panel.message()->text(), qtTrId("search.empty"));
    EXPECT_FALSE(panel.notice()->isVisibleTo(&panel));
}

TEST(SearchPanelTest, ArabicQueriesAlignToTheTrailingEdgeAndAnEmptyFieldFollowsTheInterface) {
    const Qt::LayoutDirection interface = QGuiApplication::layoutDirection();
    // The direction is global to the application. It is set before the harness is made and
    // restored after the inner scope has destroyed it.
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    {
        SearchPanelHarness harness;
        harness.present();
        QLineEdit& field = *harness.panel().field();
        EXPECT_EQ(field.layoutDirection(), Qt::RightToLeft) << "the placeholder follows the interface";

        // The direction is taken from the text and the interface separately. Arabic text keeps the
        // field itself left to right and is only aligned right, while an empty field takes the
        // interface's direction.
        typeText(field, u"رحم"_qs);
        EXPECT_EQ(harness.model().query(), u"رحم"_qs);
        EXPECT_EQ(field.layoutDirection(), Qt::LeftToRight);
        EXPECT_TRUE(field.alignment() & Qt::AlignRight) << "the trailing edge of a left-to-right field";

        field.selectAll();
        QTest::keyClick(&field, Qt::Key_Backspace);
        EXPECT_EQ(harness.model().query(), QString());
        EXPECT_EQ(field.layoutDirection(), Qt::RightToLeft);
        EXPECT_TRUE(field.alignment() & Qt::AlignRight) << "the leading edge of a right-to-left field";

        // Latin text: left to right, leading edge; spaces only count as typed.
        typeText(field, u"  "_qs);
        EXPECT_EQ(field.layoutDirection(), Qt::LeftToRight);
        EXPECT_TRUE(field.alignment() & Qt::AlignLeft);
        // The two rules differ on blanks: two spaces are enough to leave the empty field's
        // direction, yet for the results area the query still counts as blank.
        EXPECT_EQ(harness.panel().shownArea().kind, AreaKind::startHint);
    }
    QGuiApplication::setLayoutDirection(interface);
}

TEST(SearchPanelTest, ArrowsMoveTheSelectionAndAreAlwaysConsumed) {
    SearchPanelHarness harness;
    harness.present();
    harness.search(u"ab"_qs);
    const std::vector<SearchItem> items = harness.model().items();
    // The steps below read items[2]: Up at row 0 stays there, then two Downs lead to row 2.
    ASSERT_GE(items.size(), 3U);
    QLineEdit& field = *harness.panel().field();
    // Between the two letters, a caret sent to either end of the text would show up as a change.
    field.setCursorPosition(1);

    harness.key(Qt::Key_Up);
    EXPECT_EQ(harness.model().selectedID(), items.front().id()) << "the first row stays selected";
    EXPECT_EQ(field.cursorPosition(), 1) << "the caret did not move";
    harness.key(Qt::Key_Down);
    harness.key(Qt::Key_Down, true);
    EXPECT_EQ(harness.model().selectedID(), items[2].id()) << "key repeats move too";
    // One press per row from row 2 is more than enough to reach the end, so the surplus presses
    // test that the selection stops there and does not wrap.
    for (std::size_t i = 0; i < items.size(); ++i) {
        harness.key(Qt::Key_Down, true);
    }
    EXPECT_EQ(harness.model().selectedID(), items.back().id()) << "the last row stays selected";
    EXPECT_EQ(field.cursorPosition(), 1);
    EXPECT_EQ(harness.panel().list()->highlightedID(), items.back().id());
}

TEST(SearchPanelTest, ReturnOpensTheSelectedRowARootInThePanel) {
    SearchPanelHarness harness;
    harness.present();

    // Nothing to open: an empty query, a pending search, an empty result.
    harness.key(Qt::Key_Return);
    // The query is set without fire(), so the search is still waiting when Return is pressed.
    harness.model().setQuery(u"ab"_qs);
    harness.key(Qt::Key_Return);
    harness.backend->answer = [](const QString&, SearchScope) { return SearchResults{}; };
    harness.fire();
    harness.key(Qt::Key_Enter);
    EXPECT_TRUE(harness.openedPages.empty());
    EXPECT_EQ(harness.backend->rootLoads, 0);

    // The first row is a root: Return opens its detail and the panel stays.
    harness.backend->answer = {};
    harness.search(u"abc"_qs);
    // The detail is loaded by detached work, so it is there only after runDetached().
    harness.key(Qt::Key_Return);
    harness.runDetached();
    EXPECT_EQ(harness.backend->rootLoads, 1);
    ASSERT_TRUE(harness.model().rootDetail());
    EXPECT_EQ(harness.panel().shownArea().kind, AreaKind::rootDetail);
    EXPECT_TRUE(harness.openedPages.empty());

    // In the detail Return opens the selected ayah's page.
    harness.key(Qt::Key_Down);
    harness.key(Qt::Key_Return);
    EXPECT_EQ(harness.openedPages, (std::vector<qint64>{1}));

    // A translation hit opens its page.
    harness.model().leaveRoot();
    // Extra presses do no harm, because the selection stops at the last row. The page collected
    // earlier stays in `openedPages`, which is why the expected list holds two entries.
    for (int i = 0; i < 10; ++i) {
        harness.key(Qt::Key_Down);
    }
    harness.key(Qt::Key_Return);
    EXPECT_EQ(harness.openedPages, (std::vector<qint64>{1, 1}));
}

// Escape takes one step back at a time. The first press closes the detail and returns to the
// results with the opened root still selected; only the next one closes the panel.
TEST(SearchPanelTest, EscapeLeavesTheDetailThenCloses) {
    SearchPanelHarness harness;
    harness.present();
    harness.search(u"abc"_qs);
    harness.key(Qt::Key_Return);
    harness.runDetached();
    ASSERT_TRUE(harness.model().rootDetail());

    harness.key(Qt::Key_Escape);
    EXPECT_FALSE(harness.model().rootDetail());
    EXPECT_TRUE(harness.model().isPresented());
    EXPECT_EQ(harness.model().selectedID(), u"root-3"_qs);
    EXPECT_EQ(harness.panel().list()->highlightedID(), u"root-3"_qs);

    // Escape from a scope button reaches the panel too.
    QTest::keyClick(harness.panel().scopeButton(SearchScope::arabic), Qt::Key_Escape);
    EXPECT_FALSE(harness.model().isPresented());
}

TEST(SearchPanelTest, ABackdropClickClosesAndADialogClickDoesNot) {
    SearchPanelHarness harness;
    harness.present();
    harness.search(u"ab"_qs);
    SearchPanel& panel = harness.panel();
    const QRect dialog = panel.dialog()->geometry();

    // Both clicks land 4 pixels inside an edge, near the dialog's bottom and at the right end of
    // the scope row, away from the middle of the controls. They come before the backdrop click,
    // since that one closes the panel.
    QTest::mouseClick(panel.dialog(), Qt::LeftButton, {}, QPoint(dialog.width() / 2, dialog.height() - 4));
    QTest::mouseClick(panel.scopeRow(), Qt::LeftButton, {}, QPoint(panel.scopeRow()->width() - 4, 4));
    EXPECT_TRUE(harness.model().isPresented());
    // The point is halfway between the panel's left side and the dialog, at x = 105 for a left
    // edge of 210, and below the dialog's bottom.
    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(dialog.left() / 2, dialog.bottom() + 10));
    EXPECT_FALSE(harness.model().isPresented());
}

TEST(SearchPanelTest, FiveFocusAttemptsFortyMillisecondsApartUntilStopped) {
    SearchPanelHarness harness;
    // Keyboard focus can only be checked in a window that is really shown, so the host is exposed
    // first.
    harness.host().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&harness.host()));
    harness.present();
    SearchPanel& panel = harness.panel();
    panel.focusField();
    std::vector<int> delays;
    for (const auto& attempt : harness.focusAttempts) {
        delays.push_back(attempt.first);
    }
    // The delays all count from the same call to focusField(), so attempt n waits 40 * n
    // milliseconds: the fifth comes at 200.
    EXPECT_EQ(delays, (std::vector<int>{40, 80, 120, 160, 200}));

    panel.scopeButton(SearchScope::all)->setFocus();
    // Runs the first recorded attempt by hand, as its timer would, after the focus was moved away.
    harness.focusAttempts[0].second();
    EXPECT_TRUE(panel.field()->hasFocus());

    panel.scopeButton(SearchScope::all)->setFocus();
    panel.stopFocusAttempts();
    // The scheduler offers no way to cancel, so stopped attempts still get called. Each one has to
    // find out for itself that it was stopped and leave the focus alone.
    for (const auto& attempt : harness.focusAttempts) {
        attempt.second();
    }
    EXPECT_FALSE(panel.field()->hasFocus()) << "a stopped attempt still took the focus";
}

TEST(SearchPanelTest, ScopeButtonsSetTheScopeAndReportTheSelectedOne) {
    SearchPanelHarness harness;
    harness.present();
    harness.search(u"ab"_qs);
    SearchPanel& panel = harness.panel();
    SearchScopeButton& all = *panel.scopeButton(SearchScope::all);
    SearchScopeButton& arabic = *panel.scopeButton(SearchScope::arabic);
    EXPECT_TRUE(TarviloAccessibility::isSelected(all));
    // The fill is compared with the light theme's colours, so the selected state is checked as
    // drawn as well as reported.
    EXPECT_EQ(all.scene().fill, TarviloTheme::light.color(TarviloColorToken::sageSoft));
    EXPECT_EQ(arabic.scene().fill, TarviloTheme::light.color(TarviloColorToken::paperRaised));

    QTest::mouseClick(&arabic, Qt::LeftButton);
    EXPECT_EQ(harness.model().scope(), SearchScope::arabic);
    EXPECT_TRUE(TarviloAccessibility::isSelected(arabic));
    EXPECT_FALSE(TarviloAccessibility::isSelected(all));
    // Runs the search that the scope change scheduled. Without this, `pendingSearch` would still
    // be set and the check after the second click would fail, and the count taken next would be
    // too low.
    harness.fire();
    const std::size_t searches = harness.backend->searches.size();

    // The selected scope again changes nothing and searches nothing.
    QTest::mouseClick(&arabic, Qt::LeftButton);
    EXPECT_FALSE(harness.pendingSearch);
    EXPECT_EQ(harness.backend->searches.size(), searches);
}

TEST(SearchPanelTest, AssistiveTechnologiesSeeANamedDialogAndScopeRowButNoDecoration) {
    // As under a screen reader: widgets announce themselves as they are made.
    QAccessible::setActive(true);
    {
        SearchPanelHarness harness;
        harness.present();
        SearchPanel& panel = harness.panel();
        QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(panel.dialog());
        EXPECT_EQ(dialog->role(), QAccessible::Dialog);
        EXPECT_EQ(dialog->text(QAccessible::Name), qtTrId("search.title"));
        QAccessibleInterface* scopes = QAccessible::queryAccessibleInterface(panel.scopeRow());
        EXPECT_EQ(scopes->role(), QAccessible::Grouping);
        EXPECT_EQ(scopes->text(QAccessible::Name), qtTrId("search.scope.label"));
        QAccessibleInterface* all =
            QAccessible::queryAccessibleInterface(panel.scopeButton(SearchScope::all));
        EXPECT_EQ(all->role(), QAccessible::Button);
        EXPECT_TRUE(all->state().selected);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(panel.field())->text(QAccessible::Name),
                  qtTrId("search.field.label"));
        // The key-cap hint is decoration: nothing of it reaches assistive technologies.
        int keyCaps = 0;
        for (QLabel* label : panel.dialog()->findChildren<QLabel*>()) {
            if (label->text() == qtTrId("search.close.key")) {
                ++keyCaps;
                EXPECT_TRUE(QAccessible::queryAccessibleInterface(label)->state().invisible);
            }
        }
        // The check inside the loop runs only for labels with the matching text. Counting them
        // makes sure that exactly one was found, so the test cannot pass by checking nothing.
        EXPECT_EQ(keyCaps, 1);
    }
    QAccessible::setActive(false);
}

TEST(SearchPanelTest, QueriesOfAnyScriptAndLengthNeverStallThePanel) {
    SearchPanelHarness harness;
    harness.present();
    // Inputs that are hard on text layout: direction controls, combining marks with no base
    // letter, surrogates without their partner, and one run of 5000 letters with no space to break
    // at.
    const QString queries[] = {
        u"\u202e\u2066abc\u2069\u202c"_qs,
        u"\u064b\u064c\u0651"_qs,
        QString(QChar(0xD800)) + u"x"_qs + QChar(0xDC00),
        QString(5000, u'ب'),
    };
    for (const QString& query : queries) {
        // Every query finds a hit whose text is the query itself, drawn as plain text.
        harness.search(query);
        ASSERT_EQ(harness.panel().shownArea().kind, AreaKind::resultList);
        // grab() paints the list into a pixmap without a visible window, so the text is really
        // laid out and drawn. The test has no time limit of its own; a stall would show as a hang
        // here or in the search.
        harness.panel().list()->grab();
    }
}

} // namespace

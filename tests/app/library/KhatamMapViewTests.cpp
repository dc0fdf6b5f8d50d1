/*
 * Checks a grid view of reading progress through both its static layout functions and the live
 * widget. A helper turns a list of states into a progress value by inventing juz and marking their
 * pages as read, so a test only has to name the states it wants. The progress then goes to the
 * static grid and size functions, whose results are compared as plain data, or to a constructed
 * view, whose labels, buttons and callbacks are exercised. Expected texts come from the same
 * translation ids as the view's, so the comparisons do not hard-code wording.
 */
#include "data/library/LibraryStore.h"
#include "library/KhatamMapView.h"
#include "library/LibraryTextButton.h"

#include <QAbstractButton>
#include <QLabel>
#include <gtest/gtest.h>
#include <limits>

using namespace tarvilo;
using KhatamState = KhatamProgress::State;

namespace {

/// A progress of `states.size()` juz of two pages each, read as the states say.
KhatamProgress progressOf(const std::vector<KhatamState>& states) {
    std::vector<TableOfContents::JuzEntry> juz;
    std::set<qint64> read;
    for (std::size_t i = 0; i < states.size(); ++i) {
        // Juz are numbered from 1 and own consecutive pages: index 0 gets pages 1 and 2, index 4
        // gets pages 9 and 10.
        const qint64 first = 2 * static_cast<qint64>(i) + 1;
        juz.emplace_back(static_cast<qint64>(i) + 1, first, first + 1);
        // The state is never stored, only implied by the pages read: none for notStarted, the
        // first for inProgress, both for done. With index 1 in progress, page 3 is read and page 4
        // is not.
        if (states[i] != KhatamState::notStarted) {
            read.insert(first);
        }
        if (states[i] == KhatamState::done) {
            read.insert(first + 1);
        }
    }
    return KhatamProgress(TableOfContents({}, juz), read);
}

} // namespace

TEST(KhatamMapViewTest, HeaderSummaryAndStartNextFollowTheProgress) {
    struct Case {
        const char* name;
        std::vector<KhatamState> states;
        qint64 khatamCount;
        // The title names the khatam under way, one more than the finished count: 3 finished gives
        // 4, and a negative count is treated as 0 and gives 1.
        QString title;
        // The first number counts only done juz, the second all juz, so one done and one in
        // progress reads as 1 of 2.
        QString summary;
        // True only when there is at least one juz and all are done; an empty list must not offer
        // the next khatam.
        bool startsNext;
    };
    const Case cases[] = {
        {"before any khatam",
         {KhatamState::done, KhatamState::inProgress},
         0,
         qtTrId("khatam.title").arg(1),
         qtTrId("khatam.summary").arg(1).arg(2),
         false},
        {"after three khatams",
         {KhatamState::notStarted},
         3,
         qtTrId("khatam.title").arg(4),
         qtTrId("khatam.summary").arg(0).arg(1),
         false},
        {"no juz at all",
         {},
         0,
         qtTrId("khatam.title").arg(1),
         qtTrId("khatam.summary").arg(0).arg(0),
         false},
        {"every juz done",
         {KhatamState::done, KhatamState::done, KhatamState::done},
         0,
         qtTrId("khatam.title").arg(1),
         qtTrId("khatam.summary").arg(3).arg(3),
         true},
        // A count no reader reaches (the library reads none) names the last khatam it can count.
        {"a count beyond the library's",
         {KhatamState::notStarted},
         std::numeric_limits<qint64>::max(),
         qtTrId("khatam.title").arg(LibraryStore::maxKhatamCount + 1),
         qtTrId("khatam.summary").arg(0).arg(1),
         false},
        {"a negative count",
         {KhatamState::notStarted},
         -7,
         qtTrId("khatam.title").arg(1),
         qtTrId("khatam.summary").arg(0).arg(1),
         false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Declared before the view because the view's callback holds a reference to it.
        int started = 0;
        KhatamMapView view(progressOf(test.states), test.khatamCount, nullptr, [&started] { ++started; });
        EXPECT_EQ(view.titleLabel()->text(), test.title);
        EXPECT_EQ(view.summaryLabel()->text(), test.summary);
        EXPECT_EQ(view.cellButtons().size(), test.states.size());
        // An assertion rather than an expectation: a mismatch ends the whole test, including the
        // remaining cases.
        ASSERT_EQ(view.startNextButton() != nullptr, test.startsNext);
        if (view.startNextButton()) {
            EXPECT_EQ(view.startNextButton()->text(), qtTrId("khatam.next"));
            view.startNextButton()->click();
            EXPECT_EQ(started, 1);
        }
    }
}

TEST(KhatamMapViewTest, CellsShowTheirStateAndReportTheirJuz) {
    const KhatamProgress progress =
        progressOf({KhatamState::done, KhatamState::inProgress, KhatamState::notStarted,
                    KhatamState::notStarted, KhatamState::inProgress});
    const std::vector<KhatamMapView::Cell> cells = KhatamMapView::grid(progress, 320);
    // Stops the test here on a wrong size, before the fixed indexes below reach past the end.
    ASSERT_EQ(cells.size(), 5u);
    struct Look {
        TarviloColorToken fill;
        TarviloColorToken stroke;
        TarviloColorToken content;
        QString text;
    };
    // One row per state, in the order of the first three juz. A done cell has no number because
    // the checkmark takes its place.
    const Look looks[] = {
        {TarviloColorToken::sage, TarviloColorToken::sage, TarviloColorToken::onSage, QString()},
        {TarviloColorToken::sageSoft, TarviloColorToken::sage, TarviloColorToken::sageInk, QStringLiteral("2")},
        {TarviloColorToken::cream, TarviloColorToken::border, TarviloColorToken::textMuted, QStringLiteral("3")},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cells[i].look.fill, looks[i].fill);
        EXPECT_EQ(cells[i].look.stroke, looks[i].stroke);
        EXPECT_EQ(cells[i].look.content, looks[i].content);
        EXPECT_EQ(cells[i].text, looks[i].text);
        EXPECT_EQ(cells[i].look.showsCheckmark, i == 0);
    }
    EXPECT_EQ(cells[4].accessibleName,
              qtTrId("khatam.cell.label").arg(5).arg(qtTrId("khatam.legend.inProgress")));
    // The tooltip names only the juz, while the accessible name also carries its state.
    EXPECT_EQ(cells[4].toolTip, qtTrId("toc.juz.title").arg(5));

    std::vector<qint64> selected;
    KhatamMapView view(progress, 0, [&selected](const KhatamProgress::Juz& juz) { selected.push_back(juz.number); },
                       nullptr);
    // The view hands its cells out as plain widgets, so the cast is needed to reach click().
    static_cast<QAbstractButton*>(view.cellButtons()[0])->click();
    static_cast<QAbstractButton*>(view.cellButtons()[4])->click();
    EXPECT_EQ(selected, (std::vector<qint64>{1, 5})) << "a done juz is pressed like any other";
    // Ties the widget to the static grid: both must describe the fifth juz alike.
    EXPECT_EQ(view.cellButtons()[4]->accessibleName(), cells[4].accessibleName);
}

TEST(KhatamMapViewTest, TheGridKeepsCellsAtLeast28Wide) {
    struct Case {
        qreal width;
        int columns;
    };
    // Each further column costs 28 plus a gap of 4, so two need 60 and 59 still gives one. A width
    // of 27 fits none, yet one column remains the minimum.
    const Case cases[] = {{27, 1}, {28, 1}, {59, 1}, {60, 2}, {320, 10}, {323, 10}, {324, 10}, {92, 3}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.width);
        EXPECT_EQ(KhatamMapView::columns(test.width), test.columns);
    }
    const std::vector<KhatamMapView::Cell> cells =
        KhatamMapView::grid(progressOf(std::vector<KhatamState>(30, KhatamState::notStarted)), 92);
    // Three columns of (92 − 8) / 3 = 28, ten rows 4 apart.
    EXPECT_EQ(cells[0].frame, QRectF(0, 0, 28, 28));
    EXPECT_EQ(cells[2].frame, QRectF(64, 0, 28, 28));
    EXPECT_EQ(cells[3].frame, QRectF(0, 32, 28, 28));
    // The last cell is in column 2 and row 9, each step being 28 + 4: 2 × 32 = 64 and 9 × 32 =
    // 288.
    EXPECT_EQ(cells[29].frame, QRectF(64, 288, 28, 28));
    // Ten rows of 28 and nine gaps of 4 make 316, with no gap after the last row.
    EXPECT_EQ(KhatamMapView::gridHeight(30, 92), 316);
    EXPECT_EQ(KhatamMapView::gridHeight(0, 92), 0);
    for (const KhatamMapView::Cell& cell :
         KhatamMapView::grid(progressOf(std::vector<KhatamState>(30)), 200)) {
        EXPECT_GE(cell.frame.width(), 28);
    }

    // On screen, at widths that share out unevenly, every cell lies whole inside the card's grid (its border
    // is drawn at its edge) and no two cells overlap.
    KhatamMapView view(progressOf(std::vector<KhatamState>(30)), 0, {}, {});
    for (const int width : {300, 365, 397, 411, 433, 520}) {
        SCOPED_TRACE(width);
        view.resize(width, 400);
        view.show();
        // Lets pending layout events run before the geometry is read.
        QCoreApplication::processEvents();
        const std::vector<QWidget*> buttons = view.cellButtons();
        // Button geometry is relative to the parent, so the parent's own rectangle is the one to
        // compare with.
        const QRect grid = buttons.front()->parentWidget()->rect();
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_TRUE(grid.contains(buttons[i]->geometry())) << i;
            // Only neighbours in the same row are compared; the first cell of a new row starts
            // left of its predecessor.
            if (i > 0 && buttons[i]->y() == buttons[i - 1]->y()) {
                // QRect::right() is the last pixel inside, so cells that merely touch still pass:
                // one covering 0 to 27 may be followed by one at 28.
                EXPECT_LT(buttons[i - 1]->geometry().right(), buttons[i]->x()) << i;
            }
        }
    }
}

/*
 * Checks the page slider both as plain geometry and as a live widget. Static functions such as
 * layout, pageAt, blend and bubbleOffset are called with bare numbers, while widget tests build a
 * fixture, send mouse or accessibility events and read back the scene, the bubble and the recorded
 * callbacks. The track runs right to left, so page 1 sits at the right end and x shrinks as the
 * page number grows. A drag changes only the shown page until the release reports it through
 * onCommit, and the caller then passes the page back with setPage.
 */
#include "design/TarviloSurface.h"
#include "pagereader/PageSliderBubble.h"
#include "pagereader/PageSliderText.h"
#include "pagereader/PageSliderView.h"
#include "support/RenderOutput.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QGraphicsEffect>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

// The three surahs cover pages 1 to 76 and the three juz pages 1 to 61, well short of the 604
// pages used in the tests. Expectations on names and ticks depend on these bounds: page 10, for
// example, falls in 2 to 49 and so names only the second surah.
TableOfContents sampleContents() {
    return TableOfContents({TableOfContents::SurahEntry(1, u"Al-Fatihah"_qs, u"الفاتحة"_qs, 7, 1, 1),
                            TableOfContents::SurahEntry(2, u"Al-Baqarah"_qs, u"البقرة"_qs, 286, 2, 49),
                            TableOfContents::SurahEntry(3, u"Ali 'Imran"_qs, u"آل عمران"_qs, 200, 50, 76)},
                           {TableOfContents::JuzEntry(1, 1, 21), TableOfContents::JuzEntry(2, 22, 41),
                            TableOfContents::JuzEntry(3, 42, 61)});
}

// The slider is a child of the surface, which deletes it, so the raw pointer needs no cleanup.
struct SliderFixture {
    TarviloSurface parent{TarviloColorToken::paper};
    PageSliderView* slider = nullptr;
    std::vector<qint64> commits;
    std::vector<bool> dragging;

    explicit SliderFixture(qint64 page = 1, qint64 pageCount = 604) {
        parent.resize(600, 300);
        slider = new PageSliderView(&parent);
        // With motion reduced, the displayed scene reaches its target at once, so tests can
        // compare positions without waiting. The glide test turns this off again.
        slider->setReduceMotion(true);
        slider->setPageCount(pageCount);
        slider->setPage(page);
        // A track of 400 points inside the 16-point insets.
        slider->setGeometry(50, 200, 432, 32);
        // Both callbacks capture this, so a fixture has to stay where it was constructed.
        slider->onCommit = [this](qint64 p) { commits.push_back(p); };
        slider->onDraggingChanged = [this](bool d) { dragging.push_back(d); };
        slider->setRevealed(true);
        parent.show();
    }
    // Takes a distance from the track's left end, not a widget coordinate: track(200) gives x 216,
    // the middle of the track. Rounding to whole pixels can shift the point by up to half a point,
    // which at 604 pages is less than one page.
    QPoint track(qreal x) const { return QPoint(qRound(16 + x), 16); }
};

TEST(PageSliderViewTest, ThumbRunsFromPageOneOnTheRightToTheLastPageOnTheLeft) {
    const PageSliderView::Scene first =
        PageSliderView::layout(432, 1, 604, nullptr, std::nullopt, std::nullopt);
    EXPECT_EQ(first.thumb, QPointF(16 + 400, 16));
    // The read part stretches from the thumb to the right end, so it is empty on page 1 and covers
    // all 400 points on the last page.
    EXPECT_EQ(first.read.width(), 0);
    const PageSliderView::Scene last =
        PageSliderView::layout(432, 604, 604, nullptr, std::nullopt, std::nullopt);
    EXPECT_EQ(last.thumb, QPointF(16, 16));
    EXPECT_EQ(last.read, QRectF(16, 14.5, 400, 3));
    // With one page (or none) everything sits at the right end.
    for (const qint64 count : {0, 1}) {
        const PageSliderView::Scene one =
            PageSliderView::layout(432, 1, count, nullptr, std::nullopt, std::nullopt);
        EXPECT_EQ(one.thumb.x(), 416);
        EXPECT_EQ(PageSliderView::pageAt(0, 400, count), 1);
    }
    // A track narrower than a point divides by 1.
    EXPECT_EQ(PageSliderView::pageAt(0.5, 0.2, 604), 302);
}

TEST(PageSliderViewTest, JuzTicksStartAfterPageOneAndNeedContents) {
    const TableOfContents contents = sampleContents();
    const PageSliderView::Scene scene =
        PageSliderView::layout(432, 1, 604, &contents, std::nullopt, std::nullopt);
    // Three juz give two ticks because the first begins on page 1, at the end of the track. The
    // second begins on page 22, which puts its tick at about x 402.
    ASSERT_EQ(scene.ticks.size(), 2U);
    EXPECT_DOUBLE_EQ(scene.ticks[0].left(), 16 + 400.0 * (604 - 22) / 603);
    EXPECT_EQ(scene.ticks[0].height(), 8);
    EXPECT_TRUE(PageSliderView::layout(432, 1, 604, nullptr, std::nullopt, std::nullopt).ticks.empty());
}

TEST(PageSliderViewTest, AReleaseCommitsThePageUnderThePointerOnce) {
    SliderFixture f(1);
    QTest::mousePress(f.slider, Qt::LeftButton, {}, f.track(100));
    QTest::mouseMove(f.slider, f.track(150));
    // 603 × 150 / 400 = 226.125 rounds to 226 pages from the left end, hence page 378.
    EXPECT_EQ(f.slider->dragPage(), std::optional<qint64>(604 - 226));
    EXPECT_TRUE(f.commits.empty());
    EXPECT_EQ(f.slider->scene().thumbScale, 1.25);
    QTest::mouseRelease(f.slider, Qt::LeftButton, {}, f.track(200));
    // 603 × 0.5 = 301.5 rounds to 302: page 604 − 302.
    EXPECT_EQ(f.commits, std::vector<qint64>{302});
    EXPECT_EQ(f.dragging.front(), true);
    EXPECT_EQ(f.dragging.back(), false);
    EXPECT_FALSE(f.slider->dragPage());
}

TEST(PageSliderViewTest, AReleaseOnTheCurrentPageCommitsNothingAndEndsClamp) {
    SliderFixture f(302);
    QTest::mouseClick(f.slider, Qt::LeftButton, {}, f.track(200));
    EXPECT_TRUE(f.commits.empty());
    // Both drags leave the 16-point insets, to x 1 and x 431, and must clamp to the last and the
    // first page rather than run past them.
    QTest::mousePress(f.slider, Qt::LeftButton, {}, f.track(10));
    QTest::mouseMove(f.slider, QPoint(1, 16));
    QTest::mouseRelease(f.slider, Qt::LeftButton, {}, QPoint(1, 16));
    QTest::mousePress(f.slider, Qt::LeftButton, {}, f.track(390));
    QTest::mouseMove(f.slider, QPoint(431, 16));
    QTest::mouseRelease(f.slider, Qt::LeftButton, {}, QPoint(431, 16));
    EXPECT_EQ(f.commits, (std::vector<qint64>{604, 1}));
}

TEST(PageSliderViewTest, HoveringMarksThePageAndShowsTheBubbleKeptInsideTheCapsule) {
    SliderFixture f(1);
    f.slider->setContents(sampleContents());
    ASSERT_NE(f.slider->graphicsEffect(), nullptr);
    EXPECT_TRUE(f.slider->graphicsEffect()->isEnabled());
    // Inverts the page formula: page 10 lies 9 of 603 steps from the right end, near x 410 in the
    // widget.
    QTest::mouseMove(f.slider, f.track(400 - 400.0 * 9 / 603));
    EXPECT_EQ(f.slider->hoverPage(), std::optional<qint64>(10));
    ASSERT_TRUE(f.slider->scene().hoverMark);
    PageSliderBubble* bubble = f.slider->bubble();
    ASSERT_TRUE(bubble->isVisible());
    EXPECT_EQ(bubble->preview().surahNames, QStringList{u"Al-Baqarah"_qs});
    // Near the right end the bubble's right edge stays at the capsule's right edge; its bottom is 16 above
    // the capsule.
    EXPECT_EQ(bubble->geometry().right() + 1, f.slider->geometry().right() + 1);
    EXPECT_EQ(bubble->geometry().bottom() + 1, f.slider->geometry().top() - 16);

    QTest::mouseMove(f.slider, f.track(0));
    EXPECT_EQ(bubble->x(), f.slider->x());
    f.slider->setRevealed(false);
    EXPECT_FALSE(bubble->isVisible());
    // A hidden slider still occupies its rectangle, so it has to let the pointer through to
    // whatever lies beneath.
    EXPECT_TRUE(f.slider->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(f.slider->opacity(), 0);
    // Its shadow would be blurred again at every frame of the page under it.
    EXPECT_FALSE(f.slider->graphicsEffect()->isEnabled());
}

TEST(PageSliderViewTest, DraggingAndHoveringGlideUnlessMotionIsReducedWhileTheCallersPageJumps) {
    SliderFixture f(1);
    f.slider->setReduceMotion(false);
    QTest::mousePress(f.slider, Qt::LeftButton, {}, f.track(400));
    QTest::mouseMove(f.slider, f.track(0));
    // Right after the move the thumb is still near page 1 and on its way to the last page.
    const PageSliderView::Scene target = f.slider->scene();
    EXPECT_EQ(target.thumb.x(), 16);
    // The thumb starts at 416 and heads for 16, so a value above 200 shows it has not jumped
    // there. The wait below returns as soon as the thumb arrives; its long limit only matters on a
    // slow machine.
    EXPECT_GT(f.slider->displayedScene().thumb.x(), 200);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.slider->displayedScene().thumb == target.thumb; }, 20000));
    EXPECT_EQ(f.slider->displayedScene().read, target.read);
    EXPECT_EQ(f.slider->displayedScene().thumbScale, 1.25);
    QTest::mouseRelease(f.slider, Qt::LeftButton, {}, f.track(0));
    ASSERT_EQ(f.commits, std::vector<qint64>{604});

    // The caller's page is followed at once.
    f.slider->setPage(604);
    EXPECT_EQ(f.slider->displayedScene().thumb, f.slider->scene().thumb);

    // Halfway blends lie between the ends; a hover mark that appears does so at once.
    const PageSliderView::Scene from =
        PageSliderView::layout(432, 1, 604, nullptr, std::nullopt, std::nullopt);
    // The fifth argument is the dragged page and the sixth the hovered one. Dragging to 604 moves
    // the thumb from 416 to 16 and scales it from 1 to 1.25, so halfway gives 216 and 1.125.
    const PageSliderView::Scene to = PageSliderView::layout(432, 1, 604, nullptr, 604, std::nullopt);
    const PageSliderView::Scene half = PageSliderView::blend(from, to, 0.5);
    EXPECT_EQ(half.thumb.x(), 216);
    EXPECT_EQ(half.thumbScale, 1.125);
    const PageSliderView::Scene hovered = PageSliderView::layout(432, 1, 604, nullptr, std::nullopt, 302);
    EXPECT_EQ(PageSliderView::blend(from, hovered, 0.1).hoverMark, hovered.hoverMark);

    // With motion reduced, a hover shows its final scene straight away.
    f.slider->setReduceMotion(true);
    QTest::mouseMove(f.slider, f.track(200));
    EXPECT_EQ(f.slider->displayedScene().hoverMark, f.slider->scene().hoverMark);
}

TEST(PageSliderViewTest, BubbleOffsetCentresOverThePageAndStaysInside) {
    EXPECT_EQ(PageSliderView::bubbleOffset(400, 100, 0.5), 16 + 200 - 50);
    // Centred, the bubble would start at 16 + 400 − 50 = 366 and overrun the 432-point capsule, so
    // it stops at 332. At the left end −34 becomes 0, and a bubble wider than the capsule also
    // starts at 0.
    EXPECT_EQ(PageSliderView::bubbleOffset(400, 100, 1), 432 - 100);
    EXPECT_EQ(PageSliderView::bubbleOffset(400, 100, 0), 0);
    EXPECT_EQ(PageSliderView::bubbleOffset(400, 500, 0.5), 0);
}

TEST(PageSliderViewTest, TextsNameThePagesSurahsAndJuz) {
    const PageSliderPreview preview{PageRange(3, 4), {u"Al-Baqarah"_qs}, 1};
    EXPECT_EQ(PageSliderText::pages(PageRange(3, 4), QLocale(QLocale::English)), u"3–4"_qs);
    // Page numbers carry no group separator, even in a locale that would write 1,234.
    EXPECT_EQ(PageSliderText::pages(PageRange::single(1234), QLocale(QLocale::English)), u"1234"_qs);
    EXPECT_EQ(PageSliderText::pages(PageRange::single(12), QLocale(QLocale::Arabic, QLocale::Egypt)),
              u"١٢"_qs);
    EXPECT_EQ(PageSliderText::detail(preview, QLocale(QLocale::English)),
              qtTrId("reader.slider.page").arg(u"3–4"_qs) + u" · "_qs + qtTrId("toc.juz.title").arg(1));
    EXPECT_EQ(PageSliderText::accessibilityValue(preview),
              QStringList({qtTrId("reader.slider.page").arg(u"3–4"_qs), u"Al-Baqarah"_qs,
                           qtTrId("toc.juz.title").arg(1)})
                  .join(u", "_qs));
}

TEST(PageSliderViewTest, AccessibilityStepsTurnAndVanishWhileHidden) {
    SliderFixture f(10);
    std::vector<PageTurnDirection> steps;
    f.slider->onStep = [&](PageTurnDirection d) { steps.push_back(d); };
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(f.slider);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->role(), QAccessible::Slider);
    EXPECT_EQ(element->text(QAccessible::Name), qtTrId("reader.slider.label"));
    QAccessibleActionInterface* actions = element->actionInterface();
    ASSERT_NE(actions, nullptr);
    // Increasing means the next page, although the thumb then moves left. Steps arrive through
    // onStep, and the caller decides what to turn.
    actions->doAction(QAccessibleActionInterface::increaseAction());
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(steps, (std::vector<PageTurnDirection>{PageTurnDirection::next, PageTurnDirection::previous}));
    f.slider->setRevealed(false);
    EXPECT_TRUE(element->state().invisible);
    // An assistive client may still hold the element after the slider hides, so the action itself
    // must do nothing; the count stays at 2.
    actions->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(steps.size(), 2U);
}

TEST(PageSliderViewTest, AHiddenSliderRepaintsNothingAsItChangesAndShowsItsStateOnceRevealed) {
    /// Counts the paint events of the slider and of what lies under it.
    struct PaintCounter : QObject {
        int paints = 0;
        // Returning false lets the event go on to the widget, so counting does not alter the
        // painting.
        bool eventFilter(QObject*, QEvent* event) override {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    };
    struct Case {
        const char* what;
        std::function<void(PageSliderView&)> change;
    };
    // Each change differs from the fixture's state, page 10 of 604 with no contents or preview, so
    // a revealed slider has something new to paint.
    const Case cases[] = {
        {"page", [](PageSliderView& slider) { slider.setPage(300); }},
        {"page count", [](PageSliderView& slider) { slider.setPageCount(500); }},
        {"contents", [](PageSliderView& slider) { slider.setContents(sampleContents()); }},
        {"preview", [](PageSliderView& slider) { slider.setPreviewPage(40); }},
    };
    for (const bool revealed : {false, true}) {
        for (const Case& c : cases) {
            SliderFixture f(10);
            f.slider->setRevealed(revealed);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.parent));
            // Flushes the paints caused by showing the window before the counter is installed;
            // otherwise they would count as repaints from the change.
            QCoreApplication::processEvents();
            PaintCounter counter;
            // The parent is watched too, because a change in the slider could also repaint the
            // surface under it.
            f.parent.installEventFilter(&counter);
            f.slider->installEventFilter(&counter);
            c.change(*f.slider);
            QCoreApplication::processEvents();
            // Checks both directions: no paint at all while hidden, and at least one while shown.
            EXPECT_EQ(counter.paints > 0, revealed) << c.what << (revealed ? " shown" : " hidden");
            // Shown now, it is drawn as it stands.
            f.slider->setRevealed(true);
            QCoreApplication::processEvents();
            // grabWindow reads the pixels already on screen, while grab paints the widgets afresh.
            // If revealing failed to repaint a change made while hidden, the two would differ.
            // Both are converted to one format because QImage comparison also takes the format
            // into account.
            const QImage screen = f.parent.screen()
                                      ->grabWindow(f.parent.winId())
                                      .toImage()
                                      .convertToFormat(QImage::Format_RGB32);
            EXPECT_EQ(screen, f.parent.grab().toImage().convertToFormat(QImage::Format_RGB32)) << c.what;
        }
    }
}

TEST(PageSliderViewTest, RendersWithItsBubble) {
    for (const TarviloTheme theme : {TarviloTheme::light, TarviloTheme::dark}) {
        SliderFixture f(200);
        TarviloTheme::set(f.parent, theme);
        f.slider->setDoublePage(true);
        f.slider->setContents(sampleContents());
        // Hovering brings up the bubble so that it appears in the picture: 452.25 rounds to 452,
        // which is page 152. The test only requires that a render was written for each theme and
        // compares no pixels.
        QTest::mouseMove(f.slider, f.track(300));
        const QImage image = test::renderWidget(f.parent, theme.color(TarviloColorToken::paper));
        EXPECT_FALSE(test::writeRender(image, u"page-slider-"_qs + theme.id.rawValue()).isEmpty());
    }
}

} // namespace

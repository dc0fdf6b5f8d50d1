/*
 * Drives the page and spread widgets as a user would, with clicks, pointer moves and accessibility
 * actions, and checks the signals, hover cards and pixels that follow. The fixture supplies page
 * fonts and one small page, which the tests vary through the inputs or the view's setters. A
 * second group of tests renders views to images and reads their counters, to show when a scene is
 * made, when it is painted and when a kept image is copied instead. These tests compare the result
 * with a freshly made view, so a reused image may not differ from a painted one. Some reports
 * arrive only through the event loop, hence the processEvents calls before they are checked.
 */
#include "design/TarviloTheme.h"
#include "reader/mushaf/DirectoryMushafPageFontProvider.h"
#include "reader/mushaf/MushafDrawnPage.h"
#include "reader/mushaf/MushafPageFontRegistry.h"
#include "reader/mushaf/MushafPageImagePool.h"
#include "reader/mushaf/MushafPageView.h"
#include "reader/mushaf/MushafSpreadView.h"
#include "reader/support/PageFixtures.h"
#include "reader/support/TajweedPageFixtures.h"
#include "reader/tajweed/TajweedHover.h"
#include "reader/tajweed/TajweedHoverOverlay.h"
#include "support/RenderOutput.h"
#include "support/TestFonts.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvilo;
using test::ayahLine;
using test::ayahWords;
using test::surahNameLine;

namespace {

// Both widgets share the registry, so it is held by a shared pointer.
class MushafPageViewTest : public testing::Test {
protected:
    // A new folder and registry are made for each test, so fonts loaded by one test can't help
    // another.
    void SetUp() override {
        ASSERT_TRUE(test::TestFonts::copyPageFonts(dir_.path()));
        fonts_ = std::make_shared<MushafPageFontRegistry>(
            std::make_shared<DirectoryMushafPageFontProvider>(dir_.path()), 6, std::set<qint64>{1});
    }
    // Runs before the fixture's members are destroyed, so the fonts are let go while their folder
    // still exists.
    void TearDown() override { fonts_->unregisterAll(); }

    // The labels left unset stay empty. The reveal text matters beyond display, because the
    // accessibility test runs the covered line's action under this very name.
    static MushafPageLabels labels() {
        MushafPageLabels result;
        result.pageNumber = QStringLiteral("page three");
        result.bookmarkedAyah = QStringLiteral("bookmark");
        result.coveredLine = QStringLiteral("line %1");
        result.coveredLineHint = QStringLiteral("starts %1");
        result.revealLine = QStringLiteral("reveal");
        return result;
    }

    /// Page `number`: surah 2's frame, then ayah 2:1 over lines 2 and 3, ayah 2:2 on line 3, line 4 covered.
    static MushafPageContent page(qint64 number = 3) {
        return test::content(number,
                             {surahNameLine(1, 2), ayahLine(2, ayahWords(1, 2, 1, 3)),
                              ayahLine(3, test::joined(ayahWords(4, 2, 1, 1, 4), ayahWords(5, 2, 2, 2))),
                              ayahLine(4, ayahWords(7, 2, 3, 3))});
    }

    MushafPageInputs inputs(qint64 number = 3) const {
        MushafPageInputs result;
        result.content = page(number);
        result.labels = labels();
        result.cover = MushafLineCover{{4}, true};
        return result;
    }

    // Scene rectangles count from the corner of the sheet, mouse events from the corner of the
    // view. The page origin is the difference, and leaving it out would miss the target as soon as
    // the view is wider than the sheet.
    static QPoint centreOf(const MushafPageView& view, const QRectF& rect) {
        return (rect.center() + view.pageOrigin()).toPoint();
    }

    QTemporaryDir dir_;
    std::shared_ptr<MushafPageFontRegistry> fonts_;
};

TEST_F(MushafPageViewTest, TapsReachWordsFramesAndCoveredLines) {
    MushafPageView view;
    view.setFonts(fonts_);
    view.setInputs(inputs());
    view.resize(view.sizeHint());
    view.show();
    QSignalSpy words(&view, &MushafPageView::wordTapped);
    QSignalSpy surahs(&view, &MushafPageView::surahTapped);
    QSignalSpy reveals(&view, &MushafPageView::revealLineRequested);

    // The reference is used only until the first click. After that the test asks the view again,
    // because a setter can replace the scene and leave an old reference dangling.
    const MushafPageScene& scene = view.scene();
    ASSERT_EQ(scene.words.size(), 9u);
    QTest::mouseClick(&view, Qt::LeftButton, {}, centreOf(view, scene.words[1].rect));
    ASSERT_EQ(words.count(), 1);
    EXPECT_EQ(words.at(0).at(0).value<MushafWord>().id, 2);

    QTest::mouseClick(&view, Qt::LeftButton, {}, centreOf(view, view.scene().surahFrames[0].rect));
    EXPECT_EQ(surahs.count(), 0) << "frames take no taps unless the owner asks for them";
    // The setter works on a view that is already shown: the very next click on the same spot is
    // reported.
    view.setSurahTappable(true);
    QTest::mouseClick(&view, Qt::LeftButton, {}, centreOf(view, view.scene().surahFrames[0].rect));
    ASSERT_EQ(surahs.count(), 1);
    EXPECT_EQ(surahs.at(0).at(0).value<MushafSurah>().number, 2);

    QTest::mouseClick(&view, Qt::LeftButton, {}, centreOf(view, view.scene().words[7].rect));
    ASSERT_EQ(reveals.count(), 1);
    EXPECT_EQ(reveals.at(0).at(0).toLongLong(), 4);
    EXPECT_EQ(words.count(), 1) << "a covered word never reports a word tap";

    // A press on one word and a release on another is no tap.
    QTest::mousePress(&view, Qt::LeftButton, {}, centreOf(view, view.scene().words[0].rect));
    // Words 1 and 3 would each accept a full click. The press has to be remembered and compared at
    // the release, otherwise this would count as a tap on word 3.
    QTest::mouseRelease(&view, Qt::LeftButton, {}, centreOf(view, view.scene().words[2].rect));
    EXPECT_EQ(words.count(), 1);
}

TEST_F(MushafPageViewTest, ReportsTheHoveredWordAndTheSelectedAyahAcrossALineBreak) {
    MushafPageView view;
    view.setFonts(fonts_);
    view.setInputs(inputs());
    view.resize(view.sizeHint());
    view.show();
    QSignalSpy hovered(&view, &MushafPageView::hoveredWordIdChanged);
    QTest::mouseMove(&view, centreOf(view, view.scene().words[2].rect));
    EXPECT_EQ(view.hoveredWordId(), 3);
    EXPECT_GE(hovered.count(), 1);

    // Showing the view may already have queued a report. The events are processed and the spy is
    // cleared first, so the count below belongs to the new highlight alone.
    QSignalSpy rects(&view, &MushafPageView::selectedAyahWordRectsChanged);
    QCoreApplication::processEvents();
    rects.clear();
    view.setHighlight(MushafHighlight{std::nullopt, MushafAyahKey(2, 1), std::nullopt});
    QCoreApplication::processEvents();
    // The report comes once the event loop has run, and one change of highlight gives exactly one.
    EXPECT_EQ(rects.count(), 1);
    const std::vector<QRectF> selected = view.selectedAyahWordRects();
    ASSERT_EQ(selected.size(), 4u);
    // The view hands out rectangles in its own coordinates, that is, the scene's rectangles moved
    // by the page origin.
    EXPECT_EQ(selected[0], view.scene().words[0].rect.translated(view.pageOrigin()));
    EXPECT_LT(selected[2].bottom(), selected[3].top()) << "the fourth word stands on the next line";
    view.setHighlight(MushafHighlight{std::nullopt, MushafAyahKey(2, 1), std::nullopt});
    QCoreApplication::processEvents();
    EXPECT_EQ(rects.count(), 1) << "an equal highlight reports nothing";
}

TEST_F(MushafPageViewTest, TajweedWordsShowTheirHoverCardAfterTheDelayAndLetClicksThrough) {
    test::TajweedTestFont tajweedFont;
    if (!tajweedFont.isAvailable()) {
        GTEST_SKIP() << "Amiri Quran (fonts-hosny-amiri) is not installed";
    }
    // Word 1 has rules, word 2 none; word 3 is not in the layer; word 5 of ayah 2:2 has rules.
    const auto layer =
        tajweedFont.layer({test::colouredWord(1, 2, 1, 1), test::colouredWord(2, 2, 1, 2, false),
                           test::colouredWord(5, 2, 2, 1)});
    MushafPageView view;
    view.setFonts(fonts_);
    view.setInputs(inputs());
    view.setTajweed(layer);
    // A short delay keeps the test quick, while the check before the wait can still find the card
    // hidden.
    view.tajweedHover().setDelay(100);
    view.resize(view.sizeHint());
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Dereferences the result at once, so it may be asked only for words that the current layer
    // holds and the cover leaves open.
    const auto wordRect = [&](qint64 id) { return *view.scene().tajweedWordRect(id); };
    const auto shownAfterRest = [&](qint64 id) {
        // Runs the event loop until the hover settles on the word, for up to 20 seconds. The limit
        // is far above the delay of 100 so that a slow machine doesn't fail the test; normally it
        // returns soon after the delay.
        return QTest::qWaitFor([&] { return view.tajweedHover().shownWordId() == id; }, 20000);
    };

    QTest::mouseMove(&view, centreOf(view, wordRect(5)));
    EXPECT_EQ(view.tajweedHover().hoveredWordId(), 5);
    EXPECT_FALSE(view.tajweedOverlay().isCardShown()) << "no card before the pointer rests";
    ASSERT_TRUE(shownAfterRest(5));
    ASSERT_TRUE(view.tajweedOverlay().isCardShown());
    const QRect card = view.tajweedOverlay().card().geometry();
    const QRectF word = wordRect(5).translated(view.pageOrigin());
    // QRect::bottom() is the last row of pixels inside, so 1 is added to get the real lower edge
    // before the gap is measured.
    EXPECT_EQ(card.bottom() + 1, qRound(word.top() - 4)) << "4 points above the word";
    EXPECT_EQ(view.tajweedOverlay().card().classes(),
              (std::vector{TajweedSourceClass::hamWasl, TajweedSourceClass::laamShamsiyah,
                           TajweedSourceClass::maddaNormal}));

    // The card takes no pointer events: a click on it reaches the word beneath, through the window.
    QSignalSpy taps(&view, &MushafPageView::wordTapped);
    const QPoint onCard = card.center();
    // A card that took part in mouse handling would be returned here as the child under the point.
    EXPECT_EQ(view.childAt(onCard), nullptr);
    // What lies beneath depends on the size of the card, so the scene is asked. If the centre of
    // the card falls between words there is no tap to expect.
    const std::optional<qint64> beneath = view.scene().wordIdAt(onCard - view.pageOrigin());
    // The click goes to the window and not straight to the view, so Qt itself has to choose the
    // widget that receives it. Clicking on the view directly would pass even if the card were in
    // the way.
    QTest::mouseClick(view.windowHandle(), Qt::LeftButton, {}, onCard);
    EXPECT_EQ(taps.count(), beneath ? 1 : 0);
    if (beneath) {
        EXPECT_EQ(taps.at(0).at(0).value<MushafWord>().id, *beneath);
    }

    // A word without rules shows no card, a word outside the layer is not followed, leaving hides at once.
    QTest::mouseMove(&view, centreOf(view, wordRect(2)));
    EXPECT_FALSE(view.tajweedOverlay().isCardShown()) << "moving on hides the card at once";
    // The hover does settle on word 2, although its card stays hidden. `shownWordId` therefore
    // says which word the pointer rests on and not that a card is visible.
    ASSERT_TRUE(shownAfterRest(2));
    EXPECT_FALSE(view.tajweedOverlay().isCardShown());
    QTest::mouseMove(&view, centreOf(view, view.scene().words[2].rect));
    EXPECT_EQ(view.hoveredWordId(), 3);
    // The view and the hover follow different sets of words: the view reports word 3, while the
    // hover lets go because the layer has no entry for it.
    EXPECT_EQ(view.tajweedHover().hoveredWordId(), std::nullopt);

    QTest::mouseMove(&view, centreOf(view, wordRect(1)));
    ASSERT_TRUE(shownAfterRest(1));
    EXPECT_TRUE(view.tajweedOverlay().isCardShown());
    // A selected ayah hides the card; a pinned word shows its card without the pointer.
    view.setHighlight(MushafHighlight{std::nullopt, MushafAyahKey(2, 2), std::nullopt});
    QCoreApplication::processEvents();
    EXPECT_FALSE(view.tajweedOverlay().isCardShown());
    view.setHighlight({});
    // The second argument pins word 5. The highlight has to be cleared first, since a selected
    // ayah keeps the card away.
    view.setTajweed(tajweedFont.layer({test::colouredWord(5, 2, 2, 1)}, 5));
    QCoreApplication::processEvents();
    ASSERT_TRUE(view.tajweedOverlay().isCardShown());
    EXPECT_TRUE(view.tajweedOverlay().card().geometry().bottom() < word.top());

    // In a page view wider than its sheet the card keeps within the sheet: word 3 ends line 2 on the left.
    auto pinnedLeft =
        std::make_shared<MushafTajweedLayer>(*tajweedFont.layer({test::colouredWord(3, 2, 1, 3)}, 3));
    // The layer is copied into a new object so that its rule names can be replaced. The long name
    // makes the card wide enough to reach past the sheet.
    pinnedLeft->ruleName = [](TajweedSourceClass) { return u"a rule name long enough to be clamped"_qs; };
    view.setTajweed(pinnedLeft);
    // The sheet is centred, so 300 extra points put half of them, 150, to the left of it. A card
    // clamped to the view instead of the sheet could then move into that strip.
    view.resize(view.sizeHint() + QSize(300, 0));
    QCoreApplication::processEvents();
    ASSERT_TRUE(view.tajweedOverlay().isCardShown());
    const QRectF sheet = view.scene().sheet.translated(view.pageOrigin());
    const QRect clamped = view.tajweedOverlay().card().geometry();
    ASSERT_GT(sheet.left(), 100);
    // A card centred on the word would pass the sheet's left edge if half its width exceeds the
    // distance from there to the word's centre. This makes sure that the clamp really has work to
    // do before its result is checked.
    EXPECT_GT(clamped.width(), 2 * (wordRect(3).center().x() - view.scene().sheet.left()));
    EXPECT_EQ(clamped.left(), qRound(sheet.left()));

    // Taking the layer away must also clear the pinned word, not just hide the card.
    view.setTajweed(nullptr);
    QCoreApplication::processEvents();
    EXPECT_FALSE(view.tajweedOverlay().isCardShown());
    EXPECT_EQ(view.tajweedHover().shownWordId(), std::nullopt);
}

/// A page of tajweed words with the hover card of a pinned word, in each theme and both card directions.
TEST_F(MushafPageViewTest, RendersTajweedPagesInEveryTheme) {
    test::TajweedTestFont tajweedFont;
    if (!tajweedFont.isAvailable()) {
        GTEST_SKIP() << "Amiri Quran (fonts-hosny-amiri) is not installed";
    }
    const std::vector<TajweedWord> words = {test::colouredWord(1, 2, 1, 1), test::colouredWord(2, 2, 1, 2),
                                            test::colouredWord(4, 2, 1, 4), test::colouredWord(5, 2, 2, 1),
                                            test::colouredWord(6, 2, 2, 2), test::colouredWord(8, 2, 3, 2)};
    for (const auto& [theme, name] :
         {std::pair{TarviloTheme::light, "light"}, std::pair{TarviloTheme::sepia, "sepia"},
          std::pair{TarviloTheme::dark, "dark"}}) {
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            QWidget host;
            TarviloTheme::set(host, theme);
            // The view is a child of `host` and takes its theme from there. Being declared later
            // it is destroyed first and leaves its parent, so the host doesn't try to delete an
            // object on the stack.
            MushafPageView view(&host);
            view.setFonts(fonts_);
            MushafPageInputs in = inputs();
            // The recited word 6 outside a selection loses its colours; line 4 stays covered, its hint muted.
            in.highlight = MushafHighlight{6, std::nullopt, MushafAyahKey(2, 2)};
            in.cover = MushafLineCover{{4}, true};
            // Word 1 is pinned, so the card appears without a pointer. The direction goes to the
            // layer and not to the host.
            in.tajweed = tajweedFont.layer(words, 1, direction);
            view.setInputs(in);
            view.resize(view.sizeHint());
            host.resize(view.size());
            QCoreApplication::processEvents();
            ASSERT_TRUE(view.tajweedOverlay().isCardShown());
            const QImage image = test::renderWidget(host, theme.color(TarviloColorToken::desk));
            const QRect card = view.tajweedOverlay().card().geometry();
            // The page is rendered again with nothing but the card taken away. Comparing the area
            // of the card in both images shows that it was really painted, which `isCardShown`
            // alone would not prove.
            view.tajweedOverlay().hideCard();
            const QImage withoutCard = test::renderWidget(host, theme.color(TarviloColorToken::desk));
            EXPECT_NE(image.copy(card), withoutCard.copy(card)) << "the card is drawn over the page";
            test::writeRender(
                image, u"mushaf-page-tajweed-%1-%2"_qs.arg(QLatin1String(name), direction == Qt::LeftToRight
                                                                                    ? QLatin1String("ltr")
                                                                                    : QLatin1String("rtl")));
        }
    }
}

TEST_F(MushafPageViewTest, SpreadsPutTheOddPageRightAndPassTapsThroughTheFold) {
    MushafSpreadView spread;
    spread.setFonts(fonts_);
    spread.setLabels([](const MushafPageContent&) { return labels(); });
    // The right page comes first in the call: page 1 goes right and page 2 left. Covers are given
    // by page number, so the cover of page 2 ends up in the left view.
    spread.setPages(page(1), page(2));
    spread.setCovers({{2, MushafLineCover{{4}, false}}});
    spread.resize(spread.sizeHint());
    spread.show();
    ASSERT_NE(spread.leftPage(), nullptr);
    MushafPageView* right = spread.rightPage();
    MushafPageView* left = spread.leftPage();
    EXPECT_EQ(right->inputs().content.number, 1);
    // The fold is named by the side of the sheet it lies on, which is the inner side: right for
    // the left page and left for the right page.
    EXPECT_EQ(left->inputs().fold, MushafPageInputs::Fold::right);
    EXPECT_EQ(right->inputs().fold, MushafPageInputs::Fold::left);
    const QRectF pages = spread.pagesRect();
    EXPECT_DOUBLE_EQ(pages.width(), 960);
    EXPECT_NEAR(left->mapTo(&spread, left->pageOrigin().toPoint()).x(), pages.left(), 1);
    // Two sheets of 480 points meet without a gap, so the right sheet starts at the middle of the
    // 960-point pair. A difference of 1 is allowed because the origin is rounded to whole pixels.
    EXPECT_NEAR(right->mapTo(&spread, right->pageOrigin().toPoint()).x(), pages.center().x(), 1);

    QSignalSpy words(&spread, &MushafSpreadView::wordTapped);
    QSignalSpy reveals(&spread, &MushafSpreadView::revealLineRequested);
    // The right page's last word of its line is the one nearest the fold.
    const MushafPageScene::Word& nearFold = right->scene().words[2];
    QTest::mouseClick(right, Qt::LeftButton, {}, centreOf(*right, nearFold.rect));
    EXPECT_EQ(words.count(), 1);
    QTest::mouseClick(left, Qt::LeftButton, {}, centreOf(*left, left->scene().covers[0].hitRect));
    ASSERT_EQ(reveals.count(), 1);
    EXPECT_EQ(reveals.at(0).at(0).toLongLong(), 2);
    EXPECT_EQ(reveals.at(0).at(1).toLongLong(), 4);

    spread.setPages(page(603), std::nullopt);
    // The views are asked for again after the change, and the earlier pointers are not used any
    // more. A page on its own has no fold on either side.
    EXPECT_EQ(spread.leftPage(), nullptr);
    EXPECT_EQ(spread.rightPage()->inputs().fold, MushafPageInputs::Fold::none);
    EXPECT_EQ(spread.pageViews().size(), 1u);
}

/// Renders `view` onto white, as a window's backing store would receive it.
QImage painted(MushafPageView& view) {
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    view.render(&image);
    return image;
}

TEST_F(MushafPageViewTest, AComposedPageIsTheSameWhateverItsBufferHeldBefore) {
    // A buffer from the pool still holds the page it showed last: composing over it gives the very pixels
    // composing into a cleared one gives, round the sheet's corners, under the ribbon and across the sheet.
    struct Case {
        const char* look;
        TarviloThemeID theme;
        bool ribbon;
        MushafPageInputs::Fold fold;
        QPointF origin;
        qreal ratio;
    };
    // The origins between pixels and the ratios above 1 make edges fall inside pixels. Such pixels
    // are blended with what is already there, so they are the first to show leftovers from an
    // earlier page.
    const Case cases[] = {
        {"light, whole pixels", TarviloThemeID::light, false, MushafPageInputs::Fold::none, {0, 0}, 1},
        {"dark with the ribbon and fold, between pixels", TarviloThemeID::dark, true,
         MushafPageInputs::Fold::left, {3.5, 2.25}, 1},
        {"light with the ribbon, at one and a half", TarviloThemeID::light, true, MushafPageInputs::Fold::right,
         {0.3, 7.7}, 1.5},
        {"dark, at two", TarviloThemeID::dark, false, MushafPageInputs::Fold::none, {1.25, 0}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.look);
        MushafPageInputs in = inputs();
        in.theme = c.theme;
        in.showsRibbon = c.ribbon;
        in.fold = c.fold;
        const MushafPageScene scene = MushafPageScene::make(in, fonts_.get());
        // Returns a buffer source that hands out an image of the requested size filled with one
        // colour. This stands for a pooled buffer with old contents.
        const auto filledWith = [](QColor color) {
            return [color](const QSize& pixels) {
                QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
                image.fill(color);
                return image;
            };
        };
        MushafDrawnPage::Image cleared;
        ASSERT_TRUE(cleared.compose(scene, nullptr, c.origin, c.ratio, filledWith(Qt::transparent)));
        // Opaque red shows through wherever the old contents are left alone. The half-transparent
        // green also shows an alpha value that was blended with and not replaced.
        for (const QColor& held : {QColor(Qt::red), QColor(0, 255, 0, 128)}) {
            MushafDrawnPage::Image over;
            ASSERT_TRUE(over.compose(scene, nullptr, c.origin, c.ratio, filledWith(held)));
            EXPECT_EQ(over.image, cleared.image) << "over " << held.name(QColor::HexArgb).toStdString();
        }
        // The corners around the rounded sheet stay see-through.
        EXPECT_EQ(qAlpha(cleared.image.pixel(0, cleared.image.height() - 1)), 0);
        EXPECT_EQ(qAlpha(cleared.image.pixel(cleared.image.width() - 1, cleared.image.height() - 1)), 0);
    }
}

TEST_F(MushafPageViewTest, TheFirstPaintKeepsThePageThatUnchangedRepaintsCopy) {
    // A sheet 480 wide in a view 10 wider: centred, its origin lies 5 points in.
    struct Case {
        const char* change;
        std::function<void(MushafPageView&)> apply;
        bool makesScene;
        // Making a scene and painting it are counted apart: moving the sheet by half a pixel needs
        // new pixels but no new layout.
        bool paints;
        /// The view says that what it shows may have changed.
        bool says = makesScene || paints;
    };
    // The origin starts at 5. Aligned left it becomes 0, a whole number of pixels, so the image
    // can be copied to the new place. One point more of width makes it 5.5, where the old pixels
    // no longer fit and the page is painted again.
    const Case cases[] = {
        {"nothing", [](MushafPageView&) {}, false, false},
        {"equal inputs set again", [this](MushafPageView& view) { view.setInputs(inputs()); }, false, false},
        {"the sheet moved by whole pixels",
         [](MushafPageView& view) { view.setSheetAlignment(Qt::AlignLeft); }, false, false, true},
        {"the sheet moved by half a pixel",
         [](MushafPageView& view) { view.resize(view.width() + 1, view.height()); }, false, true},
        {"the recited word moved",
         [](MushafPageView& view) {
             view.setHighlight(MushafHighlight{2, std::nullopt, MushafAyahKey(2, 1)});
         },
         true, true},
        {"the ribbon", [](MushafPageView& view) { view.setShowsRibbon(true); }, true, true},
        {"moved", [](MushafPageView& view) { view.move(view.pos() + QPoint(3, 0)); }, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        MushafPageView view;
        view.setAttribute(Qt::WA_DontShowOnScreen);
        view.setFonts(fonts_);
        view.setInputs(inputs());
        view.resize(view.sizeHint() + QSize(10, 0));
        painted(view);
        EXPECT_EQ(view.scenesMade(), 1u);
        EXPECT_EQ(view.scenePaints(), 1u);
        const QImage unchanged = painted(view);
        EXPECT_EQ(view.scenePaints(), 1u) << "an unchanged repaint draws no scene";

        // The spy starts after the first two paints, so it hears only what the change causes.
        QSignalSpy said(&view, &MushafPageView::shownChanged);
        c.apply(view);
        const QImage after = painted(view);
        EXPECT_EQ(!said.isEmpty(), c.says);
        // The view may put off its work until it is painted, so the counters are read after the
        // repaint and not right after the change.
        EXPECT_EQ(view.scenesMade(), c.makesScene ? 2u : 1u);
        EXPECT_EQ(view.scenePaints(), c.paints ? 2u : 1u);
        // Copied or painted, the page is what a fresh view draws in the same state.
        MushafPageView fresh;
        fresh.setAttribute(Qt::WA_DontShowOnScreen);
        fresh.setFonts(fonts_);
        fresh.setInputs(view.inputs());
        // The alignment is worked out from the origin, because the inputs don't carry it.
        fresh.setSheetAlignment(view.pageOrigin().x() == 0 ? Qt::AlignLeft : Qt::AlignHCenter);
        fresh.resize(view.size());
        EXPECT_EQ(fresh.pageOrigin(), view.pageOrigin());
        EXPECT_EQ(painted(fresh), after);
        // With the origin still at 5 the page stands where it stood before, so the image must
        // match the earlier one pixel for pixel. Left out are the cases that moved the sheet
        // within the view.
        if (!c.makesScene && !c.paints && view.pageOrigin() == QPointF(5, fresh.pageOrigin().y())) {
            EXPECT_EQ(after, unchanged);
        }
    }
}

TEST_F(MushafPageViewTest, TheWordsLayerGoesOnceThePageImageHoldsItsWordsUnlessThePageIsDrawnAnew) {
    auto pool = std::make_shared<MushafPageImagePool>();
    MushafPageView view;
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.setFonts(fonts_);
    view.setImagePool(pool);
    view.setInputs(inputs());
    view.resize(view.sizeHint());
    // Holds the view by reference, so each call draws its present inputs and size in a new view
    // that has no pool and no kept image. It gives the result that reuse has to match.
    const auto freshlyPainted = [this, &view] {
        MushafPageView fresh;
        fresh.setAttribute(Qt::WA_DontShowOnScreen);
        fresh.setFonts(fonts_);
        fresh.setInputs(view.inputs());
        fresh.resize(view.size());
        return painted(fresh);
    };

    // The page as turned to: its words go into the page image, and the layer's buffer back to the pool.
    QImage shown = painted(view);
    // The counter adds up over the life of the view, so the checks below look at how much it
    // grows. Of the buffers used for this first page the pool has one back.
    ASSERT_EQ(view.wordsLayersDrawn(), 1u);
    EXPECT_FALSE(view.wordsLayer());
    EXPECT_EQ(pool->count(), 1);
    EXPECT_EQ(shown, freshlyPainted());

    // The recited word moves: the words are drawn again once, and kept for every later move.
    for (const qint64 word : {2, 3, 4}) {
        SCOPED_TRACE(word);
        view.setHighlight(MushafHighlight{word, std::nullopt, MushafAyahKey(2, 1)});
        shown = painted(view);
        EXPECT_EQ(view.wordsLayersDrawn(), 2u);
        EXPECT_TRUE(view.wordsLayer());
        EXPECT_EQ(shown, freshlyPainted());
    }

    // Another page is turned to as the first was.
    view.setInputs(inputs(4));
    shown = painted(view);
    EXPECT_EQ(view.wordsLayersDrawn(), 3u);
    EXPECT_FALSE(view.wordsLayer());
    EXPECT_LE(pool->count(), pool->capacity());
    EXPECT_EQ(shown, freshlyPainted());
}

TEST_F(MushafPageViewTest, AnOfferedDrawnPageStandsInWhileTheInputsAreTheOnesItWasDrawnFrom) {
    const auto bookmarks = [](const MushafAyahKey& ayah) -> std::optional<TarviloBookmarkFolderToken> {
        return ayah == MushafAyahKey(2, 2) ? std::optional(TarviloBookmarkFolderToken::bookmarkFolderReview)
                                           : std::nullopt;
    };
    // Functions can't be compared with one another, so the revision number stands for what the
    // bookmark function would answer. Whoever changes the bookmarks has to take a new number,
    // otherwise an old page would still be accepted.
    const quint64 revision = MushafPageInputs::newBookmarkRevision();
    MushafPageInputs drawnInputs = inputs();
    drawnInputs.bookmarkToken = bookmarks;
    drawnInputs.bookmarkRevision = revision;
    MushafPageView first;
    first.setAttribute(Qt::WA_DontShowOnScreen);
    first.setFonts(fonts_);
    first.setInputs(drawnInputs);
    first.resize(first.sizeHint());
    const QImage original = painted(first);
    // Holds both the scene and the finished image of the first view, so a second view can show the
    // page without making either.
    const std::optional<MushafDrawnPage> drawn = first.drawnPage();
    ASSERT_TRUE(drawn);
    ASSERT_FALSE(drawn->image.image.isNull());
    ASSERT_EQ(drawn->scene->bookmarkDots.size(), 1u);

    struct Case {
        const char* change;
        std::function<void(MushafPageInputs&, QWidget&)> apply;
        bool standsIn;
    };
    // What decides is whether the page would look different. A last-read ayah of 5:1 differs in
    // the inputs but has no word on this page, so the drawn page still fits.
    const Case cases[] = {
        {"none", [](MushafPageInputs&, QWidget&) {}, true},
        {"the same bookmarks, a new copy of the function",
         [&](MushafPageInputs& in, QWidget&) { in.bookmarkToken = bookmarks; }, true},
        {"bookmarks of another revision",
         [](MushafPageInputs& in, QWidget&) {
             in.bookmarkRevision = MushafPageInputs::newBookmarkRevision();
         },
         false},
        {"another selection",
         [](MushafPageInputs& in, QWidget&) { in.highlight.selectedAyah = MushafAyahKey(2, 2); }, false},
        {"the last-read ayah", [](MushafPageInputs& in, QWidget&) { in.lastReadAyah = MushafAyahKey(2, 1); },
         false},
        {"a last-read ayah on another page",
         [](MushafPageInputs& in, QWidget&) { in.lastReadAyah = MushafAyahKey(5, 1); }, true},
        {"the cover", [](MushafPageInputs& in, QWidget&) { in.cover.reset(); }, false},
        {"the scale", [](MushafPageInputs& in, QWidget&) { in.scale = 0.5; }, false},
        {"the theme", [](MushafPageInputs&, QWidget& host) { TarviloTheme::set(host, TarviloTheme::dark); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        QWidget host;
        host.setAttribute(Qt::WA_DontShowOnScreen);
        // The host owns the view and deletes it at the end of each case.
        auto* view = new MushafPageView(&host);
        view->setFonts(fonts_);
        MushafPageInputs shown = drawnInputs;
        c.apply(shown, host);
        view->setInputs(shown);
        view->resize(first.size());
        host.resize(first.size());
        // The offer is made after the inputs, the theme and the size are in place, and it is
        // tested when the view is painted. The size equals that of the first view, so the sheet
        // has the same origin in both.
        view->offerDrawnPage(*drawn);
        const QImage image = painted(*view);
        EXPECT_EQ(view->scenesMade(), c.standsIn ? 0u : 1u);
        EXPECT_EQ(view->scenePaints(), c.standsIn ? 0u : 1u);
        // The very same scene object is used, not an equal copy.
        EXPECT_EQ(&view->scene() == drawn->scene.get(), c.standsIn);
        if (c.standsIn) {
            EXPECT_EQ(image, original);
        }
    }

    // Another page never takes it, and the offer goes with the page it was made for.
    MushafPageView other;
    other.setAttribute(Qt::WA_DontShowOnScreen);
    other.setFonts(fonts_);
    MushafPageInputs page2 = drawnInputs;
    page2.content = page(2);
    other.setInputs(page2);
    other.resize(first.size());
    other.offerDrawnPage(*drawn);
    painted(other);
    EXPECT_EQ(other.scenesMade(), 1u);
    // These are the inputs the drawn page was made from, so a kept offer would now fit and the
    // count would stay at 1.
    other.setInputs(drawnInputs);
    painted(other);
    EXPECT_EQ(other.scenesMade(), 2u) << "offered for page 2 and dropped when page 3 came";
}

TEST_F(MushafPageViewTest, ExposesThePageAndItsElementsToAccessibility) {
    MushafPageView view;
    view.setFonts(fonts_);
    MushafPageInputs in = inputs();
    in.bookmarkToken = [](const MushafAyahKey& key) -> std::optional<TarviloBookmarkFolderToken> {
        return key == MushafAyahKey(2, 1) ? std::optional(TarviloBookmarkFolderToken::bookmarkFolderReview)
                                          : std::nullopt;
    };
    view.setInputs(in);
    view.resize(view.sizeHint());
    view.show();
    QAccessibleInterface* page = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->text(QAccessible::Name), QStringLiteral("page three"));

    // The interfaces are kept on purpose, to see further down what becomes of them when the scene
    // changes. Qt owns them, so they are not deleted here.
    std::vector<QAccessibleInterface*> children;
    for (int index = 0; index < page->childCount(); ++index) {
        children.push_back(page->child(index));
        ASSERT_NE(children.back(), nullptr);
        // Looking a child up by index and finding its index again must agree, since a screen
        // reader moves between neighbours this way.
        EXPECT_EQ(page->indexOfChild(children.back()), index);
    }
    // The covered line, six words, the surah frame and the bookmark dot.
    ASSERT_EQ(children.size(), 9u);
    EXPECT_EQ(children[0]->role(), QAccessible::Button);
    // The hint shown on the page is spoken as well, and the words that stay hidden are not named.
    EXPECT_EQ(children[0]->text(QAccessible::Name), QStringLiteral("line 4 starts w7"));
    EXPECT_EQ(children[1]->role(), QAccessible::Button);
    EXPECT_EQ(children[1]->text(QAccessible::Name), QStringLiteral("w1"));
    EXPECT_EQ(children[7]->role(), QAccessible::StaticText) << "a frame without taps is plain text";
    EXPECT_EQ(children[8]->role(), QAccessible::Graphic);
    EXPECT_EQ(children[8]->text(QAccessible::Name), QStringLiteral("bookmark"));

    QSignalSpy reveals(&view, &MushafPageView::revealLineRequested);
    QAccessibleActionInterface* reveal = children[0]->actionInterface();
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(reveal->actionNames(), QStringList{QStringLiteral("reveal")});
    // The action is called by its label, so the label and the name of the action have to stay the
    // same text. It ends in the signal that a click on the cover sends.
    reveal->doAction(QStringLiteral("reveal"));
    ASSERT_EQ(reveals.count(), 1);
    EXPECT_EQ(reveals.at(0).at(0).toLongLong(), 4);

    QSignalSpy words(&view, &MushafPageView::wordTapped);
    // Child 2 is word 2; pressing it goes the same way as a tap.
    children[2]->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(words.count(), 1);
    EXPECT_EQ(words.at(0).at(0).value<MushafWord>().id, 2);

    // A new scene makes the old children stale; an empty bookmark label hides the dots.
    MushafPageLabels silent = labels();
    silent.bookmarkedAyah.clear();
    view.setLabels(silent);
    // Old children point at elements of a scene that is gone. They have to answer that they are
    // invalid, because an assistive tool may still hold them.
    EXPECT_FALSE(children[1]->isValid());
    // The nine children lose the bookmark dot, whose name would be empty.
    EXPECT_EQ(page->childCount(), 8);
    view.setSurahTappable(true);
    EXPECT_EQ(page->child(7)->role(), QAccessible::Button);
}

} // namespace

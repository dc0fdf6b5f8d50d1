#include "PausedFade.h"
#include "app/versereader/VerseReaderFixtures.h"
#include "data/tajweed/TajweedSourceFiles.h"
#include "design/TarviloSurface.h"
#include "localization/MushafJuzLabel.h"
#include "localization/MushafSurahLabel.h"
#include "navigation/TableOfContentsModel.h"
#include "navigation/TableOfContentsPanel.h"
#include "pagereader/FocusExitButton.h"
#include "pagereader/MemorizationBar.h"
#include "pagereader/MemorizationBarView.h"
#include "pagereader/MemorizationChip.h"
#include "pagereader/MemorizationText.h"
#include "pagereader/MushafReaderGeometry.h"
#include "pagereader/MushafReaderView.h"
#include "pagereader/OverlayFade.h"
#include "pagereader/PageSliderView.h"
#include "pagereader/PageTurnEdge.h"
#include "pagereader/PageTurnEdges.h"
#include "pagereader/SpreadCrossFade.h"
#include "pagereader/TranslationCardPresenter.h"
#include "pagereader/TranslationCardView.h"
#include "platform/FontRegistrar.h"
#include "platform/Localization.h"
#include "reader/ReadingSettings.h"
#include "reader/ayahmenu/AyahMenuActions.h"
#include "reader/focus/FocusMode.h"
#include "reader/memorization/MemorizationMode.h"
#include "reader/mushaf/MushafNamedFont.h"
#include "reader/mushaf/MushafPageContent.h"
#include "reader/mushaf/MushafPageFontRegistry.h"
#include "reader/mushaf/MushafPageView.h"
#include "reader/mushaf/MushafSpreadPrefetcher.h"
#include "reader/mushaf/MushafSpreadView.h"
#include "reader/navigation/ReaderPosition.h"
#include "reader/tajweed/MushafTajweedSource.h"
#include "reader/tajweed/TajweedColoring.h"
#include "reader/tajweed/TajweedHover.h"
#include "reader/tajweed/TajweedHoverOverlay.h"
#include "support/FakeClipboard.h"
#include "support/FakeMotionPreference.h"
#include "support/FakeUserDefaults.h"
#include "support/RealMushafEdition.h"
#include "support/RenderOutput.h"
#include "support/TajweedFixtures.h"
#include "support/TestPaths.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QRawFont>
#include <QTest>
#include <QVariantAnimation>
#include <algorithm>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

/// A window of the real default edition: the reader, and the models a root view would give it.
struct RealReader {
    std::shared_ptr<test::FakeUserDefaults> defaults = std::make_shared<test::FakeUserDefaults>();
    std::optional<MushafPageSource> source;
    ReadingSettings settings{ReadingPreferencesStore(defaults)};
    ReaderPosition position{LastReadStore(defaults), 604};
    FocusMode focus;
    MemorizationMode memorization;
    test::FakeMotionPreference motion{true};
    TableOfContentsModel toc;
    TarviloSurface window{TarviloColorToken::desk};
    MushafReaderView* reader = nullptr;

    /// With `tajweed` the source carries it and tajweed colouring is on.
    RealReader(QSize size, TarviloTheme theme, qint64 page,
               std::shared_ptr<MushafTajweedSource> tajweed = nullptr) {
        // One page-font registry for the whole run, as the application keeps one per edition.
        static const MushafPageSource shared{test::RealMushafEdition::shared()->store(),
                                             test::RealMushafEdition::shared()->makeFonts(),
                                             MushafLayoutEdition::madinah1405,
                                             604,
                                             nullptr,
                                             nullptr,
                                             std::nullopt};
        source = shared;
        if (tajweed) {
            source->tajweed = std::move(tajweed);
            ReadingPreferences preferences = settings.preferences();
            preferences.showsTajweed = true;
            settings.setPreferences(preferences);
        }
        position.jump(page);
        TarviloTheme::set(window, theme);
        window.resize(size);
        reader =
            new MushafReaderView(settings, source, position, focus, memorization, motion, nullptr, &window);
        reader->setHeaderLabels([](qint64 juz) { return MushafJuzLabel::text(juz); },
                                MushafSurahLabel::prefix());
        reader->setGeometry(window.rect());
        toc.load(source->store);
        EXPECT_TRUE(QTest::qWaitFor([&] { return toc.contents().has_value(); }, 60000));
        reader->setContents(toc.contents());
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
    }

    /// Turns fade from here on (their clock stopped, paused as they start), once the neighbouring spreads
    /// are composed ahead.
    void fadeTurnsOntoComposedSpreads() {
        motion.set(false);
        SpreadCrossFade* fade = reader->crossFade();
        fade->setClock([] { return std::chrono::steady_clock::time_point{}; });
        test::pauseOnStart(*fade);
        ASSERT_TRUE(QTest::qWaitFor([&] { return reader->prefetcher()->isIdle(); }, 60000));
    }

    /// What the window system shows of the window once pending events are handled: the pixels as painted
    /// for the screen, not painted anew.
    QImage screen() {
        QCoreApplication::processEvents();
        return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }

    /// The window painted anew whole, for comparing with what the screen shows.
    QImage wholly() { return window.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    void render(const QString& name) {
        QCoreApplication::processEvents();
        const QImage image =
            test::renderWidget(window, TarviloTheme::of(&window).color(TarviloColorToken::desk));
        EXPECT_FALSE(test::writeRender(image, name).isEmpty());
    }
};

#define SKIP_WITHOUT_QUL_EXPORT()                                                                            \
    if (!test::RealMushafEdition::shared()) {                                                                \
        GTEST_SKIP() << "TARVILO_QUL_EXPORT does not name a QUL export folder";                              \
    }

TEST(MushafReaderRenderTest, PageAndSpreadInEveryTheme) {
    SKIP_WITHOUT_QUL_EXPORT();
    for (const TarviloTheme theme : {TarviloTheme::light, TarviloTheme::sepia, TarviloTheme::dark}) {
        RealReader spread({1280, 800}, theme, 50);
        ASSERT_TRUE(spread.reader->displayed());
        EXPECT_EQ(spread.reader->displayed()->pages, (std::vector<qint64>{49, 50}));
        spread.render(u"reader-spread-"_qs + theme.id.rawValue());
        RealReader single({700, 900}, theme, 1);
        EXPECT_EQ(single.reader->displayed()->pages, std::vector<qint64>{1});
        single.render(u"reader-page-"_qs + theme.id.rawValue());
    }
}

/// The real words of pages 49 and 50 with one made-up rule on one character cluster of each word, over the
/// export's tajweed font.
std::shared_ptr<MushafTajweedSource> realTajweed() {
    std::vector<MushafWord> pages;
    for (const qint64 number : {qint64(49), qint64(50)}) {
        const std::vector<MushafWord> words = test::RealMushafEdition::shared()->page(number).words();
        pages.insert(pages.end(), words.begin(), words.end());
    }
    std::vector<TajweedWord> words = test::tajweedWordsWithTestSpans(pages);
    return std::make_shared<MushafTajweedSource>(MushafTajweedSource{
        std::make_shared<test::FakeTajweedStore>(std::move(words)),
        std::make_shared<TajweedFontRegistry>(TajweedSourceFiles(test::qulExportFolder()).font)});
}

TEST(MushafReaderRenderTest, TajweedSpreadAndHoverCardInEveryTheme) {
    SKIP_WITHOUT_QUL_EXPORT();
    const std::shared_ptr<MushafTajweedSource> tajweed = realTajweed();
    ASSERT_TRUE(tajweed->font->fontName()) << "the export's tajweed font registers";
    for (const TarviloTheme theme : {TarviloTheme::light, TarviloTheme::sepia, TarviloTheme::dark}) {
        RealReader r({1280, 800}, theme, 50, tajweed);
        ASSERT_TRUE(r.reader->displayed());
        ASSERT_TRUE(r.reader->displayed()->tajweed);
        ASSERT_TRUE(r.reader->tajweedLayer());
        r.render(u"reader-spread-tajweed-"_qs + theme.id.rawValue());

        // Rest the pointer on a coloured word of the right page: its card shows above it.
        MushafPageView* page = r.reader->spreadView()->rightPage();
        page->tajweedHover().setDelay(0);
        std::optional<QRectF> word;
        for (const MushafPageScene::Word& w : page->scene().words) {
            if (w.row >= 4 && page->scene().tajweedWordRect(w.word.id) &&
                !TajweedWordRules::classes(r.reader->tajweedLayer()->words.at(w.word.id)).empty()) {
                word = w.rect;
                break;
            }
        }
        ASSERT_TRUE(word);
        QTest::mouseMove(page, QPoint(1, 1)); // the pointer may still rest there from the last window
        QTest::mouseMove(page, (word->center() + page->pageOrigin()).toPoint());
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->tajweedHover().shownWordId().has_value(); }, 20000));
        ASSERT_TRUE(page->tajweedOverlay().isCardShown());
        r.render(u"reader-tajweed-card-"_qs + theme.id.rawValue());
    }
    tajweed->font->unregister();
}

// Qt names a font registered from memory after its slot in the font database, and serves a face still held
// under that name to the next font given the slot. Once the tajweed font is unregistered, nothing shaped in it
// may be held: a page font registered next must draw its own glyphs, not the tajweed font's.
TEST(MushafReaderRenderTest, AFontRegisteredAfterTheTajweedFontDrawsItsOwnFace) {
    SKIP_WITHOUT_QUL_EXPORT();
    const std::shared_ptr<MushafPageFontRegistry> pages = test::RealMushafEdition::shared()->makeFonts();
    constexpr qint64 page = 333;
    const std::optional<QString> pageFont = pages->provider().fontURL(page);
    ASSERT_TRUE(pageFont);
    QFile pageFile(*pageFont);
    ASSERT_TRUE(pageFile.open(QIODevice::ReadOnly));
    const QByteArray pageBytes = pageFile.readAll();
    ASSERT_EQ(FontRegistrar::shared().referenceCount(FontRegistrar::fileKey(*pageFont)), 0)
        << "no other test registers this page's font";

    // The tajweed font takes the lowest free slot, the one a font registered after it is unregistered takes.
    QFontDatabase::removeApplicationFont(QFontDatabase::addApplicationFontFromData(pageBytes));
    const std::shared_ptr<MushafTajweedSource> tajweed = realTajweed();
    ASSERT_TRUE(tajweed->font->fontName());
    {
        RealReader r({1280, 800}, TarviloTheme::light, 50, tajweed);
        ASSERT_TRUE(r.reader->displayed());
        ASSERT_TRUE(r.reader->displayed()->tajweed);
        r.render(u"reader-spread-tajweed-before-release"_qs);
    }
    tajweed->font->unregister();

    const std::optional<QString> name = pages->fontName(page);
    ASSERT_TRUE(name);
    const QRawFont drawn = QRawFont::fromFont(MushafNamedFont::font(*name, 40));
    const QRawFont own(pageBytes, 40);
    EXPECT_EQ(MushafNamedFont::postScriptName(drawn), *name);
    const MushafPageContent content = test::RealMushafEdition::shared()->page(page);
    ASSERT_FALSE(content.words().empty());
    const QString text = content.words().front().glyphCode;
    ASSERT_FALSE(text.isEmpty());
    EXPECT_EQ(drawn.glyphIndexesForString(text), own.glyphIndexesForString(text));
    pages->unregisterAll();
}

TEST(MushafReaderRenderTest, SliderWithItsBubbleAndTheEdges) {
    SKIP_WITHOUT_QUL_EXPORT();
    RealReader r({1280, 800}, TarviloTheme::light, 50);
    QTest::mouseMove(r.reader, QPoint(640, 760));
    ASSERT_TRUE(r.reader->slider()->isRevealed());
    QTest::mouseMove(r.reader->slider(), QPoint(200, 16));
    r.render(u"reader-slider"_qs);
    QTest::mouseMove(r.reader, QPoint(40, 400));
    r.render(u"reader-edges"_qs);
}

TEST(MushafReaderRenderTest, TheAyahMenuAndTranslationCardHalfwayThroughTheirFade) {
    SKIP_WITHOUT_QUL_EXPORT();
    struct Case {
        TarviloTheme theme;
        Qt::LayoutDirection interface;
        QString name;
    };
    const Case cases[] = {
        {TarviloTheme::light, Qt::LeftToRight, u"light"_qs},
        {TarviloTheme::dark, Qt::LeftToRight, u"dark"_qs},
        {TarviloTheme::light, Qt::RightToLeft, u"arabic"_qs},
    };
    for (const Case& c : cases) {
        if (c.interface == Qt::RightToLeft) {
            ASSERT_TRUE(Localization::install(*qApp, u"ar"_qs));
        }
        RealReader r({1280, 800}, c.theme, 50);
        r.motion.set(false);
        test::FakeClipboard clipboard;
        AyahMenuActions actions;
        actions.translation = [&r](MushafAyahKey) { r.position.toggleTranslationCard(); };
        r.reader->setAyahMenu(actions, {}, &clipboard);
        r.reader->setUiLayoutDirection(c.interface);
        r.position.jump(42);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                if (!r.reader->displayed() || r.reader->isCrossFading() ||
                    std::ranges::count(r.reader->displayed()->pages, 42) != 1) {
                    return false;
                }
                // Both pages of the spread have their words, so neither is drawn blank beneath the fade.
                const std::vector<MushafPageView*> pages = r.reader->spreadView()->pageViews();
                return pages.size() == 2 && std::ranges::none_of(pages, [](const MushafPageView* page) {
                           return page->scene().words.empty();
                       });
            },
            60000));
        r.position.select({2, 255}, 42, true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return r.reader->translationCard()->isShown(); }, 60000));
        // Both halfway in: each with its shadow, nothing of the page showing through the shadow beneath it.
        for (QWidget* overlay : {static_cast<QWidget*>(r.reader->ayahMenu()),
                                 static_cast<QWidget*>(r.reader->translationCard()->view())}) {
            QVariantAnimation* fade = OverlayFade::running(*overlay);
            ASSERT_NE(fade, nullptr);
            fade->pause();
            fade->setCurrentTime(OverlayFade::durationMs / 2);
            EXPECT_GT(OverlayFade::opacity(*overlay), 0.0);
            EXPECT_LT(OverlayFade::opacity(*overlay), 1.0);
        }
        QCoreApplication::processEvents();
        EXPECT_FALSE(
            test::writeRender(r.window.grab().toImage(), u"reader-overlays-fading-"_qs + c.name).isEmpty());
        if (c.interface == Qt::RightToLeft) {
            Localization::install(*qApp, u"id"_qs);
        }
    }
}

TEST(MushafReaderRenderTest, FocusModeAndMemorization) {
    SKIP_WITHOUT_QUL_EXPORT();
    RealReader r({1280, 800}, TarviloTheme::sepia, 3);
    r.focus.enter();
    r.memorization.enter();
    r.memorization.revealNext();
    r.memorization.revealNext();
    QTest::mouseMove(r.reader, QPoint(1200, 30));
    r.render(u"reader-focus-memorization"_qs);
    // Focus mode with the pointer in the top right corner, inside the right edge's zone: the exit button and
    // the previous-page chevron of that edge come up; the next-page chevron on the left and the page slider
    // stay hidden.
    ASSERT_TRUE(r.reader->exitButton()->isVisible());
    EXPECT_TRUE(r.reader->exitButton()->isRevealed());
    EXPECT_EQ(r.reader->edges()->previous()->forcedVisible(), true);
    EXPECT_EQ(r.reader->edges()->next()->forcedVisible(), false);
    EXPECT_FALSE(r.reader->slider()->isRevealed());
    // Every coverable line of the spread is covered but the two revealed ones.
    ASSERT_EQ(r.reader->displayed()->pages, (std::vector<qint64>{3, 4}));
    ASSERT_GT(r.memorization.lineCount(), 2);
    EXPECT_EQ(r.memorization.revealedCount(), 2);
    std::size_t covers = 0;
    for (MushafPageView* page : r.reader->spreadView()->pageViews()) {
        covers += page->scene().covers.size();
    }
    EXPECT_EQ(covers, static_cast<std::size_t>(r.memorization.lineCount() - 2));
    // Leaving focus mode takes the exit button away.
    r.focus.exit();
    QCoreApplication::processEvents();
    EXPECT_FALSE(r.reader->exitButton()->isVisible());

    RealReader bar({1000, 860}, TarviloTheme::light, 3);
    bar.memorization.enter();
    bar.memorization.revealNext();
    bar.reader->setGeometry(0, 0, 1000, 800);
    auto* memorizationBar = new MemorizationBar(bar.memorization, std::nullopt, &bar.window);
    memorizationBar->move((1000 - memorizationBar->sizeHint().width()) / 2, 804);
    memorizationBar->show();
    bar.render(u"reader-memorization-bar"_qs);
    // The bar counts the one revealed line of the visible ones; without recitation it offers no listening.
    const MemorizationBarView& view = *memorizationBar->view();
    EXPECT_EQ(view.content().revealedCount, 1);
    EXPECT_EQ(view.content().lineCount, bar.memorization.lineCount());
    EXPECT_EQ(view.progress()->text(), MemorizationText::progress(1, bar.memorization.lineCount()));
    EXPECT_TRUE(view.revealNext()->isEnabled());
    EXPECT_FALSE(view.listen()->isVisible());
    EXPECT_FALSE(view.repeat()->isVisible());
    EXPECT_TRUE(view.close()->isVisible());
}

TEST(MushafReaderRenderTest, InFocusModeThePagesKeepClearOfTheWindowEdgesAndTheExitButton) {
    SKIP_WITHOUT_QUL_EXPORT();
    struct Case {
        const char* name;
        QSize size;
        TarviloTheme theme;
        bool arabic;
        qint64 page;
    };
    const Case cases[] = {
        // The spread reaches under the exit button's right-hand place: the button stands above it.
        {"light", {1280, 800}, TarviloTheme::light, false, 50},
        {"dark", {1280, 800}, TarviloTheme::dark, false, 50},
        {"arabic", {1280, 800}, TarviloTheme::light, true, 50},
        {"sepia", {1100, 960}, TarviloTheme::sepia, false, 50},
        {"one tall page", {700, 1000}, TarviloTheme::light, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.arabic) {
            ASSERT_TRUE(Localization::install(*qApp, u"ar"_qs));
            QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        }
        {
            RealReader r(c.size, c.theme, c.page);
            r.focus.enter();
            // The pointer in the top right corner brings up the exit button (it may still rest there from the
            // last window).
            QTest::mouseMove(r.reader, QPoint(c.size.width() / 2, c.size.height() / 2));
            QTest::mouseMove(r.reader, QPoint(c.size.width() - 40, 20));
            QCoreApplication::processEvents();
            ASSERT_TRUE(r.reader->exitButton()->isRevealed());
            const MushafSpreadView* spread = r.reader->spreadView();
            const QRectF pages(spread->mapTo(r.reader, spread->pagesRect().topLeft().toPoint()),
                               spread->pagesRect().size());
            const QRectF button = r.reader->exitButton()->geometry();
            EXPECT_GE(pages.top(), button.bottom() + FocusExitButton::outerPadding) << pages.top();
            EXPECT_GE(pages.left(), MushafReaderGeometry::focusInset - 0.5);
            EXPECT_LE(pages.right(), c.size.width() - MushafReaderGeometry::focusInset + 0.5);
            EXPECT_LE(pages.bottom(), c.size.height() - MushafReaderGeometry::focusInset + 0.5);
            r.render(u"reader-focus-"_qs + QString::fromLatin1(c.name).replace(u' ', u'-'));
        }
        if (c.arabic) {
            QGuiApplication::setLayoutDirection(Qt::LeftToRight);
            Localization::install(*qApp, u"id"_qs);
        }
    }
}

TEST(MushafReaderRenderTest, TableOfContentsPanelWithReferenceAndResumeCard) {
    SKIP_WITHOUT_QUL_EXPORT();
    for (const TarviloTheme theme : {TarviloTheme::light, TarviloTheme::dark}) {
        RealReader r({1280, 800}, theme, 50);
        r.position.select(MushafAyahKey(3, 10), 51, false);
        r.position.dismissSelection();
        r.toc.setPresented(true);
        r.reader->setNavigationPanelOpen(true);
        auto* panel = new TableOfContentsPanel(r.toc, r.position, r.source->store, &r.window);
        panel->setGeometry(0, 0, TableOfContentsPanel::panelWidth, 800);
        panel->show();
        ASSERT_NE(panel->resumeCard(), nullptr);
        r.render(u"reader-toc-surah-"_qs + theme.id.rawValue());
        r.toc.setQuery(u"2:255"_qs);
        r.render(u"reader-toc-reference-"_qs + theme.id.rawValue());
        r.toc.setQuery({});
        r.toc.setTab(TableOfContentsTab::juz);
        r.render(u"reader-toc-juz-"_qs + theme.id.rawValue());
    }
}

TEST(MushafReaderRenderTest, NoDataMessage) {
    auto defaults = std::make_shared<test::FakeUserDefaults>();
    ReadingSettings settings{ReadingPreferencesStore(defaults)};
    ReaderPosition position{LastReadStore(defaults), 604};
    FocusMode focus;
    MemorizationMode memorization;
    test::FakeMotionPreference motion;
    TarviloSurface window(TarviloColorToken::desk);
    window.resize(600, 400);
    auto* reader =
        new MushafReaderView(settings, std::nullopt, position, focus, memorization, motion, nullptr, &window);
    reader->setGeometry(window.rect());
    const QImage image = test::renderWidget(window, TarviloTheme::light.color(TarviloColorToken::desk));
    EXPECT_FALSE(test::inkBounds(image, TarviloTheme::light.color(TarviloColorToken::desk)).isEmpty());
    EXPECT_FALSE(test::writeRender(image, u"reader-no-data"_qs).isEmpty());
}

TEST(MushafReaderRenderTest, EachJuzTextIsMadeOnceAsTheHeaderLabelsAreSet) {
    SKIP_WITHOUT_QUL_EXPORT();
    int made = 0;
    RealReader spread({1280, 800}, TarviloTheme::light, 50);
    spread.reader->setHeaderLabels(
        [&made](qint64 juz) {
            ++made;
            return QStringLiteral("juz %1").arg(juz);
        },
        MushafSurahLabel::prefix());
    EXPECT_EQ(made, 30);
    for (int turn = 0; turn < 3; ++turn) {
        const std::vector<qint64> before = spread.reader->displayed()->pages;
        QTest::keyClick(spread.reader, Qt::Key_Left);
        ASSERT_TRUE(QTest::qWaitFor([&] { return spread.reader->displayed()->pages != before; }));
    }
    EXPECT_EQ(made, 30) << "the pages' labels made juz texts again";
    for (MushafPageView* page : spread.reader->spreadView()->pageViews()) {
        const MushafPageInputs& inputs = page->inputs();
        ASSERT_TRUE(inputs.content.juz);
        EXPECT_EQ(inputs.labels.juz, QStringLiteral("juz %1").arg(*inputs.content.juz));
    }
}

TEST(MushafReaderRenderTest, TurnCrossFadeHalfWayInLightAndDark) {
    SKIP_WITHOUT_QUL_EXPORT();
    for (const TarviloTheme theme : {TarviloTheme::light, TarviloTheme::dark}) {
        RealReader spread({1280, 800}, theme, 50);
        ASSERT_TRUE(spread.reader->displayed());
        spread.motion.set(false);
        SpreadCrossFade* fade = spread.reader->crossFade();
        // The fade stands still half way, whatever time drawing the pages takes here.
        fade->setClock([] { return std::chrono::steady_clock::time_point{}; });
        test::pauseOnStart(*fade);
        // The spread has its words and its neighbours are prepared: the turn changes nothing of it meanwhile.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const std::vector<MushafPageView*> pages = spread.reader->spreadView()->pageViews();
                const bool worded = pages.size() == 2 && std::ranges::none_of(pages, [](const MushafPageView* page) {
                                        return page->scene().words.empty();
                                    });
                return worded && (!spread.reader->prefetcher() || spread.reader->prefetcher()->isIdle());
            },
            60000));
        const QColor desk = TarviloTheme::of(&spread.window).color(TarviloColorToken::desk);
        const QImage before = test::renderWidget(spread.window, desk);
        QTest::keyClick(spread.reader, Qt::Key_Left);
        ASSERT_TRUE(QTest::qWaitFor([&] { return spread.reader->isCrossFading(); }));
        EXPECT_EQ(spread.reader->displayed()->pages, (std::vector<qint64>{51, 52}));
        fade->animation().setCurrentTime(SpreadCrossFade::durationMilliseconds / 2);
        spread.render(u"reader-turn-fade-half-way-"_qs + theme.id.rawValue());
        const QImage halfWay = test::renderWidget(spread.window, desk);
        fade->animation().setCurrentTime(SpreadCrossFade::durationMilliseconds);
        ASSERT_FALSE(spread.reader->isCrossFading());
        QCoreApplication::processEvents();
        const QImage after = test::renderWidget(spread.window, desk);

        // Half way, every pixel of the pages is the old and the new page in equal parts.
        int differing = 0;
        for (int y = 0; y < halfWay.height(); y += 7) {
            for (int x = 0; x < halfWay.width(); x += 7) {
                const QRgb old = before.pixel(x, y);
                const QRgb now = after.pixel(x, y);
                const QRgb mid = halfWay.pixel(x, y);
                const auto halfOf = [](int a, int b) { return (a + b) / 2; };
                // On the sheets' anti-aliased edges the old page lies over the new one's edge rather than
                // over the shadow: a level more there.
                EXPECT_LE(std::abs(qRed(mid) - halfOf(qRed(old), qRed(now))), 3) << x << "," << y;
                EXPECT_LE(std::abs(qGreen(mid) - halfOf(qGreen(old), qGreen(now))), 3) << x << "," << y;
                EXPECT_LE(std::abs(qBlue(mid) - halfOf(qBlue(old), qBlue(now))), 3) << x << "," << y;
                differing += old != now;
            }
        }
        EXPECT_GT(differing, 100) << "the two spreads look alike";
    }
}

TEST(MushafReaderRenderTest, ATurnOntoSpreadsComposedAheadFadesWithoutPaintingThePagesUnderIt) {
    SKIP_WITHOUT_QUL_EXPORT();
    RealReader spread({1280, 800}, TarviloTheme::light, 50);
    ASSERT_TRUE(spread.reader->displayed());
    ASSERT_NO_FATAL_FAILURE(spread.fadeTurnsOntoComposedSpreads());
    SpreadCrossFade* fade = spread.reader->crossFade();
    /// Counts the paints of the spread and its pages.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    MushafSpreadView* view = spread.reader->spreadView();
    view->installEventFilter(&counter);
    for (MushafPageView* page : view->pageViews()) {
        page->installEventFilter(&counter);
    }

    QTest::keyClick(spread.reader, Qt::Key_Left);
    ASSERT_TRUE(QTest::qWaitFor([&] { return spread.reader->isCrossFading(); }));
    // The pages composed ahead lie where the old ones lay: the fade covers where they differ, within them.
    ASSERT_TRUE(fade->coversDifferencesOnly());
    EXPECT_TRUE(view->geometry().contains(fade->geometry()));
    EXPECT_LT(fade->differences().boundingRect().height(), view->height());
    QCoreApplication::processEvents();
    const int paints = counter.paints;
    for (int ms = 40; ms < 240; ms += 40) {
        fade->animation().setCurrentTime(ms);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(fade->coversDifferencesOnly());
    EXPECT_EQ(counter.paints, paints) << "the pages under the fade painted again";

    // An ayah selected on the new pages draws them anew: the fade lays the old pages over them as they paint.
    spread.position.select(MushafAyahKey(3, 10), 51, false);
    fade->animation().setCurrentTime(240);
    QCoreApplication::processEvents();
    ASSERT_TRUE(spread.reader->isCrossFading());
    EXPECT_FALSE(fade->coversDifferencesOnly());
    EXPECT_GT(counter.paints, paints) << "the pages drawn anew did not show under the fade";
}

TEST(MushafReaderRenderTest, ATurnOntoSpreadsComposedAheadPaintsOnlyWhatDiffersFromItsStartToItsEnd) {
    SKIP_WITHOUT_QUL_EXPORT();
    RealReader spread({1280, 800}, TarviloTheme::light, 50);
    ASSERT_TRUE(spread.reader->displayed());
    ASSERT_NO_FATAL_FAILURE(spread.fadeTurnsOntoComposedSpreads());
    SpreadCrossFade* fade = spread.reader->crossFade();
    /// Where the widgets of the window other than the fade paint, in the window.
    struct PaintWatch : QObject {
        QRegion painted;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint) {
                const auto* widget = static_cast<QWidget*>(watched);
                painted += static_cast<QPaintEvent*>(event)->region().translated(
                    widget->mapTo(widget->window(), QPoint()));
            }
            return false;
        }
    } watch;
    spread.window.installEventFilter(&watch);
    for (QWidget* child : spread.window.findChildren<QWidget*>()) {
        if (child != fade) {
            child->installEventFilter(&watch);
        }
    }

    // Pages composed ahead lie where the old ones lay: as the fade starts, nothing but the fade paints (where
    // the pages differ), and elsewhere the screen already shows the new pages.
    QTest::keyClick(spread.reader, Qt::Key_Left);
    ASSERT_TRUE(QTest::qWaitFor([&] { return spread.reader->isCrossFading(); }));
    ASSERT_TRUE(fade->coversDifferencesOnly());
    const QImage first = spread.screen();
    const QRegion differences =
        fade->differences().translated(fade->parentWidget()->mapTo(&spread.window, QPoint()));
    /// What painted outside the fade since `watch` was last cleared (widgets above it paint with its frames).
    const auto paintedOutside = [&watch, &differences] {
        const QRect outside = watch.painted.subtracted(differences).boundingRect();
        return QString(u"%1,%2 %3x%4"_qs)
            .arg(outside.x())
            .arg(outside.y())
            .arg(outside.width())
            .arg(outside.height());
    };
    EXPECT_TRUE(watch.painted.subtracted(differences).isEmpty())
        << "painted outside what differs at the start: " << paintedOutside().toStdString();
    const QImage drawn = spread.wholly();
    int mismatched = 0;
    for (int y = 0; y < first.height(); y += 3) {
        for (int x = 0; x < first.width(); x += 3) {
            mismatched += !differences.contains(QPoint(x, y)) && first.pixel(x, y) != drawn.pixel(x, y);
        }
    }
    EXPECT_EQ(mismatched, 0) << "outside the fade the screen does not show the new pages";

    // As it ends, nothing under it paints, and the screen shows the new pages as they paint.
    fade->animation().setCurrentTime(200);
    spread.screen();
    watch.painted = QRegion();
    fade->animation().setCurrentTime(SpreadCrossFade::durationMilliseconds);
    ASSERT_FALSE(spread.reader->isCrossFading());
    const QImage last = spread.screen();
    EXPECT_TRUE(watch.painted.subtracted(differences).isEmpty())
        << "painted outside what differs at the end: " << paintedOutside().toStdString();
    EXPECT_EQ(last, spread.wholly());
}

/// The largest difference of a channel between `frame` and `from` with `to` laid over it at `shown` 255ths.
int worstFromMix(const QImage& frame, const QImage& from, const QImage& to, int shown) {
    if (frame.size() != from.size() || frame.size() != to.size()) {
        return 255;
    }
    int worst = 0;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const QRgb p = frame.pixel(x, y);
            const QRgb a = from.pixel(x, y);
            const QRgb b = to.pixel(x, y);
            const auto channel = [shown](int from, int to) {
                return (from * (255 - shown) + to * shown + 127) / 255;
            };
            worst = std::max({worst, std::abs(qRed(p) - channel(qRed(a), qRed(b))),
                              std::abs(qGreen(p) - channel(qGreen(a), qGreen(b))),
                              std::abs(qBlue(p) - channel(qBlue(a), qBlue(b)))});
        }
    }
    return worst;
}

TEST(MushafReaderRenderTest, TheLastReadRibbonFadesOutOverWhatLiesUnderItWhereTheNewPagesAreComposedAhead) {
    SKIP_WITHOUT_QUL_EXPORT();
    for (const TarviloTheme theme : {TarviloTheme::light, TarviloTheme::dark}) {
        RealReader spread({1280, 800}, theme, 50);
        ASSERT_TRUE(spread.reader->displayed());
        // The read position kept on this spread: its page carries the ribbon, above its sheet.
        spread.position.commitCurrentPage(true);
        ASSERT_TRUE(spread.reader->spreadView()->ribbonPage());
        ASSERT_NO_FATAL_FAILURE(spread.fadeTurnsOntoComposedSpreads());
        SpreadCrossFade* fade = spread.reader->crossFade();
        MushafSpreadView* view = spread.reader->spreadView();
        const QImage before = spread.screen();
        std::vector<MushafReaderView::FrameStage> reported;
        QObject::connect(spread.reader, &MushafReaderView::pagesPresented, spread.reader,
                         [&reported](const std::vector<qint64>&, MushafReaderView::FrameStage stage) {
                             reported.push_back(stage);
                         });

        // Forward, onto pages without it: the fade covers only what differs, the ribbon's strip above the
        // sheet among it, and shows the old pages over what lay under them fading into the new ones.
        QTest::keyClick(spread.reader, Qt::Key_Left);
        ASSERT_TRUE(QTest::qWaitFor([&] { return spread.reader->isCrossFading(); }));
        ASSERT_TRUE(fade->coversDifferencesOnly()) << theme.id.rawValue().toStdString();
        qreal sheetTop = view->height();
        for (MushafPageView* page : view->pageViews()) {
            sheetTop = std::min(sheetTop, page->mapTo(view, page->pageOrigin()).y());
        }
        EXPECT_LT(fade->differences().boundingRect().top(),
                  view->mapTo(fade->parentWidget(), QPointF(0, sheetTop)).y())
            << "the ribbon's strip above the sheet is not among what differs";
        std::vector<std::pair<int, QImage>> frames{{fade->shown(), spread.screen()}};
        EXPECT_EQ(reported, std::vector{MushafReaderView::FrameStage::firstShown})
            << "a frame other than the fade's first was reported as the pages shown";
        for (const int ms : {60, 125, 190}) {
            fade->animation().setCurrentTime(ms);
            frames.emplace_back(fade->shown(), spread.screen());
            if (ms == 125) {
                EXPECT_FALSE(
                    test::writeRender(frames.back().second, u"reader-ribbon-fade-"_qs + theme.id.rawValue())
                        .isEmpty());
            }
        }
        fade->animation().setCurrentTime(SpreadCrossFade::durationMilliseconds);
        ASSERT_FALSE(spread.reader->isCrossFading());
        const QImage after = spread.screen();
        EXPECT_EQ(after, spread.wholly()) << "the last frame is not the pages as they paint";
        for (const auto& [shown, frame] : frames) {
            EXPECT_LE(worstFromMix(frame, before, after, shown), 2) << "at " << shown << "/255";
        }

        // Back onto the page that carries it: the new ribbon lies over what showed before the turn, which
        // the window no longer has; the old pages are laid over the pages as they paint.
        ASSERT_TRUE(QTest::qWaitFor([&] { return spread.reader->prefetcher()->isIdle(); }, 60000));
        QTest::keyClick(spread.reader, Qt::Key_Right);
        ASSERT_TRUE(QTest::qWaitFor([&] { return spread.reader->isCrossFading(); }));
        EXPECT_FALSE(fade->coversDifferencesOnly());
        fade->finish();
    }
}

} // namespace

#undef SKIP_WITHOUT_QUL_EXPORT

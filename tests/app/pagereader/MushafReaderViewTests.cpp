/*
 * Drives a whole mushaf reader with keys, pointer moves, settings and position changes, then
 * checks the pages on screen, what gets saved and how much work was done. A change of position
 * takes effect at once, but pages load on a later turn of the event loop, so tests process events
 * or wait before they look at the displayed pages. The fixture holds the settings, position and
 * modes that its readers share. Tests that need page fonts or tajweed data build it without a
 * source and lay a second reader over its window. Counters of scenes, paints and reads are
 * compared with a baseline taken earlier in the same test.
 */
#include "../FakeCommitTimer.h"
#include "app/versereader/VerseReaderFixtures.h"
#include "design/TarviloSurface.h"
#include "design/TarviloTheme.h"
#include "design/components/TarviloScrollBarStyle.h"
#include "pagereader/FocusExitButton.h"
#include "pagereader/MushafReaderView.h"
#include "pagereader/PageSliderView.h"
#include "pagereader/PageSwipeCatcher.h"
#include "pagereader/PageTurnEdge.h"
#include "pagereader/PageTurnEdges.h"
#include "reader/ReadingSettings.h"
#include "reader/focus/FocusMode.h"
#include "reader/memorization/MemorizationMode.h"
#include "reader/mushaf/DirectoryMushafPageFontProvider.h"
#include "reader/mushaf/MushafGlyphRunCache.h"
#include "reader/mushaf/MushafPageFontRegistry.h"
#include "reader/mushaf/MushafPageView.h"
#include "reader/mushaf/MushafSpreadPrefetcher.h"
#include "reader/mushaf/MushafSpreadView.h"
#include "reader/navigation/ReaderPosition.h"
#include "reader/tajweed/MushafTajweedSource.h"
#include "reader/tajweed/TajweedHover.h"
#include "support/FakeMotionPreference.h"
#include "support/FakeUserDefaults.h"
#include "support/FaultyMushafStore.h"
#include "support/MushafDatabaseBuilder.h"
#include "support/RenderOutput.h"
#include "support/TajweedFixtures.h"
#include "support/TestFonts.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <gtest/gtest.h>
#include <map>

using namespace tarvilo;

namespace {

using test::FakeCommitTimer;

// Member order matters: the window is declared after the settings, position and modes, so it is
// destroyed before them, together with the reader laid in it. The constructor also stores a
// callback that captures `this`, so a fixture must stay where it was built and not be copied or
// moved.
struct MushafReaderFixture {
    std::shared_ptr<test::FakeUserDefaults> defaults = std::make_shared<test::FakeUserDefaults>();
    // Kept as the faulty type so that tests can count page loads and make chosen pages fail while
    // the reader is using the same store.
    std::shared_ptr<test::FaultyMushafStore> store =
        std::make_shared<test::FaultyMushafStore>(test::sampleMushafDataset());
    ReadingSettings settings{ReadingPreferencesStore(defaults)};
    // Saves into the same defaults as the settings, which lets a test read the saved position back
    // through a second LastReadStore.
    ReaderPosition position{LastReadStore(defaults), 3};
    FocusMode focus;
    MemorizationMode memorization;
    test::FakeMotionPreference motion{true};
    // A borrowed pointer to the timer the reader owns. It follows the fixture's own reader;
    // readers made by readerOver get a timer of their own that this one does not see.
    FakeCommitTimer* timer = nullptr;
    TarviloSurface window{TarviloColorToken::desk};
    // Not deleted by the fixture: the window is passed to the reader as its last constructor
    // argument and outlives every use of this pointer.
    MushafReaderView* reader = nullptr;
    // Each range the position reported as read, in the order reported. A page that was merely
    // shown or saved does not appear here.
    std::vector<PageRange> read;

    /// A reader `size` big over the sample edition, in single or double page display.
    explicit MushafReaderFixture(QSize size = {700, 900}, PageDisplayMode mode = PageDisplayMode::single,
                                 bool withSource = true) {
        // The page mode is set before the reader exists, so its first load already uses that mode
        // and no test starts with a mode change.
        ReadingPreferences preferences = settings.preferences();
        preferences.pageMode = mode;
        settings.setPreferences(preferences);
        position.onPagesRead = [this](PageRange pages) { read.push_back(pages); };
        MushafPageSource source;
        source.store = store;
        source.pageCount = 3;
        auto commit = std::make_unique<FakeCommitTimer>();
        // The raw pointer has to be taken here, because the move into the reader below leaves
        // `commit` null.
        timer = commit.get();
        reader = new MushafReaderView(settings, withSource ? std::optional(source) : std::nullopt, position,
                                      focus, memorization, motion, std::move(commit), &window);
        // Size and geometry are fixed before the window shows, so the first layout is made at the
        // size the test asked for.
        window.resize(size);
        reader->setGeometry(window.rect());
        window.show();
        // The first load waits for the event loop. Without this turn, `displayed()` would still be
        // empty when the test body starts.
        QCoreApplication::processEvents();
    }

    // Searches the pages now on screen, so the reader must already display something. An id that
    // is not on them fails the test and gives back a default word, and the test goes on running.
    MushafWord word(qint64 id) const {
        for (const MushafPageContent& content : reader->displayed()->contents) {
            for (const MushafWord& w : content.words()) {
                if (w.id == id) {
                    return w;
                }
            }
        }
        ADD_FAILURE() << "no word " << id;
        return {};
    }

    /// Another reader over `source`, laid over the whole window and shown.
    std::unique_ptr<MushafReaderView> readerOver(const MushafPageSource& source) {
        // The window is passed in here too, yet the returned pointer owns the reader. That works
        // as long as the pointer goes first: a deleted QObject takes itself off its parent's list.
        // Tests get this by declaring the pointer after the fixture. The event loop is not run
        // here, so the caller must do so before expecting pages.
        auto made = std::make_unique<MushafReaderView>(settings, source, position, focus, memorization,
                                                       motion, std::make_unique<FakeCommitTimer>(), &window);
        made->setGeometry(window.rect());
        made->show();
        return made;
    }

    /// The sample edition's three pages drawn with the page fonts in `fontFolder` (page 1's pinned).
    MushafPageSource sourceWithFonts(const QString& fontFolder) const {
        // Every call makes a new font registry. Tests using it end with `unregisterAll` on the
        // source's fonts, once their reader is gone.
        MushafPageSource source;
        source.store = store;
        source.pageCount = 3;
        source.fonts = std::make_shared<MushafPageFontRegistry>(
            std::make_shared<DirectoryMushafPageFontProvider>(fontFolder), 6, std::set<qint64>{1});
        return source;
    }
};

/// The tajweed data of the sample edition: a fake store with a coloured word for every word id of the
/// sample pages, and Amiri Quran (fonts-hosny-amiri) as the tajweed font.
struct TajweedData {
    // All 200 words carry the same text and one coloured range, since the tests look words up by
    // id and do not compare their text.
    TajweedData() {
        std::vector<TajweedWord> words;
        for (qint64 id = 1; id <= 200; ++id) {
            words.push_back(
                test::tajweedWord(id, 1, 1, id, u"ٱلرَّحْمَٰنِ"_qs, {{0, 1, TajweedSourceClass::hamWasl}}));
        }
        store = std::make_shared<test::FakeTajweedStore>(std::move(words));
        source = std::make_shared<MushafTajweedSource>(MushafTajweedSource{store, font()});
        // The font has no name when it could not be loaded. Tests check this flag first and skip,
        // so a machine without the font does not report failures.
        available = source->font->fontName().has_value();
    }

    /// The run's one Amiri Quran registry (the verse reader's tests share it).
    static std::shared_ptr<TajweedFontRegistry> font() { return test::amiriTajweedFont(); }

    bool available = false;
    std::shared_ptr<test::FakeTajweedStore> store;
    std::shared_ptr<MushafTajweedSource> source;
};

// The same steps run for both editions, but the 1441 round ends early: there the switch must cause
// no store read and no layer, while 1405 must read, show and later drop the layer.
TEST(MushafReaderViewTest, TajweedWordsFollowTheSwitchOnlyInTheReferenceEdition) {
    TajweedData tajweed;
    if (!tajweed.available) {
        GTEST_SKIP() << "Amiri Quran (fonts-hosny-amiri) is not installed";
    }
    for (const MushafLayoutEdition edition :
         {MushafLayoutEdition::madinah1405, MushafLayoutEdition::madinah1441}) {
        SCOPED_TRACE(edition.rawValue().toStdString());
        // Built without a source, because this test needs one with an edition and tajweed data.
        // The width of 1400 in automatic mode gives a spread of two pages.
        MushafReaderFixture f({1400, 800}, PageDisplayMode::automatic, false);
        MushafPageSource source;
        source.store = f.store;
        source.pageCount = 3;
        source.edition = edition;
        source.tajweed = tajweed.source;
        const std::unique_ptr<MushafReaderView> second = f.readerOver(source);
        MushafReaderView& reader = *second;
        QCoreApplication::processEvents();
        ASSERT_TRUE(reader.displayed());
        EXPECT_FALSE(reader.displayed()->tajweed);
        EXPECT_FALSE(reader.tajweedLayer());
        // The tajweed store is shared by both rounds of the loop, so its reads are compared with
        // this starting count and not with zero.
        const std::size_t readsBefore = tajweed.store->rangeReads.size();

        // Switches tajweed through the settings, as a user's choice would, then runs the loop so
        // the reader can load the spread again before the checks.
        const auto setTajweed = [&](bool on) {
            ReadingPreferences preferences = f.settings.preferences();
            preferences.showsTajweed = on;
            f.settings.setPreferences(preferences);
            QCoreApplication::processEvents();
        };
        setTajweed(true);
        const std::vector<MushafPageView*> pages = reader.spreadView()->pageViews();
        ASSERT_EQ(pages.size(), 2u);
        if (edition == MushafLayoutEdition::madinah1441) {
            EXPECT_EQ(tajweed.store->rangeReads.size(), readsBefore) << "1441 colours come from its fonts";
            EXPECT_FALSE(reader.displayed()->tajweed);
            EXPECT_FALSE(reader.tajweedLayer());
            continue;
        }
        EXPECT_EQ(tajweed.store->rangeReads.size(), readsBefore + 2) << "one read per page of the spread";
        ASSERT_TRUE(reader.displayed()->tajweed);
        const std::shared_ptr<const MushafTajweedLayer> layer = reader.tajweedLayer();
        ASSERT_TRUE(layer);
        EXPECT_EQ(layer->fontName, u"AmiriQuran-Regular"_qs);
        for (const MushafPageContent& content : reader.displayed()->contents) {
            for (const MushafWord& word : content.words()) {
                EXPECT_TRUE(layer->words.contains(word.id)) << word.id;
            }
        }
        // `layer` is a shared pointer, so equality means the very same layer object reached the
        // page and its hover handling, not one with equal content.
        for (MushafPageView* page : pages) {
            EXPECT_EQ(page->inputs().tajweed, layer);
            EXPECT_EQ(page->tajweedHover().layer(), layer);
        }
        // A selection keeps the layer; switching tajweed off drops it from the pages.
        f.position.select(MushafAyahKey(2, 1), 1, false);
        QCoreApplication::processEvents();
        EXPECT_EQ(pages[0]->inputs().tajweed, layer);
        EXPECT_EQ(reader.tajweedLayer(), layer);
        setTajweed(false);
        EXPECT_FALSE(reader.displayed()->tajweed);
        EXPECT_FALSE(reader.tajweedLayer());
        for (MushafPageView* page : pages) {
            EXPECT_FALSE(page->inputs().tajweed);
        }

        // A failing tajweed store shows the pages without tajweed.
        tajweed.store->failRangeReadNumber = static_cast<int>(tajweed.store->rangeReads.size()) + 1;
        setTajweed(true);
        ASSERT_TRUE(reader.displayed());
        EXPECT_FALSE(reader.displayed()->tajweed);
        EXPECT_FALSE(reader.tajweedLayer());
        // Ends the failure set above, which picked the next read by number: after 2 reads, number
        // 3 fails. The store outlives this round, so the setting must not leak into the next.
        tajweed.store->failRangeReadNumber = 0;
    }
}

TEST(MushafReaderViewTest, WithoutSourceOnlyTheMessageShows) {
    MushafReaderFixture f({600, 400}, PageDisplayMode::single, false);
    ASSERT_NE(f.reader->message(), nullptr);
    EXPECT_EQ(f.reader->message()->text(), qtTrId("mushaf.data.unavailable"));
    // The message fills the reader less 24 on each side: 600 - 48 = 552 wide and 400 - 48 = 352
    // high.
    EXPECT_EQ(f.reader->message()->geometry(), QRect(24, 24, 552, 352));
    EXPECT_EQ(f.reader->scrollArea(), nullptr);
    EXPECT_EQ(f.reader->slider(), nullptr);
    // With no page to read, the wait that marks pages as read must not start.
    EXPECT_EQ(f.timer->restarts, 0);
}

// Separates what happens on show from what happens on the next turn of the loop. No events may be
// processed between `show()` and the first three checks, or the load would already have run.
TEST(MushafReaderViewTest, FirstShownSetsVisiblePagesAtOnceAndLoadsOnTheNextTurn) {
    MushafReaderFixture f({1400, 800}, PageDisplayMode::automatic, false);
    MushafPageSource source;
    source.store = f.store;
    source.pageCount = 3;
    f.position.jump(2);
    const int loadsBefore = f.store->calls[test::FaultyMushafStore::Operation::page];
    // This reader has no parent and stays off the screen, so showing it is fully under the test's
    // control. It is declared after the fixture and so goes before the objects it refers to.
    MushafReaderView reader(f.settings, source, f.position, f.focus, f.memorization, f.motion,
                            std::make_unique<FakeCommitTimer>());
    reader.setAttribute(Qt::WA_DontShowOnScreen);
    reader.resize(1400, 800);
    reader.show();
    // The position was moved to page 2, but the whole spread containing it counts as visible, so
    // the range starts at page 1.
    EXPECT_EQ(f.position.visiblePages(), PageRange(1, 2));
    EXPECT_FALSE(reader.displayed());
    EXPECT_EQ(f.store->calls[test::FaultyMushafStore::Operation::page], loadsBefore);
    QCoreApplication::processEvents();
    ASSERT_TRUE(reader.displayed());
    EXPECT_EQ(reader.displayed()->pages, (std::vector<qint64>{1, 2}));
    EXPECT_EQ(f.memorization.lineCount(), 13);
    // Right page first: the spread shows page 2 on the left.
    ASSERT_NE(reader.spreadView()->leftPage(), nullptr);
}

/// Runs the event loop until `done` holds or ten seconds pass; whether it holds.
bool waitUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // Asks once more, so the answer holds for the moment of return even when time ran out. The
    // condition may run many times and should change nothing.
    return done();
}

// Checks that turning pages uses work done beforehand, and that a page whose font is broken still
// turns.
TEST(MushafReaderViewTest, TurnsOntoSpreadsPreparedOffTheGuiThread) {
    // The sample edition with its page fonts; page 3's font file is broken.
    QTemporaryDir fonts;
    ASSERT_TRUE(test::TestFonts::copyPageFonts(fonts.path()));
    QFile broken(QDir(fonts.path()).filePath(u"p3.ttf"_qs));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("not a font");
    broken.close();
    MushafReaderFixture f({700, 900}, PageDisplayMode::single, false);
    const MushafPageSource source = f.sourceWithFonts(fonts.path());
    {
        // The inner block makes sure this reader is destroyed before the fonts it draws with are
        // unregistered at the end of the test.
        const std::unique_ptr<MushafReaderView> second = f.readerOver(source);
        MushafReaderView& reader = *second;
        MushafSpreadPrefetcher* prefetcher = reader.prefetcher();
        ASSERT_NE(prefetcher, nullptr);
        // Being listed is not enough: the prefetcher must also be idle, so that no background work
        // is still changing the counters compared below. In single mode a spread is a list of one
        // page, such as {2}.
        const auto prepared = [prefetcher](std::vector<qint64> pages) {
            const std::vector<std::vector<qint64>> spreads = prefetcher->preparedSpreads();
            return prefetcher->isIdle() && std::find(spreads.begin(), spreads.end(), pages) != spreads.end();
        };
        ASSERT_TRUE(waitUntil([&] { return reader.displayed() && prepared({2}); }));
        QImage image(reader.size(), QImage::Format_ARGB32_Premultiplied);
        // Page 1 is drawn before the counters are read, so its own shaping and layers are part of
        // the baseline.
        reader.render(&image);

        // The turn takes page 2 as prepared: its words come from the prepared layer, and the GUI thread
        // shapes none of them.
        const std::size_t shaped = MushafGlyphRunCache::shared().count();
        // In single mode this one view shows each page in turn, so the pointer stays good after
        // the turns and its counters run on across pages.
        MushafPageView* page = reader.spreadView()->rightPage();
        const quint64 layersDrawn = page->wordsLayersDrawn();
        // Pages run right to left: the left key goes forward, here from page 1 to 2, and the right
        // key goes back.
        QTest::keyClick(&reader, Qt::Key_Left);
        ASSERT_TRUE(waitUntil([&] { return reader.displayed()->pages == std::vector<qint64>{2}; }));
        reader.render(&image);
        EXPECT_EQ(page->wordsLayersDrawn(), layersDrawn);
        EXPECT_FALSE(page->wordsLayer()) << "the page image holds the words: the layer is let go";
        EXPECT_EQ(MushafGlyphRunCache::shared().count(), shaped);
        // Prepared pages are kept within a memory budget, which must hold after the turn as well.
        EXPECT_LE(prefetcher->preparedBytes(), prefetcher->budgetBytes());
        EXPECT_TRUE(source.fonts->isRegistered(2));
        test::writeRender(image, u"MushafReaderView-turned-onto-prepared-page"_qs);

        // Page 3's font cannot be registered: it turns all the same and shows the notice.
        ASSERT_TRUE(waitUntil([&] { return prepared({3}); }));
        QTest::keyClick(&reader, Qt::Key_Left);
        ASSERT_TRUE(waitUntil([&] { return reader.displayed()->pages == std::vector<qint64>{3}; }));
        EXPECT_FALSE(page->scene().pageFontAvailable);
        EXPECT_TRUE(page->scene().notice);

        // Turning back finds page 2 kept as it was drawn.
        ASSERT_TRUE(waitUntil([&] { return prepared({2}); }));
    }
    source.fonts->unregisterAll();
}

TEST(MushafReaderViewTest, TurningBackToASeenPageMakesNoSceneAndPaintsNoPage) {
    QTemporaryDir fonts;
    ASSERT_TRUE(test::TestFonts::copyPageFonts(fonts.path()));
    MushafReaderFixture f({700, 900}, PageDisplayMode::single, false);
    const MushafPageSource source = f.sourceWithFonts(fonts.path());
    {
        const std::unique_ptr<MushafReaderView> second = f.readerOver(source);
        MushafReaderView& reader = *second;
        MushafSpreadPrefetcher* prefetcher = reader.prefetcher();
        MushafPageView* page = reader.spreadView()->rightPage();
        QImage image(reader.size(), QImage::Format_ARGB32_Premultiplied);
        // One full step: press the key, wait until the page is shown and the prefetcher is idle,
        // then draw. Drawing matters because a page that is not rendered would not show up in the
        // paint count.
        const auto turnTo = [&](Qt::Key key, qint64 number) {
            QTest::keyClick(&reader, key);
            const bool shown = waitUntil([&] {
                return reader.displayed() && reader.displayed()->pages == std::vector<qint64>{number} &&
                       prefetcher->isIdle();
            });
            reader.render(&image);
            return shown;
        };
        ASSERT_TRUE(waitUntil([&] { return reader.displayed() && prefetcher->isIdle(); }));
        reader.render(&image);
        // Both pages seen once.
        ASSERT_TRUE(turnTo(Qt::Key_Left, 2));
        ASSERT_TRUE(turnTo(Qt::Key_Right, 1));
        // Taken after both pages have been seen and drawn once. The three rounds that follow make
        // six turns and may add nothing to either count.
        const quint64 made = page->scenesMade();
        const quint64 paints = page->scenePaints();
        // QImage shares its data until it is written to, so the next render into `image` leaves
        // this copy as it is.
        const QImage pageOne = image;
        for (int round = 0; round < 3; ++round) {
            ASSERT_TRUE(turnTo(Qt::Key_Left, 2));
            EXPECT_EQ(prefetcher->runningSpread(), std::nullopt) << "nothing to prepare";
            ASSERT_TRUE(turnTo(Qt::Key_Right, 1));
        }
        EXPECT_EQ(page->scenesMade(), made) << "every scene came back as it was made";
        EXPECT_EQ(page->scenePaints(), paints) << "every page came back as it was painted";
        EXPECT_EQ(image, pageOne);

        // Page 1 read: it is made and painted again with the ribbon, and kept so from then on.
        f.position.commitCurrentPage(true);
        reader.render(&image);
        // One more scene and one more paint, for page 1 alone. The two turns that follow pass over
        // page 2 and back, and the counts must stay at this +1.
        EXPECT_EQ(page->scenesMade(), made + 1);
        EXPECT_EQ(page->scenePaints(), paints + 1);
        ASSERT_TRUE(turnTo(Qt::Key_Left, 2));
        ASSERT_TRUE(turnTo(Qt::Key_Right, 1));
        EXPECT_EQ(page->scenesMade(), made + 1) << "page 2 shows nothing of the last-read ayah";
        EXPECT_EQ(page->scenePaints(), paints + 1);
        EXPECT_TRUE(page->scene().ribbon);
    }
    source.fonts->unregisterAll();
}

// Follows one prepared spread through a turn, a change of theme and the change back, and checks at
// each step whether it was made anew or reused.
TEST(MushafReaderViewTest, APreparedSpreadShowsAsComposedOffTheGuiThreadUntilTheThemeChanges) {
    QTemporaryDir fonts;
    ASSERT_TRUE(test::TestFonts::copyPageFonts(fonts.path()));
    for (const PageDisplayMode mode : {PageDisplayMode::single, PageDisplayMode::double_}) {
        SCOPED_TRACE(mode == PageDisplayMode::single ? "single" : "double");
        MushafReaderFixture f({1000, 800}, mode, false);
        // The theme is set before the second reader exists, so the spreads it prepares are already
        // composed in the light theme.
        TarviloTheme::set(f.window, TarviloTheme::light);
        const MushafPageSource source = f.sourceWithFonts(fonts.path());
        {
            const std::unique_ptr<MushafReaderView> second = f.readerOver(source);
            MushafReaderView& reader = *second;
            MushafSpreadPrefetcher* prefetcher = reader.prefetcher();
            ASSERT_NE(prefetcher, nullptr);
            ASSERT_TRUE(waitUntil([&] {
                return reader.displayed() && prefetcher->isIdle() && !prefetcher->preparedSpreads().empty();
            }));
            // Which pages come next depends on the display mode, so they are read from the
            // prefetcher. The wait above guarantees that there is at least one spread.
            const std::vector<qint64> next = prefetcher->preparedSpreads().front();
            QImage image(reader.size(), QImage::Format_ARGB32_Premultiplied);
            reader.render(&image);
            MushafSpreadView& spread = *reader.spreadView();
            // What each page view has made, painted and drawn so far.
            const auto counts = [&spread] {
                // Covers all page views directly under the spread, not just those now showing. A
                // view that appears with the turn then has an entry already; `before.at(page)`
                // would throw without one.
                std::map<MushafPageView*, std::array<quint64, 3>> all;
                for (MushafPageView* page :
                     spread.findChildren<MushafPageView*>(Qt::FindDirectChildrenOnly)) {
                    // The order is relied on below: index 0 is scenes made, 1 is scene paints, 2
                    // is words layers drawn.
                    all[page] = {page->scenesMade(), page->scenePaints(), page->wordsLayersDrawn()};
                }
                return all;
            };
            const std::map<MushafPageView*, std::array<quint64, 3>> before = counts();

            // The turn shows the pages composed ahead: no scene made, nothing painted, no words drawn.
            QTest::keyClick(&reader, Qt::Key_Left);
            ASSERT_TRUE(waitUntil([&] { return reader.displayed()->pages == next; }));
            reader.render(&image);
            ASSERT_EQ(spread.pageViews().size(), next.size());
            for (MushafPageView* page : spread.pageViews()) {
                EXPECT_EQ(counts()[page], before.at(page)) << "page " << page->inputs().content.number;
            }
            const QImage copied = image;
            test::writeRender(copied, mode == PageDisplayMode::single
                                          ? u"MushafReaderView-composed-page"_qs
                                          : u"MushafReaderView-composed-spread"_qs);

            // Another theme makes and paints the pages anew; the theme's return finds them as composed.
            TarviloTheme::set(f.window, TarviloTheme::dark);
            reader.render(&image);
            EXPECT_NE(image, copied);
            for (MushafPageView* page : spread.pageViews()) {
                EXPECT_EQ(page->scene().theme, TarviloTheme::dark.id);
            }
            // A second baseline, taken once the dark pages are drawn. Going back to light must
            // leave all three counters at these values, which shows that the light pages were kept
            // while dark was on.
            const std::map<MushafPageView*, std::array<quint64, 3>> after = counts();
            for (MushafPageView* page : spread.pageViews()) {
                EXPECT_EQ(after.at(page)[0], before.at(page)[0] + 1) << "a scene in the new theme";
                EXPECT_EQ(after.at(page)[1], before.at(page)[1] + 1) << "painted in the new theme";
            }
            TarviloTheme::set(f.window, TarviloTheme::light);
            reader.render(&image);
            for (MushafPageView* page : spread.pageViews()) {
                EXPECT_EQ(counts()[page], after.at(page));
            }
            // Compares pixels as well, since unchanged counters alone would not show that the
            // right picture came back.
            EXPECT_EQ(image, copied);
        }
        source.fonts->unregisterAll();
    }
}

TEST(MushafReaderViewTest, PagesPastTheFitOpenAtTheRightPageUnderThemedScrollBars) {
    MushafReaderFixture f({900, 600}, PageDisplayMode::double_);
    TarviloTheme::set(f.window, TarviloTheme::dark);
    // The largest font scale makes the double spread wider than the 900 window. The assertion on
    // the scroll range below stops the test if that ever ceases to hold.
    f.settings.update([](ReadingPreferences& p) { p.setFontScale(ReadingPreferences::fontScaleMaximum); });
    QCoreApplication::processEvents();
    QScrollArea* area = f.reader->scrollArea();
    QScrollBar* across = area->horizontalScrollBar();
    ASSERT_GT(across->maximum(), 0) << "the spread fits: nothing to scroll";
    // Reading starts on the right-hand page, at its top; a page turn starts there again.
    EXPECT_EQ(across->value(), across->maximum());
    EXPECT_EQ(area->verticalScrollBar()->value(), 0);
    // Scrolled to the far left on purpose: ending at the maximum again then proves that the turn
    // itself moved the bar.
    across->setValue(0);
    f.reader->turn(PageTurnDirection::next);
    QCoreApplication::processEvents();
    EXPECT_EQ(across->value(), across->maximum());

    // The bars are drawn in the theme: a handle in its muted text colour and no light track.
    for (const TarviloTheme theme : {TarviloTheme::dark, TarviloTheme::light}) {
        TarviloTheme::set(f.window, theme);
        EXPECT_EQ(across->styleSheet(), TarviloScrollBarStyle::styleSheet(theme));
    }
    TarviloTheme::set(f.window, TarviloTheme::dark);
    const QImage bar = across->grab().toImage();
    const QColor handle = TarviloTheme::dark.color(TarviloColorToken::textMuted);
    // Counts opaque pixels with a lightness above 160 on Qt's scale of 0 to 255. A white track, at
    // 255, would be counted; the dark theme must give none.
    int light = 0;
    int handlePixels = 0;
    for (int y = 0; y < bar.height(); ++y) {
        for (int x = 0; x < bar.width(); ++x) {
            const QColor pixel = bar.pixelColor(x, y);
            light += pixel.alpha() == 255 && pixel.lightness() > 160 ? 1 : 0;
            // Asks for the exact handle colour, so blended edge pixels do not match. That is why
            // the check is for more than zero and not for a set number.
            handlePixels += pixel.rgb() == handle.rgb() ? 1 : 0;
        }
    }
    EXPECT_EQ(light, 0);
    EXPECT_GT(handlePixels, 0);
}

TEST(MushafReaderViewTest, AWordOfTheLeftPageSelectsWithThatPageAndAMarginClickClears) {
    MushafReaderFixture f({1400, 800}, PageDisplayMode::automatic);
    ASSERT_EQ(f.reader->displayed()->pages, (std::vector<qint64>{1, 2}));
    EXPECT_EQ(f.position.page(), 1);
    // The signal is emitted directly, so the test does not depend on where the word is drawn. Word
    // 40 is on page 2 while the position stands at page 1, and the selection must carry the word's
    // own page.
    Q_EMIT f.reader->spreadView()->wordTapped(f.word(40));
    ASSERT_TRUE(f.position.selection());
    EXPECT_EQ(f.position.selection()->page, 2);
    EXPECT_EQ(f.position.selection()->ayah.surah, 2);

    QWidget* box = f.reader->scrollArea()->widget();
    // A point at the very top of the scrolled content, in the margin above the pages, where no
    // word is hit.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(700, 5));
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.position.selection());
}

TEST(MushafReaderViewTest, APageCountsAsReadOnlyAfterItsWaitAndASpreadReportsBothPages) {
    MushafReaderFixture f({1400, 800}, PageDisplayMode::automatic);
    // Showing the first spread starts the first wait. Each page turn adds one restart: 2 after
    // going forward, 3 after going back.
    EXPECT_EQ(f.timer->restarts, 1);
    f.reader->turn(PageTurnDirection::next);
    EXPECT_EQ(f.position.page(), 3);
    EXPECT_EQ(f.timer->restarts, 2);
    EXPECT_TRUE(f.read.empty());
    EXPECT_FALSE(f.position.lastRead());
    f.timer->fire();
    ASSERT_EQ(f.read.size(), 1U);
    // The book has three pages, so the spread after 1 and 2 holds page 3 alone and reports the
    // range 3 to 3.
    EXPECT_EQ(f.read.front(), PageRange(3, 3));
    EXPECT_EQ(f.position.lastRead()->page, 3);

    f.reader->turn(PageTurnDirection::previous);
    QCoreApplication::processEvents();
    f.timer->fire();
    EXPECT_EQ(f.read.back(), PageRange(1, 2));
    // Selecting an ayah is no page change: the wait is not restarted.
    Q_EMIT f.reader->spreadView()->wordTapped(f.word(40));
    EXPECT_EQ(f.timer->restarts, 3);
}

TEST(MushafReaderViewTest, LeavingTheWindowSavesThePageWithoutMarkingItRead) {
    MushafReaderFixture f;
    f.reader->turn(PageTurnDirection::next);
    QEvent deactivate(QEvent::WindowDeactivate);
    // Sent to the window, not to the reader, so the reader has to be watching the window it sits
    // in. `sendEvent` returns after delivery, and the result can be checked at once.
    QApplication::sendEvent(&f.window, &deactivate);
    EXPECT_EQ(f.position.lastRead()->page, 2);
    EXPECT_TRUE(f.read.empty());
    EXPECT_TRUE(f.timer->isPending());
    // A new store over the same defaults shows that the page was really written, not just held in
    // the position object.
    const std::optional<LastReadPosition> saved = LastReadStore(f.defaults).load();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->page, 2);
    // The wait survived the deactivation, so the page is still reported as read, and just once,
    // when it ends.
    f.timer->fire();
    EXPECT_EQ(f.read.size(), 1U);
}

TEST(MushafReaderViewTest, APageThatFailsToLoadKeepsThePagesOnScreen) {
    MushafReaderFixture f;
    f.store->failingPages = {3};
    f.position.jump(3);
    QCoreApplication::processEvents();
    // The position has moved to page 3, but the display stays at page 1. The next jump shows that
    // one failed load does not block later ones.
    EXPECT_EQ(f.reader->displayed()->pages, std::vector<qint64>{1});
    f.store->failingPages.clear();
    f.position.jump(2);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.reader->displayed()->pages, std::vector<qint64>{2});
}

TEST(MushafReaderViewTest, PageKeysTurnWithoutCommandModifiersAndEvenAtTheEnds) {
    // `handled` is whether the reader accepts the key. On the last page the left key stays at 3
    // and is still accepted, so it does not pass on to a parent; keys with command modifiers are
    // left for others.
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        qint64 from;
        qint64 to;
        bool handled;
    };
    const Case cases[] = {
        {Qt::Key_Left, Qt::NoModifier, 1, 2, true},        {Qt::Key_Left, Qt::ShiftModifier, 1, 2, true},
        {Qt::Key_Right, Qt::NoModifier, 2, 1, true},       {Qt::Key_Space, Qt::NoModifier, 1, 2, true},
        {Qt::Key_Space, Qt::ShiftModifier, 2, 1, true},    {Qt::Key_PageDown, Qt::NoModifier, 1, 2, true},
        {Qt::Key_PageUp, Qt::NoModifier, 2, 1, true},      {Qt::Key_Left, Qt::NoModifier, 3, 3, true},
        {Qt::Key_Left, Qt::ControlModifier, 1, 1, false},  {Qt::Key_Space, Qt::AltModifier, 1, 1, false},
        {Qt::Key_PageDown, Qt::MetaModifier, 1, 1, false}, {Qt::Key_Up, Qt::NoModifier, 1, 1, false},
    };
    MushafReaderFixture f;
    for (const Case& c : cases) {
        // Each row starts from its own page, so rows do not depend on the order of the table.
        f.position.jump(c.from);
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, c.key == Qt::Key_Space ? u" "_qs : QString());
        QApplication::sendEvent(f.reader, &press);
        EXPECT_EQ(f.position.page(), c.to) << c.key << " " << c.modifiers.toInt();
        EXPECT_EQ(press.isAccepted(), c.handled) << c.key << " " << c.modifiers.toInt();
    }
    // A held key keeps turning.
    f.position.jump(1);
    // The last argument marks the event as an auto-repeat. Sent twice, it goes from page 1 to 2 to
    // 3.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(f.reader, &repeat);
    QApplication::sendEvent(f.reader, &repeat);
    EXPECT_EQ(f.position.page(), 3);
}

TEST(MushafReaderViewTest, TheFocusLetterTogglesWithoutCommandModifiers) {
    struct Case {
        QString text;
        Qt::KeyboardModifiers modifiers;
        bool autoRepeat;
        bool toggles;
    };
    const Case cases[] = {
        {u"f"_qs, Qt::NoModifier, false, true},
        {u"F"_qs, Qt::ShiftModifier, false, true},
        {QString(QChar(0x0628)), Qt::NoModifier, false, true},
        {u"f"_qs, Qt::ControlModifier, false, false},
        {u"f"_qs, Qt::NoModifier, true, false},
        {u"g"_qs, Qt::NoModifier, false, false},
    };
    MushafReaderFixture f;
    for (const Case& c : cases) {
        const bool before = f.focus.isActive();
        // Each row sends the same key code, even the one with the text "g", so what decides is the
        // typed text. This is how the Arabic letter beh, U+0628, can toggle as well.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F, c.modifiers, c.text, c.autoRepeat);
        QApplication::sendEvent(f.reader, &press);
        // Focus carries over from row to row, so a toggle is judged against the state just before
        // the press.
        EXPECT_EQ(f.focus.isActive() != before, c.toggles) << c.text.toStdString();
    }
}

// Four layers are set up, and Escape removes them in a fixed order: translation card, selection,
// memorization, focus. The fifth press finds nothing left and is not accepted.
TEST(MushafReaderViewTest, EscapePeelsOneLayerAtATimeAndLeavesPanelsToTheWindow) {
    MushafReaderFixture f;
    f.focus.enter();
    f.memorization.enter();
    f.position.select(MushafAyahKey(1, 2), 1, true);
    const auto escape = [&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(f.reader, &press);
        return press.isAccepted();
    };
    // While the panel is open the reader must neither accept Escape nor close its own card, so
    // that the window can use the key for the panel.
    f.reader->setNavigationPanelOpen(true);
    EXPECT_FALSE(escape());
    EXPECT_TRUE(f.position.isTranslationCardOpen());
    f.reader->setNavigationPanelOpen(false);

    EXPECT_TRUE(escape());
    EXPECT_FALSE(f.position.isTranslationCardOpen());
    EXPECT_TRUE(f.position.selection());
    EXPECT_TRUE(escape());
    EXPECT_FALSE(f.position.selection());
    EXPECT_TRUE(escape());
    EXPECT_FALSE(f.memorization.isActive());
    EXPECT_TRUE(f.focus.isActive());
    EXPECT_TRUE(escape());
    EXPECT_FALSE(f.focus.isActive());
    EXPECT_FALSE(escape());
}

TEST(MushafReaderViewTest, OverlaysFollowThePointerFocusModeAndPanels) {
    MushafReaderFixture f({800, 900});
    PageSliderView* slider = f.reader->slider();
    // Centred with (800 - 640) / 2 = 80 on each side. The top is at 852, and with a height of 32
    // there are 16 left below it.
    EXPECT_EQ(slider->geometry(), QRect(80, 900 - 48, 640, 32));
    EXPECT_FALSE(slider->isRevealed());
    QTest::mouseMove(f.reader, QPoint(400, 830));
    EXPECT_EQ(f.reader->cursor(), std::optional<QPointF>(QPointF(400, 830)));
    EXPECT_TRUE(slider->isRevealed());
    // Entering the slider keeps the pointer in reader coordinates, so the slider stays.
    QTest::mouseMove(slider, QPoint(100, 16));
    // The slider starts at (80, 852), so its point (100, 16) is (180, 868) in the reader.
    EXPECT_EQ(f.reader->cursor(), std::optional<QPointF>(QPointF(180, 868)));
    EXPECT_TRUE(slider->isRevealed());
    f.reader->setNavigationPanelOpen(true);
    EXPECT_FALSE(slider->isRevealed());
    EXPECT_FALSE(f.reader->swipeCatcher()->isEnabled());
    f.reader->setNavigationPanelOpen(false);

    // Edges: nothing before page 1; in focus mode the zones decide.
    EXPECT_FALSE(f.reader->edges()->previous()->isEnabled());
    EXPECT_TRUE(f.reader->edges()->next()->isEnabled());
    EXPECT_FALSE(f.reader->exitButton()->isVisible());
    f.focus.enter();
    EXPECT_TRUE(f.reader->exitButton()->isVisible());
    // QRect counts its right edge as x + width - 1, hence the extra 1: a margin of 12 in a width
    // of 800 puts the edge at 787.
    EXPECT_EQ(f.reader->exitButton()->geometry().topRight(), QPoint(800 - 12 - 1, 12));
    EXPECT_FALSE(f.reader->exitButton()->isRevealed());
    QTest::mouseMove(f.reader, QPoint(700, 40));
    EXPECT_TRUE(f.reader->exitButton()->isRevealed());
    // The pointer is now in the zone that reveals the exit button, and the page edge must stay
    // hidden there.
    EXPECT_EQ(f.reader->edges()->next()->scene().opacity, 0);
    QTest::mouseClick(f.reader->exitButton(), Qt::LeftButton);
    EXPECT_FALSE(f.focus.isActive());
    EXPECT_FALSE(f.reader->exitButton()->isVisible());

    // Enlarged pages leave two-finger scrolling to the scroll area.
    ReadingPreferences preferences = f.settings.preferences();
    preferences.setFontScale(1.2);
    f.settings.setPreferences(preferences);
    EXPECT_FALSE(f.reader->swipeCatcher()->isEnabled());
}

TEST(MushafReaderViewTest, SliderCommitJumpsAndClearsTheSelection) {
    MushafReaderFixture f;
    f.position.select(MushafAyahKey(1, 2), 1, false);
    // Calls the slider's commit callback directly, without a drag. The jump and the cleared
    // selection are expected at once, with no events processed.
    f.reader->slider()->onCommit(3);
    EXPECT_EQ(f.position.page(), 3);
    EXPECT_FALSE(f.position.selection());
}

} // namespace

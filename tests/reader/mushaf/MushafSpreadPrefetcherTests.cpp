#include "platform/FontRegistrar.h"
#include "reader/mushaf/BookmarkedAyahMarkers.h"
#include "reader/mushaf/DirectoryMushafPageFontProvider.h"
#include "reader/mushaf/MushafNumerals.h"
#include "reader/mushaf/MushafPageFontRegistry.h"
#include "reader/mushaf/MushafPageImagePool.h"
#include "reader/mushaf/MushafPageMetrics.h"
#include "reader/mushaf/MushafPageScene.h"
#include "reader/mushaf/MushafPageView.h"
#include "reader/mushaf/MushafSpreadPrefetcher.h"
#include "reader/mushaf/MushafSpreadView.h"
#include "support/FaultyMushafStore.h"
#include "support/MushafDatabaseBuilder.h"
#include "support/RenderOutput.h"
#include "support/TestFonts.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <map>

using namespace tarvilo;
using test::TestFonts;

namespace {

using Pages = std::vector<qint64>;

/// The sample edition's three pages and six more (pages 4 to 9 repeat page 3's lines). Only pages 1 to 3
/// have fonts.
MushafDataset nineSamplePages() {
    MushafDataset dataset = test::sampleMushafDataset();
    const std::vector<MushafLine> pageThree(dataset.lines.end() - 3, dataset.lines.end());
    for (qint64 page = 4; page <= 9; ++page) {
        for (MushafLine line : pageThree) {
            line.pageNumber = page;
            dataset.lines.push_back(line);
        }
    }
    return dataset;
}

/// Hands the prefetcher's jobs to the test, which runs them when it likes (on the test's thread).
struct ManualRunner {
    std::vector<std::function<void()>> jobs;
    /// How many jobs were handed over in all.
    int started = 0;

    MushafSpreadPrefetcher::Runner runner() {
        return [this](std::function<void()> job) {
            jobs.push_back(std::move(job));
            ++started;
        };
    }
    /// Runs the oldest job and delivers its result.
    void runNext() {
        ASSERT_FALSE(jobs.empty());
        std::function<void()> job = std::move(jobs.front());
        jobs.erase(jobs.begin());
        job();
        QCoreApplication::processEvents();
    }
    void runAll() {
        while (!jobs.empty()) {
            runNext();
        }
    }
};

class MushafSpreadPrefetcherTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(TestFonts::copyPageFonts(fontsDir_.path()));
        store_ = std::make_shared<test::FaultyMushafStore>(nineSamplePages());
        fonts_ = std::make_shared<MushafPageFontRegistry>(
            std::make_shared<DirectoryMushafPageFontProvider>(fontsDir_.path()), 1, std::set<qint64>{});
    }
    void TearDown() override { fonts_->unregisterAll(); }

    MushafPageSource source() const {
        return MushafPageSource{store_, fonts_, MushafLayoutEdition::madinah1405, 9, nullptr, nullptr, {}};
    }

    static MushafSpreadPrefetcher::Look look() {
        MushafSpreadPrefetcher::Look result;
        result.scale = 0.5;
        return result;
    }

    /// What one single-page spread takes of the budget at `look()`.
    static qint64 spreadBytes() {
        const MushafPageMetrics metrics{0.5};
        return qint64(64) * 1024 +
               qint64(std::ceil(metrics.pageWidth())) * qint64(std::ceil(metrics.pageHeight())) * 4;
    }

    std::unique_ptr<MushafSpreadPrefetcher> prefetcher(std::optional<qint64> budget = std::nullopt) {
        auto result = std::make_unique<MushafSpreadPrefetcher>(source(), budget, runner_.runner());
        result->setLook(look());
        return result;
    }

    int references(int page) const {
        return FontRegistrar::shared().referenceCount(
            FontRegistrar::fileKey(QDir(fontsDir_.path()).filePath(QStringLiteral("p%1.ttf").arg(page))));
    }

    QTemporaryDir fontsDir_;
    std::shared_ptr<test::FaultyMushafStore> store_;
    std::shared_ptr<MushafPageFontRegistry> fonts_;
    ManualRunner runner_;
};

TEST_F(MushafSpreadPrefetcherTest, PreparesTheNeighboursOneAtATimeAsThePageWillDrawThem) {
    auto prefetcher = this->prefetcher();
    prefetcher->show({1}, {{2}, {3}});
    ASSERT_EQ(runner_.jobs.size(), 1u) << "one spread at a time";
    EXPECT_EQ(prefetcher->runningSpread(), Pages{2});
    runner_.runNext();
    ASSERT_EQ(runner_.jobs.size(), 1u);
    EXPECT_EQ(prefetcher->runningSpread(), Pages{3});
    runner_.runNext();
    EXPECT_TRUE(prefetcher->isIdle());
    EXPECT_EQ(prefetcher->preparedSpreads(), (std::vector<Pages>{{2}, {3}}));

    // The registry knows both fonts and the prepared pages hold them, though its capacity is 1.
    EXPECT_TRUE(fonts_->isRegistered(2));
    EXPECT_TRUE(fonts_->isRegistered(3));
    EXPECT_EQ(fonts_->holdCount(2), 1);
    EXPECT_EQ(references(2), 1) << "the preparation let go of its own reference";

    std::optional<MushafSpreadPrefetcher::PreparedSpread> spread = prefetcher->take({2});
    ASSERT_TRUE(spread);
    ASSERT_EQ(spread->prepared.size(), 1u);
    EXPECT_EQ(spread->prepared[0].content,
              MushafPageContent::load(2, *store_, MushafLayoutEdition::madinah1405));
    ASSERT_TRUE(spread->prepared[0].layer);
    EXPECT_FALSE(prefetcher->take({2})) << "taken once";

    // The page view of that page, at the same look, draws exactly the words of the prepared layer.
    MushafPageView view;
    view.setFonts(fonts_);
    MushafPageInputs inputs;
    inputs.content = spread->prepared[0].content;
    inputs.scale = 0.5;
    inputs.highlight.currentWordId = 40;
    view.setInputs(inputs);
    view.resize(view.sizeHint());
    const std::optional<MushafPageScene::WordsKey> key = view.scene().wordsKey();
    ASSERT_TRUE(key);
    EXPECT_FALSE(key->words.empty());
    EXPECT_TRUE(spread->prepared[0].layer->shows(*key, 1));
    view.offerWordsLayer(*spread->prepared[0].layer);
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    view.render(&image);
    EXPECT_EQ(view.wordsLayersDrawn(), 0u) << "the offered layer is drawn, not one made anew";
    EXPECT_EQ(view.scenePaints(), 1u);
    test::writeRender(image, QStringLiteral("MushafSpreadPrefetcher-page2-prepared"));
}

TEST_F(MushafSpreadPrefetcherTest, AJumpCancelsWhatIsNoLongerWantedAndLetsGoOfItsFonts) {
    auto prefetcher = this->prefetcher();
    prefetcher->show({1}, {{2}});
    ASSERT_EQ(runner_.jobs.size(), 1u);
    // Page 2 is prepared (its font registered on the way), but the reader jumps far away before the result
    // reaches the prefetcher.
    std::function<void()> job = std::move(runner_.jobs.front());
    runner_.jobs.clear();
    job();
    EXPECT_EQ(references(2), 1) << "the preparation's own reference";
    prefetcher->show({8}, {{9}, {7}});
    EXPECT_EQ(prefetcher->runningSpread(), Pages{2}) << "nothing more starts until it has ended";
    QCoreApplication::processEvents();
    EXPECT_TRUE(prefetcher->preparedSpreads().empty());
    EXPECT_FALSE(fonts_->isRegistered(2));
    EXPECT_EQ(references(2), 0) << "the cancelled preparation's font left the process";
    EXPECT_EQ(prefetcher->runningSpread(), Pages{9}) << "the new neighbours come next";

    // A preparation cancelled before it begins registers nothing at all.
    prefetcher->show({2}, {{3}});
    EXPECT_EQ(prefetcher->runningSpread(), Pages{9});
    runner_.runAll();
    EXPECT_EQ(prefetcher->preparedSpreads(), (std::vector<Pages>{{3}}));
    EXPECT_TRUE(fonts_->isRegistered(3));
}

TEST_F(MushafSpreadPrefetcherTest, TheBudgetDropsTheFarthestSpreadFirst) {
    auto prefetcher = this->prefetcher(2 * spreadBytes());
    prefetcher->show({5}, {{6}, {4}});
    runner_.runAll();
    ASSERT_EQ(prefetcher->preparedSpreads(), (std::vector<Pages>{{6}, {4}}));
    EXPECT_EQ(fonts_->holdCount(4), 1);

    // At page 8, page 4 lies farther than page 6: it goes to make room for page 9.
    prefetcher->show({8}, {{9}});
    runner_.runAll();
    EXPECT_EQ(prefetcher->preparedSpreads(), (std::vector<Pages>{{6}, {9}}));
    EXPECT_EQ(fonts_->holdCount(4), 0) << "a dropped spread lets go of its pages";
    EXPECT_EQ(fonts_->holdCount(6), 1);
    EXPECT_LE(prefetcher->preparedBytes(), prefetcher->budgetBytes());

    // A spread nearer than everything prepared never drops a nearer one: page 2 at page 1 would need room
    // that only farther spreads give.
    prefetcher->show({7}, {{1}});
    runner_.runAll();
    EXPECT_EQ(prefetcher->preparedSpreads(), (std::vector<Pages>{{6}, {9}}));
}

TEST_F(MushafSpreadPrefetcherTest, TurningBackAndForthBetweenSeenSpreadsPreparesNothing) {
    // The default budget holds three two-page spreads as the reader drew them; these spreads have one page.
    const qint64 threeSpreads = this->prefetcher()->budgetBytes() / 2;
    auto prefetcher = this->prefetcher(threeSpreads);
    MushafPageView view;
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.setFonts(fonts_);
    // The spread the reader turns away from, as its page view drew it.
    const auto drawn = [&](qint64 page) {
        MushafPageInputs inputs;
        inputs.content = MushafPageContent::load(page, *store_, MushafLayoutEdition::madinah1405);
        inputs.scale = look().scale;
        view.setInputs(inputs);
        view.resize(view.sizeHint());
        QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
        view.render(&image);
        MushafSpreadPrefetcher::PreparedSpread spread;
        spread.pages = {page};
        // As the reader keeps it: the page image stands in for the words layer.
        spread.prepared.push_back({inputs.content, std::nullopt, view.drawnPage()});
        return spread;
    };
    // A turn as the reader makes it: the spread turned onto is taken, the one left is kept, the new
    // neighbours are asked for.
    const auto turn = [&](qint64 from, qint64 to) {
        const bool ready = prefetcher->take({to}).has_value();
        prefetcher->keep(drawn(from));
        prefetcher->show({to}, {{to + (to > from ? 1 : -1)}, {from}});
        runner_.runAll();
        return ready;
    };
    prefetcher->show({5}, {{6}, {4}});
    runner_.runAll();
    ASSERT_TRUE(turn(5, 6));
    const int started = runner_.started;
    for (int round = 0; round < 3; ++round) {
        EXPECT_TRUE(turn(6, 5));
        EXPECT_TRUE(turn(5, 6));
    }
    EXPECT_EQ(runner_.started, started) << "every spread either side was at hand";
    EXPECT_EQ(prefetcher->preparedSpreads().size(), 3u);
    EXPECT_LE(prefetcher->preparedBytes(), prefetcher->budgetBytes());
    std::optional<MushafSpreadPrefetcher::PreparedSpread> back = prefetcher->take({5});
    ASSERT_TRUE(back);
    ASSERT_TRUE(back->prepared[0].drawn) << "kept as drawn, scene and image";
    EXPECT_FALSE(back->prepared[0].drawn->image.image.isNull());
    prefetcher->keep(std::move(*back));

    // Reading on, the spreads left behind go, the farthest first, and let go of their pages.
    for (qint64 page = 6; page < 8; ++page) {
        turn(page, page + 1);
        EXPECT_LE(prefetcher->preparedBytes(), prefetcher->budgetBytes());
    }
    std::vector<Pages> kept = prefetcher->preparedSpreads();
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<Pages>{{6}, {7}, {9}}));
    EXPECT_EQ(fonts_->holdCount(4), 0);
    EXPECT_EQ(fonts_->holdCount(5), 0);
    EXPECT_EQ(fonts_->holdCount(6), 1);
}

TEST_F(MushafSpreadPrefetcherTest, ReadingOnPaintsIntoTheBuffersOfTheSpreadsLetGo) {
    // The default budget holds three two-page spreads as the reader drew them; these spreads have one page.
    auto prefetcher = this->prefetcher(this->prefetcher()->budgetBytes() / 2);
    auto pool = std::make_shared<MushafPageImagePool>();
    prefetcher->setImagePool(pool);
    MushafPageView view;
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.setFonts(fonts_);
    view.setImagePool(pool);
    const auto inputs = [&](qint64 page) {
        MushafPageInputs result;
        result.content = MushafPageContent::load(page, *store_, MushafLayoutEdition::madinah1405);
        result.scale = look().scale;
        return result;
    };
    const auto paint = [](MushafPageView& page) {
        QImage image(page.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        page.render(&image);
        return image;
    };
    view.setInputs(inputs(1));
    view.resize(view.sizeHint());
    paint(view);
    // A turn onto pages not seen, as the reader makes it: the spread left is kept as drawn, the new page
    // painted, the new neighbours asked for.
    const auto turn = [&](qint64 to) {
        MushafSpreadPrefetcher::PreparedSpread left;
        left.pages = {to - 1};
        left.prepared.push_back({view.inputs().content, std::nullopt, view.drawnPage()});
        prefetcher->take({to});
        prefetcher->keep(std::move(left));
        view.setInputs(inputs(to));
        const QImage shown = paint(view);
        prefetcher->show({to}, {{to + 1}, {to - 1}});
        runner_.runAll();
        return shown;
    };
    for (qint64 page = 2; page <= 5; ++page) {
        turn(page);
    }
    const quint64 allocated = pool->allocated();
    const quint64 reused = pool->reused();
    // Up to the last page but one, which has a neighbour ahead to prepare.
    for (qint64 page = 6; page <= 8; ++page) {
        SCOPED_TRACE(page);
        const QImage shown = turn(page);
        // The page image, the words layer drawn ahead and the one the view drew: each in a buffer let go.
        EXPECT_EQ(pool->reused(), reused + quint64(page - 5) * 3);
        EXPECT_EQ(pool->allocated(), allocated) << "no new buffer once reading is under way";
        EXPECT_LE(pool->count(), pool->capacity());
        EXPECT_LE(prefetcher->preparedBytes(), prefetcher->budgetBytes());
        // The buffer's old pixels never show: the page is what a view with images of its own draws.
        MushafPageView fresh;
        fresh.setAttribute(Qt::WA_DontShowOnScreen);
        fresh.setFonts(fonts_);
        fresh.setInputs(view.inputs());
        fresh.resize(view.size());
        EXPECT_EQ(paint(fresh), shown);
    }
    EXPECT_EQ(view.scenePaints(), 8u);
}

TEST_F(MushafSpreadPrefetcherTest, AComposedPageIsCopiedOnItsFirstPaintAsTheSpreadWouldPaintIt) {
    const auto content = [this](qint64 page) {
        return MushafPageContent::load(page, *store_, MushafLayoutEdition::madinah1405);
    };
    // The first ayah that begins on page 2, and the ayah of page 3's first word.
    const std::vector<BookmarkedAyahMarker> markers =
        BookmarkedAyahMarkers::markers(content(2), [](const MushafAyahKey&) { return true; });
    ASSERT_FALSE(markers.empty());
    const MushafAyahKey beginsOnTwo = markers.front().ayah;
    const MushafWord firstOfThree = content(3).words().front();
    const MushafAyahKey onThree{firstOfThree.surah, firstOfThree.ayah};

    struct Case {
        const char* name;
        /// Right page first.
        Pages pages;
        std::optional<MushafAyahKey> bookmarked;
        /// The pages whose views make their own scene.
        Pages made;
    };
    const std::vector<Case> cases{
        {"one page", {2}, std::nullopt, {}},
        {"two facing pages", {3, 2}, std::nullopt, {}},
        {"a bookmark elsewhere", {3, 2}, MushafAyahKey{114, 1}, {}},
        {"a bookmark on the left page", {3, 2}, beginsOnTwo, {2}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Two spreads as a reader sets them up: one shows the pages composed ahead, the other paints them.
        const auto makeSpread = [&] {
            auto spread = std::make_unique<MushafSpreadView>();
            spread->setAttribute(Qt::WA_DontShowOnScreen);
            spread->setFonts(fonts_);
            spread->setScale(look().scale);
            spread->setLabels([](const MushafPageContent& page) {
                MushafPageLabels labels;
                labels.juz = QStringLiteral("Juz");
                labels.pageNumber = MushafNumerals::arabicIndic(page.number);
                return labels;
            });
            spread->setSurahTappable(true);
            spread->setRibbonPage(3);
            spread->setHighlight(MushafHighlight{std::nullopt, onThree, std::nullopt});
            const std::optional<MushafAyahKey> bookmarked = test.bookmarked;
            spread->setBookmarkToken(
                [bookmarked](const MushafAyahKey& ayah) -> std::optional<TarviloBookmarkFolderToken> {
                    if (bookmarked && ayah == *bookmarked) {
                        return TarviloBookmarkFolderToken::allCases().front();
                    }
                    return std::nullopt;
                });
            return spread;
        };
        const auto showPages = [&](MushafSpreadView& spread) {
            spread.setPages(content(test.pages.front()),
                            test.pages.size() > 1 ? std::optional(content(test.pages[1])) : std::nullopt);
            spread.resize(spread.sizeHint());
        };
        const auto render = [](MushafSpreadView& spread) {
            QImage image(spread.size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            spread.render(&image);
            return image;
        };
        std::unique_ptr<MushafSpreadView> composed = makeSpread();
        MushafSpreadPrefetcher::Composition composition;
        composition.shared = composed->sharedInputs();
        composition.labels = composed->labels();
        composition.ribbonPage = composed->ribbonPage();
        composition.single = composed->sheetOrigin(1, 0);
        composition.right = composed->sheetOrigin(2, 0);
        composition.left = composed->sheetOrigin(2, 1);
        auto prefetcher = this->prefetcher();
        prefetcher->setComposition(composition);
        prefetcher->show({1}, {test.pages});
        runner_.runAll();
        std::optional<MushafSpreadPrefetcher::PreparedSpread> prepared = prefetcher->take(test.pages);
        ASSERT_TRUE(prepared);
        EXPECT_LE(prefetcher->preparedBytes(), prefetcher->budgetBytes());

        showPages(*composed);
        // What each view has done before it shows these pages.
        std::map<MushafPageView*, std::array<quint64, 3>> before;
        for (MushafPageView* view : composed->pageViews()) {
            before[view] = {view->scenesMade(), view->scenePaints(), view->wordsLayersDrawn()};
        }
        for (MushafSpreadPrefetcher::PreparedPage& page : prepared->prepared) {
            ASSERT_TRUE(page.drawn);
            EXPECT_FALSE(page.drawn->image.image.isNull());
            EXPECT_FALSE(page.layer) << "the page image holds the words";
            for (MushafPageView* view : composed->pageViews()) {
                if (view->inputs().content.number == page.content.number) {
                    view->offerDrawnPage(*page.drawn);
                }
            }
        }
        const QImage copied = render(*composed);
        for (MushafPageView* view : composed->pageViews()) {
            const qint64 number = view->inputs().content.number;
            SCOPED_TRACE(number);
            const bool made = std::find(test.made.begin(), test.made.end(), number) != test.made.end();
            const quint64 more = made ? 1 : 0;
            EXPECT_EQ(view->scenesMade(), before[view][0] + more);
            EXPECT_EQ(view->scenePaints(), before[view][1] + more);
            EXPECT_EQ(view->wordsLayersDrawn(), before[view][2] + more);
            EXPECT_EQ(!view->scene().bookmarkDots.empty(), made);
        }

        std::unique_ptr<MushafSpreadView> painted = makeSpread();
        showPages(*painted);
        EXPECT_EQ(render(*painted), copied) << "the copy is the page as its view paints it";
        test::writeRender(copied,
                          QStringLiteral("MushafSpreadPrefetcher-composed-%1").arg(test.pages.size()));
    }
}

TEST_F(MushafSpreadPrefetcherTest, PreparationsShareAThreadUntilAFontLeavesAndDrawAsThePageDoes) {
    // Without a runner of the test's own, the spreads are prepared on the prefetcher's kept thread.
    auto prefetcher = std::make_unique<MushafSpreadPrefetcher>(source());
    prefetcher->setLook(look());
    const auto settle = [&] {
        QDeadlineTimer deadline(std::chrono::seconds(60));
        while (!prefetcher->isIdle() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        return prefetcher->isIdle();
    };
    // The prepared layer of `page`, drawn by the page's view, against the view drawing the page itself.
    const auto expectDrawnAsThePage = [&](qint64 page) {
        SCOPED_TRACE(page);
        std::optional<MushafSpreadPrefetcher::PreparedSpread> spread = prefetcher->take({page});
        ASSERT_TRUE(spread);
        ASSERT_TRUE(spread->prepared.at(0).layer);
        const auto render = [&](std::optional<MushafPageWordsLayer> layer) {
            MushafPageView view;
            view.setFonts(fonts_);
            MushafPageInputs inputs;
            inputs.content = spread->prepared[0].content;
            inputs.scale = look().scale;
            view.setInputs(inputs);
            view.resize(view.sizeHint());
            if (layer) {
                view.offerWordsLayer(std::move(*layer));
            }
            QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
            view.render(&image);
            EXPECT_EQ(view.wordsLayersDrawn(), layer ? 0u : 1u);
            return image;
        };
        EXPECT_EQ(render(spread->prepared[0].layer), render(std::nullopt));
    };

    prefetcher->show({9}, {{2}, {3}});
    ASSERT_TRUE(settle());
    EXPECT_EQ(prefetcher->preparedSpreads(), (std::vector<Pages>{{2}, {3}}));
    EXPECT_EQ(prefetcher->threadCount(), 1) << "no font left the process: one thread prepared both";
    expectDrawnAsThePage(3);
    expectDrawnAsThePage(2);

    // The next turn lets go of pages 2 and 3: the registry (capacity 1) unregisters page 2's font, which
    // the kept thread has drawn with, and page 2, wanted again, is registered anew and drawn on a new thread.
    const quint64 removed = FontRegistrar::removedFontCount();
    prefetcher->show({8}, {{2}});
    EXPECT_GT(FontRegistrar::removedFontCount(), removed);
    ASSERT_TRUE(settle());
    EXPECT_EQ(prefetcher->threadCount(), 2);
    expectDrawnAsThePage(2);
}

TEST_F(MushafSpreadPrefetcherTest, AHeldKeyNeverQueuesMoreThanTheBudget) {
    auto prefetcher = this->prefetcher(2 * spreadBytes());
    // Auto-repeat: the reader turns six times before the first preparation has run.
    for (qint64 page = 2; page <= 8; ++page) {
        prefetcher->show({page}, {{page + 1}, {page - 1}});
    }
    EXPECT_EQ(runner_.started, 1) << "a turn only replaces what waits";
    runner_.runAll();
    EXPECT_EQ(prefetcher->preparedSpreads(), (std::vector<Pages>{{9}, {7}}));
    EXPECT_EQ(runner_.started, 3);
    EXPECT_LE(prefetcher->preparedBytes(), prefetcher->budgetBytes());
}

TEST_F(MushafSpreadPrefetcherTest, APageWhoseFontCannotBeRegisteredIsPreparedWithoutWords) {
    QFile broken(QDir(fontsDir_.path()).filePath(QStringLiteral("p2.ttf")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("not a font");
    broken.close();
    auto prefetcher = this->prefetcher();
    prefetcher->show({1}, {{2}});
    runner_.runAll();
    std::optional<MushafSpreadPrefetcher::PreparedSpread> spread = prefetcher->take({2});
    ASSERT_TRUE(spread);
    EXPECT_FALSE(fonts_->isRegistered(2));
    ASSERT_EQ(spread->prepared.size(), 1u);
    EXPECT_FALSE(spread->prepared[0].content.lines.empty()) << "the page itself still turns";
    ASSERT_TRUE(spread->prepared[0].layer);
    EXPECT_TRUE(spread->prepared[0].layer->key.words.empty()) << "no words without their font";
}

TEST_F(MushafSpreadPrefetcherTest, APageShownHoldsItsFontAgainstEveryOtherLookup) {
    // Capacity 1: without the view's hold, each lookup of another page would unregister page 2's font.
    auto view = std::make_unique<MushafPageView>();
    view->setFonts(fonts_);
    MushafPageInputs inputs;
    inputs.content = MushafPageContent::load(2, *store_, MushafLayoutEdition::madinah1405);
    view->setInputs(inputs);
    view->resize(view->sizeHint());
    view->setAttribute(Qt::WA_DontShowOnScreen);
    QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
    view->render(&image);
    for (const qint64 page : {3, 1, 3}) {
        fonts_->fontName(page);
    }
    EXPECT_TRUE(fonts_->isRegistered(2));
    EXPECT_GT(references(2), 0);
    // A new scene of the page (the recited word moved) still finds its font.
    view->setHighlight(MushafHighlight{40, std::nullopt, std::nullopt});
    view->render(&image);
    EXPECT_TRUE(view->scene().pageFontAvailable);
    EXPECT_EQ(references(2), 1) << "the registry's one reference, not a registration made anew";

    // Once the view shows another page, page 2's font goes with the next lookup beyond the capacity.
    inputs.content = MushafPageContent::load(3, *store_, MushafLayoutEdition::madinah1405);
    view->setInputs(inputs);
    fonts_->fontName(1);
    EXPECT_FALSE(fonts_->isRegistered(2));
    view.reset();
    EXPECT_EQ(fonts_->holdCount(3), 0);
}

} // namespace

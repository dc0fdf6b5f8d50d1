#include "../FakeCommitTimer.h"
#include "design/TarviloSurface.h"
#include "design/TarviloTheme.h"
#include "pagereader/MushafReaderView.h"
#include "pagereader/SpreadCrossFade.h"
#include "reader/ReadingSettings.h"
#include "reader/focus/FocusMode.h"
#include "reader/memorization/MemorizationMode.h"
#include "reader/mushaf/MushafPageView.h"
#include "reader/mushaf/MushafSpreadView.h"
#include "reader/navigation/ReaderPosition.h"
#include "support/FakeMotionPreference.h"
#include "support/FakeUserDefaults.h"
#include "support/FaultyMushafStore.h"
#include "support/MushafDatabaseBuilder.h"

#include <QApplication>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>
#include <cmath>

using namespace tarvilo;

namespace {

using Steady = std::chrono::steady_clock;

/// A sibling standing in for the pages: one colour over its whole area, counting its paints.
class ColourPages : public QWidget {
public:
    using QWidget::QWidget;
    QColor colour = Qt::red;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        QPainter(this).fillRect(rect(), colour);
    }
};

/// A window on the desk colour holding the pages and the fade over them, with a clock the test moves.
struct FadeRig {
    TarviloSurface window{TarviloColorToken::desk};
    ColourPages* pages = new ColourPages(&window);
    SpreadCrossFade* fade = new SpreadCrossFade(&window);
    Steady::time_point now{};
    std::vector<int> painted;

    FadeRig() {
        window.resize(320, 200);
        pages->setGeometry(40, 30, 200, 100);
        fade->setClock([this] { return now; });
        // The fade's time moves only when the test moves it.
        QObject::connect(&fade->animation(), &QAbstractAnimation::stateChanged, fade,
                         [this](QAbstractAnimation::State state) {
                             if (state == QAbstractAnimation::Running) {
                                 fade->animation().pause();
                             }
                         });
        QObject::connect(fade, &SpreadCrossFade::framePainted, fade, [this](int shown) { painted.push_back(shown); });
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    /// The pages as they draw now, for the fade.
    void takeOldPages() {
        fade->takeOldPages({SpreadCrossFade::pictureOf(*pages, window)}, pages->geometry());
    }

    /// The pages turn from their colour to `next`.
    void turnTo(const QColor& next) {
        takeOldPages();
        pages->colour = next;
        pages->update();
        fade->start(pages->geometry());
    }

    /// The fade at `ms` into its time, as the window shows it.
    QRgb pixelAt(int ms, QPoint point = {140, 80}) {
        fade->animation().setCurrentTime(ms);
        QCoreApplication::processEvents();
        return window.grab().toImage().pixel(point);
    }
};

/// `from` with `to` laid over it at `share` (0 to 1), channel by channel.
QRgb mix(QColor from, QColor to, double share) {
    const auto channel = [share](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * share)); };
    return qRgb(channel(from.red(), to.red()), channel(from.green(), to.green()),
                channel(from.blue(), to.blue()));
}

bool near(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 &&
           std::abs(qBlue(a) - qBlue(b)) <= 2;
}

TEST(SpreadCrossFadeTest, TheOldPagesFadeOutOverTheNewOnesEasingInAndOut) {
    FadeRig rig;
    rig.turnTo(Qt::blue);
    ASSERT_TRUE(rig.fade->isRunning());
    EXPECT_EQ(rig.fade->animation().duration(), 250);

    struct Case {
        int ms;
        double atLeast;
        double atMost;
    };
    // Slow at both ends, half way at half time.
    const Case cases[] = {
        {0, 0, 0}, {30, 0.005, 0.06}, {62, 0.05, 0.25}, {125, 0.49, 0.51}, {188, 0.75, 0.95}, {240, 0.99, 1},
    };
    int previous = -1;
    for (const Case& c : cases) {
        const QRgb pixel = rig.pixelAt(c.ms);
        const double share = rig.fade->shown() / 255.0;
        EXPECT_GE(share, c.atLeast) << c.ms << " ms";
        EXPECT_LE(share, c.atMost) << c.ms << " ms";
        EXPECT_GT(rig.fade->shown(), previous) << c.ms << " ms";
        previous = rig.fade->shown();
        EXPECT_TRUE(near(pixel, mix(Qt::red, Qt::blue, share)))
            << c.ms << " ms: " << std::hex << pixel << " for a share of " << share;
    }
    // At its end the fade goes, and the pages show as they are.
    rig.fade->animation().setCurrentTime(250);
    EXPECT_FALSE(rig.fade->isRunning());
    EXPECT_FALSE(rig.fade->isVisible());
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.window.grab().toImage().pixel(140, 80), QColor(Qt::blue).rgb());
}

TEST(SpreadCrossFadeTest, FramesLayTheOldPagesOverTheNewOnesWhereTheyLay) {
    FadeRig rig;
    QCoreApplication::processEvents();
    rig.turnTo(Qt::blue);
    QCoreApplication::processEvents();
    // The fade covers the old pages only: around them the window shows as it is.
    EXPECT_EQ(rig.fade->geometry(), rig.pages->geometry());
    ASSERT_EQ(rig.fade->pictures().size(), 1u);
    const QColor desk = TarviloTheme::of(&rig.window).color(TarviloColorToken::desk);
    EXPECT_EQ(rig.pixelAt(125, {20, 20}), desk.rgb());
    // A step too small to change the blend sends no frame.
    rig.fade->animation().setCurrentTime(0);
    QCoreApplication::processEvents();
    rig.painted.clear();
    rig.fade->animation().setCurrentTime(2);
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.fade->shown(), 0);
    EXPECT_TRUE(rig.painted.empty());

    for (int ms = 10; ms < 250; ms += 20) {
        rig.fade->animation().setCurrentTime(ms);
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(rig.painted.size(), 12u) << "every step of the blend goes to the window";
    EXPECT_TRUE(std::is_sorted(rig.painted.begin(), rig.painted.end()));

    // The old pages go as the fade ends.
    rig.fade->finish();
    EXPECT_TRUE(rig.fade->pictures().empty());
    EXPECT_EQ(rig.fade->ownBytes(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.window.grab().toImage().pixel(140, 80), QColor(Qt::blue).rgb());
}

TEST(SpreadCrossFadeTest, TheFadeStartsAsFarAsTheTimeTakenDrawingThePictures) {
    struct Case {
        int drawingMs;
        bool runs;
        /// Where the fade's time stands as it starts.
        int startMs;
    };
    // Drawing quicker than a frame: the first frame shows the fade as it will stand once on screen.
    const Case cases[] = {{0, true, 16}, {10, true, 16}, {100, true, 100}, {249, true, 249},
                          {250, false, 0}, {400, false, 0}};
    for (const Case& c : cases) {
        FadeRig rig;
        QCoreApplication::processEvents();
        rig.painted.clear();
        rig.takeOldPages();
        rig.now += std::chrono::milliseconds(c.drawingMs);
        rig.pages->colour = Qt::blue;
        rig.fade->start(rig.pages->geometry());
        EXPECT_EQ(rig.fade->isRunning(), c.runs) << c.drawingMs;
        EXPECT_EQ(rig.fade->isVisible(), c.runs) << c.drawingMs;
        if (c.runs) {
            EXPECT_EQ(rig.fade->animation().currentTime(), c.startMs);
            // Its first frame, already showing some of the new pages, went to the window as it started.
            ASSERT_EQ(rig.painted.size(), 1u) << c.drawingMs;
            EXPECT_GT(rig.painted.front(), 0) << c.drawingMs;
        } else {
            EXPECT_TRUE(rig.painted.empty()) << c.drawingMs;
            EXPECT_TRUE(rig.fade->pictures().empty()) << c.drawingMs;
        }
    }
}

TEST(SpreadCrossFadeTest, AnotherTurnFadesFromTheFrameAsItStands) {
    FadeRig rig;
    rig.turnTo(Qt::blue);
    const QRgb halfWay = rig.pixelAt(125);
    ASSERT_TRUE(near(halfWay, mix(Qt::red, Qt::blue, 0.5)));

    rig.turnTo(Qt::green);
    ASSERT_TRUE(rig.fade->isRunning());
    EXPECT_EQ(rig.fade->pictures().size(), 2u) << "the frame as it stands is the pages of both turns";
    EXPECT_TRUE(near(rig.pixelAt(0), halfWay)) << "the new fade jumped";
    const QRgb pixel = rig.pixelAt(125);
    EXPECT_TRUE(near(pixel, mix(QColor::fromRgb(halfWay), Qt::green, rig.fade->shown() / 255.0)))
        << std::hex << pixel;

    // A third turn holds the pages of two turns at most (the oldest are taken in by the next), and still
    // starts from the old pages.
    rig.pixelAt(60);
    rig.turnTo(Qt::white);
    EXPECT_EQ(rig.fade->pictures().size(), std::size_t(SpreadCrossFade::maxGenerations));
    EXPECT_LT(qGray(rig.pixelAt(0)), 128);
    rig.fade->animation().setCurrentTime(250);
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.window.grab().toImage().pixel(140, 80), QColor(Qt::white).rgb());
}

TEST(SpreadCrossFadeTest, PagesThatMoveOrChangeDuringTheFadeShowAsTheyAre) {
    FadeRig rig;
    const QColor desk = TarviloTheme::of(&rig.window).color(TarviloColorToken::desk);
    // The new pages are wider: the fade covers both, the desk fades out where the old pages were not.
    rig.takeOldPages();
    rig.pages->setGeometry(20, 30, 260, 100);
    rig.pages->colour = Qt::blue;
    rig.fade->start(rig.pages->geometry());
    EXPECT_EQ(rig.fade->geometry(), QRect(20, 30, 260, 100));
    EXPECT_TRUE(near(rig.pixelAt(0, {25, 80}), desk.rgb()));
    EXPECT_TRUE(near(rig.pixelAt(0, {140, 80}), QColor(Qt::red).rgb()));

    const QRgb past = rig.pixelAt(125, {25, 80});
    EXPECT_TRUE(near(past, mix(desk, Qt::blue, rig.fade->shown() / 255.0))) << std::hex << past;

    // Something the new pages show changes half way: the next frame blends towards it.
    rig.pages->colour = Qt::green;
    rig.pages->update();
    const QRgb pixel = rig.pixelAt(126);
    EXPECT_TRUE(near(pixel, mix(Qt::red, Qt::green, rig.fade->shown() / 255.0))) << std::hex << pixel;
}

TEST(SpreadCrossFadeTest, TheBackdropIsTheColourBehindThePages) {
    TarviloSurface surface(TarviloColorToken::paper);
    TarviloTheme::set(surface, TarviloTheme::dark);
    QWidget plainInSurface(&surface);
    QWidget filled(&surface);
    filled.setAutoFillBackground(true);
    QPalette palette = filled.palette();
    palette.setColor(QPalette::Window, Qt::magenta);
    filled.setPalette(palette);
    QWidget plainInFilled(&filled);
    // A scroll area's content fills itself with a clear colour, as the reader's does.
    QWidget clear(&filled);
    clear.setAutoFillBackground(true);
    palette.setColor(QPalette::Window, Qt::transparent);
    clear.setPalette(palette);
    QWidget plainInClear(&clear);
    QWidget window;
    palette = window.palette();
    palette.setColor(QPalette::Window, Qt::cyan);
    window.setPalette(palette);
    QWidget plainInWindow(&window);

    struct Case {
        const char* what;
        const QWidget* widget;
        QColor colour;
    };
    const Case cases[] = {
        {"in a themed surface", &plainInSurface, TarviloTheme::dark.color(TarviloColorToken::paper)},
        {"in a widget filling its background", &plainInFilled, Qt::magenta},
        {"in a clear fill", &plainInClear, Qt::magenta},
        {"in a plain window", &plainInWindow, Qt::cyan},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpreadCrossFade::backdropOf(*c.widget), c.colour) << c.what;
    }
}

// The page reader's turns.

/// A reader over the sample edition (three pages) in a window, with the desktop's motion as the test sets it.
struct FadingReader {
    std::shared_ptr<test::FakeUserDefaults> defaults = std::make_shared<test::FakeUserDefaults>();
    std::shared_ptr<test::FaultyMushafStore> store =
        std::make_shared<test::FaultyMushafStore>(test::sampleMushafDataset());
    ReadingSettings settings{ReadingPreferencesStore(defaults)};
    ReaderPosition position{LastReadStore(defaults), 3};
    FocusMode focus;
    MemorizationMode memorization;
    test::FakeMotionPreference motion;
    TarviloSurface window{TarviloColorToken::desk};
    MushafReaderView* reader = nullptr;

    struct Report {
        std::vector<qint64> pages;
        MushafReaderView::FrameStage stage;
        /// The most of the new pages any frame painted for the window had shown by then, in 255ths.
        int shownBefore = 0;
    };
    std::vector<Report> reports;
    int shownSoFar = 0;
    int pagePaints = 0;

    explicit FadingReader(bool reducesMotion, bool showWindow = true) : motion(reducesMotion) {
        MushafPageSource source;
        source.store = store;
        source.pageCount = 3;
        reader = new MushafReaderView(settings, source, position, focus, memorization, motion,
                                      std::make_unique<test::FakeCommitTimer>(), &window);
        window.resize(700, 900);
        reader->setGeometry(window.rect());
        SpreadCrossFade* fade = reader->crossFade();
        fade->setClock([] { return Steady::time_point{}; });
        QObject::connect(&fade->animation(), &QAbstractAnimation::stateChanged, fade,
                         [fade](QAbstractAnimation::State state) {
                             if (state == QAbstractAnimation::Running) {
                                 fade->animation().pause();
                             }
                         });
        QObject::connect(fade, &SpreadCrossFade::framePainted, fade,
                         [this](int shown) { shownSoFar = std::max(shownSoFar, shown); });
        QObject::connect(reader, &MushafReaderView::pagesPresented, reader,
                         [this](const std::vector<qint64>& pages, MushafReaderView::FrameStage stage) {
                             reports.push_back({pages, stage, shownSoFar});
                         });
        for (MushafPageView* page : reader->spreadView()->findChildren<MushafPageView*>()) {
            page->installEventFilter(&paintCounter);
        }
        paintCounter.paints = &pagePaints;
        if (showWindow) {
            window.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        }
        QCoreApplication::processEvents();
    }

    /// Counts the paints of the page views.
    struct PaintCounter : QObject {
        int* paints = nullptr;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) {
                ++*paints;
            }
            return false;
        }
    } paintCounter;

    void turnForward() {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
        QApplication::sendEvent(reader, &press);
        // The pages load on the next pass of the event loop.
        QCoreApplication::processEvents();
    }
};

TEST(SpreadCrossFadeTest, ATurnFadesFromThePagesOwnImagesAndReportsTheFramesThatShowThem) {
    FadingReader f(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.reports.size() == 2; }))
        << "the first pages are reported once the window has painted them";
    f.reports.clear();
    const std::optional<MushafDrawnPage> old = f.reader->spreadView()->rightPage()->drawnPage();
    ASSERT_TRUE(old && !old->image.image.isNull());
    const qint64 oldImage = old->image.image.cacheKey();

    f.turnForward();
    ASSERT_EQ(f.reader->displayed()->pages, std::vector<qint64>{2});
    ASSERT_TRUE(f.reader->isCrossFading());
    SpreadCrossFade* fade = f.reader->crossFade();
    // The old page is the image it was painted from, not a copy, nor a picture of the window.
    ASSERT_EQ(fade->pictures().size(), 1u);
    EXPECT_EQ(fade->pictures().front().image.cacheKey(), oldImage);
    const auto scenePaints = [&f] {
        quint64 paints = 0;
        for (const MushafPageView* page : f.reader->spreadView()->findChildren<MushafPageView*>()) {
            paints += page->scenePaints();
        }
        return paints;
    };
    QCoreApplication::processEvents();
    const quint64 painted = scenePaints();
    const int pagePaints = f.pagePaints;
    for (int ms = 0; ms < 250; ms += 25) {
        fade->animation().setCurrentTime(ms);
        QCoreApplication::processEvents();
    }
    EXPECT_GT(f.pagePaints, pagePaints) << "the new page did not show under the fade";
    EXPECT_EQ(scenePaints(), painted) << "a frame of the fade drew a page anew rather than copying its image";

    ASSERT_TRUE(QTest::qWaitFor([&] { return f.reports.size() == 2; }));
    EXPECT_EQ(f.reports[0].pages, std::vector<qint64>{2});
    EXPECT_EQ(f.reports[0].stage, MushafReaderView::FrameStage::firstShown);
    EXPECT_GT(f.reports[0].shownBefore, 0) << "reported before a frame showed the page";
    EXPECT_EQ(f.reports[1].stage, MushafReaderView::FrameStage::halfShown);
    EXPECT_GE(f.reports[1].shownBefore, 128) << "reported half shown before a frame showed half of it";

    // The fade's end shows the pages themselves, and reports nothing more.
    fade->animation().setCurrentTime(250);
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.reader->isCrossFading());
    EXPECT_TRUE(fade->pictures().empty());
    EXPECT_EQ(f.reports.size(), 2u);
}

TEST(SpreadCrossFadeTest, WithoutMotionATurnReportsItsFirstFrameAsWhollyShown) {
    FadingReader f(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.reports.size() == 2; }));
    f.reports.clear();
    f.turnForward();
    EXPECT_FALSE(f.reader->isCrossFading());
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.reports.size() == 2; }));
    EXPECT_EQ(f.reports[0].stage, MushafReaderView::FrameStage::firstShown);
    EXPECT_EQ(f.reports[1].stage, MushafReaderView::FrameStage::halfShown);
    EXPECT_EQ(f.reports[1].pages, std::vector<qint64>{2});
}

TEST(SpreadCrossFadeTest, PagesLoadedInAHiddenWindowAreReportedWhenItPaintsThem) {
    FadingReader f(true, false);
    ASSERT_TRUE(f.reader->displayed());
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.reports.empty()) << "reported pages that no frame showed";
    f.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.reports.size() == 2; }));
    EXPECT_EQ(f.reports[0].pages, std::vector<qint64>{1});
}

TEST(SpreadCrossFadeTest, AResizeOrANewThemeEndsTheFade) {
    struct Case {
        const char* what;
        std::function<void(FadingReader&)> change;
    };
    const Case cases[] = {
        {"resize", [](FadingReader& f) { f.reader->resize(900, 700); }},
        {"theme", [](FadingReader& f) { TarviloTheme::set(f.window, TarviloTheme::dark); }},
    };
    for (const Case& c : cases) {
        FadingReader f(false);
        f.turnForward();
        ASSERT_TRUE(f.reader->isCrossFading()) << c.what;
        f.reader->crossFade()->animation().setCurrentTime(100);
        c.change(f);
        QCoreApplication::processEvents();
        EXPECT_FALSE(f.reader->isCrossFading()) << c.what;
        EXPECT_FALSE(f.reader->crossFade()->isVisible()) << c.what;
    }
}

} // namespace

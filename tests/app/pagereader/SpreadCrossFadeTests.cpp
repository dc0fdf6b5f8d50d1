#include "../FakeCommitTimer.h"
#include "PausedFade.h"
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
#include <cmath>
#include <gtest/gtest.h>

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
        test::pauseOnStart(*fade);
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

// Pages that are images: the fade covers what differs only.

/// Counts the paint events a widget gets, and the area they cover.
struct PaintWatch : QObject {
    int paints = 0;
    QRegion painted;
    explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
};

/// A sibling standing in for pages painted from an image, counting its paints.
class ImagePages : public QWidget {
public:
    using QWidget::QWidget;
    QImage image;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        QPainter(this).drawImage(0, 0, image);
    }
};

QImage filled(QSize size, const QColor& colour) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

/// `image` with `area` in `colour`.
QImage with(QImage image, const QRect& area, const QColor& colour) {
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(area, colour);
    return image;
}

/// A window on the desk colour holding pages painted from images, the fade over them, and a clock the test
/// moves. The old pages are red with a green bar; the new ones red with a blue block.
struct ImageFadeRig {
    TarviloSurface window{TarviloColorToken::desk};
    ImagePages* pages = new ImagePages(&window);
    SpreadCrossFade* fade = new SpreadCrossFade(&window);
    PaintWatch windowPaints{&window};
    PaintWatch fadePaints{fade};
    std::vector<int> painted;
    QImage oldImage = with(filled({200, 100}, Qt::red), {10, 2, 20, 4}, Qt::green);
    QImage newImage = with(filled({200, 100}, Qt::red), {60, 20, 40, 30}, Qt::blue);
    bool newPagesShow = true;
    /// How many times the fade asked whether the new pages still show their images.
    int asked = 0;

    ImageFadeRig() {
        window.resize(320, 200);
        pages->setGeometry(40, 30, 200, 100);
        pages->image = oldImage;
        fade->setClock([] { return Steady::time_point{}; });
        test::pauseOnStart(*fade);
        QObject::connect(fade, &SpreadCrossFade::framePainted, fade,
                         [this](int shown) { painted.push_back(shown); });
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
    }

    /// The pages turn to the new image; the fade is told of it when `told`.
    void turn(bool told = true) {
        fade->takeOldPages({{oldImage, QPointF(pages->pos())}}, pages->geometry());
        pages->image = newImage;
        pages->update();
        std::vector<SpreadCrossFade::Picture> shown;
        if (told) {
            shown.push_back({newImage, QPointF(pages->pos())});
        }
        fade->start(pages->geometry(), shown, [this] {
            ++asked;
            return newPagesShow;
        });
    }

    /// What the window shows at `ms` into the fade: its pixels as painted for the screen.
    QImage onScreen(int ms) {
        fade->animation().setCurrentTime(ms);
        QCoreApplication::processEvents();
        return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
};

TEST(SpreadCrossFadeTest, WhereTwoImagesDifferIsBandsOfTheirDifferingColumnsInWholePoints) {
    const QImage red = filled({64, 40}, Qt::red);
    QImage translucent = red;
    translucent.setPixelColor(5, 5, QColor(0, 0, 0, 0));
    QImage atTwo = with(red, {3, 3, 1, 1}, Qt::blue);
    atTwo.setDevicePixelRatio(2);
    QImage redAtTwo = red;
    redAtTwo.setDevicePixelRatio(2);
    struct Case {
        const char* what;
        QImage from;
        QImage to;
        QPointF at;
        std::optional<QRegion> area;
    };
    const Case cases[] = {
        {"alike", red, red, {}, QRegion()},
        {"one pixel", red, with(red, {20, 9, 1, 1}, Qt::blue), {}, QRegion(20, 8, 1, 8)},
        {"laid elsewhere", red, with(red, {20, 9, 1, 1}, Qt::blue), {5, 7}, QRegion(25, 15, 1, 8)},
        {"two apart in one band take in the columns between",
         red,
         with(with(red, {2, 17, 1, 1}, Qt::blue), {50, 22, 3, 1}, Qt::blue),
         {},
         QRegion(2, 16, 51, 8)},
        {"two bands", red, with(red, {30, 6, 4, 4}, Qt::blue), {}, QRegion(30, 0, 4, 16)},
        {"bands of nearly the same columns make one rectangle",
         red,
         with(with(red, {10, 3, 30, 1}, Qt::blue), {12, 12, 28, 1}, Qt::blue),
         {},
         QRegion(10, 0, 30, 16)},
        {"bands of other columns stay apart",
         red,
         with(with(red, {0, 3, 64, 1}, Qt::blue), {30, 12, 4, 1}, Qt::blue),
         {},
         QRegion(0, 0, 64, 8) + QRegion(30, 8, 4, 8)},
        {"a short last band",
         filled({64, 37}, Qt::red),
         with(filled({64, 37}, Qt::red), {0, 36, 64, 1}, Qt::blue),
         {},
         QRegion(0, 32, 64, 5)},
        {"out to whole points at twice the pixels", redAtTwo, atTwo, {}, QRegion(1, 0, 1, 4)},
        {"a translucent pixel where they differ", red, translucent, {}, std::nullopt},
        {"a translucent pixel in a band's columns",
         with(translucent, {4, 5, 1, 1}, Qt::blue),
         with(translucent, {6, 5, 1, 1}, Qt::blue),
         {},
         std::nullopt},
        {"other sizes", red, filled({64, 41}, Qt::red), {}, std::nullopt},
        {"other formats", red, red.convertToFormat(QImage::Format_RGB32), {}, std::nullopt},
        {"other ratios", red, redAtTwo, {}, std::nullopt},
        {"no image", QImage(), QImage(), {}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpreadCrossFade::differingArea(c.from, c.to, c.at), c.area) << c.what;
    }
}

TEST(SpreadCrossFadeTest, OverImagesTheFadeFramesPaintOnlyWhatDiffersAndNothingUnderIt) {
    ImageFadeRig rig;
    rig.turn();
    ASSERT_TRUE(rig.fade->isRunning());
    ASSERT_TRUE(rig.fade->coversDifferencesOnly());
    // The green bar and the blue block, in bands of eight rows, where the pages lie.
    const QRegion differences = QRegion(50, 30, 20, 8) + QRegion(100, 46, 40, 40);
    EXPECT_EQ(rig.fade->differences(), differences);
    EXPECT_EQ(rig.fade->geometry(), differences.boundingRect());
    QCoreApplication::processEvents();

    const int pagePaints = rig.pages->paints;
    const int windowPaints = rig.windowPaints.paints;
    rig.fadePaints.painted = QRegion();
    rig.painted.clear();
    for (int ms = 30; ms < 250; ms += 20) {
        const QImage screen = rig.onScreen(ms);
        const double share = rig.fade->shown() / 255.0;
        // Inside what differs, the old pages over the new ones; elsewhere the pages as they are.
        const struct {
            QPoint point;
            QRgb colour;
        } points[] = {
            {{55, 33}, mix(Qt::green, Qt::red, share)},
            {{110, 60}, mix(Qt::red, Qt::blue, share)},
            {{45, 35}, QColor(Qt::red).rgb()},
            {{200, 100}, QColor(Qt::red).rgb()},
            {{20, 20}, TarviloTheme::of(&rig.window).color(TarviloColorToken::desk).rgb()},
        };
        for (const auto& point : points) {
            EXPECT_TRUE(near(screen.pixel(point.point), point.colour))
                << ms << " ms at " << point.point.x() << "," << point.point.y() << ": " << std::hex
                << screen.pixel(point.point);
        }
    }
    EXPECT_EQ(rig.painted.size(), 11u) << "a step of the blend did not go to the window";
    EXPECT_EQ(rig.pages->paints, pagePaints) << "the pages under the fade painted again";
    EXPECT_EQ(rig.windowPaints.paints, windowPaints) << "the window's background painted again";
    EXPECT_TRUE(rig.fadePaints.painted.translated(rig.fade->pos()).subtracted(differences).isEmpty())
        << "a frame painted where the pages are alike";

    // As it ends, the pages show as they are, and the fade holds nothing.
    rig.fade->animation().setCurrentTime(250);
    EXPECT_FALSE(rig.fade->isVisible());
    EXPECT_FALSE(rig.fade->coversDifferencesOnly());
    EXPECT_TRUE(rig.fade->pictures().empty());
    QCoreApplication::processEvents();
    const QImage screen = rig.window.screen()->grabWindow(rig.window.winId()).toImage();
    for (const QPoint point : {QPoint(55, 33), QPoint(110, 60), QPoint(45, 35)}) {
        EXPECT_EQ(screen.pixel(point), rig.newImage.pixel(point - rig.pages->pos()));
    }
}

TEST(SpreadCrossFadeTest, OverImagesAFrameIsTheFrameOfTheFadeOverThePagesAsTheyPaint) {
    ImageFadeRig covering;
    covering.turn();
    ASSERT_TRUE(covering.fade->coversDifferencesOnly());
    ImageFadeRig laying;
    laying.turn(false);
    ASSERT_FALSE(laying.fade->coversDifferencesOnly());
    for (const int ms : {0, 60, 125, 190}) {
        const QImage a = covering.onScreen(ms);
        const QImage b = laying.onScreen(ms);
        ASSERT_EQ(covering.fade->shown(), laying.fade->shown());
        ASSERT_EQ(a.size(), b.size());
        int worst = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y);
                const QRgb q = b.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                  std::abs(qBlue(p) - qBlue(q))});
            }
        }
        EXPECT_LE(worst, 1) << ms << " ms";
    }
}

TEST(SpreadCrossFadeTest, OverImagesTheFadeLaysTheOldPagesOverThePagesOnceTheImagesNoLongerShow) {
    ImageFadeRig rig;
    rig.turn();
    ASSERT_TRUE(rig.fade->coversDifferencesOnly());
    rig.onScreen(60);
    // Something is drawn over the new pages now: they paint under the fade, which lays the old pages
    // over them whole.
    rig.newPagesShow = false;
    rig.pages->image = with(rig.newImage, {0, 0, 200, 100}, Qt::yellow);
    rig.pages->update();
    rig.fade->pagesMayHaveChanged();
    const QImage screen = rig.onScreen(125);
    EXPECT_FALSE(rig.fade->coversDifferencesOnly());
    EXPECT_EQ(rig.fade->geometry(), rig.pages->geometry());
    const double share = rig.fade->shown() / 255.0;
    EXPECT_TRUE(near(screen.pixel(110, 60), mix(Qt::red, Qt::yellow, share)))
        << std::hex << screen.pixel(110, 60);
    EXPECT_TRUE(near(screen.pixel(200, 100), mix(Qt::red, Qt::yellow, share)))
        << std::hex << screen.pixel(200, 100);
}

TEST(SpreadCrossFadeTest, OverImagesTheFadeAsksWhetherTheyStillShowOnlyOnceThePagesSayTheyChanged) {
    ImageFadeRig rig;
    rig.turn();
    ASSERT_TRUE(rig.fade->coversDifferencesOnly());
    for (int ms = 20; ms < 200; ms += 20) {
        rig.onScreen(ms);
    }
    EXPECT_EQ(rig.asked, 0) << "the frames asked the pages";
    EXPECT_TRUE(rig.fade->coversDifferencesOnly());

    // Told of a change that leaves the images showing: asked once, it goes on over what differs.
    rig.fade->pagesMayHaveChanged();
    rig.onScreen(200);
    rig.onScreen(210);
    EXPECT_EQ(rig.asked, 1);
    EXPECT_TRUE(rig.fade->coversDifferencesOnly());

    // Its last frame paints the new pages only while they still show.
    rig.fade->animation().setCurrentTime(SpreadCrossFade::durationMilliseconds);
    QCoreApplication::processEvents();
    EXPECT_FALSE(rig.fade->isRunning());
    EXPECT_EQ(rig.asked, 2);
}

TEST(SpreadCrossFadeTest, TheFadeLaysTheOldPagesOverThePagesAsTheyPaintWhenTheImagesCannotStandForThem) {
    struct Case {
        const char* what;
        std::function<void(ImageFadeRig&)> turn;
    };
    const auto turnTo = [](ImageFadeRig& rig, const QImage& image, const QRect& geometry) {
        rig.fade->takeOldPages({{rig.oldImage, QPointF(rig.pages->pos())}}, rig.pages->geometry());
        rig.pages->setGeometry(geometry);
        rig.pages->image = image;
        rig.fade->start(geometry, {{image, QPointF(geometry.topLeft())}});
    };
    const Case cases[] = {
        {"no images of the new pages", [](ImageFadeRig& rig) { rig.turn(false); }},
        {"new pages elsewhere",
         [&](ImageFadeRig& rig) { turnTo(rig, rig.newImage, rig.pages->geometry().translated(10, 0)); }},
        {"new pages of another size",
         [&](ImageFadeRig& rig) {
             turnTo(rig, filled({180, 100}, Qt::red), QRect(rig.pages->pos(), QSize(180, 100)));
         }},
        {"new pages translucent where they differ",
         [&](ImageFadeRig& rig) {
             turnTo(rig, with(rig.newImage, {100, 50, 10, 10}, Qt::transparent), rig.pages->geometry());
         }},
    };
    for (const Case& c : cases) {
        ImageFadeRig rig;
        c.turn(rig);
        EXPECT_TRUE(rig.fade->isRunning()) << c.what;
        EXPECT_FALSE(rig.fade->coversDifferencesOnly()) << c.what;
        EXPECT_TRUE(rig.fade->mask().isEmpty()) << c.what;
        EXPECT_FALSE(rig.fade->testAttribute(Qt::WA_OpaquePaintEvent)) << c.what;
    }
}

TEST(SpreadCrossFadeTest, ATurnDuringAFadeOverImagesCoversWhatDiffersFromEitherTurnsPages) {
    ImageFadeRig rig;
    rig.turn();
    const QImage halfWay = rig.onScreen(125);
    // The next pages: red with a white bar.
    const QImage next = with(filled({200, 100}, Qt::red), {150, 80, 30, 4}, Qt::white);
    rig.fade->takeOldPages({{rig.newImage, QPointF(rig.pages->pos())}}, rig.pages->geometry());
    rig.pages->image = next;
    rig.pages->update();
    rig.fade->start(rig.pages->geometry(), {{next, QPointF(rig.pages->pos())}}, [] { return true; });
    ASSERT_TRUE(rig.fade->coversDifferencesOnly());
    EXPECT_EQ(rig.fade->differences(),
              QRegion(50, 30, 20, 8) + QRegion(100, 46, 40, 40) + QRegion(190, 110, 30, 8));
    const QImage start = rig.onScreen(0);
    for (const QPoint point : {QPoint(55, 33), QPoint(110, 60), QPoint(200, 110)}) {
        EXPECT_TRUE(near(start.pixel(point), halfWay.pixel(point))) << "the new fade jumped at " << point.x();
    }
    const QImage screen = rig.onScreen(125);
    EXPECT_TRUE(near(screen.pixel(200, 110), mix(Qt::red, Qt::white, rig.fade->shown() / 255.0)));
}

TEST(SpreadCrossFadeTest, OverImagesAFadeThatRunsToItsEndLeavesNothingUnderItToPaint) {
    struct Case {
        const char* what;
        std::function<void(ImageFadeRig&)> end;
        /// Whether what lies under the fade paints again as it goes.
        bool underPaints;
    };
    const Case cases[] = {
        {"run to its end", [](ImageFadeRig& rig) { rig.fade->animation().setCurrentTime(250); }, false},
        {"run to its end from a frame just before",
         [](ImageFadeRig& rig) {
             rig.onScreen(249);
             rig.fade->animation().setCurrentTime(250);
         },
         false},
        {"finished half way", [](ImageFadeRig& rig) { rig.fade->finish(); }, true},
        {"run to its end once the images no longer show",
         [](ImageFadeRig& rig) {
             rig.newPagesShow = false;
             rig.fade->animation().setCurrentTime(250);
         },
         true},
    };
    for (const Case& c : cases) {
        ImageFadeRig rig;
        rig.turn();
        rig.onScreen(125);
        ASSERT_TRUE(rig.fade->coversDifferencesOnly()) << c.what;
        const int pagePaints = rig.pages->paints;
        const int windowPaints = rig.windowPaints.paints;
        c.end(rig);
        QCoreApplication::processEvents();
        EXPECT_FALSE(rig.fade->isVisible()) << c.what;
        EXPECT_EQ(rig.pages->paints > pagePaints, c.underPaints) << c.what;
        EXPECT_EQ(rig.windowPaints.paints > windowPaints, c.underPaints) << c.what;
        // Either way the screen shows what the window paints whole now.
        const QImage screen = rig.window.screen()
                                  ->grabWindow(rig.window.winId())
                                  .toImage()
                                  .convertToFormat(QImage::Format_RGB32);
        const QImage painted = rig.window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(screen, painted) << c.what;
        EXPECT_EQ(screen.pixel(110, 60), rig.newImage.pixel(QPoint(110, 60) - rig.pages->pos())) << c.what;
        // A change under where it was paints as ever.
        rig.pages->image = with(rig.newImage, {60, 20, 40, 30}, Qt::yellow);
        rig.pages->update();
        QCoreApplication::processEvents();
        EXPECT_EQ(rig.window.screen()->grabWindow(rig.window.winId()).toImage().pixel(110, 60),
                  QColor(Qt::yellow).rgb())
            << c.what;
    }
}

// Pages whose image reaches above the sheet (a ribbon hanging over its top edge).

/// Paints a gradient standing for the shadow around the sheets, under the pages.
class ShadedBackdrop : public QWidget {
public:
    using QWidget::QWidget;

    void paintShade(QPainter& painter) const {
        QLinearGradient shade(0, 0, 0, height());
        shade.setColorAt(0, QColor(230, 220, 200));
        shade.setColorAt(1, QColor(90, 80, 70));
        painter.fillRect(rect(), shade);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        paintShade(painter);
    }
};

/// A sibling standing in for a page painted from an image whose corner lies `ribbonRows` above the sheet
/// when it carries the ribbon.
class SheetPages : public QWidget {
public:
    using QWidget::QWidget;
    static constexpr int ribbonRows = 8;
    QImage image;
    bool ribbon = false;
    int paints = 0;

    QPoint corner() const { return {0, ribbon ? 0 : ribbonRows}; }

protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        QPainter(this).drawImage(corner(), image);
    }
};

/// A sheet of `base` with `mark` drawn on it, and with the ribbon: a strip with soft edges over its
/// top-left part, reaching `SheetPages::ribbonRows` above it on transparent pixels.
QImage sheetImage(const QColor& base, const QRect& mark, const QColor& markColour, bool ribbon) {
    const int top = ribbon ? SheetPages::ribbonRows : 0;
    QImage image(200, 100 + top, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(QRect(0, top, 200, 100), base);
    painter.fillRect(mark.translated(0, top), markColour);
    if (ribbon) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(150, 30, 60));
        painter.drawRoundedRect(QRectF(20.5, 0, 18, 50), 4, 4);
    }
    return image;
}

/// A window on the desk colour with a shaded backdrop, one page over it, and the fade.
struct SheetFadeRig {
    TarviloSurface window{TarviloColorToken::desk};
    ShadedBackdrop* backdrop = new ShadedBackdrop(&window);
    SheetPages* pages = new SheetPages(&window);
    SpreadCrossFade* fade = new SpreadCrossFade(&window);
    PaintWatch pagePaints{pages};

    SheetFadeRig() {
        window.resize(320, 200);
        backdrop->setGeometry(30, 10, 220, 140);
        pages->setGeometry(40, 20, 200, 108);
        fade->setClock([] { return Steady::time_point{}; });
        test::pauseOnStart(*fade);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QPointF at() const { return QPointF(pages->pos() + pages->corner()); }

    /// Shows the page with or without the ribbon.
    void show(bool ribbon, const QColor& mark) {
        pages->ribbon = ribbon;
        pages->image = sheetImage(Qt::white, {60, 20, 40, 30}, mark, ribbon);
        pages->update();
        QCoreApplication::processEvents();
    }

    /// Turns to the page with or without the ribbon; the fade is told of its image when `told`.
    void turn(bool ribbon, bool told) {
        fade->takeOldPages({{pages->image, at()}}, pages->geometry());
        pages->ribbon = ribbon;
        pages->image = sheetImage(Qt::white, {60, 20, 40, 30}, Qt::blue, ribbon);
        pages->update();
        std::vector<SpreadCrossFade::Picture> shown;
        if (told) {
            shown.push_back({pages->image, at()});
        }
        fade->start(
            pages->geometry(), shown, [] { return true; },
            [this](QPainter& painter) {
                painter.translate(backdrop->pos());
                backdrop->paintShade(painter);
            });
    }

    QImage screen() {
        QCoreApplication::processEvents();
        return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
};

/// The largest difference of a channel between `frame` and `from` with `to` laid over it at `shown` 255ths.
int worstFromMix(const QImage& frame, const QImage& from, const QImage& to, int shown) {
    if (frame.size() != from.size() || frame.size() != to.size()) {
        return 255;
    }
    const double share = shown / 255.0;
    int worst = 0;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const QRgb p = frame.pixel(x, y);
            const QRgb q = mix(QColor(from.pixel(x, y)), QColor(to.pixel(x, y)), share);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return worst;
}

TEST(SpreadCrossFadeTest, AnOldPageWhoseRibbonReachesAboveTheNewOneFadesOutOpaqueOverWhatLiesUnderIt) {
    const struct Case {
        bool oldRibbon;
        bool newRibbon;
        /// The fade covers only what differs.
        bool differencesOnly;
    } cases[] = {
        {true, false, true},
        {false, true, false},
        {true, true, true},
        {false, false, true},
    };
    for (const Case& c : cases) {
        const std::string what = std::string("old ") + (c.oldRibbon ? "with" : "without") + ", new " +
                                 (c.newRibbon ? "with" : "without");
        SheetFadeRig rig;
        rig.show(c.oldRibbon, Qt::green);
        const QImage before = rig.screen();
        rig.turn(c.newRibbon, true);
        ASSERT_TRUE(rig.fade->isRunning()) << what;
        ASSERT_EQ(rig.fade->coversDifferencesOnly(), c.differencesOnly) << what;
        if (!c.differencesOnly) {
            continue;
        }
        // The first frame, the middle ones and the last: the old page over what lay under it, fading out
        // over the new one over the same, the page under the fade painting nothing meanwhile.
        std::vector<std::pair<int, QImage>> frames{{rig.fade->shown(), rig.screen()}};
        const int paints = rig.pagePaints.paints;
        for (const int ms : {60, 125, 190}) {
            rig.fade->animation().setCurrentTime(ms);
            frames.emplace_back(rig.fade->shown(), rig.screen());
        }
        EXPECT_EQ(rig.pagePaints.paints, paints) << what << ": the page under the fade painted";
        rig.fade->animation().setCurrentTime(SpreadCrossFade::durationMilliseconds);
        ASSERT_FALSE(rig.fade->isVisible()) << what;
        const QImage after = rig.screen();
        EXPECT_EQ(after, rig.window.grab().toImage().convertToFormat(QImage::Format_RGB32))
            << what << ": the last frame is not the pages as they paint";
        EXPECT_NE(before, after) << what;
        for (const auto& [shown, frame] : frames) {
            EXPECT_LE(worstFromMix(frame, before, after, shown), 2) << what << " at " << shown << "/255";
        }
        EXPECT_TRUE(rig.fade->pictures().empty()) << what;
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
        test::pauseOnStart(*fade);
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

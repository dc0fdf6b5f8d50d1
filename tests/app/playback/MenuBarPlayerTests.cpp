/*
 * Checks the player popup behind the tray item: what it shows for a recitation, how its Arabic
 * text scrolls, how it paints, what its buttons do and where it opens. Tests of the whole chain
 * start a recitation on a PlaybackRig, hand its controller and store to the hub with activate,
 * then read the player, the view and the fake item right after the call. The rig knows nothing of
 * the tray's hub, so nothing shows before activate. The other tests feed a view, a frame, a
 * content cache or the placement function directly, without a hub.
 */
#include "PlaybackRig.h"
#include "design/components/TarviloShapePainter.h"
#include "playback/MenuBarExtra.h"
#include "playback/MenuBarPlayer.h"
#include "playback/MenuBarPlayerFrame.h"
#include "playback/MenuBarPlayerLabel.h"
#include "playback/MenuBarPlayerView.h"
#include "playback/PlaybackHub.h"
#include "playback/PlayerContentCache.h"
#include "playback/PlayerSceneProgress.h"
#include "support/FakeStatusItem.h"
#include "support/FaultyMushafStore.h"
#include "support/MushafDatabaseBuilder.h"

#include <QAccessible>
#include <QFile>
#include <QPainter>
#include <QTest>
#include <QWheelEvent>
#include <array>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

using Control = PlayerScene::Control;
using State = RecitationPlayer::State;

/// A hub, the tray's player on it and the tray item around both.
struct Tray {
    // Declared before the extra, which is built on it: members are destroyed in reverse order, so
    // the extra goes while the hub still exists.
    PlaybackHub hub;
    // Not owned. It points at the fake that was moved into the extra, so it is valid only as long
    // as the extra keeps that item.
    FakeStatusItem* item = nullptr;
    std::unique_ptr<MenuBarExtra> extra;
    int quits = 0;
    int settingsOpened = 0;

    Tray() {
        auto made = std::make_unique<FakeStatusItem>();
        // The raw pointer is taken before the move, since the unique_ptr is null afterwards.
        item = made.get();
        extra = std::make_unique<MenuBarExtra>(hub, std::move(made), [] { return TarviloTheme::sepia; });
        // Both callbacks capture this, so a Tray has to stay where it was built; a moved one would
        // go on counting in the old object.
        player().quit = [this] { ++quits; };
        player().setOpenSettings([this] { ++settingsOpened; });
    }

    MenuBarPlayer& player() const { return extra->player(); }
    MenuBarPlayerView& view() const { return *player().view(); }
    // Looks the control up at the time of the click, so a layout changed by an earlier press is
    // respected. A failed ASSERT_NE returns from this helper only: the calling test runs on with
    // the failure recorded.
    void click(Control control) const {
        QWidget* element = view().control(control);
        ASSERT_NE(element, nullptr) << "no control " << static_cast<int>(control);
        QTest::mouseClick(element, Qt::LeftButton);
    }
};

// Goes from a stopped recitation, which shows nothing, to one that failed to start, which leaves a
// notice and an idle player. That notice is enough for content, but there is no ayah: the
// application name stands in for the reference, the Arabic box and the page button are absent, and
// the progress is zero.
TEST(MenuBarPlayerTest, ANoticeAloneShowsTheApplicationAndPlayStartsRecitation) {
    Tray tray;
    PlaybackRig rig;
    rig.play({1, 2});
    tray.hub.activate(*rig.controller, rig.store);
    rig.controller->stop();
    ASSERT_FALSE(tray.player().content().has_value()) << "a stopped controller is not presented";
    // The file of surah 2 is removed for all reciters, so playing 2:1 fails whichever of them the
    // controller uses.
    for (const Reciter& reciter : Reciter::all()) {
        QFile::remove(ReciterAudioStorage(rig.audio.path()).filePath(reciter, 2));
    }
    rig.controller->play({2, 1});
    ASSERT_TRUE(rig.controller->notice().has_value());
    ASSERT_EQ(rig.controller->player().state(), State::idle);

    ASSERT_TRUE(tray.player().content().has_value());
    const MenuBarPlayerScene& scene = tray.view().scene();
    EXPECT_EQ(scene.scene.texts.front().text, qtTrId("app.name"));
    EXPECT_FALSE(scene.arabic.has_value());
    EXPECT_EQ(scene.scene.progressFill()->width(), 0);
    EXPECT_EQ(tray.view().progressElement()->valueText(), PlayerSceneProgress::percentText(0.0, QLocale()));
    EXPECT_EQ(tray.view().control(Control::openPage), nullptr);
    ASSERT_NE(tray.view().control(Control::settings), nullptr) << "the gear is there without an ayah too";
    EXPECT_EQ(tray.view().control(Control::settings)->accessibleName(), qtTrId("menubar.settings"));
    EXPECT_EQ(tray.view().control(Control::play)->accessibleName(), qtTrId("player.play"));

    // Play starts where the reader is, as the toolbar's button does.
    tray.click(Control::play);
    // The recitation starts at 1:1 and not at 2:1, the ayah that failed above. The same control
    // now carries the pause name, because its label follows the player's state.
    EXPECT_EQ(rig.controller->player().state(), State::playing);
    EXPECT_EQ(rig.controller->playingAyah(), (MushafAyahKey{1, 1}));
    EXPECT_EQ(tray.view().control(Control::play)->accessibleName(), qtTrId("player.pause"));
}

// Covers the bar's geometry and its accessible value together. The track is the scene's width less
// the padding on both sides, and the fill is that width times the progress: 0.5 fills half of it
// and reads as 50 percent.
TEST(MenuBarPlayerTest, ProgressFillsTheWidthAndReadsAsPercent) {
    MenuBarPlayerView view;
    const qreal width = MenuBarPlayerScene::width - 2 * MenuBarPlayerScene::padding;
    const struct {
        std::optional<double> progress;
        qreal filled;
        int percent;
    } cases[] = {{0.0, 0, 0}, {0.5, width / 2, 50}, {1.0, width, 100}, {std::nullopt, 0, 0}};
    // One view serves all rows, so the order matters: the row without progress follows the full
    // one, and the fill has to fall from the whole width back to 0 instead of keeping its last
    // value.
    for (const auto& c : cases) {
        view.setContent(MenuBarPlayerContent{u"QS. Al-Fatihah: 1"_qs, u"Qari"_qs, std::nullopt, c.progress, true, 1});
        EXPECT_EQ(view.scene().scene.progressTrack.width(), width);
        EXPECT_EQ(view.scene().scene.progressFill()->width(), c.filled);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(view.progressElement());
        EXPECT_EQ(accessible->text(QAccessible::Value), QLocale().toString(c.percent) + QLocale().percent());
        // The numeric value is on the scale of 0 to 100, not the 0 to 1 of the content, and so
        // agrees with the spoken text.
        EXPECT_EQ(accessible->valueInterface()->currentValue().toDouble(), c.percent);
    }
}

// The box grows with its text up to four lines; beyond that its height stays and the offset moves
// the text. The first content fits on one line, so a scroll by 100 has no room and leaves the
// offset at 0.
TEST(MenuBarPlayerTest, TheArabicBoxHoldsOneToFourLinesAndScrollsTheRest) {
    const qreal line = MenuBarPlayerScene::arabicLineHeight();
    MenuBarPlayerView view;
    view.setContent(MenuBarPlayerContent{u"QS. Al-Fatihah: 1"_qs, u"Qari"_qs, u"بِسْمِ ٱللَّهِ"_qs, 1.0 / 7, true, 1});
    ASSERT_TRUE(view.scene().arabic.has_value());
    EXPECT_EQ(view.scene().arabic->viewport.height(), line);
    view.scrollArabic(100);
    EXPECT_EQ(view.arabicOffset(), 0) << "one line does not scroll";

    QStringList words;
    // 120 copies of one word are enough to wrap past four lines; the ASSERT_GT below confirms it,
    // since otherwise the range would not be positive and the scroll checks would show nothing.
    for (int i = 0; i < 120; ++i) {
        words << u"وَلْيَكْتُبْ"_qs;
    }
    view.setContent(MenuBarPlayerContent{u"QS. Al-Baqarah: 282"_qs, u"Qari"_qs, words.join(u' '), 282.0 / 286, true, 48});
    const MenuBarPlayerScene::Arabic& arabic = *view.scene().arabic;
    EXPECT_EQ(arabic.viewport.height(), 4 * line);
    ASSERT_GT(arabic.textHeight(), 4 * line);
    EXPECT_EQ(MenuBarPlayerScene::layout(view.content(), false), view.scene())
        << "a scene laid out again for the same content is equal, whatever text layout each holds";
    // The largest offset is the text height less the four visible lines: text ten lines high could
    // move by six.
    const qreal range = arabic.textHeight() - 4 * line;

    // The wheel over the box scrolls it, within the text; elsewhere it does nothing.
    view.resize(view.sizeHint());
    // An angle delta of -120 is one notch of a common mouse wheel turned towards the user, which
    // moves on through the text. The pixel delta is left empty, so the angle has to be what
    // scrolls.
    QWheelEvent down(arabic.box.center(), view.mapToGlobal(arabic.box.center()), {}, QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers at once, so the offset can be read on the next line without running the
    // event loop.
    QCoreApplication::sendEvent(&view, &down);
    EXPECT_GT(view.arabicOffset(), 0);
    // A million is far beyond the text in both directions, so these two calls land on the ends of
    // the range, exactly on range and on 0.
    view.scrollArabic(1e6);
    EXPECT_EQ(view.arabicOffset(), range);
    view.scrollArabic(-1e6);
    EXPECT_EQ(view.arabicOffset(), 0);
    // 30 below the box's bottom edge. The offset is 0 at this point and the same downward notch
    // raised it before, so an event wrongly taken here would show.
    const QPointF below(arabic.box.center().x(), arabic.box.bottom() + 30);
    QWheelEvent outside(below, view.mapToGlobal(below), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&view, &outside);
    EXPECT_EQ(view.arabicOffset(), 0);
}

// MenuBarPlayerFrame::draw paints the frame directly, while paint on an instance keeps pieces and
// copies them. Both have to give identical pixels, at whole and fractional ratios, in both layout
// directions and in three themes.
TEST(MenuBarPlayerTest, TheCopiedFrameMatchesTheFrameFilledAnew) {
    MenuBarPlayerView view;
    view.setContent(
        MenuBarPlayerContent{u"QS. Al-Fatihah: 1"_qs, u"Qari"_qs, u"بِسْمِ ٱللَّهِ"_qs, 1.0 / 7, true, 1});
    const MenuBarPlayerScene& scene = view.scene();
    const QSizeF size = scene.scene.size;
    const struct {
        qreal ratio;
        Qt::LayoutDirection direction;
        TarviloTheme theme;
    } cases[] = {{1, Qt::LeftToRight, TarviloTheme::light},
                 {2, Qt::LeftToRight, TarviloTheme::dark},
                 {2, Qt::RightToLeft, TarviloTheme::sepia},
                 {1.5, Qt::RightToLeft, TarviloTheme::light}};
    // One frame lives through all cases. Neighbouring cases differ in two of ratio, direction and
    // theme, so pieces kept from the case before would give a wrong image and fail the comparison.
    MenuBarPlayerFrame frame;
    for (const auto& c : cases) {
        // Makes an image of size times ratio device pixels and tells it the ratio, so that the
        // painting code works in logical units throughout. The raised paper colour goes under both
        // variants, which gives whatever blends at the edges the same ground.
        const auto canvas = [&](const std::function<void(QPainter&)>& paint) {
            QImage image((size * c.ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(c.ratio);
            {
                // The painter lives in its own block because painting has to end before the image
                // is returned.
                QPainter painter(&image);
                TarviloShapePainter::fill(painter, QRectF(QPointF(0, 0), size), 0,
                                          c.theme.color(TarviloColorToken::paperRaised));
                paint(painter);
            }
            return image;
        };
        const QImage filled = canvas(
            [&](QPainter& painter) { MenuBarPlayerFrame::draw(painter, scene, size, c.theme, c.direction); });
        // The first paint fills the frame and cuts its pieces; the second only copies them.
        for (int round = 0; round < 2; ++round) {
            const QImage copied =
                canvas([&](QPainter& painter) { frame.paint(painter, scene, size, c.theme, c.direction); });
            EXPECT_EQ(copied, filled) << "ratio " << c.ratio << ", round " << round;
        }
    }
}

// Renders the popup twice, over opaque magenta and over full transparency. A pixel left alone or
// merely blended would carry a trace of what was there, so the two images are equal only if the
// whole canvas was overwritten.
TEST(MenuBarPlayerTest, ThePopupCoversEveryPixelWhateverTheCanvasHeld) {
    MenuBarPlayerView view;
    view.setContent(
        MenuBarPlayerContent{u"QS. Al-Fatihah: 1"_qs, u"Qari"_qs, u"بِسْمِ ٱللَّهِ"_qs, 1.0 / 7, true, 1});
    view.resize(view.sizeHint());
    // At 1.33 the popup's right and bottom edges cover part of their pixels; the rest is the window's
    // background.
    for (const qreal ratio : {2.0, 1.33}) {
        std::vector<QImage> renders;
        for (const QColor held : {QColor(Qt::magenta), QColor(Qt::transparent)}) {
            // The product is rounded to whole pixels, so at 1.33 the image need not end where the
            // popup does.
            QImage image((QSizeF(view.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            // The fill also matters because a new QImage starts with undefined pixels, which would
            // make the comparison random.
            image.fill(held);
            view.render(&image);
            renders.push_back(image);
        }
        EXPECT_EQ(renders[0], renders[1]) << "ratio " << ratio;
    }
}

// The store counts its reads, which shows when the cache answers by itself. It goes without a read
// while the surah stays the same, and reads again when the surah changes or the last read failed.
// Without a name the reference falls back to plain numbers, such as 3:7.
TEST(PlayerContentCacheTest, ReferencesReadEachSurahOnceAndAFailedReadAgain) {
    FaultyMushafStore store(sampleMushafDataset());
    const QString baqarah = store.surah(2)->nameSimple;
    // Fetching the name above was itself a read of the store, so the count is cleared before the
    // cache is tried.
    store.calls.clear();
    PlayerContentCache cache;
    const struct {
        MushafAyahKey ayah;
        bool failing;
        QString reference;
        // Surah reads since the start of the table, not for this step alone. 2:5 reads once and
        // 2:6 adds none. Surah 3 gives no name, but that answer is kept, so 3:8 stays at 2. Back
        // on surah 2 the read fails and makes 3; a failure is not kept, so 2:10 reads again and
        // makes 4.
        int surahReads;
    } steps[] = {
        {{2, 5}, false, u"QS. "_qs + baqarah + u": 5"_qs, 1},
        {{2, 6}, false, u"QS. "_qs + baqarah + u": 6"_qs, 1},
        {{3, 7}, false, u"3:7"_qs, 2},
        {{3, 8}, false, u"3:8"_qs, 2},
        {{2, 9}, true, u"2:9"_qs, 3},
        {{2, 10}, false, u"QS. "_qs + baqarah + u": 10"_qs, 4},
    };
    for (const auto& step : steps) {
        // Cleared at every step, so that a fault lasts for one step and the last row can show the
        // recovery.
        store.failing.clear();
        if (step.failing) {
            store.failing.insert(FaultyMushafStore::Operation::surah);
        }
        EXPECT_EQ(cache.reference(step.ayah, &store), step.reference);
        EXPECT_EQ(store.calls[FaultyMushafStore::Operation::surah], step.surahReads)
            << step.reference.toStdString();
    }
}

// The button's name carries the recited page, formatted for the locale, and a press does three
// things: it raises the window through the callback given to activate, turns the reader to that
// page and closes the popup.
TEST(MenuBarPlayerTest, OpenPageRaisesTheWindowAndReturnsToTheRecitedPage) {
    Tray tray;
    PlaybackRig rig;
    rig.play({2, 6}); // page 3
    // Moves the reader away from the recited page; otherwise finding it on page 3 after the click
    // would prove nothing.
    rig.reader->jump(1);
    int raised = 0;
    tray.hub.activate(*rig.controller, rig.store, [&] { ++raised; });
    tray.player().open(std::nullopt);
    ASSERT_TRUE(tray.player().isOpen());
    const QString title = qtTrId("menubar.openPage").arg(QLocale().toString(3));
    EXPECT_EQ(tray.view().control(Control::openPage)->accessibleName(), title);

    tray.click(Control::openPage);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(rig.reader->page(), 3);
    EXPECT_FALSE(tray.player().isOpen());
}

TEST(MenuBarPlayerTest, TheFooterButtonsCloseThePopupAndDoTheirOneThing) {
    Tray tray;
    PlaybackRig rig;
    rig.play({2, 6});
    int raised = 0;
    tray.hub.activate(*rig.controller, rig.store, [&] { ++raised; });
    struct Case {
        Control control;
        // Null skips the name check: the page button's name contains a page number and is not a
        // plain translation.
        const char* name;
        /// Raised windows, settings openings and quits after the press.
        std::array<int, 3> counts;
    };
    // The counts add up from row to row, so the order of the rows is part of the expectation.
    // Settings gives 0, 1, 0, the page button adds a raise for 1, 1, 0, and quit ends at 1, 1, 1.
    // A button that did a second thing would upset its own row.
    const Case cases[] = {
        {Control::settings, "menubar.settings", {0, 1, 0}},
        {Control::openPage, nullptr, {1, 1, 0}},
        {Control::quit, "menubar.quit", {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.control));
        // Opened anew each time, because the press in the round before closed it.
        tray.player().open(std::nullopt);
        ASSERT_TRUE(tray.player().isOpen());
        QWidget* button = tray.view().control(c.control);
        ASSERT_NE(button, nullptr);
        if (c.name != nullptr) {
            EXPECT_EQ(button->accessibleName(), qtTrId(c.name));
        }
        tray.click(c.control);
        EXPECT_FALSE(tray.player().isOpen());
        EXPECT_EQ((std::array<int, 3>{raised, tray.settingsOpened, tray.quits}), c.counts);
    }

    // Nothing to open the settings with: no gear.
    tray.player().setOpenSettings({});
    EXPECT_EQ(tray.view().control(Control::settings), nullptr);
    EXPECT_NE(tray.view().control(Control::quit), nullptr);
}

// Two rigs stand for two windows sharing one hub. The recitation activated last owns the item and
// the popup, and the other keeps its own position and state.
TEST(MenuBarPlayerTest, TheItemFollowsTheRecitationLastStartedInEitherWindow) {
    Tray tray;
    PlaybackRig a;
    PlaybackRig b;
    EXPECT_FALSE(tray.item->visible);
    tray.item->activate();
    EXPECT_FALSE(tray.player().isOpen()) << "nothing to open while nothing is presented";

    a.play({1, 2});
    tray.hub.activate(*a.controller, a.store);
    ASSERT_TRUE(tray.item->visible);
    EXPECT_FALSE(tray.item->icon.isNull());
    EXPECT_EQ(tray.item->toolTip, MenuBarPlayerLabel::toolTip(u"QS. Al-Fatihah: 2"_qs));
    EXPECT_TRUE(tray.item->toolTip.startsWith(qtTrId("player.label")));
    // Moving on within a recitation reaches the tool tip without another activate.
    a.controller->nextAyah();
    EXPECT_EQ(tray.item->toolTip, MenuBarPlayerLabel::toolTip(u"QS. Al-Fatihah: 3"_qs));

    tray.item->activate(QRect(600, 0, 24, 24));
    ASSERT_TRUE(tray.player().isOpen());
    EXPECT_EQ(TarviloTheme::of(&tray.view()), TarviloTheme::sepia);

    // Window B starts playing: A pauses, the item and the player follow B, and act on it.
    b.play({2, 5});
    // This activation is what pauses A and moves the item over to B.
    tray.hub.activate(*b.controller, b.store);
    EXPECT_EQ(a.controller->player().state(), State::paused);
    EXPECT_EQ(tray.item->toolTip, MenuBarPlayerLabel::toolTip(u"QS. Al-Baqarah: 5"_qs));
    EXPECT_EQ(tray.player().content()->reference, std::optional<QString>(u"QS. Al-Baqarah: 5"_qs));
    tray.click(Control::next);
    // Next takes B from 2:5 to 2:6, while A stays at 1:3, where its own nextAyah had left it.
    EXPECT_EQ(b.controller->playingAyah(), (MushafAyahKey{2, 6}));
    EXPECT_EQ(a.controller->playingAyah(), (MushafAyahKey{1, 3}));
    tray.click(Control::play);
    EXPECT_EQ(b.controller->player().state(), State::paused);
    EXPECT_TRUE(tray.item->visible) << "a paused recitation is still presented";

    // B stops: the item and the popup go, although A is still presented (until it plays again).
    b.controller->stop();
    EXPECT_FALSE(tray.item->visible);
    EXPECT_FALSE(tray.player().isOpen());
    a.controller->resume();
    // A becomes the presented recitation again through this call.
    tray.hub.activate(*a.controller, a.store);
    EXPECT_TRUE(tray.item->visible);
    // One show for A's first activation and one for its return. B took over while the item was
    // visible, which does not count as another.
    EXPECT_EQ(tray.item->shows, 2);
}

TEST(MenuBarPlayerTest, WithoutATrayTheItemNeverShows) {
    Tray tray;
    // Switched off after the extra was built, so the item has to stay hidden through a later
    // activation and a change of ayah.
    tray.item->available = false;
    PlaybackRig rig;
    rig.play({1, 1});
    tray.hub.activate(*rig.controller, rig.store);
    rig.controller->nextAyah();
    EXPECT_FALSE(tray.item->visible);
    EXPECT_EQ(tray.item->shows, 0);
    EXPECT_TRUE(tray.player().content().has_value()) << "the player still follows the recitation";
}

// Checks the placement as plain arithmetic, without a window. With an item the popup is centred on
// it, below or above; without one it starts at the pointer. Either way it is pushed back inside
// the screen area.
TEST(MenuBarPlayerTest, ThePopupOpensByTheItemOrThePointerWithinTheScreen) {
    const QRect screen(0, 24, 1280, 776);
    const QSize size(320, 300);
    struct Case {
        const char* name;
        std::optional<QRect> item;
        QPoint pointer;
        QPoint expected;
    };
    // The popup is 320 by 300 and the area runs from y 24 to 800. The item at x 600 has its centre
    // at 611, and 611 - 160 gives 451; over the bottom item y is 776 - 300 = 476. At the right
    // edge 1269 - 160 = 1109 would stick out, so x becomes 1280 - 320 = 960. The pointer at 5, 5
    // plays no part while there is an item.
    const Case cases[] = {
        {"under a top item", QRect(600, 0, 24, 24), {5, 5}, {451, 24}},
        {"over a bottom item", QRect(600, 776, 24, 24), {5, 5}, {451, 476}},
        {"an item at the right edge", QRect(1260, 0, 20, 24), {5, 5}, {960, 24}},
        {"at the pointer", std::nullopt, {100, 200}, {100, 200}},
        {"at a pointer by the corner", std::nullopt, {1270, 790}, {960, 500}},
        {"at a pointer above the area", std::nullopt, {-20, 0}, {0, 24}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MenuBarPlayer::placement(size, c.item, c.pointer, screen), c.expected) << c.name;
    }
}

} // namespace

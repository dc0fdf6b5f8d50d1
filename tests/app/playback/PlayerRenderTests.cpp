/*
 * Draws the player bar and the tray's player over a real edition and writes the images out for
 * inspection, with a few checks on what they contain. RealRecitation joins the edition's ayahs to
 * generated audio, an invented timing and a controller; barRender and popupRender turn the
 * controller's present state into an image. The one test moves that shared controller through
 * playing, stopped and notice states, so each render shows what the steps before it left. It
 * deletes audio files and changes the application's language on the way, which makes the order of
 * its sections matter.
 */
#include "PlaybackRig.h"
#include "audio/RecitationPlayer.h"
#include "audio/ReciterDownloads.h"
#include "data/recitation/RecitationTimeline.h"
#include "design/TarviloTheme.h"
#include "platform/Localization.h"
#include "playback/MenuBarPlayerContent.h"
#include "playback/MenuBarPlayerView.h"
#include "playback/RecitationPlayerBar.h"
#include "playback/RecitationPlayerBarView.h"
#include "reader/navigation/ReaderPosition.h"
#include "reader/playback/AyahPlaybackController.h"
#include "support/FakeMotionPreference.h"
#include "support/RealMushafEdition.h"
#include "support/RenderOutput.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

using Control = PlayerScene::Control;

const TarviloTheme kThemes[] = {TarviloTheme::light, TarviloTheme::sepia, TarviloTheme::dark};

/// A recitation over the real edition: audio of the first and the last reciter for surahs 1 and 2 on
/// disk, one second per ayah, fake sound output.
struct RealRecitation {
    // The audio folder exists before the body runs, since the player reads its path at once. The
    // timeline function holds its own shared pointer to the store, so the store lives as long as
    // the function does.
    explicit RealRecitation(const test::RealMushafEdition& edition)
        : audio(test::OnDisk{{Reciter::qariAMurattal().id, {1, 2}}, {Reciter::qariCMurattal().id, {1, 2}}}),
          reader(1, 604) {
        const std::shared_ptr<SQLiteMushafStore> store = edition.store();
        auto* player = new RecitationPlayer(
            ReciterAudioStorage(audio.folder.path()),
            [store](const Reciter&, qint64 surah) -> std::optional<RecitationTimeline> {
                std::vector<AyahTiming> ayahs;
                for (const MushafAyah& ayah : store->ayahs(surah)) {
                    AyahTiming timing;
                    timing.location = {surah, ayah.ayah};
                    // Ayahs count from 1 and times from 0: ayah 1 lasts from 0 to 1000 ms, ayah
                    // 255 from 254000 to 255000 ms, with no gap between neighbours.
                    timing.fromMs = (ayah.ayah - 1) * 1000;
                    timing.toMs = ayah.ayah * 1000;
                    timing.durationMs = 1000;
                    ayahs.push_back(timing);
                }
                return RecitationTimeline(surah, std::move(ayahs));
            },
            backends.factory(), std::chrono::milliseconds(16));
        controller = std::make_unique<AyahPlaybackController>(player, &reader, store);
    }

    // Members are destroyed from the last to the first, so the controller goes before the reader
    // it points to and before the audio folder and the fake output.
    test::AudioOnDisk audio;
    test::FakeAudioPlaybackFactory backends;
    ReaderPosition reader;
    std::unique_ptr<AyahPlaybackController> controller;
};

// Several rounds, because handling one event can post others, such as a layout request followed by
// a paint.
QImage grab(QWidget& widget) {
    for (int round = 0; round < 3; ++round) {
        QApplication::processEvents();
    }
    return widget.grab().toImage();
}

/// The bar at the foot of a desk-coloured strip, with its reciter menu open below it when `withMenu`.
QImage barRender(RealRecitation& recitation, const test::RealMushafEdition& edition, TarviloTheme theme,
                 Qt::LayoutDirection direction, bool withMenu,
                 const std::function<void()>& openDownloads = {}, bool withReciterDownloads = true) {
    QWidget host;
    TarviloTheme::set(host, theme);
    host.setAutoFillBackground(true);
    QPalette desk = host.palette();
    desk.setColor(QPalette::Window, theme.color(TarviloColorToken::desk));
    host.setPalette(desk);
    host.resize(1000, 120);
    // Without motion the bar is at its full presence at once, and no render catches it half faded.
    test::FakeMotionPreference still(true);
    auto* bar = new RecitationPlayerBar(withReciterDownloads ? recitation.audio.downloads.get() : nullptr,
                                        &still, host);
    bar->view()->setLayoutDirection(direction);
    bar->setOpenDownloads(openDownloads);
    // Connected before the store and the playback are set, so that a layout change they cause
    // already places the bar in the host.
    QObject::connect(bar, &RecitationPlayerBar::layoutChanged, &host,
                     [&] { bar->place(host.width(), host.height()); });
    bar->setStore(edition.store());
    bar->setPlayback(recitation.controller.get());
    host.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
    QImage image = grab(host);
    if (!withMenu) {
        return image;
    }
    // The menu opens under its button; the render shows both on one canvas.
    QToolButton* button = bar->view()->reciterButton();
    QMenu* menu = bar->view()->reciterMenu();
    // popup() returns at once, where exec() would wait for a choice and the menu could not be
    // grabbed.
    menu->popup(button->mapToGlobal(QPoint(0, button->height())));
    const QImage menuImage = grab(*menu);
    menu->hide();
    const QPoint at = button->mapTo(&host, QPoint(0, button->height()));
    // Tall enough for the menu and a margin of 8 below it: a button whose foot is at 90 with a
    // menu of 100 needs 198, more than the strip's 120.
    QImage canvas(QSize(image.width(), std::max(image.height(), at.y() + menuImage.height() + 8)),
                  QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(image.devicePixelRatio());
    canvas.fill(theme.color(TarviloColorToken::desk));
    QPainter painter(&canvas);
    painter.drawImage(QPoint(0, 0), image);
    // Right to left, the menu's right edge lines up with the button's: a button at 700 of width
    // 100 and a menu of width 180 put the menu at 620.
    painter.drawImage(QPoint(direction == Qt::RightToLeft ? at.x() + button->width() - menuImage.width() : at.x(),
                             at.y()),
                      menuImage);
    painter.end();
    return canvas;
}

// The view is never shown; QWidget::grab() also renders a hidden widget.
QImage popupRender(const MenuBarPlayerContent& content, TarviloTheme theme, Qt::LayoutDirection direction) {
    MenuBarPlayerView view;
    view.setLayoutDirection(direction);
    TarviloTheme::set(view, theme);
    // As the application's tray shows it: with the gear that opens the settings.
    view.setShowsSettings(true);
    view.setContent(content);
    return grab(view);
}

TEST(PlayerRenderTest, BarAndPopupOverTheRealEditionInThreeThemesAndArabic) {
    const test::RealMushafEdition* edition = test::RealMushafEdition::shared();
    if (edition == nullptr) {
        GTEST_SKIP() << "TARVILO_QUL_EXPORT does not name a QUL export folder";
    }
    RealRecitation recitation(*edition);
    recitation.controller->play({2, 255});
    ASSERT_EQ(recitation.controller->player().state(), RecitationPlayer::State::playing);
    recitation.reader.setVisiblePages(PageRange::single(1));

    // The light bar shows 2:255. The inner loop leaves 2:282 playing, so the sepia and dark bars
    // show that ayah.
    for (const TarviloTheme theme : kThemes) {
        const QString suffix = u"-"_qs + theme.id.rawValue();
        EXPECT_FALSE(test::writeRender(barRender(recitation, *edition, theme, Qt::LeftToRight, true),
                                       u"playerBar-controls"_qs + suffix)
                         .isEmpty());
        for (const MushafAyahKey ayah : {MushafAyahKey{1, 1}, MushafAyahKey{2, 282}}) {
            recitation.controller->play(ayah);
            const MenuBarPlayerContent content =
                MenuBarPlayerContent::make(*recitation.controller, edition->store().get());
            ASSERT_TRUE(content.arabic.has_value());
            test::writeRender(popupRender(content, theme, Qt::LeftToRight),
                              u"menuBarPlayer-%1-%2"_qs.arg(ayah.surah).arg(ayah.ayah) + suffix);
        }
    }

    // A long ayah fills four lines and scrolls; the first ayah takes one line.
    {
        recitation.controller->play({2, 282});
        MenuBarPlayerView view;
        view.setContent(MenuBarPlayerContent::make(*recitation.controller, edition->store().get()));
        ASSERT_TRUE(view.scene().arabic.has_value());
        EXPECT_EQ(view.scene().arabic->viewport.height(), 4 * MenuBarPlayerScene::arabicLineHeight());
        // The same view takes the short ayah after the long one, so this also checks that the
        // viewport shrinks again.
        recitation.controller->play({1, 1});
        view.setContent(MenuBarPlayerContent::make(*recitation.controller, edition->store().get()));
        EXPECT_EQ(view.scene().arabic->viewport.height(), MenuBarPlayerScene::arabicLineHeight());
    }

    // The notice face, with the downloads button where they can open.
    recitation.controller->stop();
    // Surah 2 goes for both reciters, so the notice does not depend on which of them is in use.
    // Surah 1 stays on disk for the Arabic renders below.
    QFile::remove(ReciterAudioStorage(recitation.audio.folder.path()).filePath(Reciter::qariAMurattal(), 2));
    QFile::remove(ReciterAudioStorage(recitation.audio.folder.path()).filePath(Reciter::qariCMurattal(), 2));
    recitation.controller->play({2, 1});
    ASSERT_TRUE(recitation.controller->notice().has_value());
    // An opener that does nothing is enough for the downloads button to show; the next render
    // passes none and has no button.
    test::writeRender(barRender(recitation, *edition, TarviloTheme::light, Qt::LeftToRight, false, [] {}),
                      u"playerBar-notice-light"_qs);
    test::writeRender(barRender(recitation, *edition, TarviloTheme::dark, Qt::LeftToRight, false),
                      u"playerBar-notice-noDownloads-dark"_qs);
    // A build without reciter downloads: the notice says the audio is not available, and leads nowhere.
    for (const TarviloTheme theme : {TarviloTheme::light, TarviloTheme::dark}) {
        // The opener is given here too, but the bar gets no downloads object, and that decides
        // both the wording and the missing button.
        test::writeRender(barRender(
                              recitation, *edition, theme, Qt::LeftToRight, false, [] {}, false),
                          u"playerBar-notice-unavailable-"_qs + theme.id.rawValue());
    }

    // The Arabic interface, right to left.
    Localization::install(*qApp, u"ar"_qs);
    recitation.controller->stop();
    // The audio of surah 1 is still there, so this plays and the bar shows its controls instead of
    // the notice.
    recitation.controller->play({1, 3});
    test::writeRender(barRender(recitation, *edition, TarviloTheme::light, Qt::RightToLeft, true),
                      u"playerBar-controls-ar"_qs);
    test::writeRender(popupRender(MenuBarPlayerContent::make(*recitation.controller, edition->store().get()),
                                  TarviloTheme::sepia, Qt::RightToLeft),
                      u"menuBarPlayer-1-3-ar"_qs);
    recitation.controller->stop();
    recitation.controller->play({2, 1});
    ASSERT_TRUE(recitation.controller->notice().has_value());
    test::writeRender(barRender(
                          recitation, *edition, TarviloTheme::light, Qt::RightToLeft, false, [] {}, false),
                      u"playerBar-notice-unavailable-ar"_qs);
    // Tests that run later in the same process look up their texts in this language again.
    Localization::install(*qApp, u"id"_qs);
}

} // namespace

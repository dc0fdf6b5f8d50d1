/*
 * Brings up the application's main window with or without the real data, moves it through one
 * state after another and writes a picture of each. RealDataApp owns the folders, the launcher and
 * the application, and install() must come before open(), because it creates the application that
 * open() asks for a window. Pages, fades and panel slides finish on the event loop, so a change to
 * the window has to settle before the window is grabbed. The Arabic case also switches the
 * process-wide translation, locale and layout direction, and does so before it builds its
 * application.
 */
#include "AppFolders.h"
#include "MainWindow.h"
#include "RootView.h"
#include "TarviloApp.h"
#include "mushafdata/MushafDataModel.h"
#include "navigation/ReadingLauncher.h"
#include "navigation/ResumeCard.h"
#include "navigation/TableOfContentsModel.h"
#include "navigation/TableOfContentsPanel.h"
#include "pagereader/AyahMenuOverlay.h"
#include "pagereader/MushafReaderView.h"
#include "pagereader/OverlayFade.h"
#include "pagereader/TranslationCardPresenter.h"
#include "pagereader/TranslationCardView.h"
#include "platform/Localization.h"
#include "reader/ReadingSettings.h"
#include "reader/focus/FocusMode.h"
#include "reader/library/BookmarkLibrary.h"
#include "reader/memorization/MemorizationMode.h"
#include "reader/mushaf/MushafPageScene.h"
#include "reader/mushaf/MushafPageView.h"
#include "reader/mushaf/MushafSpreadView.h"
#include "reader/navigation/LastReadPosition.h"
#include "reader/navigation/LastReadStore.h"
#include "reader/navigation/ReaderPosition.h"
#include "readingmenu/AaMenuPopover.h"
#include "support/RealDataRoot.h"
#include "support/RenderOutput.h"
#include "support/TestPaths.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

/// An application whose built-in data is the real default edition, installed by the data tool.
struct RealDataApp {
    // Members are built in this order and destroyed in reverse. The launcher reads
    // folders.defaults and the application is handed a pointer to the launcher, so the application
    // has to go first and the folders last.
    test::AppFolders folders{test::AppFolders::DataFolder::usable, false, false};
    ReadingLauncher launcher{LastReadStore(folders.defaults)};
    // Stays null until install() returns an empty string; open() relies on it being set.
    std::unique_ptr<TarviloApp> app;

    /// Empty when the data is in place, else why not.
    QString install(bool withData) {
        // The data goes in before the application is made, so that it is already in the folder
        // when the application starts. On failure the reason is returned and app stays null.
        if (withData) {
            if (QString why = test::installRealDataRoot(QStringLiteral(TARVILO_BINARY_DIR),
                                                        folders.folder.filePath(u"resources/MushafData"_qs));
                !why.isEmpty()) {
                return why;
            }
        }
        app = std::make_unique<TarviloApp>(folders.environment, &launcher);
        return {};
    }

    /// A new main window at a laptop's size, once its contents and pages are there.
    MainWindow* open() {
        MainWindow* window = app->newMainWindow();
        // The size is set before any waiting, so settle() compares the loaded pages with the
        // layout for this size.
        window->resize(1280, 800);
        RootView& root = window->rootView();
        // While the data panel shows, the window is returned as it is, with no wait for contents
        // or pages.
        if (!root.showsDataPanel()) {
            // qWaitFor keeps the event loop running, which lets the contents arrive. It is an
            // EXPECT because this function returns a value, and ASSERT macros only work in
            // functions that return void.
            EXPECT_TRUE(QTest::qWaitFor([&] { return root.navigation().contents().has_value(); }, 60000));
            settle(*window);
        }
        return window;
    }

    /// Lets page loads, cross-fades and panel slides finish.
    static void settle(MainWindow& window) {
        RootView& root = window.rootView();
        // All conditions must hold in the same poll. With a reader present, its spread must be
        // displayed, not be cross-fading and have as many pages as the layout asks for: one page
        // loaded of two keeps the wait going. Without a reader it is enough that no panel is
        // sliding.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return root.panelSlide() == nullptr &&
                       (!root.reader() ||
                        (root.reader()->displayed() && !root.reader()->isCrossFading() &&
                         root.reader()->displayed()->pages.size() == root.reader()->layoutGeometry().pages.size()));
            },
            60000));
        // One more round handles the events that the last step posted, before the caller grabs the
        // window.
        QCoreApplication::processEvents();
    }
};

/// The window with its popup reading menu drawn where it shows on screen.
QImage grabWithMenu(MainWindow& window) {
    // A popup is a top-level window of its own, so grabbing the main window leaves it out; it is
    // grabbed separately and painted in.
    QImage image = window.grab().toImage();
    if (AaMenuPopover* menu = window.rootView().readingMenu()) {
        QPainter painter(&image);
        // Both corners are taken in global coordinates, so their difference is the menu's place in
        // the window: a menu at (900, 150) over a window at (100, 50) is painted at (800, 100).
        // What reaches beyond the window's edge is cut off.
        painter.drawPixmap(menu->mapToGlobal(QPoint(0, 0)) - window.mapToGlobal(QPoint(0, 0)), menu->grab());
    }
    return image;
}

// Takes one window through its states in turn and leaves each state before entering the next, so
// that every picture shows a single feature over the same pages.
TEST(WindowRenderTest, TheRealEditionInEveryThemeWithPanelMenuFocusAndMemorization) {
    if (test::qulExportFolder().isEmpty()) {
        GTEST_SKIP() << "TARVILO_QUL_EXPORT does not name a QUL export folder";
    }
    RealDataApp data;
    const QString why = data.install(true);
    ASSERT_TRUE(why.isEmpty()) << why.toStdString();
    MainWindow* window = data.open();
    RootView& root = window->rootView();
    ASSERT_FALSE(root.showsDataPanel());
    root.position().jump(440);
    RealDataApp::settle(*window);

    // Running over allCases() gives a newly added theme its picture without a change here.
    for (const ReadingTheme theme : ReadingTheme::allCases()) {
        data.app->settings().update([theme](ReadingPreferences& p) { p.theme = theme; });
        RealDataApp::settle(*window);
        const QImage image = window->grab().toImage();
        EXPECT_FALSE(test::writeRender(image, u"window-"_qs + theme.rawValue()).isEmpty());
    }
    // The later pictures all use the light theme. No settle is needed yet, as the one after the
    // bookmarks covers this change too.
    data.app->settings().update([](ReadingPreferences& p) { p.theme = ReadingTheme::light; });

    // Bookmarks stored in the library: one in the memorization folder, one in no folder.
    BookmarkLibrary* library = data.app->library();
    ASSERT_NE(library, nullptr);
    // The index is checked first because the next statement dereferences it.
    ASSERT_TRUE(data.app->data().pageIndex());
    const std::vector<MushafAyahKey> ayahs =
        data.app->data().pageIndex()->ayahsOnPages(root.position().visiblePages());
    ASSERT_GE(ayahs.size(), 3U);
    const MushafAyahKey inFolder = ayahs[1];
    const MushafAyahKey loose = ayahs[ayahs.size() - 2];
    library->toggleBookmark(inFolder);
    // The bookmark exists because it was toggled on just before. The first folder is taken to be
    // the memorization folder, which the token check below confirms.
    library->move(*library->bookmark(inFolder), library->folders().front());
    library->toggleBookmark(loose);
    RealDataApp::settle(*window);
    // The dots of all pages in the spread are gathered, since the two bookmarks may lie on
    // different pages.
    std::vector<MushafPageScene::BookmarkDot> dots;
    for (MushafPageView* page : root.reader()->spreadView()->pageViews()) {
        dots.insert(dots.end(), page->scene().bookmarkDots.begin(), page->scene().bookmarkDots.end());
    }
    // Ayah and token must match in the same dot, so a dot on the right ayah with another folder's
    // token does not count.
    const auto shows = [&](const MushafAyahKey& ayah, TarviloBookmarkFolderToken token) {
        return std::any_of(dots.begin(), dots.end(),
                           [&](const auto& dot) { return dot.ayah == ayah && dot.token == token; });
    };
    EXPECT_TRUE(shows(inFolder, TarviloBookmarkFolderToken::bookmarkFolderMemorization));
    EXPECT_TRUE(shows(loose, TarviloBookmarkFolderToken::bookmarkFolderCustom));
    test::writeRender(window->grab().toImage(), u"window-bookmarkMarkers"_qs);
    // A second toggle removes each bookmark again, which keeps the dots out of the pictures that
    // follow.
    library->toggleBookmark(inFolder);
    library->toggleBookmark(loose);

    root.navigation().toggle();
    RealDataApp::settle(*window);
    ASSERT_TRUE(root.tableOfContentsPanel()->isVisible());
    test::writeRender(window->grab().toImage(), u"window-contentsPanel"_qs);
    root.navigation().close();
    RealDataApp::settle(*window);

    root.toggleReadingMenu();
    ASSERT_NE(root.readingMenu(), nullptr);
    // The menu is a separate window that settle() does not look at, so its exposure is waited for
    // here before it is grabbed.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(root.readingMenu()));
    test::writeRender(grabWithMenu(*window), u"window-readingMenu"_qs);
    root.closeReadingMenu();

    root.memorization().toggle();
    RealDataApp::settle(*window);
    ASSERT_TRUE(root.memorization().isActive());
    test::writeRender(window->grab().toImage(), u"window-memorization"_qs);
    // Memorization ends before focus mode begins, and the settle after enterFocus() waits for both
    // changes.
    root.memorization().toggle();

    root.enterFocus();
    RealDataApp::settle(*window);
    ASSERT_TRUE(root.focus().isActive());
    test::writeRender(window->grab().toImage(), u"window-focusMode"_qs);
    root.focus().toggle();
    window->close();
}

TEST(WindowRenderTest, WithoutDataAndInTheArabicInterface) {
    RealDataApp empty;
    ASSERT_TRUE(empty.install(false).isEmpty());
    MainWindow* bare = empty.open();
    ASSERT_TRUE(bare->rootView().showsDataPanel());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(bare));
    test::writeRender(bare->grab().toImage(), u"window-noData"_qs);
    bare->close();

    // The skip comes after the picture without data, so that one is made even where no export is
    // configured.
    if (test::qulExportFolder().isEmpty()) {
        GTEST_SKIP() << "TARVILO_QUL_EXPORT does not name a QUL export folder";
    }
    // The Arabic interface mirrors the bars and menus; the reader area keeps the contents panel on the left.
    ASSERT_TRUE(Localization::install(*qApp, u"ar"_qs));
    // These settings apply to the whole process and are in place before the application is made,
    // so its widgets are created under them.
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    // A default-constructed QLocale takes the current default, so this must come before
    // setDefault() to keep the old one for the end of the test.
    const QLocale locale;
    QLocale::setDefault(QLocale(u"ar"_qs));
    RealDataApp data;
    // Read last at Ya-Sin 36:6, page 440: the resume card shows the reference line too.
    LastReadStore(data.folders.defaults).save(LastReadPosition(440, MushafAyahKey{36, 6}));
    // The last read position is already saved at this point, before the application and its
    // contents panel exist to look for it.
    const QString why = data.install(true);
    ASSERT_TRUE(why.isEmpty()) << why.toStdString();
    MainWindow* window = data.open();
    window->rootView().navigation().toggle();
    RealDataApp::settle(*window);
    TableOfContentsPanel* panel = window->rootView().tableOfContentsPanel();
    ASSERT_NE(panel, nullptr);
    // An x of 0 in window coordinates means the panel touches the left edge, while its own
    // contents still run from right to left.
    EXPECT_EQ(panel->mapTo(window, QPoint(0, 0)).x(), 0);
    EXPECT_EQ(panel->layoutDirection(), Qt::RightToLeft);
    // The resume card's page in Arabic-Indic digits, its reference line in the fixed Latin form.
    ASSERT_NE(panel->resumeCard(), nullptr);
    // The three escapes are the Arabic-Indic digits 4, 4 and 0, the page saved above.
    EXPECT_TRUE(panel->resumeCard()->accessibleName().contains(u"\u0664\u0664\u0660"_qs))
        << panel->resumeCard()->accessibleName().toStdString();
    test::writeRender(window->grab().toImage(), u"window-arabicInterface"_qs);
    test::writeRender(panel->resumeCard()->grab().toImage(), u"window-arabicInterface-resumeCard"_qs);

    // Each printed page keeps its juz name at the left and its surah name at the right of the header.
    window->rootView().navigation().close();
    RealDataApp::settle(*window);
    const std::vector<MushafPageView*> pages = window->rootView().reader()->spreadView()->pageViews();
    ASSERT_FALSE(pages.empty());
    for (MushafPageView* page : pages) {
        const MushafPageScene& scene = page->scene();
        const QImage image = page->grab().toImage();
        // The letters, in the frame colour: the fold's soft shade over the paper does not count.
        const QColor ink = TarviloTheme::of(page).color(TarviloColorToken::frame);
        // Finds the smallest rectangle around the ink-coloured pixels in a part of the scene. The
        // page origin shifts the part into widget coordinates, toAlignedRect() rounds outward so
        // that no edge pixel is lost, and the intersection keeps pixelColor() inside the image.
        const auto inkIn = [&](const QRectF& rect) {
            const QRect area = rect.translated(page->pageOrigin()).toAlignedRect() & image.rect();
            // Starts out null, so uniting it with the first matching pixel gives just that pixel.
            // If nothing matches it stays empty, which the assertions below catch.
            QRect found;
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    const QColor pixel = image.pixelColor(x, y);
                    // The distance is the sum of the three channel differences. For an ink of
                    // (100, 80, 60), a pixel of (110, 95, 80) is 10 + 15 + 20 = 45 away and
                    // counts, which lets in slightly blended letter edges; a distance of 60 does
                    // not count.
                    if (std::abs(pixel.red() - ink.red()) + std::abs(pixel.green() - ink.green()) +
                            std::abs(pixel.blue() - ink.blue()) <
                        60) {
                        found |= QRect(x, y, 1, 1);
                    }
                }
            }
            return found;
        };
        const QRect juz = inkIn(scene.juzLabel.rect);
        const QRect surah = inkIn(scene.surahLabel.rect);
        ASSERT_FALSE(juz.isEmpty());
        ASSERT_FALSE(surah.isEmpty());
        const QPointF origin = page->pageOrigin();
        // The juz ink may start at most 3 pixels after its label's left edge: with the origin at
        // 20 and the label at 30, no later than 53. The surah check mirrors this at the right
        // edge.
        EXPECT_LE(juz.left() - (origin.x() + scene.juzLabel.rect.left()), 3);
        EXPECT_LE(origin.x() + scene.surahLabel.rect.right() - surah.right(), 3);
        // The gap must be wider than a quarter of the sheet. If the two names had changed sides,
        // it would be negative and fail.
        EXPECT_GT(surah.left() - juz.right(), scene.sheet.width() / 4);
    }
    test::writeRender(pages.front()->grab().toImage().copy(0, 0, pages.front()->width(), 80),
                      u"window-arabicInterface-pageHeader"_qs);

    // A tapped ayah's menu and translation card are laid out in the interface's direction over the pages.
    window->rootView().position().select({36, 6}, 440, true);
    MushafReaderView* reader = window->rootView().reader();
    // The selection above brings up the menu and the card; the card is waited for before its view
    // is asked for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return reader->translationCard()->isShown(); }, 60000));
    AyahMenuOverlay* menu = reader->ayahMenu();
    TranslationCardView* card = reader->translationCard()->view();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(card->layoutDirection(), Qt::RightToLeft);
    // A running fade would leave the overlays half transparent in the picture.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !OverlayFade::running(*menu) && !OverlayFade::running(*card); }, 60000));
    test::writeRender(window->grab().toImage(), u"window-arabicInterface-ayahMenu"_qs);
    window->close();
    // The saved locale returns, while direction and translation are set to fixed values for tests
    // that run later in this process.
    QLocale::setDefault(locale);
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    Localization::install(*qApp, u"id"_qs);
}

} // namespace

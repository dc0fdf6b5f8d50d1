/*
 * Draws the bookmark screen over a real Mushaf edition and writes the pictures out, with a few
 * checks on the data behind them. `RealLibrary` fills a temporary store and builds the libraries
 * on it, and `ScreenWindow` puts a `BookmarkScreen` over them in a shown window. One test goes
 * through three themes, then an empty library, then the Arabic interface. The windows of the
 * filled library share one `RealLibrary`, so a step that changed its data would show in the later
 * pictures. The test is skipped when no edition is available.
 */
#include "../SettledGrab.h"
#include "data/library/SQLiteLibraryStore.h"
#include "design/TarviloTheme.h"
#include "library/BookmarkScreen.h"
#include "library/KhatamMapView.h"
#include "library/NoteListView.h"
#include "platform/Localization.h"
#include "reader/library/AyahSnippetView.h"
#include "reader/library/BookmarkLibrary.h"
#include "reader/library/MushafPageAyahIndex.h"
#include "reader/library/NoteLibrary.h"
#include "reader/mushaf/MushafPageFontRegistry.h"
#include "reader/navigation/ReaderPosition.h"
#include "support/RealMushafEdition.h"
#include "support/RenderOutput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

/// A library with folders, bookmarks (one in Arabic-named folder, one without a page font problem), notes
/// with tags and juz 1 to 3 read, over the real edition.
struct RealLibrary {
    // Declared first so that it is destroyed last: the database file must outlive the store and
    // the libraries that use it.
    QTemporaryDir folder;
    std::shared_ptr<SQLiteLibraryStore> store =
        std::make_shared<SQLiteLibraryStore>(folder.filePath(QStringLiteral("library.sqlite")));
    std::unique_ptr<BookmarkLibrary> library;
    std::unique_ptr<NoteLibrary> notes;
    TableOfContents contents;
    ReaderPosition position{1, 604};

    explicit RealLibrary(const test::RealMushafEdition& edition) {
        const BookmarkFolder kajian = store->addFolder(QStringLiteral("Kajian Subuh"), BookmarkFolderColor::sage);
        const BookmarkFolder arabic =
            store->addFolder(QStringLiteral("\u0645\u0631\u0627\u062C\u0639\u0629 \u0627\u0644\u062C\u0645\u0639\u0629"),
                             BookmarkFolderColor::gold);
        store->addBookmark(1, 1, std::nullopt, 1);
        store->addBookmark(2, 255, kajian.id, 2);
        // Folder 2 is one of the three built-in folders a new store already holds. The four
        // bookmarks thus cover no folder, a built-in folder and both custom ones.
        store->addBookmark(2, 282, 2, 3);
        store->addBookmark(36, 1, arabic.id, 4);
        store->saveNote(2, 255, QStringLiteral("Ayat Kursi: dibaca setiap pagi dan petang, sebelum tidur."),
                        {QStringLiteral("tauhid"), QStringLiteral("dzikir")}, {{1, 1}}, 5);
        store->saveNote(36, 1, QStringLiteral("Jantung Al-Qur'an"), {QStringLiteral("yasin")}, {}, 6);
        // A note without text, only a tag. It shares the tag with the note on 2:255, so one tag
        // belongs to two notes.
        store->saveNote(1, 1, QString(), {QStringLiteral("tauhid")}, {}, 7);
        // The libraries are created after the store is filled, so they start out with all the rows
        // above.
        library = std::make_unique<BookmarkLibrary>(store);
        notes = std::make_unique<NoteLibrary>(store);
        contents = TableOfContents::load(*edition.store());
        library->setPageIndex(MushafPageAyahIndex::load(*edition.store()));
        // The juz list counts from zero: `juz()[2]` is juz 3, so this marks page 1 up to the last
        // page of juz 3.
        library->markRead(PageRange(1, contents.juz()[2].endPage));
        // One page inside juz 4, its fourth, which leaves that juz begun but not finished.
        library->markRead(PageRange::single(contents.juz()[3].startPage + 3));
        // A last-read position gives the screen a resume card to draw.
        position.record({2, 255}, 42, LastReadSource::wordTap);
    }
};

/// The widget once the layouts and the scroll bars they show or hide have settled.
/// A shown window of `height` holding a screen over `library`, `notes` and `position`.
struct ScreenWindow {
    QWidget window;
    // Owned by `window` as its child, so it is never deleted here.
    BookmarkScreen* screen = nullptr;

    ScreenWindow(BookmarkLibrary& library, NoteLibrary& notes, ReaderPosition& position,
                 const TableOfContents& contents, const test::RealMushafEdition& edition,
                 const MushafGlyphSource& glyphs, int height, TarviloTheme theme = TarviloTheme::light) {
        // The theme is on the window before the screen is built as its child, so the screen finds
        // it from the start.
        TarviloTheme::set(window, theme);
        screen = new BookmarkScreen(library, &notes, position, contents, edition.store(), glyphs, [] {}, &window);
        window.resize(BookmarkScreen::minimumWidth, height);
        screen->resize(window.size());
        window.show();
        // A constructor cannot use the ASSERT macros, which return from the function, so a window
        // that never shows is reported and the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};

} // namespace

TEST(BookmarkScreenRenderTest, RealDataInThreeThemesAndArabic) {
    const test::RealMushafEdition* edition = test::RealMushafEdition::shared();
    if (edition == nullptr) {
        GTEST_SKIP() << "TARVILO_QUL_EXPORT does not name a QUL export folder";
    }
    RealLibrary data(*edition);
    const std::shared_ptr<MushafPageFontRegistry> fonts = edition->makeFonts();
    const MushafGlyphSource glyphs{edition->store(), fonts, MushafLayoutEdition::madinah1405};

    // Juz 1 to 3 read, a page of juz 4: three done, one in progress.
    const KhatamProgress progress = data.library->progress(data.contents);
    ASSERT_EQ(progress.juz().size(), 30u);
    EXPECT_EQ(progress.completedJuzCount(), 3);
    EXPECT_EQ(progress.juz()[3].state(), KhatamProgress::State::inProgress);

    for (const TarviloTheme theme : {TarviloTheme::light, TarviloTheme::sepia, TarviloTheme::dark}) {
        const QString suffix = u"-"_qs + theme.id.rawValue();
        ScreenWindow shown(*data.library, *data.notes, data.position, data.contents, *edition, glyphs, 720, theme);
        BookmarkScreen* screen = shown.screen;
        QWidget& window = shown.window;
        // The snippets get their pages some time after the window shows, so the picture waits for
        // the first one. The check for an empty list comes first because `front()` needs an
        // element.
        QTRY_VERIFY(!screen->snippets().empty() && !screen->snippets().front()->model().heldPages().empty());
        EXPECT_FALSE(
            test::writeRender(test::grabSettled(window), u"bookmarkScreen-all"_qs + suffix).isEmpty());
        EXPECT_EQ(screen->shownBookmarks().size(), 4u);
        for (AyahSnippetView* snippet : screen->snippets()) {
            EXPECT_FALSE(snippet->scene().words.empty()) << snippet->ayah().surah << ":" << snippet->ayah().ayah;
        }

        // The keyboard focus on a juz of the khatam map and on a bookmark row, each with its ring.
        screen->khatamMap()->cellButtons().at(0)->setFocus(Qt::TabFocusReason);
        test::writeRender(test::grabSettled(window), u"bookmarkScreen-focusedCell"_qs + suffix);
        // The rows are newest first, so index 1 is 2:282, added with time 3, below 36:1 with time
        // 4.
        screen->bookmarkButtons().at(1)->setFocus(Qt::TabFocusReason);
        test::writeRender(test::grabSettled(window), u"bookmarkScreen-focusedRow"_qs + suffix);

        // A folder chosen: its row holds the focus.
        screen->selectFolder(data.library->folders()[3].id);
        test::writeRender(test::grabSettled(window), u"bookmarkScreen-folder"_qs + suffix);

        screen->selectNotes();
        test::writeRender(test::grabSettled(window), u"bookmarkScreen-notes"_qs + suffix);
        // Chip 0 is the one that clears the filter, so chip 1 is the first tag.
        screen->noteList()->chipButtons().at(1)->setFocus(Qt::TabFocusReason);
        test::writeRender(test::grabSettled(window), u"bookmarkScreen-notesFocusedChip"_qs + suffix);

        // Leaves notes mode and the chosen folder, so the editor is drawn beside the full bookmark
        // list.
        screen->selectFolder(std::nullopt);
        screen->startNewFolder();
        QTest::keyClicks(screen->folderNameField(), QStringLiteral("Hafalan juz 30"));
        test::writeRender(test::grabSettled(window), u"bookmarkScreen-folderEditor"_qs + suffix);
        // The typed name is never submitted, so the next theme finds the same folders in the
        // shared library.
        screen->cancelNewFolder();
    }

    // An empty library.
    QTemporaryDir emptyFolder;
    const auto emptyStore =
        std::make_shared<SQLiteLibraryStore>(emptyFolder.filePath(QStringLiteral("library.sqlite")));
    BookmarkLibrary emptyLibrary(emptyStore);
    NoteLibrary emptyNotes(emptyStore);
    // Nothing has been recorded here, so this screen has no last-read position to offer.
    ReaderPosition fresh(1, 604);
    {
        ScreenWindow shown(emptyLibrary, emptyNotes, fresh, data.contents, *edition, glyphs,
                           BookmarkScreen::minimumHeight);
        BookmarkScreen* screen = shown.screen;
        QWidget& window = shown.window;
        test::writeRender(test::grabSettled(window), u"bookmarkScreen-empty"_qs);
        screen->selectNotes();
        test::writeRender(test::grabSettled(window), u"bookmarkScreen-emptyNotes"_qs);
    }

    // The Arabic interface.
    ASSERT_TRUE(Localization::install(*qApp, u"ar"_qs));
    // The translator and the layout direction belong to the whole application, so both are set
    // before the screen is built and set back after its window is gone.
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    {
        ScreenWindow shown(*data.library, *data.notes, data.position, data.contents, *edition, glyphs, 720);
        BookmarkScreen* screen = shown.screen;
        QWidget& window = shown.window;
        QTRY_VERIFY(!screen->snippets().empty() && !screen->snippets().front()->model().heldPages().empty());
        test::writeRender(test::grabSettled(window), u"bookmarkScreen-arabic"_qs);
        screen->khatamMap()->cellButtons().at(0)->setFocus(Qt::TabFocusReason);
        test::writeRender(test::grabSettled(window), u"bookmarkScreen-arabicFocusedCell"_qs);
        screen->selectNotes();
        test::writeRender(test::grabSettled(window), u"bookmarkScreen-arabicNotes"_qs);
        screen->noteList()->chipButtons().at(1)->setFocus(Qt::TabFocusReason);
        test::writeRender(test::grabSettled(window), u"bookmarkScreen-arabicNotesFocusedChip"_qs);
    }
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    Localization::install(*qApp, u"id"_qs);
    // The last window has left its scope by now, so nothing still draws with these fonts.
    fonts->unregisterAll();
}

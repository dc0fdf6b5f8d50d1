#pragma once

#include "data/library/SQLiteLibraryStore.h"
#include "library/BookmarkScreen.h"
#include "reader/library/BookmarkLibrary.h"
#include "reader/library/NoteLibrary.h"
#include "reader/navigation/ReaderPosition.h"
#include "support/FaultyLibraryStore.h"
#include "support/FaultyMushafStore.h"
#include "support/TableOfContentsDataset.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

namespace tarvilo::test {

/// A bookmark screen over a library in a temporary folder and a store that knows the pages of the first and
/// last ayahs of every juz and the last ayah of every surah (so 2:142 is on page 22 and 2:200 has no page).
struct LibraryScreenRig {
    QTemporaryDir folder;
    std::shared_ptr<SQLiteLibraryStore> real =
        std::make_shared<SQLiteLibraryStore>(folder.filePath(QStringLiteral("library.sqlite")));
    std::shared_ptr<FaultyLibraryStore> store = std::make_shared<FaultyLibraryStore>(real);
    std::shared_ptr<FaultyMushafStore> mushaf =
        std::make_shared<FaultyMushafStore>(pagedTableOfContentsDataset());
    TableOfContents contents = TableOfContents::load(*mushaf);
    std::unique_ptr<BookmarkLibrary> library;
    std::unique_ptr<NoteLibrary> notes;
    ReaderPosition position{1, 604};
    int closes = 0;
    std::unique_ptr<BookmarkScreen> screen;

    /// With `withNotes` false the screen has no note library.
    explicit LibraryScreenRig(bool withNotes = true) {
        library = std::make_unique<BookmarkLibrary>(store);
        if (withNotes) {
            notes = std::make_unique<NoteLibrary>(store);
        }
    }

    /// Makes the screen (after the test filled the store, reloading the libraries first).
    BookmarkScreen& open(std::optional<MushafGlyphSource> glyphs = std::nullopt, bool withContents = true) {
        library->reload();
        if (notes) {
            notes->reload();
        }
        screen = std::make_unique<BookmarkScreen>(*library, notes.get(), position,
                                                  withContents ? std::optional(contents) : std::nullopt, mushaf,
                                                  glyphs, [this] { ++closes; });
        screen->resize(BookmarkScreen::minimumWidth, BookmarkScreen::minimumHeight);
        return *screen;
    }

    /// Lets the screen follow what changed.
    static void settle() { QCoreApplication::processEvents(); }

    std::vector<QString> sidebarTitles() const {
        std::vector<QString> titles;
        for (const BookmarkScreen::SidebarRow& row : screen->shownSidebar()) {
            titles.push_back(row.title);
        }
        return titles;
    }
    std::vector<QString> selectedTitles() const {
        std::vector<QString> titles;
        for (const BookmarkScreen::SidebarRow& row : screen->shownSidebar()) {
            if (row.selected) {
                titles.push_back(row.title);
            }
        }
        return titles;
    }
};

} // namespace tarvilo::test

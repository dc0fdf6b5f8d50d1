/*
 * Shows and takes away one window's bookmark sheet, driven by a single flag. Opening, closing and
 * losing the page source all go through setShowsBookmarks, which checks the preconditions, builds
 * or dismisses the sheet and then signals. The last source and contents are kept here, so they can
 * arrive before the sheet opens and are also passed to a screen that is already open.
 */
#include "library/BookmarkSheetPresenter.h"

#include "design/components/TarviloSheet.h"
#include "library/BookmarkScreen.h"
#include "reader/library/BookmarkLibrary.h"
#include "reader/library/NoteLibrary.h"
#include "reader/navigation/ReaderPosition.h"

namespace tarvilo {

BookmarkSheetPresenter::BookmarkSheetPresenter(QWidget& window, BookmarkLibrary* library, NoteLibrary* notes,
                                               ReaderPosition& position, QObject* parent)
    : QObject(parent), window_(&window), library_(library), notes_(notes), position_(position) {}

BookmarkSheetPresenter::~BookmarkSheetPresenter() {
    // The callbacks given to the sheet and the screen capture this presenter, so the sheet must
    // not outlive it.
    delete sheet_.data();
}

TarviloSheet* BookmarkSheetPresenter::sheet() const {
    return sheet_;
}

BookmarkScreen* BookmarkSheetPresenter::screen() const {
    return screen_;
}

MushafGlyphSource BookmarkSheetPresenter::glyphs(const MushafPageSource& source) {
    return source.glyphSource.value_or(MushafGlyphSource{source.store, source.fonts, source.edition});
}

void BookmarkSheetPresenter::open() {
    setShowsBookmarks(true);
}

void BookmarkSheetPresenter::close() {
    setShowsBookmarks(false);
}

void BookmarkSheetPresenter::setSource(const std::optional<MushafPageSource>& source) {
    source_ = source;
    if (!source_) {
        setShowsBookmarks(false);
        return;
    }
    if (screen_) {
        screen_->setSource(source_->store, glyphs(*source_));
    }
}

void BookmarkSheetPresenter::setContents(const std::optional<TableOfContents>& contents) {
    contents_ = contents;
    if (screen_) {
        screen_->setContents(contents_);
    }
}

void BookmarkSheetPresenter::setShowsBookmarks(bool shows) {
    // Only opening can be refused; clearing the flag needs none of these. present() dereferences
    // the library and the source on the strength of this check.
    if (shows && (!library_ || !source_ || !window_)) {
        return;
    }
    if (shows == showsBookmarks_) {
        return;
    }
    // Set before the sheet is touched, so a nested close() finds the flag already cleared and
    // returns above.
    showsBookmarks_ = shows;
    if (shows) {
        present();
    } else if (sheet_) {
        sheet_->dismiss();
        sheet_ = nullptr;
        screen_ = nullptr;
    }
    Q_EMIT showsBookmarksChanged();
}

void BookmarkSheetPresenter::present() {
    // Each presentation starts afresh: "All" selected, no notes mode, no folder editor.
    sheet_ = new TarviloSheet(window_, QSize(BookmarkScreen::minimumWidth, BookmarkScreen::minimumHeight),
                              [this] { close(); });
    screen_ = new BookmarkScreen(*library_, notes_, position_, contents_, source_->store, glyphs(*source_),
                                 [this] { close(); });
    sheet_->setContent(screen_);
    sheet_->setAccessibleName(qtTrId("bookmark.title"));
    sheet_->setWindowTitle(qtTrId("bookmark.title"));
    sheet_->open();
}

} // namespace tarvilo

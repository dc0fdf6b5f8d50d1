#pragma once

#include "reader/mushaf/MushafPageSource.h"
#include "reader/navigation/TableOfContents.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

class QWidget;

namespace tarvilo {

class BookmarkLibrary;
class BookmarkScreen;
class NoteLibrary;
class ReaderPosition;
class TarviloSheet;

/// The bookmark sheet of one main window: while `showsBookmarks` is set, and only while the bookmark library
/// and the active page source both exist, the window shows the bookmark screen in a sheet. The screen's
/// close action, Escape and the window's close button clear the flag, which takes the sheet away; so do the
/// screen's actions that move the reader. A new page source or table of contents is handed to the open
/// screen; losing the page source closes it.
class BookmarkSheetPresenter : public QObject {
    Q_OBJECT
public:
    /// `window` is the main window (or a widget in it); the libraries and the position outlive the presenter.
    BookmarkSheetPresenter(QWidget& window, BookmarkLibrary* library, NoteLibrary* notes, ReaderPosition& position,
                           QObject* parent = nullptr);
    ~BookmarkSheetPresenter() override;

    bool showsBookmarks() const { return showsBookmarks_; }
    /// Sets the flag (a request without library or page source changes nothing).
    void open();
    /// Clears the flag.
    void close();

    /// The active edition's page source; none closes the sheet.
    void setSource(const std::optional<MushafPageSource>& source);
    void setContents(const std::optional<TableOfContents>& contents);

    /// The sheet and its screen while shown; null otherwise.
    TarviloSheet* sheet() const;
    BookmarkScreen* screen() const;

    /// The glyph source a screen draws snippets with: the page source's own, else its store, fonts and
    /// edition.
    static MushafGlyphSource glyphs(const MushafPageSource& source);

Q_SIGNALS:
    void showsBookmarksChanged();

private:
    void setShowsBookmarks(bool shows);
    void present();

    QPointer<QWidget> window_;
    QPointer<BookmarkLibrary> library_;
    QPointer<NoteLibrary> notes_;
    ReaderPosition& position_;
    std::optional<MushafPageSource> source_;
    std::optional<TableOfContents> contents_;
    bool showsBookmarks_ = false;
    QPointer<TarviloSheet> sheet_;
    QPointer<BookmarkScreen> screen_;
};

} // namespace tarvilo

#pragma once

#include "data/library/AyahNote.h"
#include "data/library/Bookmark.h"
#include "data/library/BookmarkFolder.h"
#include "design/tokens/TarviloBookmarkFolderToken.h"
#include "reader/library/KhatamProgress.h"
#include "reader/mushaf/MushafGlyphSource.h"
#include "reader/navigation/TableOfContents.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollArea;
class QVBoxLayout;

namespace tarvilo {

class AyahSnippetView;
class BookmarkLibrary;
class KhatamMapView;
class MushafStore;
class NoteLibrary;
class NoteListView;
class ReaderPosition;
class ResumeCard;
class RowAppearance;
class TarviloIconButton;

/// The bookmark library screen: a folder sidebar ("All", the folders with their counts, the notes entry, a
/// control that creates a folder) and the main area beside it (a header with the title and a close button,
/// then either the note list or a column with the resume card, the khatam map and the bookmarks of the
/// chosen folder). A bookmark, a juz, the resume card or a note moves the window's reading position and
/// closes the screen; moving or removing a bookmark, deleting a folder and starting the next khatam leave it
/// open. Escape closes the screen, except inside the folder editor (its name field and its Create button),
/// where it cancels the new folder.
///
/// Follows the libraries and the reading position as they change; its selection is its own and starts at
/// "All" with each new screen. Every text from the user (folder names, notes, tags) is plain text.
class BookmarkScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int minimumWidth = 880;
    static constexpr int minimumHeight = 560;
    static constexpr int sidebarWidth = 220;
    static constexpr int resumeMaximumWidth = 320;
    static constexpr int snippetMaximumWidth = 280;

    /// The selection: which folder's bookmarks show (none: all), or the note list.
    struct Selection {
        std::optional<qint64> folderID;
        bool showsNotes = false;
        bool operator==(const Selection&) const = default;
    };

    /// One entry of the sidebar.
    struct SidebarRow {
        enum class Kind { all, folder, notes };
        Kind kind = Kind::all;
        std::optional<BookmarkFolder> folder;
        QString title;
        /// The colour dot; none on "All" and the notes entry.
        std::optional<TarviloBookmarkFolderToken> dot;
        qint64 count = 0;
        bool selected = false;
        /// Only custom folders offer deletion.
        bool deletable = false;
        bool operator==(const SidebarRow&) const = default;
    };
    /// "All", every folder in the library's order, and the notes entry when there is a note library.
    static std::vector<SidebarRow> sidebarRows(const BookmarkLibrary& library, const NoteLibrary* notes,
                                               const Selection& selection);
    /// The colour of the next custom folder: sage, gold, ribbon, text-muted by the number of custom folders.
    static BookmarkFolderColor nextFolderColor(const std::vector<BookmarkFolder>& folders);
    /// The listed folder with `id`; none for none or a folder not listed.
    static std::optional<BookmarkFolder> folder(const BookmarkLibrary& library, std::optional<qint64> id);

    /// One bookmark of the list.
    struct BookmarkRow {
        Bookmark bookmark;
        QString reference;
        /// None when the store has no page for the ayah or fails: no detail, and pressing does nothing.
        std::optional<qint64> page;
        std::optional<QString> detail;
        /// The dot's colour; none draws it in "border" (a bookmark in no listed folder).
        std::optional<TarviloBookmarkFolderToken> dot;
        bool operator==(const BookmarkRow&) const = default;
    };
    /// The bookmarks of `folder` (all of them without one), newest first.
    static std::vector<BookmarkRow> bookmarkRows(const BookmarkLibrary& library, const NoteLibrary* notes,
                                                 MushafStore& store, const std::optional<BookmarkFolder>& folder);
    /// "bookmark.row.detail" with the page, or "bookmark.row.detail.folder" with the folder's name and the
    /// page; then " · " and "bookmark.row.hasNote" when the ayah has a note.
    static QString detail(qint64 page, const std::optional<BookmarkFolder>& folder, bool hasNote);
    /// "bookmark.list.all" without a folder, else the folder's name.
    static QString listTitle(const std::optional<BookmarkFolder>& folder);

    /// `notes`, `contents` and `glyphs` may be absent; `library`, `notes` and `position` outlive the screen.
    BookmarkScreen(BookmarkLibrary& library, NoteLibrary* notes, ReaderPosition& position,
                   std::optional<TableOfContents> contents, std::shared_ptr<MushafStore> store,
                   std::optional<MushafGlyphSource> glyphs, std::function<void()> onClose,
                   QWidget* parent = nullptr);
    ~BookmarkScreen() override;

    /// The loaded table of contents changed.
    void setContents(std::optional<TableOfContents> contents);
    /// The active edition changed: its store and glyph source.
    void setSource(std::shared_ptr<MushafStore> store, std::optional<MushafGlyphSource> glyphs);

    const Selection& selection() const { return selection_; }

    // The actions of the controls.

    /// A folder row (none: "All"): leaves notes mode and selects it; the keyboard focus goes to its row.
    void selectFolder(std::optional<qint64> folderID);
    /// The notes row: notes mode on, the folder selection kept; the keyboard focus goes to its row.
    void selectNotes();
    /// Opens the folder-name editor with the keyboard focus in its field.
    void startNewFolder();
    /// Creates a custom folder from the field (trimmed; a blank name creates nothing) in the next colour and
    /// selects it; closes the editor in every case.
    void createFolder();
    /// Closes the editor without creating anything.
    void cancelNewFolder();
    /// Deletes a custom folder; "All" is selected again when it was the selected one.
    void deleteFolder(const BookmarkFolder& folder);
    void openBookmark(const BookmarkRow& row);
    void openNote(const AyahNote& note);
    void openJuz(const KhatamProgress::Juz& juz);
    void resume();
    /// Completes the khatam. When the library refuses (its stored count no longer reads), the khatam map says
    /// so and offers to count again from zero, which completes this khatam as the first.
    void startNextKhatam();
    /// Sets the khatam count to 0 and completes the khatam; the notice stays when the library refuses.
    void restartKhatamCount();

    /// The items of a bookmark's menu: "bookmark.move" with "bookmark.move.none" and every folder, then
    /// "bookmark.remove" last.
    void fillActions(QMenu& menu, const Bookmark& bookmark);
    /// The items of a sidebar row's menu: "bookmark.folder.delete" for a custom folder, nothing else.
    void fillFolderActions(QMenu& menu, const SidebarRow& row);

    // What is shown, for tests.

    bool isAddingFolder() const { return addingFolder_; }
    QLineEdit* folderNameField() const { return folderField_; }
    QAbstractButton* newFolderButton() const { return newFolderButton_; }
    QAbstractButton* createFolderButton() const { return createButton_; }
    const std::vector<SidebarRow>& shownSidebar() const { return shownSidebar_; }
    /// The sidebar's row buttons, in order.
    std::vector<QAbstractButton*> sidebarButtons() const;
    QLabel* titleLabel() const { return title_; }
    TarviloIconButton* closeButton() const { return closeButton_; }
    /// Null outside notes mode.
    NoteListView* noteList() const;
    /// Null in notes mode or while absent.
    KhatamMapView* khatamMap() const;
    ResumeCard* resumeCard() const;
    QLabel* listTitle() const;
    /// Null unless the list is empty.
    QLabel* emptyText() const;
    const std::vector<BookmarkRow>& shownBookmarks() const { return shownBookmarks_; }
    /// The row buttons, one per shown bookmark.
    std::vector<QAbstractButton*> bookmarkButtons() const;
    /// The rows' menu buttons.
    std::vector<QAbstractButton*> bookmarkMenuButtons() const;
    std::vector<AyahSnippetView*> snippets() const;
    QScrollArea* bookmarkColumn() const;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void scheduleRefresh();
    void refresh();
    void rebuildSidebar();
    /// Gives the keyboard focus to the highlighted sidebar row.
    void focusSelectedRow();
    void rebuildMain();
    void rebuildBookmarkColumn();
    QWidget* makeBookmarkRow(const BookmarkRow& row, bool divider);
    void showMenu(const Bookmark& bookmark, const QPoint& at);
    void close();

    QPointer<BookmarkLibrary> library_;
    QPointer<NoteLibrary> notes_;
    QPointer<ReaderPosition> position_;
    std::optional<TableOfContents> contents_;
    std::shared_ptr<MushafStore> store_;
    std::optional<MushafGlyphSource> glyphs_;
    std::function<void()> onClose_;

    Selection selection_;
    bool addingFolder_ = false;
    /// The last start of the next khatam was refused; the khatam map shows it until a start goes through.
    bool khatamRefused_ = false;
    bool refreshPending_ = false;
    bool mainShowsNotes_ = false;
    std::vector<SidebarRow> shownSidebar_;
    std::vector<BookmarkRow> shownBookmarks_;

    QWidget* sidebar_ = nullptr;
    QVBoxLayout* sidebarRows_ = nullptr;
    QAbstractButton* newFolderButton_ = nullptr;
    QWidget* folderEditor_ = nullptr;
    QLineEdit* folderField_ = nullptr;
    QAbstractButton* createButton_ = nullptr;
    QLabel* title_ = nullptr;
    TarviloIconButton* closeButton_ = nullptr;
    QVBoxLayout* content_ = nullptr;
    QPointer<NoteListView> noteList_;
    QPointer<QScrollArea> column_;
    RowAppearance* appearance_ = nullptr;
    QPointer<KhatamMapView> khatam_;
    QPointer<ResumeCard> resume_;
    QPointer<QLabel> listTitle_;
    QPointer<QLabel> empty_;
    std::vector<QPointer<QAbstractButton>> rowButtons_;
    std::vector<QPointer<QAbstractButton>> menuButtons_;
    std::vector<QPointer<AyahSnippetView>> snippets_;
};

} // namespace tarvilo

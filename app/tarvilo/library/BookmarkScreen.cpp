/*
 * Builds the bookmark screen: a sidebar of "All", the folders and the notes beside a main area
 * holding either the note list or a scrolling column of resume card, khatam map and bookmark rows.
 * User actions change `selection_` or the library and then call `refresh`; signals from the
 * library, notes and position reach it through a timer that merges bursts. Sidebar buttons are
 * updated in place while their entries stay the same, whereas the bookmark column is deleted and
 * built anew. Opening a bookmark, note, juz or the last-read page moves the reader position, then
 * closes the screen.
 */
#include "library/BookmarkScreen.h"

#include "data/mushaf/MushafStore.h"
#include "design/TarviloTheme.h"
#include "design/components/RowAppearance.h"
#include "design/components/TarviloAccessibility.h"
#include "design/components/TarviloFocusRing.h"
#include "design/components/TarviloIconButton.h"
#include "design/components/TarviloLabel.h"
#include "design/components/TarviloShapePainter.h"
#include "design/components/TarviloSymbol.h"
#include "design/tokens/TarviloTextStyle.h"
#include "library/BookmarkFolderDisplay.h"
#include "library/KhatamMapView.h"
#include "library/LibraryTextButton.h"
#include "library/NoteListView.h"
#include "navigation/ResumeCard.h"
#include "pagereader/AyahMenuOverlay.h"
#include "reader/library/AyahSnippetView.h"
#include "reader/library/BookmarkLibrary.h"
#include "reader/library/NoteLibrary.h"
#include "reader/navigation/ReaderPosition.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <cmath>

namespace tarvilo {

namespace {

/// How far the keyboard-focus ring of the screen's buttons lies outside their shape.
constexpr qreal kLibraryFocusOutset = 2;
/// A bookmark row's label: room for the dot and the gap after it, then the texts, the spacing, the snippet.
constexpr int kBookmarkRowLeading = 12 + 16;
// Used twice, as the spacing of the row's layout and in the width sum of `fitSnippet`; the two
// have to agree or the snippet gets the wrong room.
constexpr int kBookmarkRowSpacing = 16;

// An empty result has visible effects: `bookmarkRows` then leaves out the detail text, and
// `openBookmark` and `openNote` do nothing.
std::optional<qint64> pageOf(MushafStore& store, qint64 surah, qint64 ayah) {
    try {
        return store.pageNumber(surah, ayah);
    } catch (const std::exception&) {
        // A failing store reads like one without the page.
        return std::nullopt;
    }
}

/// The widgets of `pointers` that still exist.
template <typename T> std::vector<T*> live(const std::vector<QPointer<T>>& pointers) {
    // The rebuilds delete widgets without telling the lists that point to them; the `QPointer`
    // entries turn null by themselves and are skipped here.
    std::vector<T*> widgets;
    for (const QPointer<T>& pointer : pointers) {
        if (pointer) {
            widgets.push_back(pointer);
        }
    }
    return widgets;
}

/// A menu item's text for a user's folder name: elided to a readable width, its ampersands shown as written
/// rather than taken as shortcut marks.
QString menuText(const QString& name) {
    // Eliding comes before the doubling, so the width is measured on the text the user will see
    // and the cut cannot split a doubled ampersand. "A & B" leaves here as "A && B", which the
    // menu shows as "A & B".
    const QString elided = QFontMetricsF(QFont()).elidedText(name, Qt::ElideRight, 320);
    return QString(elided).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

/// `text` between the first-strong isolate and its pop: set in its own direction inside other text.
QString isolated(const QString& text) {
    return QChar(0x2068) + text + QChar(0x2069);
}

/// Draws `text` elided to `rect` in one style and colour.
void drawLine(QPainter& painter, const QRectF& rect, const QString& text, TarviloTextStyle style,
              const QColor& color, Qt::Alignment alignment) {
    const QFont font = style.format().font;
    painter.setFont(font);
    painter.setPen(color);
    const QString shown = QFontMetricsF(font).elidedText(text, Qt::ElideRight, rect.width());
    painter.drawText(rect, alignment | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

/// One sidebar entry: an optional colour dot (or the note symbol), the title, the count at the trailing end;
/// "paper-raised" behind a selected entry. The whole rounded row is clickable.
class SidebarRowButton : public QAbstractButton {
public:
    SidebarRowButton(BookmarkScreen::SidebarRow row, QWidget* parent)
        : QAbstractButton(parent), row_(std::move(row)) {
        // The selected state first: it chooses the accessible interface, which the first accessibility
        // event (the name's) makes for good.
        TarviloAccessibility::setSelected(*this, row_.selected);
        setAccessibleName(row_.title);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        new TarviloFocusRing(*this, kLibraryFocusOutset, 6);
    }

    const BookmarkScreen::SidebarRow& row() const { return row_; }
    /// Whether `row` is the entry this button stands for ("All", the same folder, or the notes).
    bool standsFor(const BookmarkScreen::SidebarRow& row) const {
        // Only the kind and the folder's id are compared, so a folder whose title, count or
        // selection changed is still the same entry. "All" and the notes have no folder; for them
        // two empty optionals compare equal and the kind decides.
        return row.kind == row_.kind && (row.folder ? std::optional(row.folder->id) : std::nullopt) ==
                                            (row_.folder ? std::optional(row_.folder->id) : std::nullopt);
    }
    /// Shows the entry's new title, count and selection; the button, and the keyboard focus on it, stay.
    void setRow(const BookmarkScreen::SidebarRow& row) {
        if (row == row_) {
            return;
        }
        row_ = row;
        setAccessibleName(row_.title);
        TarviloAccessibility::setSelected(*this, row_.selected);
        update();
    }
    std::function<void(const QPoint&)> onContextMenu;

    QSize sizeHint() const override {
        // Measured in the strong style even for a row painted in the normal one, so selecting a
        // row does not change its height. The 24 taken off the width are the sidebar's two side
        // margins of 12. A line height of 17.3 gives 18 + 16 = 34.
        const qreal line = QFontMetricsF(TarviloTextStyle(TarviloTextStyle::bodyStrong).format().font).height();
        return QSize(BookmarkScreen::sidebarWidth - 24, static_cast<int>(std::ceil(line)) + 16);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const TarviloTheme theme = TarviloTheme::of(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF shape(rect());
        if (row_.selected) {
            TarviloShapePainter::fill(painter, shape, 6, theme.color(TarviloColorToken::paperRaised));
        }
        const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
        // The positions below are worked out for left-to-right and mirrored here, since painting
        // does not follow the layout direction by itself. In a row 200 wide, the dot at 8 to 20
        // moves to 180 to 192, again 8 from its edge.
        const auto visual = [&](const QRectF& r) {
            return rightToLeft ? QRectF(shape.width() - r.right(), r.top(), r.width(), r.height()) : r;
        };
        qreal x = 8;
        const qreal middle = shape.height() / 2;
        if (row_.kind == BookmarkScreen::SidebarRow::Kind::notes) {
            TarviloSymbol::paint(painter, QStringLiteral("note.text"), visual(QRectF(x, middle - 6, 12, 12)),
                                 theme.color(TarviloColorToken::textMuted));
            x += 12 + 12;
        } else if (row_.dot) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(theme.color(*row_.dot));
            painter.drawEllipse(visual(QRectF(x, middle - 6, 12, 12)));
            x += 12 + 12;
        }
        const QString count = QString::number(row_.count);
        const TarviloTextFormat caption = TarviloTextStyle(TarviloTextStyle::caption).format();
        // The count is measured first because the title gets what is left. In a row 200 wide with
        // a count 20 wide, the count starts at 172; after a dot the title starts at 32 and may
        // take 172 - 12 - 32 = 128. In a very narrow row the title's width stops at 0 instead of
        // going negative.
        const qreal countWidth = QFontMetricsF(caption.font).horizontalAdvance(count);
        const qreal countLeft = shape.width() - 8 - countWidth;
        // The rectangle is one unit wider than the measured count, so that rounding does not make
        // `drawLine` elide the number.
        drawLine(painter, visual(QRectF(countLeft, 0, countWidth + 1, shape.height())), count,
                 TarviloTextStyle::caption, theme.color(TarviloColorToken::textMuted), Qt::AlignLeading);
        drawLine(painter, visual(QRectF(x, 0, std::max<qreal>(0, countLeft - 12 - x), shape.height())), row_.title,
                 row_.selected ? TarviloTextStyle::bodyStrong : TarviloTextStyle::body,
                 theme.color(TarviloColorToken::text), rightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    }

    void contextMenuEvent(QContextMenuEvent* event) override {
        if (onContextMenu) {
            onContextMenu(event->globalPos());
        }
    }

private:
    BookmarkScreen::SidebarRow row_;
};

/// The dashed "+ New Folder" control.
class NewFolderButton : public QAbstractButton {
public:
    NewFolderButton(QWidget* parent, QWidget* sidebar) : QAbstractButton(parent) {
        setText(QStringLiteral("+ ") + qtTrId("bookmark.folder.new"));
        setAccessibleName(qtTrId("bookmark.folder.new"));
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        // In the sidebar: its own slot holds it edge to edge.
        new TarviloFocusRing(*this, kLibraryFocusOutset, 6, sidebar);
    }

    QSize sizeHint() const override {
        const qreal line = QFontMetricsF(TarviloTextStyle(TarviloTextStyle::body).format().font).height();
        return QSize(BookmarkScreen::sidebarWidth - 24, static_cast<int>(std::ceil(line)) + 16);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const TarviloTheme theme = TarviloTheme::of(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(theme.color(TarviloColorToken::border), 1);
        // Dash lengths are in units of the pen's width, which is 1 here: 4 drawn, 3 left open.
        pen.setDashPattern({4, 3});
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // A pen of width 1 is centred on its path, so the path is inset by half a unit to keep the
        // stroke inside the widget. The corner radius shrinks by the same half, from 6 to 5.5.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5.5, 5.5);
        drawLine(painter, QRectF(rect()).adjusted(8, 0, -8, 0), text(), TarviloTextStyle::body,
                 theme.color(TarviloColorToken::textMuted), Qt::AlignLeading);
    }
};

/// A bookmark's clickable part: the dot, the reference over the detail, and the glyph snippet at the
/// trailing end.
class BookmarkRowButton : public QAbstractButton {
public:
    BookmarkRowButton(const BookmarkScreen::BookmarkRow& row, QWidget* parent)
        : QAbstractButton(parent), dot_(row.dot) {
        // Reference and detail are drawn by child labels, not by the button's own text, so the
        // accessible name has to be put together here.
        QString name = row.reference;
        if (row.detail) {
            name += QStringLiteral(", ") + *row.detail;
        }
        setAccessibleName(name);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        // In the row's padding.
        new TarviloFocusRing(*this, kLibraryFocusOutset + 2, 4);
    }

    std::function<void(const QPoint&)> onContextMenu;

    /// The texts and the snippet it lays out: the snippet takes only the room the texts leave at their whole
    /// width (up to its own maximum), so it gives way before the texts are cut.
    void setParts(QLabel* reference, QLabel* detail, QWidget* snippet) {
        reference_ = reference;
        detail_ = detail;
        snippet_ = snippet;
        fitSnippet();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QAbstractButton::resizeEvent(event);
        fitSnippet();
    }

    void paintEvent(QPaintEvent*) override {
        const TarviloTheme theme = TarviloTheme::of(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(dot_ ? theme.color(*dot_) : theme.color(TarviloColorToken::border));
        // The dot sits at the leading edge, in the room that `kBookmarkRowLeading` keeps free; for
        // right-to-left that edge is the right one and has to be computed by hand.
        const qreal x = layoutDirection() == Qt::RightToLeft ? width() - 12 : 0;
        painter.drawEllipse(QRectF(x, height() / 2.0 - 6, 12, 12));
    }
    void contextMenuEvent(QContextMenuEvent* event) override {
        if (onContextMenu) {
            onContextMenu(event->globalPos());
        }
    }

private:
    void fitSnippet() {
        if (snippet_ == nullptr) {
            return;
        }
        // The wider of the two texts counts, as they stand one above the other. In a button 500
        // wide with texts of 200, the snippet may take 500 - 28 - 16 - 200 = 256, capped at
        // `snippetMaximumWidth`. At a width of 230 the sum is -14, which is raised to 0, and the
        // snippet disappears. The detail label's ignored size policy does not matter here, since
        // its size hint still gives the full text width.
        int texts = reference_ != nullptr ? reference_->sizeHint().width() : 0;
        if (detail_ != nullptr) {
            texts = std::max(texts, detail_->sizeHint().width());
        }
        const int room = width() - kBookmarkRowLeading - kBookmarkRowSpacing - texts;
        const int maximum = std::clamp(room, 0, BookmarkScreen::snippetMaximumWidth);
        // This runs on every resize of the button, so the limit is touched only when it really
        // changes.
        if (snippet_->maximumWidth() != maximum) {
            snippet_->setMaximumWidth(maximum);
        }
    }

    std::optional<TarviloBookmarkFolderToken> dot_;
    QPointer<QLabel> reference_;
    QPointer<QLabel> detail_;
    QPointer<QWidget> snippet_;
};

/// A widget filled with one colour token, optionally in a rounded rectangle with an outline.
class TokenPanel : public QWidget {
public:
    TokenPanel(std::optional<TarviloColorToken> fill, std::optional<TarviloColorToken> outline, qreal radius,
               QWidget* parent)
        : QWidget(parent), fill_(fill), outline_(outline), radius_(radius) {}

protected:
    void paintEvent(QPaintEvent*) override {
        // The theme is looked up at each paint rather than stored, so a repaint is enough to show
        // another theme's colours.
        const TarviloTheme theme = TarviloTheme::of(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (fill_) {
            TarviloShapePainter::fill(painter, QRectF(rect()), radius_, theme.color(*fill_));
        }
        if (outline_) {
            TarviloShapePainter::strokeInside(painter, QRectF(rect()), radius_, theme.color(*outline_), 1);
        }
    }

private:
    std::optional<TarviloColorToken> fill_;
    std::optional<TarviloColorToken> outline_;
    qreal radius_;
};

/// The bookmark rows' frame: a rounded outline whose corners outside it take the column's "paper", so the
/// rows look clipped to it. Lets clicks through.
class RoundedOutline : public QWidget {
public:
    explicit RoundedOutline(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const TarviloTheme theme = TarviloTheme::of(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF shape(rect());
        // The mask goes first: it paints over the corners, and the outline drawn after it stays
        // whole on top.
        TarviloShapePainter::maskOutside(painter, shape, 10, theme.color(TarviloColorToken::paper));
        TarviloShapePainter::strokeInside(painter, shape, 10, theme.color(TarviloColorToken::border), 1);
    }
};

/// Keeps a rounded outline over the whole of the widget it watches.
class OutlineKeeper : public QObject {
public:
    // The keeper is a child of the box it watches, so it goes away together with it and needs no
    // other owner.
    OutlineKeeper(QWidget& box, QWidget& outline) : QObject(&box), outline_(outline) {
        box.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The outline is in no layout, so nothing else would size it. It is raised each time to
        // stay above the rows it frames. The event is passed on afterwards, so the box still
        // handles its own resize.
        if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest) {
            outline_.setGeometry(static_cast<QWidget*>(watched)->rect());
            outline_.raise();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& outline_;
};

QWidget* divider(TarviloColorToken token, QWidget* parent) {
    auto* line = new TokenPanel(token, std::nullopt, 0, parent);
    line->setFixedHeight(1);
    return line;
}

} // namespace

std::vector<BookmarkScreen::SidebarRow> BookmarkScreen::sidebarRows(const BookmarkLibrary& library,
                                                                    const NoteLibrary* notes,
                                                                    const Selection& selection) {
    std::vector<SidebarRow> rows;
    // The values fill `SidebarRow` by position: kind, folder, title, dot, count, selected,
    // deletable. Notes mode outranks a folder choice: while it is on, neither "All" nor the folder
    // still held in `folderID` is marked. Only folders without a preset are deletable.
    rows.push_back({SidebarRow::Kind::all, std::nullopt, qtTrId("bookmark.all"), std::nullopt,
                    static_cast<qint64>(library.bookmarks().size()),
                    !selection.showsNotes && !selection.folderID, false});
    for (const BookmarkFolder& folder : library.folders()) {
        rows.push_back({SidebarRow::Kind::folder, folder, displayName(folder), folderToken(folder.color),
                        static_cast<qint64>(library.bookmarks(folder).size()),
                        !selection.showsNotes && selection.folderID == folder.id, !folder.preset.has_value()});
    }
    if (notes != nullptr) {
        rows.push_back({SidebarRow::Kind::notes, std::nullopt, qtTrId("notes.title"), std::nullopt,
                        static_cast<qint64>(notes->notes().size()), selection.showsNotes, false});
    }
    return rows;
}

// The colour follows from the number of custom folders, not from the colours in use. With four
// colours, the first custom folder takes index 0 and the sixth takes 5 % 4 = 1. After a deletion
// the count drops, so a colour may come up again. The list of colours must not be empty, because
// its size is the divisor.
BookmarkFolderColor BookmarkScreen::nextFolderColor(const std::vector<BookmarkFolder>& folders) {
    const auto custom = std::count_if(folders.begin(), folders.end(),
                                      [](const BookmarkFolder& folder) { return !folder.preset.has_value(); });
    const std::vector<BookmarkFolderColor>& colors = BookmarkFolderColor::allCases();
    return colors[static_cast<std::size_t>(custom) % colors.size()];
}

// No id and an id that is not listed give the same empty result, which callers read as "no
// folder". A found folder is returned as a copy, so it stays valid when the library's list
// changes.
std::optional<BookmarkFolder> BookmarkScreen::folder(const BookmarkLibrary& library, std::optional<qint64> id) {
    if (!id) {
        return std::nullopt;
    }
    for (const BookmarkFolder& candidate : library.folders()) {
        if (candidate.id == *id) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::vector<BookmarkScreen::BookmarkRow> BookmarkScreen::bookmarkRows(const BookmarkLibrary& library,
                                                                      const NoteLibrary* notes, MushafStore& store,
                                                                      const std::optional<BookmarkFolder>& folder) {
    std::vector<BookmarkRow> rows;
    const std::vector<Bookmark> bookmarks = folder ? library.bookmarks(folder) : library.bookmarks();
    for (const Bookmark& bookmark : bookmarks) {
        BookmarkRow row;
        row.bookmark = bookmark;
        row.reference = AyahMenuOverlay::reference({bookmark.surah, bookmark.ayah}, store);
        row.page = pageOf(store, bookmark.surah, bookmark.ayah);
        // The folder is looked up for each bookmark instead of using the selected one, since the
        // "All" list mixes bookmarks of different folders and each row shows its own folder's
        // colour.
        const std::optional<BookmarkFolder> home = BookmarkScreen::folder(library, bookmark.folderID);
        if (home) {
            row.dot = folderToken(home->color);
        }
        if (row.page) {
            // Notes are asked about only when a page was found, because the note mark is part of
            // the detail text and that text needs the page.
            const bool hasNote = notes != nullptr && notes->hasNote({bookmark.surah, bookmark.ayah});
            row.detail = detail(*row.page, home, hasNote);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

QString BookmarkScreen::detail(qint64 page, const std::optional<BookmarkFolder>& folder, bool hasNote) {
    // The user's folder name keeps its own direction inside the sentence.
    QString text = folder ? qtTrId("bookmark.row.detail.folder").arg(isolated(displayName(*folder))).arg(page)
                          : qtTrId("bookmark.row.detail").arg(page);
    if (hasNote) {
        // The note mark is appended after the finished sentence, so both translated sentences,
        // with and without a folder, can share it.
        text += QStringLiteral(" \u00B7 ") + qtTrId("bookmark.row.hasNote");
    }
    return text;
}

QString BookmarkScreen::listTitle(const std::optional<BookmarkFolder>& folder) {
    return folder ? displayName(*folder) : qtTrId("bookmark.list.all");
}

BookmarkScreen::BookmarkScreen(BookmarkLibrary& library, NoteLibrary* notes, ReaderPosition& position,
                               std::optional<TableOfContents> contents, std::shared_ptr<MushafStore> store,
                               std::optional<MushafGlyphSource> glyphs, std::function<void()> onClose,
                               QWidget* parent)
    : QWidget(parent), library_(&library), notes_(notes), position_(&position), contents_(std::move(contents)),
      store_(std::move(store)), glyphs_(std::move(glyphs)), onClose_(std::move(onClose)) {
    setAccessibleName(qtTrId("bookmark.title"));
    setMinimumSize(minimumWidth, minimumHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    // The sidebar.
    sidebar_ = new TokenPanel(TarviloColorToken::cream, std::nullopt, 0, this);
    sidebar_->setFixedWidth(sidebarWidth);
    auto* sidebarColumn = new QVBoxLayout(sidebar_);
    sidebarColumn->setContentsMargins(12, 16, 12, 16);
    sidebarColumn->setSpacing(4);
    auto* header = new TarviloLabel(qtTrId("bookmark.folders").toUpper(), TarviloTextStyle::caption,
                                    TarviloColorToken::textMuted, sidebar_);
    header->setContentsMargins(8, 0, 8, 8);
    header->setWordWrap(false);
    sidebarColumn->addWidget(header);
    // The entries have a layout of their own, so that `rebuildSidebar` can empty and refill it
    // without touching the header above or the new-folder slot below.
    sidebarRows_ = new QVBoxLayout;
    sidebarRows_->setSpacing(4);
    sidebarColumn->addLayout(sidebarRows_);
    auto* newFolderSlot = new QWidget(sidebar_);
    auto* newFolderColumn = new QVBoxLayout(newFolderSlot);
    newFolderColumn->setContentsMargins(0, 8, 0, 0);
    // Button and editor share this slot and take turns: `startNewFolder` shows the editor and
    // `cancelNewFolder` brings the button back. The editor starts hidden.
    newFolderButton_ = new NewFolderButton(newFolderSlot, sidebar_);
    newFolderColumn->addWidget(newFolderButton_);
    folderEditor_ = new TokenPanel(TarviloColorToken::paper, TarviloColorToken::border, 6, newFolderSlot);
    auto* editorRow = new QHBoxLayout(folderEditor_);
    editorRow->setContentsMargins(8, 8, 8, 8);
    editorRow->setSpacing(8);
    folderField_ = new QLineEdit(folderEditor_);
    folderField_->setFrame(false);
    folderField_->setPlaceholderText(qtTrId("bookmark.folder.name"));
    folderField_->setAccessibleName(qtTrId("bookmark.folder.name"));
    folderField_->setFont(TarviloTextStyle(TarviloTextStyle::body).format().font);
    // The field and the Create button are both watched by `eventFilter`, which has to catch Escape
    // before it can reach `keyPressEvent` and close the whole screen.
    folderField_->installEventFilter(this);
    createButton_ = new LibraryTextButton(qtTrId("bookmark.folder.create"), TarviloTextStyle::label,
                                          TarviloColorToken::sageInk, folderEditor_);
    createButton_->installEventFilter(this);
    editorRow->addWidget(folderField_, 1);
    editorRow->addWidget(createButton_);
    newFolderColumn->addWidget(folderEditor_);
    folderEditor_->hide();
    sidebarColumn->addWidget(newFolderSlot);
    sidebarColumn->addStretch(1);
    row->addWidget(sidebar_);

    auto* rule = new TokenPanel(TarviloColorToken::border, std::nullopt, 0, this);
    rule->setFixedWidth(1);
    row->addWidget(rule);

    // The main area.
    auto* main = new QWidget(this);
    auto* mainColumn = new QVBoxLayout(main);
    mainColumn->setContentsMargins(0, 0, 0, 0);
    mainColumn->setSpacing(0);
    auto* headerRow = new QHBoxLayout;
    headerRow->setContentsMargins(24, 12, 24, 12);
    title_ = new TarviloLabel(qtTrId("bookmark.title"), TarviloTextStyle::heading, TarviloColorToken::text, main);
    title_->setWordWrap(false);
    closeButton_ = new TarviloIconButton(QStringLiteral("xmark"), qtTrId("common.close"), main);
    closeButton_->setToolTip(qtTrId("common.close"));
    headerRow->addWidget(title_);
    headerRow->addStretch(1);
    headerRow->addWidget(closeButton_);
    mainColumn->addLayout(headerRow);
    mainColumn->addWidget(divider(TarviloColorToken::borderSoft, main));
    // Holds one widget at a time, the bookmark column or the note list; `rebuildMain` deletes the
    // one before adding the other.
    content_ = new QVBoxLayout;
    content_->setContentsMargins(0, 0, 0, 0);
    mainColumn->addLayout(content_, 1);
    row->addWidget(main, 1);

    connect(closeButton_, &QAbstractButton::clicked, this, &BookmarkScreen::close);
    connect(newFolderButton_, &QAbstractButton::clicked, this, &BookmarkScreen::startNewFolder);
    connect(createButton_, &QAbstractButton::clicked, this, &BookmarkScreen::createFolder);
    connect(folderField_, &QLineEdit::returnPressed, this, &BookmarkScreen::createFolder);
    // Queued: a change may come from a control of a row that the refresh replaces.
    connect(&library, &BookmarkLibrary::foldersChanged, this, &BookmarkScreen::scheduleRefresh);
    connect(&library, &BookmarkLibrary::bookmarksChanged, this, &BookmarkScreen::scheduleRefresh);
    connect(&library, &BookmarkLibrary::readPagesChanged, this, &BookmarkScreen::scheduleRefresh);
    connect(&library, &BookmarkLibrary::khatamCountChanged, this, &BookmarkScreen::scheduleRefresh);
    connect(&position, &ReaderPosition::lastReadChanged, this, &BookmarkScreen::scheduleRefresh);
    if (notes != nullptr) {
        connect(notes, &NoteLibrary::notesChanged, this, &BookmarkScreen::scheduleRefresh);
    }
    // The first fill comes last, as it writes to the title, the sidebar layout and the content
    // layout created above.
    refresh();
}

BookmarkScreen::~BookmarkScreen() = default;

void BookmarkScreen::setContents(std::optional<TableOfContents> contents) {
    contents_ = std::move(contents);
    scheduleRefresh();
}

// Clearing `mainShowsNotes_` defeats the early return in `rebuildMain`; without that, an open note
// list would stay and go on using the previous store. The refresh is immediate, not queued like
// the one in `setContents`, so the widgets of the old source are replaced before this returns.
void BookmarkScreen::setSource(std::shared_ptr<MushafStore> store, std::optional<MushafGlyphSource> glyphs) {
    store_ = std::move(store);
    glyphs_ = std::move(glyphs);
    // The rows' snippets and the note list read the store: made anew.
    mainShowsNotes_ = false;
    refresh();
}

void BookmarkScreen::selectFolder(std::optional<qint64> folderID) {
    // The whole selection is replaced, so this also leaves notes mode; an empty id stands for
    // "All". The refresh has to run before the focus moves, because `focusSelectedRow` reads the
    // selected flag that the refresh updates.
    selection_ = {folderID, false};
    refresh();
    focusSelectedRow();
}

void BookmarkScreen::selectNotes() {
    // Only the flag is set. The folder id stays stored underneath, and `sidebarRows` ignores it
    // while the flag is on.
    selection_.showsNotes = true;
    refresh();
    focusSelectedRow();
}

void BookmarkScreen::startNewFolder() {
    addingFolder_ = true;
    newFolderButton_->hide();
    folderEditor_->show();
    folderField_->setFocus(Qt::OtherFocusReason);
}

// Runs for Return in the name field and for the Create button. When the library adds no folder,
// the selection stays as it was; in both cases the editor closes and the typed name is cleared.
void BookmarkScreen::createFolder() {
    if (library_) {
        const BookmarkFolderColor color = nextFolderColor(library_->folders());
        if (const std::optional<BookmarkFolder> created = library_->addFolder(folderField_->text(), color)) {
            // Notes mode stays on: the new folder is the one the bookmark list will show.
            selection_.folderID = created->id;
        }
    }
    cancelNewFolder();
    // A direct refresh resets `refreshPending_`, so one already queued by a library signal finds
    // nothing left to do.
    refresh();
}

// Not only for cancelling: `createFolder` uses it as well to put the editor away after a folder
// was added.
void BookmarkScreen::cancelNewFolder() {
    addingFolder_ = false;
    folderField_->clear();
    folderEditor_->hide();
    newFolderButton_->show();
}

void BookmarkScreen::deleteFolder(const BookmarkFolder& folder) {
    // If the shown folder is the one being deleted, the selection returns to "All" first. With the
    // old id left in place the list would show all bookmarks while no sidebar entry was marked. A
    // selection on another folder is kept.
    if (selection_.folderID == folder.id) {
        selection_.folderID.reset();
    }
    if (library_) {
        library_->deleteFolder(folder);
    }
    refresh();
}

void BookmarkScreen::openBookmark(const BookmarkRow& row) {
    if (!row.page || !position_) {
        return;
    }
    // The jump comes before `close`, which is the last step, so nothing of this object is used
    // after the `onClose_` callback has run. The other opening methods keep the same order.
    position_->jump(*row.page);
    close();
}

void BookmarkScreen::openNote(const AyahNote& note) {
    if (!store_ || !position_) {
        return;
    }
    // The page is looked up at the click because a note carries only its surah and ayah here,
    // while a bookmark row already holds its page. `reveal` is given the ayah as well as the page,
    // unlike the plain `jump` for bookmarks.
    const std::optional<qint64> page = pageOf(*store_, note.surah, note.ayah);
    if (!page) {
        return;
    }
    position_->reveal({note.surah, note.ayah}, *page);
    close();
}

void BookmarkScreen::openJuz(const KhatamProgress::Juz& juz) {
    if (!position_) {
        return;
    }
    position_->jump(juz.startPage);
    close();
}

void BookmarkScreen::resume() {
    if (!position_ || !position_->lastRead()) {
        return;
    }
    position_->jump(position_->lastRead()->page);
    close();
}

void BookmarkScreen::startNextKhatam() {
    if (!library_ || !contents_) {
        return;
    }
    // Only a change of the refused state rebuilds the column here. When a completion succeeds and
    // none was refused before, the redraw is left to the library's signals and their queued
    // refresh.
    const bool refused = library_->completeKhatam(*contents_) == BookmarkLibrary::KhatamCompletion::failed;
    if (refused != khatamRefused_) {
        khatamRefused_ = refused;
        rebuildBookmarkColumn();
    }
}

void BookmarkScreen::restartKhatamCount() {
    // The completion is tried again only if the count could be set to 0. If it then succeeds,
    // `startNextKhatam` clears `khatamRefused_` and the rebuilt map no longer shows the refusal.
    if (library_ && library_->repairKhatamCount(0)) {
        startNextKhatam();
    }
}

void BookmarkScreen::fillActions(QMenu& menu, const Bookmark& bookmark) {
    QMenu* move = menu.addMenu(qtTrId("bookmark.move"));
    // The actions hold a guarded pointer to the library and copies of the bookmark and folder.
    // They refer to no row, so they still work when a refresh replaces the rows while the menu is
    // open, and they do nothing once the library is gone.
    QPointer<BookmarkLibrary> library = library_;
    move->addAction(qtTrId("bookmark.move.none"), this, [library, bookmark] {
        if (library) {
            library->move(bookmark, std::nullopt);
        }
    });
    if (library_) {
        // The folder the bookmark already lies in is offered too; nothing filters the list.
        for (const BookmarkFolder& folder : library_->folders()) {
            move->addAction(menuText(displayName(folder)), this, [library, bookmark, folder] {
                if (library) {
                    library->move(bookmark, folder);
                }
            });
        }
    }
    menu.addAction(qtTrId("bookmark.remove"), this, [library, bookmark] {
        if (library) {
            library->removeBookmark(bookmark);
        }
    });
}

void BookmarkScreen::fillFolderActions(QMenu& menu, const SidebarRow& row) {
    if (!row.deletable || !row.folder) {
        return;
    }
    // The folder is copied into the action, since the row it came from belongs to a sidebar button
    // that a rebuild may delete.
    menu.addAction(qtTrId("bookmark.folder.delete"), this, [this, folder = *row.folder] { deleteFolder(folder); });
}

NoteListView* BookmarkScreen::noteList() const {
    return noteList_;
}
KhatamMapView* BookmarkScreen::khatamMap() const {
    return khatam_;
}
ResumeCard* BookmarkScreen::resumeCard() const {
    return resume_;
}
QLabel* BookmarkScreen::listTitle() const {
    return listTitle_;
}
QLabel* BookmarkScreen::emptyText() const {
    return empty_;
}
QScrollArea* BookmarkScreen::bookmarkColumn() const {
    return column_;
}

std::vector<QAbstractButton*> BookmarkScreen::sidebarButtons() const {
    std::vector<QAbstractButton*> buttons;
    for (int i = 0; i < sidebarRows_->count(); ++i) {
        // The layout also holds the spacing placed before the notes entry. That item has no
        // widget, so the cast gives null and it is left out; the result can be shorter than the
        // layout's count.
        if (auto* button = qobject_cast<QAbstractButton*>(sidebarRows_->itemAt(i)->widget())) {
            buttons.push_back(button);
        }
    }
    return buttons;
}

std::vector<QAbstractButton*> BookmarkScreen::bookmarkButtons() const {
    return live(rowButtons_);
}

std::vector<QAbstractButton*> BookmarkScreen::bookmarkMenuButtons() const {
    return live(menuButtons_);
}

std::vector<AyahSnippetView*> BookmarkScreen::snippets() const {
    return live(snippets_);
}

QSize BookmarkScreen::minimumSizeHint() const {
    return QSize(minimumWidth, minimumHeight);
}

QSize BookmarkScreen::sizeHint() const {
    return QSize(minimumWidth, minimumHeight);
}

void BookmarkScreen::scheduleRefresh() {
    // Several signals in one turn of the event loop lead to one refresh: the first sets the flag
    // and starts the timer, the later ones return here. The flag is checked again when the timer
    // fires, as a direct `refresh` may have run in between and cleared it. With this object as the
    // timer's context, the call is dropped if the screen is destroyed first.
    if (refreshPending_) {
        return;
    }
    refreshPending_ = true;
    QTimer::singleShot(0, this, [this] {
        if (refreshPending_) {
            refresh();
        }
    });
}

void BookmarkScreen::refresh() {
    refreshPending_ = false;
    // Once the library is gone there is nothing to read, so the widgets keep what they last
    // showed.
    if (!library_) {
        return;
    }
    // A folder that went elsewhere leaves the selection on it; the list then shows "All".
    rebuildSidebar();
    rebuildMain();
}

void BookmarkScreen::rebuildSidebar() {
    const std::vector<SidebarRow> rows = sidebarRows(*library_, notes_, selection_);
    // Nothing visible changed, so the buttons are left alone. This is the common case for signals
    // that concern only the main area, such as a new last-read position.
    if (rows == shownSidebar_ && sidebarButtons().size() == rows.size()) {
        return;
    }
    shownSidebar_ = rows;
    // The same entries: each button shows its entry's new state and keeps the keyboard focus it has.
    std::vector<QAbstractButton*> buttons = sidebarButtons();
    // The sizes are compared first because `std::equal` with three iterators reads as many buttons
    // as there are rows. The casts to `SidebarRowButton` hold because this method is what fills
    // the layout and it adds no other kind of button.
    const bool sameEntries = buttons.size() == rows.size() &&
                             std::equal(rows.begin(), rows.end(), buttons.begin(),
                                        [](const SidebarRow& row, QAbstractButton* button) {
                                            return static_cast<SidebarRowButton*>(button)->standsFor(row);
                                        });
    if (sameEntries) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            static_cast<SidebarRowButton*>(buttons[i])->setRow(rows[i]);
        }
        return;
    }
    // Entries came or went: the buttons are made anew, and the focus goes to the new button of the entry that
    // had it.
    std::optional<SidebarRow> focused;
    // The focused entry is copied before the buttons are deleted. If that entry is no longer in
    // the new list, no button takes the focus here.
    for (QAbstractButton* button : buttons) {
        if (button->hasFocus()) {
            focused = static_cast<SidebarRowButton*>(button)->row();
        }
    }
    // A layout item does not own its widget, so both are deleted. For the spacing item the widget
    // is null and deleting it does nothing; removing that item too keeps the gaps before the notes
    // entry from piling up.
    while (QLayoutItem* item = sidebarRows_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const SidebarRow& row : rows) {
        auto* button = new SidebarRowButton(row, sidebar_);
        if (row.kind == SidebarRow::Kind::notes) {
            connect(button, &QAbstractButton::clicked, this, &BookmarkScreen::selectNotes);
            sidebarRows_->addSpacing(8);
        } else {
            // The id is captured by value, so the click does not depend on the list of rows built
            // here.
            const std::optional<qint64> id = row.folder ? std::optional<qint64>(row.folder->id) : std::nullopt;
            connect(button, &QAbstractButton::clicked, this, [this, id] { selectFolder(id); });
        }
        if (row.deletable) {
            // Only deletable entries get a handler; on the others a context-menu request finds
            // `onContextMenu` empty and shows nothing.
            button->onContextMenu = [this, row](const QPoint& at) {
                QMenu menu(this);
                fillFolderActions(menu, row);
                menu.exec(at);
            };
        }
        sidebarRows_->addWidget(button);
        if (focused && button->standsFor(*focused)) {
            button->setFocus(Qt::OtherFocusReason);
        }
    }
}

void BookmarkScreen::focusSelectedRow() {
    for (QAbstractButton* button : sidebarButtons()) {
        if (static_cast<SidebarRowButton*>(button)->row().selected) {
            button->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void BookmarkScreen::rebuildMain() {
    // Notes mode also needs a note library; without one the bookmark column is shown even if the
    // flag is set.
    const bool notesMode = selection_.showsNotes && notes_;
    title_->setText(qtTrId(notesMode ? "notes.title" : "bookmark.title"));
    if (notesMode) {
        // A note list already on show is left in place, so in notes mode a refresh changes only
        // the title and the sidebar. `setSource` resets `mainShowsNotes_` to force a new list.
        if (mainShowsNotes_ && noteList_) {
            return;
        }
        // Deleting a null pointer does nothing, so no check is needed when there is no column yet.
        // The resume card, the khatam map and the bookmark rows are descendants of the column and
        // go with it.
        delete column_.data();
        mainShowsNotes_ = true;
        delete noteList_.data();
        noteList_ = new NoteListView(*notes_, store_, [this](const AyahNote& note) { openNote(note); }, this);
        content_->addWidget(noteList_);
        return;
    }
    mainShowsNotes_ = false;
    delete noteList_.data();
    rebuildBookmarkColumn();
}

void BookmarkScreen::rebuildBookmarkColumn() {
    // Read before the old column is deleted, because a new scroll area starts at the top; it is
    // set again once the new content is in place, so a refresh does not throw the user back.
    const int scrolled = column_ ? column_->verticalScrollBar()->value() : 0;
    delete column_.data();
    rowButtons_.clear();
    menuButtons_.clear();
    snippets_.clear();
    column_ = new QScrollArea(this);
    column_->setFrameShape(QFrame::NoFrame);
    column_->setWidgetResizable(true);
    column_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const TarviloTheme theme = TarviloTheme::of(this);
    // A style sheet needs a written colour, so the token is resolved once for each rebuild. The
    // object name limits the background to the scroll area and its box and spares the widgets
    // inside.
    column_->setStyleSheet(QStringLiteral("QScrollArea, #bookmarkColumn { background: %1; }")
                               .arg(theme.colorName(TarviloColorToken::paper)));
    // Made before the rows, since `makeBookmarkRow` registers its snippets with it, and made anew
    // each time because it is tied to this scroll area.
    appearance_ = new RowAppearance(*column_);
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("bookmarkColumn"));
    auto* stack = new QVBoxLayout(box);
    stack->setContentsMargins(24, 24, 24, 24);
    stack->setSpacing(24);

    // The resume card and the khatam map, side by side.
    auto* top = new QHBoxLayout;
    top->setSpacing(16);
    const std::optional<LastReadPosition> lastRead = position_ ? position_->lastRead() : std::nullopt;
    // The card needs both a last-read position and loaded contents, and the contents must yield a
    // surah for that position; otherwise it is left out and the map stands alone.
    const std::optional<TableOfContents::SurahEntry> surah =
        lastRead && contents_ ? contents_->resumeSurah(*lastRead) : std::nullopt;
    if (surah) {
        resume_ = new ResumeCard(*surah, *lastRead, box);
        resume_->setMaximumWidth(resumeMaximumWidth);
        connect(resume_, &QAbstractButton::clicked, this, &BookmarkScreen::resume);
        top->addWidget(resume_, 1, Qt::AlignTop);
    }
    if (contents_) {
        khatam_ = new KhatamMapView(
            library_->progress(*contents_), library_->khatamCount(),
            [this](const KhatamProgress::Juz& juz) { openJuz(juz); }, [this] { startNextKhatam(); }, box);
        // The refusal is kept in a member, not in the map, because the map is replaced on each
        // rebuild and has to be told again.
        if (khatamRefused_) {
            khatam_->showRefusedCount([this] { restartKhatamCount(); });
        }
        top->addWidget(khatam_, 2, Qt::AlignTop);
    }
    // A layout that was never added to another has no owner, so the empty one must be deleted by
    // hand.
    if (top->count() > 0) {
        stack->addLayout(top);
    } else {
        delete top;
    }

    // The bookmarks of the selected folder.
    auto* list = new QVBoxLayout;
    list->setSpacing(12);
    const std::optional<BookmarkFolder> selected = folder(*library_, selection_.folderID);
    listTitle_ = new TarviloLabel(listTitle(selected), TarviloTextStyle::bodyStrong, TarviloColorToken::text, box);
    listTitle_->setWordWrap(false);
    // A folder name of any length is cut at the column's edge instead of widening it.
    listTitle_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    list->addWidget(listTitle_);
    // Without a store no rows can be made, and the empty text is shown just as for a folder
    // without bookmarks.
    shownBookmarks_ = store_ ? bookmarkRows(*library_, notes_, *store_, selected) : std::vector<BookmarkRow>{};
    if (shownBookmarks_.empty()) {
        empty_ = new TarviloLabel(qtTrId("bookmark.empty"), TarviloTextStyle::body, TarviloColorToken::textMuted, box);
        empty_->setAlignment(Qt::AlignCenter);
        empty_->setMargin(24);
        list->addWidget(empty_);
    } else {
        auto* rows = new QWidget(box);
        auto* rowsColumn = new QVBoxLayout(rows);
        rowsColumn->setContentsMargins(0, 0, 0, 0);
        rowsColumn->setSpacing(0);
        for (std::size_t i = 0; i < shownBookmarks_.size(); ++i) {
            // The divider belongs to the top of a row, so the first row has none: three rows get
            // two dividers.
            rowsColumn->addWidget(makeBookmarkRow(shownBookmarks_[i], i > 0));
        }
        // Created after the rows so that it lies above them; the keeper then fits it to the box
        // whenever the box is resized.
        auto* outline = new RoundedOutline(rows);
        new OutlineKeeper(*rows, *outline);
        list->addWidget(rows);
    }
    stack->addLayout(list);
    stack->addStretch(1);
    column_->setWidget(box);
    content_->addWidget(column_);
    column_->verticalScrollBar()->setValue(scrolled);
}

// Builds one list entry: an optional divider above a panel that holds the clickable part and,
// beside it, the menu button. The menu button is not inside the clickable part, so pressing it
// does not open the bookmark.
QWidget* BookmarkScreen::makeBookmarkRow(const BookmarkRow& row, bool withDivider) {
    auto* entry = new QWidget;
    auto* entryColumn = new QVBoxLayout(entry);
    entryColumn->setContentsMargins(0, 0, 0, 0);
    entryColumn->setSpacing(0);
    if (withDivider) {
        entryColumn->addWidget(divider(TarviloColorToken::borderSoft, entry));
    }
    auto* panel = new TokenPanel(TarviloColorToken::paperRaised, std::nullopt, 0, entry);
    auto* line = new QHBoxLayout(panel);
    line->setContentsMargins(16, 12, 16, 12);
    line->setSpacing(8);

    auto* button = new BookmarkRowButton(row, panel);
    auto* label = new QHBoxLayout(button);
    label->setContentsMargins(0, 0, 0, 0);
    label->setSpacing(kBookmarkRowSpacing);
    // Room for the dot the button paints at its leading edge and the gap after it (a layout adds no spacing
    // next to a spacer).
    label->addSpacing(kBookmarkRowLeading);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* reference = new TarviloLabel(row.reference, TarviloTextStyle::bodyStrong, TarviloColorToken::text, button);
    reference->setWordWrap(false);
    // The labels and the snippet are children lying over the button; without this they would take
    // the clicks meant for it.
    reference->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(reference);
    QLabel* detail = nullptr;
    if (row.detail) {
        detail =
            new TarviloLabel(*row.detail, TarviloTextStyle::caption, TarviloColorToken::textMuted, button);
        detail->setWordWrap(false);
        // The label's own text width is ignored by the layout, so a long folder name in the detail
        // cannot force the row wider than the column.
        detail->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        detail->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(detail);
    }
    // The texts take the row's width up to the snippet (which gives way first), so the detail line is cut
    // only where the row ends, not at the reference's width.
    label->addLayout(texts, 1);
    AyahSnippetView* shownSnippet = nullptr;
    // Without a glyph source the row has no snippet; `setParts` then gets null and `fitSnippet`
    // returns at once.
    if (glyphs_) {
        auto* snippet = new AyahSnippetView({row.bookmark.surah, row.bookmark.ayah}, glyphs_->store, glyphs_->fonts,
                                            button);
        snippet->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->addWidget(snippet, 0, Qt::AlignVCenter);
        // The callback holds a guarded pointer, as it may be called after a rebuild has deleted
        // the snippet. Appearing and disappearing follow what the watcher reports for this
        // snippet.
        appearance_->watch(*snippet, [view = QPointer<AyahSnippetView>(snippet)](bool shown) {
            if (view) {
                shown ? view->appear() : view->disappear();
            }
        });
        snippets_.emplace_back(snippet);
        shownSnippet = snippet;
    }
    // Called once all parts exist, because it measures the texts immediately. The button has not
    // been laid out yet at this point; its resize event repeats the fitting with the real width.
    button->setParts(reference, detail, shownSnippet);
    // The row is captured as a copy, so the click does not rely on `shownBookmarks_`, which the
    // next rebuild replaces.
    connect(button, &QAbstractButton::clicked, this, [this, row] { openBookmark(row); });
    button->onContextMenu = [this, bookmark = row.bookmark](const QPoint& at) { showMenu(bookmark, at); };
    line->addWidget(button, 1);

    auto* menuButton = new TarviloIconButton(QStringLiteral("ellipsis"), qtTrId("bookmark.move"), panel);
    connect(menuButton, &QAbstractButton::clicked, this, [this, menuButton, bookmark = row.bookmark] {
        // The point is the button's lower left corner in screen coordinates, so the menu opens
        // right below it; a context menu opens at the pointer instead.
        showMenu(bookmark, menuButton->mapToGlobal(QPoint(0, menuButton->height())));
    });
    line->addWidget(menuButton, 0, Qt::AlignVCenter);
    entryColumn->addWidget(panel);
    rowButtons_.emplace_back(button);
    menuButtons_.emplace_back(menuButton);
    return entry;
}

void BookmarkScreen::showMenu(const Bookmark& bookmark, const QPoint& at) {
    // `exec` runs its own event loop, in which a queued refresh may replace the rows. That is why
    // `fillActions` copies the bookmark into its actions beforehand and the reference is not used
    // again after the menu closes.
    QMenu menu(this);
    fillActions(menu, bookmark);
    menu.exec(at);
}

void BookmarkScreen::close() {
    // The callback is copied to a local first: it may destroy this screen and `onClose_` with it,
    // and the function being run has to outlive that. With no callback set, nothing happens.
    if (const std::function<void()> onClose = onClose_) {
        onClose();
    }
}

void BookmarkScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Accepting the event keeps Escape from travelling on to the parent widget. Other keys go
        // to the base class.
        event->accept();
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool BookmarkScreen::eventFilter(QObject* watched, QEvent* event) {
    // Escape in the folder editor (its name field or its Create button) cancels the new folder and leaves the
    // screen open.
    if ((watched == folderField_ || watched == createButton_) && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Cancelling comes first because it shows the button again, which then takes the focus
        // that the hidden editor loses. Returning true ends the event here, so `keyPressEvent`
        // does not see this Escape and the screen stays open.
        cancelNewFolder();
        newFolderButton_->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void BookmarkScreen::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), TarviloTheme::of(this).color(TarviloColorToken::paper));
}

} // namespace tarvilo

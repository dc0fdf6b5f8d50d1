/*
 * Lists surahs or juz with a filter field and a resume card, and turns a choice into a page jump.
 * User input goes into the model or the position, and their signals bring the widgets up to date
 * through rebuild(), refreshResume() and scrollToCurrent(). Static functions work out what to
 * list; rebuild() compares that with shown_ and keeps the existing row widgets where it can. While
 * the panel is hidden, page turns and resume changes are only noted in rowsStale_ and
 * resumeStale_, and showEvent() catches up.
 */
#include "navigation/TableOfContentsPanel.h"

#include "data/mushaf/MushafStore.h"
#include "design/TarviloTheme.h"
#include "design/components/RefBadge.h"
#include "design/components/SurahItem.h"
#include "design/components/TarviloIconButton.h"
#include "design/components/TarviloSymbol.h"
#include "design/tokens/TarviloShadow.h"
#include "design/tokens/TarviloTextStyle.h"
#include "navigation/ResumeCard.h"
#include "navigation/TableOfContentsModel.h"
#include "navigation/TableOfContentsTabButton.h"
#include "reader/navigation/ReaderPosition.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <set>

namespace tarvilo {

namespace {

// Callers cannot tell a missing store from a failing one or an unknown ayah: each gives no page,
// which listing() shows as the empty message and Return in the filter ignores.
std::optional<qint64> referencePage(MushafStore* store, const TableOfContentsAyahResult& reference) {
    if (!store) {
        return std::nullopt;
    }
    try {
        return store->pageNumber(reference.surah.number, reference.ayah);
    } catch (...) {
        // A failing store reads like one that does not know the ayah.
        return std::nullopt;
    }
}

std::vector<TableOfContentsPanel::Row> surahRows(const TableOfContents& contents,
                                                 const std::vector<TableOfContents::SurahEntry>& entries,
                                                 PageRange visible) {
    // The numbers of the surahs on the visible pages, gathered once so that each row needs only a
    // lookup. Several rows can be current together: if the pages hold surahs 112, 113 and 114, all
    // three are marked.
    std::set<qint64> current;
    for (const TableOfContents::SurahEntry& entry : contents.surahs(visible)) {
        current.insert(entry.number);
    }
    const QLocale locale;
    std::vector<TableOfContentsPanel::Row> rows;
    rows.reserve(entries.size());
    for (const TableOfContents::SurahEntry& entry : entries) {
        rows.push_back({entry.number, entry.nameSimple,
                        qtTrId("toc.surah.detail")
                            .arg(locale.toString(entry.versesCount), locale.toString(entry.startPage)),
                        entry.nameArabic, current.contains(entry.number), entry.startPage});
    }
    return rows;
}

} // namespace

// Works out the rows from its arguments alone, without touching a widget, so rebuild() can compare
// the result with what is on screen. The store is asked only when the query is an ayah reference.
TableOfContentsPanel::Listing TableOfContentsPanel::listing(const TableOfContents& contents,
                                                            TableOfContentsTab tab, const QString& query,
                                                            PageRange visible, MushafStore* store) {
    Listing listing;
    const QLocale locale;
    // The query plays no part in this branch; the panel leaves the juz tab as soon as a query that
    // is not empty arrives.
    if (tab == TableOfContentsTab::juz) {
        std::set<qint64> current;
        for (const TableOfContents::JuzEntry& entry : contents.juz(visible)) {
            current.insert(entry.number);
        }
        for (const TableOfContents::JuzEntry& entry : contents.juz()) {
            listing.rows.push_back({entry.number, qtTrId("toc.juz.title").arg(locale.toString(entry.number)),
                                    qtTrId("toc.juz.detail").arg(locale.toString(entry.startPage)), QString(),
                                    current.contains(entry.number), entry.startPage});
        }
        return listing;
    }
    const TableOfContentsSearchResult result = contents.search(query);
    if (std::holds_alternative<TableOfContentsAllResult>(result)) {
        listing.rows = surahRows(contents, contents.surahs(), visible);
    } else if (const auto* surahs = std::get_if<TableOfContentsSurahsResult>(&result)) {
        listing.rows = surahRows(contents, surahs->surahs, visible);
        // Only a search without matches shows the message. The unfiltered branch above leaves it
        // off even if there are no surahs.
        listing.showsEmptyMessage = listing.rows.empty();
    } else if (const auto* reference = std::get_if<TableOfContentsAyahResult>(&result)) {
        if (const std::optional<qint64> page = referencePage(store, *reference)) {
            // A reference gives a single row with the surah's number but the page of the ayah, so
            // 2:255 is numbered 2 and leads to the page of ayah 255, not to the start of the
            // surah. It is not marked as current, even if that page is visible.
            listing.rows.push_back(
                {reference->surah.number,
                 RefBadge::format(reference->surah.nameSimple,
                                  RefBadge::AyahRange::single(static_cast<int>(reference->ayah))),
                 qtTrId("toc.reference.detail").arg(locale.toString(*page)), reference->surah.nameArabic,
                 false, *page});
        } else {
            listing.showsEmptyMessage = true;
        }
    }
    return listing;
}

// Finds the page for Return in the filter field: the start of the first matching surah, or the
// page of the referenced ayah. An unfiltered list falls through to none, so Return in an empty
// field goes nowhere.
std::optional<qint64> TableOfContentsPanel::firstResultPage(const TableOfContents& contents,
                                                            const QString& query, MushafStore* store) {
    const TableOfContentsSearchResult result = contents.search(query);
    if (const auto* surahs = std::get_if<TableOfContentsSurahsResult>(&result)) {
        if (!surahs->surahs.empty()) {
            return surahs->surahs.front().startPage;
        }
    } else if (const auto* reference = std::get_if<TableOfContentsAyahResult>(&result)) {
        return referencePage(store, *reference);
    }
    return std::nullopt;
}

// Picks the row to scroll to: the first surah or juz on the visible pages, by its number in the
// given tab. While a query is set there is none, so search results are not scrolled away from
// their top.
std::optional<qint64> TableOfContentsPanel::currentEntry(const TableOfContents& contents,
                                                         TableOfContentsTab tab, const QString& query,
                                                         PageRange visible) {
    if (!query.isEmpty()) {
        return std::nullopt;
    }
    if (tab == TableOfContentsTab::juz) {
        const std::vector<TableOfContents::JuzEntry> juz = contents.juz(visible);
        return juz.empty() ? std::nullopt : std::optional<qint64>(juz.front().number);
    }
    const std::vector<TableOfContents::SurahEntry> surahs = contents.surahs(visible);
    return surahs.empty() ? std::nullopt : std::optional<qint64>(surahs.front().number);
}

TableOfContentsPanel::TableOfContentsPanel(TableOfContentsModel& model, ReaderPosition& position,
                                           std::shared_ptr<MushafStore> store, QWidget* parent)
    : QWidget(parent), model_(&model), position_(&position), store_(std::move(store)) {
    setAccessibleName(qtTrId("toc.title"));
    setAttribute(Qt::WA_StyledBackground, false);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 1, 0);
    column->setSpacing(0);

    auto* header = new QWidget(this);
    auto* headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(16, 12, 16, 12);
    headerColumn->setSpacing(12);
    auto* titleRow = new QHBoxLayout;
    title_ = new QLabel(qtTrId("toc.title"), header);
    title_->setTextFormat(Qt::PlainText);
    title_->setFont(TarviloTextStyle(TarviloTextStyle::heading).format().font);
    closeButton_ = new TarviloIconButton(u"xmark"_qs, qtTrId("toc.close"), header);
    closeButton_->setToolTip(qtTrId("toc.close"));
    titleRow->addWidget(title_);
    titleRow->addStretch(1);
    titleRow->addWidget(closeButton_);
    headerColumn->addLayout(titleRow);

    filterBox_ = new QWidget(header);
    filterBox_->setObjectName(u"tocFilterBox"_qs);
    filterBox_->setAttribute(Qt::WA_StyledBackground, true);
    auto* filterRow = new QHBoxLayout(filterBox_);
    filterRow->setContentsMargins(12, 8, 12, 8);
    filterRow->setSpacing(8);
    auto* magnifier = new QLabel(filterBox_);
    magnifier->setObjectName(u"tocMagnifier"_qs);
    magnifier->setFixedSize(12, 12);
    filter_ = new QLineEdit(filterBox_);
    filter_->setFrame(false);
    filter_->setPlaceholderText(qtTrId("toc.search.placeholder"));
    filter_->setAccessibleName(qtTrId("toc.search.label"));
    filter_->setFont(TarviloTextStyle(TarviloTextStyle::body).format().font);
    filter_->installEventFilter(this);
    filterRow->addWidget(magnifier);
    filterRow->addWidget(filter_, 1);
    headerColumn->addWidget(filterBox_);

    tabBox_ = new QWidget(header);
    tabBox_->setObjectName(u"tocTabBox"_qs);
    tabBox_->setAttribute(Qt::WA_StyledBackground, true);
    auto* tabRow = new QHBoxLayout(tabBox_);
    tabRow->setContentsMargins(4, 4, 4, 4);
    tabRow->setSpacing(4);
    surahTab_ = new TableOfContentsTabButton(qtTrId("toc.tab.surah"), tabBox_);
    juzTab_ = new TableOfContentsTabButton(qtTrId("toc.tab.juz"), tabBox_);
    tabRow->addWidget(surahTab_, 1);
    tabRow->addWidget(juzTab_, 1);
    headerColumn->addWidget(tabBox_);
    column->addWidget(header);

    divider_ = new QWidget(this);
    divider_->setObjectName(u"tocDivider"_qs);
    divider_->setAttribute(Qt::WA_StyledBackground, true);
    divider_->setFixedHeight(1);
    column->addWidget(divider_);

    resumeSlot_ = new QWidget(this);
    auto* resumeLayout = new QVBoxLayout(resumeSlot_);
    resumeLayout->setContentsMargins(16, 12, 16, 12);
    resumeSlot_->hide();
    column->addWidget(resumeSlot_);

    list_ = new QScrollArea(this);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setWidgetResizable(true);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setFocusPolicy(Qt::NoFocus);
    list_->viewport()->setAutoFillBackground(false);
    // Made without a parent, because setWidget() below hands it to the scroll area, which then
    // owns it.
    rowsBox_ = new QWidget;
    rowsBox_->setObjectName(u"tocRows"_qs);
    rowsBox_->setAutoFillBackground(false);
    rowsLayout_ = new QVBoxLayout(rowsBox_);
    rowsLayout_->setContentsMargins(8, 8, 8, 8);
    rowsLayout_->setSpacing(0);
    list_->setWidget(rowsBox_);
    // The list, the empty message and the blank filler all have stretch 1, and rebuild() shows
    // exactly one of them. The header therefore stays at the top in every state.
    column->addWidget(list_, 1);
    empty_ = new QLabel(qtTrId("toc.empty"), this);
    empty_->setTextFormat(Qt::PlainText);
    empty_->setWordWrap(true);
    empty_->setMargin(24);
    empty_->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    empty_->setFont(TarviloTextStyle(TarviloTextStyle::body).format().font);
    column->addWidget(empty_, 1);
    blank_ = new QWidget(this);
    column->addWidget(blank_, 1);

    TarviloShadow::pop.applyTo(*this);

    connect(closeButton_, &QAbstractButton::clicked, this, &TableOfContentsPanel::close);
    // textEdited reports the user's typing but not setText(), so writing the model's query back
    // into the field does not come round to setQuery() again.
    connect(filter_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (model_) {
            model_->setQuery(text);
        }
    });
    connect(filter_, &QLineEdit::returnPressed, this, &TableOfContentsPanel::openFirstResult);
    connect(surahTab_, &QAbstractButton::clicked, this, [this] {
        if (model_) {
            model_->setTab(TableOfContentsTab::surah);
        }
    });
    connect(juzTab_, &QAbstractButton::clicked, this, [this] {
        if (model_) {
            model_->setTab(TableOfContentsTab::juz);
        }
    });
    connect(&model, &TableOfContentsModel::tabChanged, this, [this] {
        refreshTabs();
        rebuild();
        scrollToCurrent();
    });
    connect(&model, &TableOfContentsModel::queryChanged, this, [this] {
        if (!model_) {
            return;
        }
        // Written only when it differs, because setText() moves the cursor to the end: a user
        // typing in the middle of the text would lose the place after each character.
        if (filter_->text() != model_->query()) {
            filter_->setText(model_->query());
        }
        if (!model_->query().isEmpty() && model_->tab() == TableOfContentsTab::juz) {
            // Searching works on surahs and ayahs, so a query leaves the juz tab. The tabChanged
            // handler runs inside this call and already rebuilds the rows; the rebuild() below
            // then finds nothing to change.
            model_->setTab(TableOfContentsTab::surah);
        }
        rebuild();
        refreshResume();
        // An emptied filter brings the whole list back, so the reader's place in it is sought
        // again.
        if (model_->query().isEmpty()) {
            scrollToCurrent();
        }
    });
    connect(&model, &TableOfContentsModel::contentsChanged, this, [this] {
        // Read before rebuild(), which overwrites hasListing_. Only contents that follow none
        // scroll to the current row; contents replacing others leave the scroll position alone.
        const bool cameOnScreen = !hasListing_;
        rebuild();
        refreshResume();
        if (cameOnScreen) {
            scrollToCurrent();
        }
    });
    // A page turn while the panel is hidden only notes that the current rows moved.
    connect(&position, &ReaderPosition::visiblePagesChanged, this, [this] {
        if (isHidden()) {
            rowsStale_ = true;
        } else {
            // Moves the highlight without scrolling, so a page turn does not pull the list away
            // from where the user is looking.
            rebuild();
        }
    });
    connect(&position, &ReaderPosition::lastReadChanged, this, &TableOfContentsPanel::refreshResume);

    // The model can already hold a query when a panel is made, so the field takes it over before
    // the first rebuild().
    filter_->setText(model.query());
    applyTheme();
    refreshTabs();
    rebuild();
    // A new widget counts as hidden, so this only sets resumeStale_; the card itself is made when
    // the panel is first shown.
    refreshResume();
}

ResumeCard* TableOfContentsPanel::resumeCard() const {
    return resume_;
}

QSize TableOfContentsPanel::sizeHint() const {
    return QSize(panelWidth, QWidget::sizeHint().height());
}

std::vector<SurahItem*> TableOfContentsPanel::rowItems() const {
    std::vector<SurahItem*> items;
    for (int i = 0; i < rowsLayout_->count(); ++i) {
        // The stretch at the end has no widget and fails the cast, so the items match the rows one
        // for one and in order.
        if (auto* item = qobject_cast<SurahItem*>(rowsLayout_->itemAt(i)->widget())) {
            items.push_back(item);
        }
    }
    return items;
}

// Rows, the resume card and Return all navigate through here. Closing also empties the filter, so
// the next opening starts with the whole list.
void TableOfContentsPanel::go(qint64 page) {
    if (position_) {
        position_->jump(page);
    }
    close();
}

// The panel does not hide itself: it changes the model, and its visibility is controlled from
// outside.
void TableOfContentsPanel::close() {
    if (model_) {
        model_->close();
    }
}

void TableOfContentsPanel::openFirstResult() {
    if (!model_ || !model_->contents()) {
        return;
    }
    // Searches the model's contents again instead of reading the rows on screen. Without a result
    // nothing happens and the panel stays open.
    if (const std::optional<qint64> page =
            firstResultPage(*model_->contents(), model_->query(), store_.get())) {
        go(*page);
    }
}

void TableOfContentsPanel::refreshTabs() {
    if (!model_) {
        return;
    }
    const bool surah = model_->tab() == TableOfContentsTab::surah;
    // setChecked() does not emit clicked, so showing the model's tab on the buttons does not set
    // it again.
    surahTab_->setChecked(surah);
    juzTab_->setChecked(!surah);
}

// Has three outcomes: an equal listing leaves the rows alone, one that differs only in the current
// rows moves the highlight, and anything else replaces all rows. Keeping the widgets preserves the
// scroll position and the keyboard focus across page turns.
void TableOfContentsPanel::rebuild() {
    rowsStale_ = false;
    if (!model_ || !position_) {
        return;
    }
    const std::optional<TableOfContents>& contents = model_->contents();
    hasListing_ = contents.has_value();
    const Listing listing = contents
                                ? TableOfContentsPanel::listing(*contents, model_->tab(), model_->query(),
                                                                position_->visiblePages(), store_.get())
                                : Listing{};
    // Visibility depends on the contents as well as on the listing, so it is set before the
    // comparisons below can return early.
    list_->setVisible(contents && !listing.showsEmptyMessage);
    empty_->setVisible(contents && listing.showsEmptyMessage);
    blank_->setVisible(!contents);
    // The layout holds one item for each row plus the final stretch, so 114 rows make 115 items.
    // Before the first build it holds none, and even an empty listing, which needs 1, goes on to
    // the full build.
    if (rowsLayout_->count() == static_cast<int>(listing.rows.size()) + 1) {
        if (listing == shown_) {
            return;
        }
        // A page turn moves the current rows: the rows stay, only their highlight moves.
        const auto sameButCurrent = [](Row shown, Row next) {
            // The row is a copy, so giving it the new flag leaves shown_ untouched and takes the
            // highlight out of the comparison.
            shown.isCurrent = next.isCurrent;
            return shown == next;
        };
        if (listing.showsEmptyMessage == shown_.showsEmptyMessage &&
            std::equal(shown_.rows.begin(), shown_.rows.end(), listing.rows.begin(), listing.rows.end(),
                       sameButCurrent)) {
            const std::vector<SurahItem*> items = rowItems();
            // The loop indexes both lists together, so it runs only when they are equally long.
            if (items.size() == listing.rows.size()) {
                for (std::size_t index = 0; index < items.size(); ++index) {
                    items[index]->setCurrent(listing.rows[index].isCurrent);
                }
                shown_ = listing;
                return;
            }
        }
    }
    shown_ = listing;
    // takeAt() gives null once the layout is empty, which ends the loop. Taking an item out does
    // not destroy its widget, so both are deleted; for the stretch the widget is null and its
    // delete does nothing.
    while (QLayoutItem* item = rowsLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const Row& row : listing.rows) {
        auto* item = new SurahItem(static_cast<int>(row.number), row.latinName, row.detail, row.arabicName,
                                   row.isCurrent, rowsBox_);
        // The row belongs to a local listing that is gone by the time of a click, so the handler
        // keeps its own copy of the page.
        const qint64 page = row.page;
        connect(item, &QAbstractButton::clicked, this, [this, page] { go(page); });
        rowsLayout_->addWidget(item);
    }
    // Holds a short list at the top instead of spreading it over the height, and is the extra item
    // counted above.
    rowsLayout_->addStretch(1);
}

// Makes the card afresh on each call instead of updating it. There is none while a filter is set,
// without a last-read position or contents, or when the contents give no surah for the position.
void TableOfContentsPanel::refreshResume() {
    // The reader saves its position while its window closes; no widget is made in a window going away, nor
    // in the panel while it is hidden.
    if (const QWidget* top = window();
        isHidden() || (top->testAttribute(Qt::WA_WState_Visible) && top->isHidden())) {
        // showEvent() finds the flag and calls again, this time with the panel no longer hidden.
        resumeStale_ = true;
        return;
    }
    resumeStale_ = false;
    delete resume_.data();
    // Without a card the slot is hidden as a whole, so that its margins leave no gap above the
    // list.
    resumeSlot_->hide();
    if (!model_ || !position_ || !model_->query().isEmpty() || !position_->lastRead() ||
        !model_->contents()) {
        return;
    }
    const LastReadPosition lastRead = *position_->lastRead();
    const std::optional<TableOfContents::SurahEntry> surah = model_->contents()->resumeSurah(lastRead);
    if (!surah) {
        return;
    }
    resume_ = new ResumeCard(*surah, lastRead, resumeSlot_);
    resumeSlot_->layout()->addWidget(resume_);
    const qint64 page = lastRead.page;
    connect(resume_, &QAbstractButton::clicked, this, [this, page] { go(page); });
    resumeSlot_->show();
}

void TableOfContentsPanel::scrollToCurrent() {
    if (!model_ || !position_ || !model_->contents()) {
        return;
    }
    const std::optional<qint64> target =
        currentEntry(*model_->contents(), model_->tab(), model_->query(), position_->visiblePages());
    if (!target) {
        return;
    }
    // Put off to the next turn of the event loop, because rows added just now have no geometry
    // yet. The number is kept instead of the item, since the rows may be replaced in between, and
    // the call is dropped if the panel is destroyed first.
    QTimer::singleShot(0, this, [this, number = *target] {
        // Carries out any layout still pending, so that the positions read below are those of the
        // present rows.
        rowsBox_->layout()->activate();
        for (SurahItem* item : rowItems()) {
            if (item->number() == number) {
                // Puts the middle of the row in the middle of the view: a row at y 560 with height
                // 56 has its centre at 588, and a view 400 high scrolls to 388. Near the ends the
                // scroll bar limits the value to its range.
                const int centre = item->y() + item->height() / 2;
                list_->verticalScrollBar()->setValue(centre - list_->viewport()->height() / 2);
                return;
            }
        }
    });
}

// Colours reach the widgets in three ways: the style sheet for those with the object names given
// in the constructor, palettes for the two labels, and a newly painted magnifier, whose colour is
// fixed in its pixels. All three have to be redone on a theme change.
void TableOfContentsPanel::applyTheme() {
    const TarviloTheme theme = TarviloTheme::of(this);
    setStyleSheet(
        QStringLiteral("#tocFilterBox { background: %1; border: 1px solid %2; border-radius: 10px; }"
                       "#tocTabBox { background: %3; border-radius: 10px; }"
                       "#tocDivider { background: %4; }"
                       "QLineEdit { background: transparent; color: %5; border: none; }"
                       "QScrollArea, #tocRows, #qt_scrollarea_viewport { background: transparent; }")
            .arg(theme.colorName(TarviloColorToken::paper), theme.colorName(TarviloColorToken::border),
                 theme.colorName(TarviloColorToken::cream), theme.colorName(TarviloColorToken::borderSoft),
                 theme.colorName(TarviloColorToken::text)));
    QPalette titlePalette = title_->palette();
    titlePalette.setColor(QPalette::WindowText, theme.color(TarviloColorToken::text));
    title_->setPalette(titlePalette);
    QPalette emptyPalette = empty_->palette();
    emptyPalette.setColor(QPalette::WindowText, theme.color(TarviloColorToken::textMuted));
    empty_->setPalette(emptyPalette);
    // 24 device pixels at a ratio of 2 make 12 by 12 logical ones, the fixed size of the label.
    // The painter below counts in logical units, hence its rectangle of 12.
    QPixmap icon(24, 24);
    icon.setDevicePixelRatio(2);
    icon.fill(Qt::transparent);
    {
        // The painter ends with its block, before the pixmap is given to the label.
        QPainter painter(&icon);
        TarviloSymbol::paint(painter, u"magnifyingglass"_qs, QRectF(0, 0, 12, 12),
                             theme.color(TarviloColorToken::textMuted));
    }
    // Looked up by object name, so this name and the one set in the constructor must stay the
    // same.
    findChild<QLabel*>(u"tocMagnifier"_qs)->setPixmap(icon);
}

bool TableOfContentsPanel::event(QEvent* event) {
    if (event->type() == TarviloTheme::changedEventType()) {
        applyTheme();
    }
    return QWidget::event(event);
}

void TableOfContentsPanel::paintEvent(QPaintEvent*) {
    const TarviloTheme theme = TarviloTheme::of(this);
    QPainter painter(this);
    painter.fillRect(rect(), theme.color(TarviloColorToken::paperRaised));
    // The border line takes the last pixel column, 299 for a width of 300, or column 0 in a
    // right-to-left layout.
    const int edge = layoutDirection() == Qt::RightToLeft ? 0 : width() - 1;
    painter.fillRect(QRect(edge, 0, 1, height()), theme.color(TarviloColorToken::border));
}

bool TableOfContentsPanel::eventFilter(QObject* watched, QEvent* event) {
    // Escape in the filter field closes the panel, whatever the field would do with it.
    if (watched == filter_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Serves Escape when the focus is on another widget of the panel, since a key that a child ignores
// travels up to its parent. Returning without the base call leaves the event accepted, so it goes
// no further.
void TableOfContentsPanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TableOfContentsPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Catches up on page turns made while the panel was hidden. This comes before the scrolling
    // below, so that the rows and their highlight are up to date by then.
    if (rowsStale_) {
        rebuild();
    }
    if (resumeStale_) {
        refreshResume();
    }
    // The user can type a filter as soon as the panel opens, and Escape reaches eventFilter() from
    // the start.
    filter_->setFocus(Qt::OtherFocusReason);
    scrollToCurrent();
}

} // namespace tarvilo

/*
 * The table of contents panel is tested from its row calculation up to mouse and keyboard use.
 * Static functions turn contents, tab, filter text and visible pages into rows and into the page
 * that Return opens, so those rules are checked without a widget. The widget tests share a fixture
 * in which the panel stands between two objects: the model, with the tab, filter and open state,
 * and the reader position, which drives the highlight and is moved by a choice. Opening an entry
 * closes the panel, and closing empties the filter. The resume card is also tested on its own.
 */
#include "design/components/SurahItem.h"
#include "design/components/TarviloIconButton.h"
#include "navigation/ResumeCard.h"
#include "navigation/TableOfContentsModel.h"
#include "navigation/TableOfContentsPanel.h"
#include "navigation/TableOfContentsTabButton.h"
#include "reader/navigation/ReaderPosition.h"
#include "support/FaultyMushafStore.h"
#include "support/TableOfContentsDataset.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

using MushafStoreOperation = test::FaultyMushafStore::Operation;

// Each call gives a separate store, so a failure switched on in one test cannot reach another.
std::shared_ptr<test::FaultyMushafStore> pagedStore() {
    return std::make_shared<test::FaultyMushafStore>(test::pagedTableOfContentsDataset());
}

const TableOfContents& contents() {
    // Loaded on first use and kept for the whole run. The store is needed only during the load and
    // is released straight after it.
    static const TableOfContents loaded = [] { return TableOfContents::load(*pagedStore()); }();
    return loaded;
}

std::vector<qint64> numbers(const TableOfContentsPanel::Listing& listing) {
    std::vector<qint64> result;
    for (const TableOfContentsPanel::Row& row : listing.rows) {
        result.push_back(row.number);
    }
    return result;
}

// Keeps list order, so the expected values can be written in ascending order.
std::vector<qint64> currentNumbers(const TableOfContentsPanel::Listing& listing) {
    std::vector<qint64> result;
    for (const TableOfContentsPanel::Row& row : listing.rows) {
        if (row.isCurrent) {
            result.push_back(row.number);
        }
    }
    return result;
}

TEST(TableOfContentsPanelTest, ListsMarkTheEntriesOnTheVisiblePages) {
    const auto store = pagedStore();
    // Page 76 ends Ali 'Imran and begins An-Nisa.
    const TableOfContentsPanel::Listing surahs = TableOfContentsPanel::listing(
        contents(), TableOfContentsTab::surah, {}, PageRange(76, 77), store.get());
    EXPECT_EQ(surahs.rows.size(), 114U);
    // One spread can mark several rows, since each surah with text on either page counts. The
    // scroll target below is a single entry, the first of them.
    EXPECT_EQ(currentNumbers(surahs), (std::vector<qint64>{3, 4}));
    // Rows count from 0, so rows[1] is surah 2: 286 ayahs from page 2. The numbers go through
    // QLocale here, as plain digits could differ from the panel's under another locale.
    EXPECT_EQ(surahs.rows[1].detail,
              qtTrId("toc.surah.detail").arg(QLocale().toString(286), QLocale().toString(2)));
    EXPECT_EQ(surahs.rows[1].page, 2);
    EXPECT_EQ(
        TableOfContentsPanel::currentEntry(contents(), TableOfContentsTab::surah, {}, PageRange(76, 77)),
        std::optional<qint64>(3));

    // The juz list ignores the filter; its rows have no Arabic name.
    const TableOfContentsPanel::Listing juz = TableOfContentsPanel::listing(
        contents(), TableOfContentsTab::juz, u"baqarah"_qs, PageRange(22, 22), nullptr);
    // The filter text would leave a single surah, yet all 30 juz remain. This list also works
    // without a store, which is passed as null.
    EXPECT_EQ(juz.rows.size(), 30U);
    EXPECT_EQ(currentNumbers(juz), std::vector<qint64>{2});
    EXPECT_EQ(juz.rows[1].latinName, qtTrId("toc.juz.title").arg(2));
    EXPECT_EQ(juz.rows[1].detail, qtTrId("toc.juz.detail").arg(22));
    EXPECT_TRUE(juz.rows[1].arabicName.isEmpty());
    EXPECT_EQ(juz.rows[1].page, 22);
}

TEST(TableOfContentsPanelTest, FilterTextPicksSurahsAReferenceOrTheEmptyMessage) {
    const auto store = pagedStore();
    // An empty number list with empty set to false stands for the full list, which the loop checks
    // by its size instead.
    struct Case {
        QString query;
        std::vector<qint64> numbers;
        bool empty;
        std::optional<qint64> firstPage;
    };
    // Blank text lists everything but has no first result. "2:286" gives one row for page 49,
    // while "2:255" is understood but has no page in this store, so it ends in the empty message
    // like "zzz".
    const Case cases[] = {
        {u""_qs, {}, false, std::nullopt},
        {u"  "_qs, {}, false, std::nullopt},
        {u"baqarah"_qs, {2}, false, 2},
        {u"114"_qs, {114}, false, 604},
        {u"zzz"_qs, {}, true, std::nullopt},
        // A reference the store has a page for, and one it knows no page for.
        {u"2:286"_qs, {2}, false, 49},
        {u"2:255"_qs, {}, true, std::nullopt},
    };
    for (const Case& c : cases) {
        const TableOfContentsPanel::Listing listing = TableOfContentsPanel::listing(
            contents(), TableOfContentsTab::surah, c.query, PageRange(2, 2), store.get());
        if (c.query.trimmed().isEmpty()) {
            EXPECT_EQ(listing.rows.size(), 114U);
        } else {
            EXPECT_EQ(numbers(listing), c.numbers) << c.query.toStdString();
        }
        EXPECT_EQ(listing.showsEmptyMessage, c.empty) << c.query.toStdString();
        EXPECT_EQ(TableOfContentsPanel::firstResultPage(contents(), c.query, store.get()), c.firstPage)
            << c.query.toStdString();
    }
    const TableOfContentsPanel::Listing reference = TableOfContentsPanel::listing(
        contents(), TableOfContentsTab::surah, u"2:286"_qs, PageRange(49, 49), store.get());
    ASSERT_EQ(reference.rows.size(), 1U);
    // A reference row is not highlighted even when its page, 49 here, is the visible one.
    EXPECT_FALSE(reference.rows[0].isCurrent);
    EXPECT_EQ(reference.rows[0].detail, qtTrId("toc.reference.detail").arg(49));
    // Only the two ends are compared, which leaves the surah name between them open.
    EXPECT_TRUE(reference.rows[0].latinName.startsWith(u"QS. "_qs));
    EXPECT_TRUE(reference.rows[0].latinName.endsWith(u": 286"_qs));
    // White space is text for the scroll target.
    EXPECT_FALSE(
        TableOfContentsPanel::currentEntry(contents(), TableOfContentsTab::surah, u" "_qs, PageRange(2, 2)));

    // From here the page lookup fails in the store. The panel functions treat that as a reference
    // without a page and let no error through to the caller.
    store->failing = {MushafStoreOperation::pageNumber};
    EXPECT_TRUE(TableOfContentsPanel::listing(contents(), TableOfContentsTab::surah, u"2:286"_qs,
                                              PageRange(2, 2), store.get())
                    .showsEmptyMessage);
    EXPECT_FALSE(TableOfContentsPanel::firstResultPage(contents(), u"2:286"_qs, store.get()));
}

// Builds a visible panel at page 400 over loaded contents. Members are destroyed in reverse order,
// so the window goes first and takes its child panel with it, before the model and position the
// panel refers to. Moving window further up would break that.
struct PanelFixture {
    std::shared_ptr<test::FaultyMushafStore> store = pagedStore();
    // The builder ignores the store and returns the shared contents, which saves reading the table
    // again for each test. The result still arrives asynchronously, hence the wait in the
    // constructor.
    TableOfContentsModel model{[](MushafStore&, const std::stop_token&) { return contents(); }};
    ReaderPosition position{400, 604};
    TableOfContentsPanel* panel = nullptr;
    QWidget window;

    PanelFixture() {
        position.setVisiblePages(PageRange(400, 400));
        model.setPresented(true);
        model.load(store);
        // The panel is created only after the contents are in, so it has its rows when it is first
        // shown. EXPECT is used because the ASSERT macros return from the function and do not
        // compile in a constructor.
        EXPECT_TRUE(QTest::qWaitFor([&] { return model.contents().has_value(); }, 60000));
        window.resize(320, 700);
        panel = new TableOfContentsPanel(model, position, store, &window);
        panel->setGeometry(window.rect());
        window.show();
        QCoreApplication::processEvents();
    }
};

TEST(TableOfContentsPanelTest, OpensWithTheFilterFocusedAndTheCurrentSurahCentred) {
    PanelFixture f;
    // Accepts the case where the application has no focus widget at all, as when the platform does
    // not activate the test window.
    EXPECT_TRUE(f.panel->filterField()->hasFocus() || !QApplication::focusWidget());
    std::vector<SurahItem*> rows = f.panel->rowItems();
    ASSERT_EQ(rows.size(), 114U);
    const std::vector<TableOfContents::SurahEntry> onPage = contents().surahs(PageRange(400, 400));
    ASSERT_FALSE(onPage.empty());
    // In the unfiltered list surah n stands at index n - 1.
    const std::size_t index = static_cast<std::size_t>(onPage.front().number - 1);
    EXPECT_TRUE(rows[index]->isCurrent());
    EXPECT_FALSE(rows[0]->isCurrent());
    const QScrollArea* list = f.panel->list();
    // Converts the row's middle from list to viewport coordinates. A row at y 2000 with height 60
    // and a scroll value of 1700 has its middle at 330, the centre of a 660 high viewport.
    const int centre = rows[index]->y() + rows[index]->height() / 2 - list->verticalScrollBar()->value();
    EXPECT_NEAR(centre, list->viewport()->height() / 2, 2);
    EXPECT_EQ(f.panel->resumeCard(), nullptr);

    // Turning onto another surah's page moves the highlight onto the rows already there.
    f.position.setVisiblePages(PageRange(1, 1));
    // The vectors hold pointers, so equality means the very same widgets were kept and only their
    // marks changed.
    const std::vector<SurahItem*> after = f.panel->rowItems();
    EXPECT_EQ(after, rows) << "the same rows, not made anew";
    EXPECT_TRUE(after[0]->isCurrent());
    EXPECT_FALSE(after[index]->isCurrent());
}

TEST(TableOfContentsPanelTest, AHiddenPanelCatchesUpWithTheTurnsWhenShownAgain) {
    PanelFixture f;
    const std::vector<SurahItem*> rows = f.panel->rowItems();
    ASSERT_EQ(rows.size(), 114U);
    // Reads the marks from the widgets themselves, not from a computed listing, to see what the
    // panel really shows.
    const auto current = [&] {
        std::vector<qint64> numbers;
        for (const SurahItem* row : f.panel->rowItems()) {
            if (row->isCurrent()) {
                numbers.push_back(row->number());
            }
        }
        return numbers;
    };
    // Taken before hiding, as the state that must survive the page turns.
    const std::vector<qint64> before = current();

    // Closed, the panel does nothing for the pages turned meanwhile: no row marked, no card made.
    f.panel->hide();
    f.position.jump(77);
    f.position.setVisiblePages(PageRange(76, 77));
    // Records page 77 as the last-read position, from which the card is made once the panel is
    // shown.
    f.position.commitCurrentPage(false);
    EXPECT_EQ(current(), before);
    EXPECT_EQ(f.panel->resumeCard(), nullptr);

    f.panel->show();
    EXPECT_EQ(f.panel->rowItems(), rows) << "the same rows, not made anew";
    // No events are processed after show(), so the catching up has to happen within that call.
    EXPECT_EQ(current(), (std::vector<qint64>{3, 4}));
    ASSERT_NE(f.panel->resumeCard(), nullptr);
    // The card names surah 4 because page 77 belongs to it, although surah 3 is also on the
    // visible spread.
    EXPECT_EQ(f.panel->resumeCard()->surah().number, 4);
}

TEST(TableOfContentsPanelTest, TypingSwitchesToSurahsAndReturnOpensTheFirstResult) {
    PanelFixture f;
    // Starts on the other tab, so the switch caused by typing can be seen.
    f.model.setTab(TableOfContentsTab::juz);
    EXPECT_TRUE(f.panel->juzTab()->isChecked());
    QTest::keyClicks(f.panel->filterField(), u"baq"_qs);
    EXPECT_EQ(f.model.tab(), TableOfContentsTab::surah);
    EXPECT_EQ(f.panel->rowItems().size(), 1U);
    // Back on the juz list while text remains: every juz, and Return still opens the surah.
    QTest::mouseClick(f.panel->juzTab(), Qt::LeftButton);
    EXPECT_EQ(f.panel->rowItems().size(), 30U);
    // Return follows the filter text and not the list on screen: "baq" still leads to surah 2 on
    // page 2 while the juz rows are shown.
    QTest::keyClick(f.panel->filterField(), Qt::Key_Return);
    EXPECT_EQ(f.position.page(), 2);
    EXPECT_FALSE(f.model.isPresented());
    EXPECT_TRUE(f.model.query().isEmpty());
}

TEST(TableOfContentsPanelTest, ReturnWithoutAResultKeepsThePanelAndEscapeClosesWithoutMoving) {
    PanelFixture f;
    // The filter is empty, so there is no first result and Return has nothing to open.
    QTest::keyClick(f.panel->filterField(), Qt::Key_Return);
    EXPECT_TRUE(f.model.isPresented());
    QTest::keyClicks(f.panel->filterField(), u"zzz"_qs);
    // isVisibleTo() asks about visibility relative to the panel, so the answer does not depend on
    // the window being shown.
    EXPECT_TRUE(f.panel->emptyMessage()->isVisibleTo(f.panel));
    QTest::keyClick(f.panel->filterField(), Qt::Key_Return);
    EXPECT_TRUE(f.model.isPresented());
    // A Return without a result must also keep the typed text, so it can be corrected.
    EXPECT_EQ(f.model.query(), u"zzz"_qs);
    QTest::keyClick(f.panel->filterField(), Qt::Key_Escape);
    EXPECT_FALSE(f.model.isPresented());
    EXPECT_TRUE(f.model.query().isEmpty());
    EXPECT_EQ(f.position.page(), 400);

    // Opened again before the text is set, so that the close button has both a state to change and
    // a filter to empty.
    f.model.setPresented(true);
    f.model.setQuery(u"x"_qs);
    QTest::mouseClick(f.panel->closeButton(), Qt::LeftButton);
    EXPECT_FALSE(f.model.isPresented());
    EXPECT_TRUE(f.model.query().isEmpty());
}

TEST(TableOfContentsPanelTest, RowsAndTheResumeCardGoToTheirPage) {
    PanelFixture f;
    QTest::mouseClick(f.panel->rowItems()[3], Qt::LeftButton);
    // Index 3 is surah 4 in both lists, as the rows are unfiltered.
    EXPECT_EQ(f.position.page(), contents().surahs()[3].startPage);
    EXPECT_FALSE(f.model.isPresented());

    f.model.setPresented(true);
    f.position.jump(77);
    f.position.commitCurrentPage(false);
    ASSERT_NE(f.panel->resumeCard(), nullptr);
    EXPECT_EQ(f.panel->resumeCard()->surah().number, 4);
    // Moves away without committing, so the card keeps page 77. The click then has to return
    // there, which shows that the card uses the saved page and not the current one.
    f.position.jump(1);
    // A click close to the corner shows that the card reacts over its surface and not just on its
    // text.
    QTest::mouseClick(f.panel->resumeCard(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(f.position.page(), 77);
    // White space in the filter hides the card.
    f.model.setQuery(u" "_qs);
    EXPECT_EQ(f.panel->resumeCard(), nullptr);
}

TEST(ResumeCardTest, ShowsTheReferenceOnlyForAnAyahOfItsSurah) {
    // Surah 36 with 83 ayahs, on pages 440 to 445.
    const TableOfContents::SurahEntry yasin(36, u"Ya-Sin"_qs, u"يس"_qs, 83, 440, 445);
    struct Case {
        std::optional<MushafAyahKey> ayah;
        std::optional<QString> reference;
    };
    // The reference needs an ayah of the card's own surah. 35:45 belongs to the surah before it,
    // so the card falls back to showing none, just as when no ayah was saved.
    const Case cases[] = {
        {std::nullopt, std::nullopt},
        {MushafAyahKey(35, 45), std::nullopt},
        {MushafAyahKey(36, 7), u"QS. Ya-Sin: 7"_qs},
    };
    for (const Case& c : cases) {
        ResumeCard card(yasin, LastReadPosition(440, c.ayah));
        ResumeCard::Texts texts = ResumeCard::texts(yasin, card.lastRead());
        EXPECT_EQ(texts.reference ? std::optional(texts.reference->text()) : std::nullopt, c.reference);
        // Chained arg() calls fill the lowest remaining placeholder each time, so the name goes in
        // first and the page second.
        EXPECT_EQ(texts.title.text(), qtTrId("toc.resume.title").arg(u"Ya-Sin"_qs).arg(440));
        EXPECT_EQ(texts.label.text(), qtTrId("toc.resume.label").toUpper());
        // The visible label is in capitals, while the accessible name uses the label as
        // translated.
        EXPECT_EQ(card.accessibleName(), qtTrId("toc.resume.label") + u", "_qs + texts.title.text());
        // The scene is read after the card has its real size, with the height computed for the 288
        // width.
        card.resize(288, card.heightForWidth(288));
        EXPECT_EQ(card.scene().reference.has_value(), c.reference.has_value());
        int clicks = 0;
        QObject::connect(&card, &QAbstractButton::clicked, [&] { ++clicks; });
        // Close to the right and bottom edges of the card, the corner opposite the one clicked in
        // the panel test.
        QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(280, card.height() - 3));
        EXPECT_EQ(clicks, 1);
    }
}

} // namespace

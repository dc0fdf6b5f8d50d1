/*
 * Drives the verse reader over a small sample edition and checks how its list and the shared
 * reading position move each other. The fixture holds the models, the data and a parent window; a
 * test prepares them, then calls open, which makes the reader and waits until its rows have
 * loaded. Scrolling must move the page, while jumps, reveals and playback must scroll the list,
 * without one setting off the other in a circle. The remaining tests cover the translation chips,
 * the release of page fonts, clicks, keys and a store that fails.
 */
#include "app/versereader/VerseReaderFixtures.h"
#include "design/TarviloSurface.h"
#include "design/components/TarviloChip.h"
#include "reader/ReadingSettings.h"
#include "reader/ayah/AyahList.h"
#include "reader/focus/FocusMode.h"
#include "reader/mushaf/MushafPageFontRegistry.h"
#include "reader/navigation/ReaderPosition.h"
#include "support/FakeClipboard.h"
#include "support/FakeMotionPreference.h"
#include "support/FakeUserDefaults.h"
#include "support/ReaderWindowModels.h"
#include "versereader/AyahListPlaceholder.h"
#include "versereader/AyahReaderView.h"
#include "versereader/AyahRowView.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

/// A parent that records the keys its reader leaves unhandled.
class KeyRecorder : public TarviloSurface {
public:
    KeyRecorder() : TarviloSurface(TarviloColorToken::desk) {}
    // In the order of arrival. The key test clears the list before each press and reads an empty
    // list as "the reader handled it".
    QList<int> keys;

protected:
    // Qt passes a key press on to the parent when a widget ignores it, so what arrives here is
    // what the reader did not accept.
    void keyPressEvent(QKeyEvent* event) override {
        // QTest::keyClick with a modifier also presses the modifier key itself. Recording that
        // press would make a handled shortcut look unhandled.
        if (event->key() != Qt::Key_Control && event->key() != Qt::Key_Shift) {
            keys.append(event->key());
        }
    }
};

struct AyahReaderFixture : test::ReaderWindowModels {
    // Declared before the window and so destroyed after it: the reader, a child of the window,
    // goes before the data it reads.
    test::VerseReaderData data;
    KeyRecorder window;
    AyahReaderView* reader = nullptr;

    // Installs the first `translations` entries of allCases. Two give Kemenag and then Sabiq, the
    // order in which the chip test finds its chips. Zero is allowed and leaves the reader without
    // a translation.
    explicit AyahReaderFixture(int translations = 1) : ReaderWindowModels(3) {
        for (int index = 0; index < translations; ++index) {
            data.installTranslation(IndonesianTranslation::allCases()[static_cast<std::size_t>(index)]);
        }
    }

    /// Makes the reader `size` big over the sample and waits for its list.
    bool open(QSize size = {700, 420}) {
        // The reader is made here and not in the constructor, so a test can first set the position
        // or make the store fail. The window owns it.
        reader = new AyahReaderView(settings, data.source(), position, focus, motion, &clipboard, &window);
        window.resize(size);
        reader->setGeometry(window.rect());
        window.show();
        return waitFor([this] { return reader->rows().has_value() || listFailed; });
    }

    // Processes events while it waits, since the list arrives through the event loop, and gives up
    // after 10 seconds.
    static bool waitFor(const std::function<bool()>& done) {
        QDeadlineTimer deadline(10000);
        while (!done() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return done();
    }

    void scrollBy(int pixels) {
        QScrollBar* bar = reader->verticalScrollBar();
        bar->setValue(bar->value() + pixels);
    }

    bool listFailed = false;
};

AyahListRow ayah(qint64 surah, qint64 number) {
    return AyahListRow::ayah(MushafAyahKey(surah, number));
}

TEST(AyahReaderViewTest, ShowsTheTranslationChipsOnlyForTwoOrMoreTranslations) {
    for (const int installed : {0, 1, 2, 3}) {
        SCOPED_TRACE(installed);
        AyahReaderFixture fixture(installed);
        ASSERT_TRUE(fixture.open());
        // A single translation leaves nothing to choose, so one installed expects no chips and two
        // expect two.
        const std::size_t chips = installed > 1 ? static_cast<std::size_t>(installed) : 0;
        EXPECT_EQ(fixture.reader->chooserChips().size(), chips);
        EXPECT_EQ(fixture.reader->chooser() != nullptr, installed > 1);
        EXPECT_EQ(fixture.reader->translations().has_value(), installed > 0);
        if (installed > 1) {
            EXPECT_TRUE(fixture.reader->chooserChips().front()->isSelected());
            // The list starts right below the chooser instead of running underneath it.
            EXPECT_EQ(fixture.reader->viewport()->geometry().top(), fixture.reader->chooser()->height());
        }
    }
}

TEST(AyahReaderViewTest, AChipOverridesTheTranslationOfEveryVisibleRow) {
    AyahReaderFixture fixture(2);
    ASSERT_TRUE(fixture.open());
    AyahRowView* row = fixture.reader->rowView({1, 1});
    ASSERT_NE(row, nullptr);
    // Each fixture text begins with the name of its translation, which shows where a row's text
    // came from.
    EXPECT_TRUE(row->content()->translation->verse.text.startsWith(QStringLiteral("Kemenag")));

    QTest::mouseClick(fixture.reader->chooserChips()[1], Qt::LeftButton);
    // The override holds the preferred translation first and the chosen one second.
    EXPECT_EQ(fixture.position.translationOverride(),
              TranslationOverride(IndonesianTranslation::kemenag, IndonesianTranslation::sabiq));
    EXPECT_EQ(fixture.reader->translations()->kind, IndonesianTranslation::sabiq);
    EXPECT_TRUE(fixture.reader->chooserChips()[1]->isSelected());
    int rows = 0;
    // The widgets include surah headers, which have no translation, so the cast picks out the ayah
    // rows.
    for (const auto& [index, widget] : fixture.reader->rowWidgets()) {
        if (auto* ayahRow = qobject_cast<AyahRowView*>(widget)) {
            ++rows;
            ASSERT_TRUE(ayahRow->content()->translation);
            EXPECT_TRUE(ayahRow->content()->translation->verse.text.startsWith(QStringLiteral("Sabiq")));
        }
    }
    // Without a row the loop would check nothing and the test would pass for no reason.
    EXPECT_GT(rows, 0);

    // Choosing the preferred translation again clears the override.
    QTest::mouseClick(fixture.reader->chooserChips()[0], Qt::LeftButton);
    // The override goes away completely; it does not stay as one from Kemenag to Kemenag.
    EXPECT_EQ(fixture.position.translationOverride(), std::nullopt);
    EXPECT_EQ(fixture.reader->translations()->kind, IndonesianTranslation::kemenag);
}

TEST(AyahReaderViewTest, OpensOnTheRevealedThenThePlayingThenTheLastReadAyahElseThePagesFirstRow) {
    struct Case {
        const char* name;
        std::function<void(ReaderPosition&)> setUp;
        AyahListRow expected;
    };
    // The cases go up in rank, and each later one sets up something of lower rank as well, to show
    // that it loses.
    const Case cases[] = {
        {"the page's first row", [](ReaderPosition& position) { position.jump(2); },
         AyahListRow::surahHeader(2)},
        {"the last-read ayah of the page",
         [](ReaderPosition& position) {
             position.record({1, 5}, 1, LastReadSource::wordTap);
         },
         ayah(1, 5)},
        {"a last-read ayah of another page is passed over",
         [](ReaderPosition& position) {
             position.record({1, 5}, 1, LastReadSource::wordTap);
             // follow changes the page but leaves the last-read ayah alone, so 1:5 now belongs to
             // a page that is not open.
             position.follow(2);
         },
         AyahListRow::surahHeader(2)},
        {"the playing ayah, on whatever page",
         [](ReaderPosition& position) {
             position.record({1, 5}, 1, LastReadSource::wordTap);
             position.startPlayback({2, 3}, 2, std::nullopt);
             // Puts the page back to 1, so the playing ayah has to win over both the open page and
             // the last-read ayah on it.
             position.follow(1);
         },
         ayah(2, 3)},
        {"the revealed and selected ayah before the playing one",
         [](ReaderPosition& position) {
             position.startPlayback({2, 3}, 2, std::nullopt);
             position.reveal({1, 6}, 1);
         },
         ayah(1, 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case, because the position keeps what an earlier case recorded.
        AyahReaderFixture fixture;
        c.setUp(fixture.position);
        ASSERT_TRUE(fixture.open());
        EXPECT_EQ(fixture.reader->topRow(), c.expected);
        // The list's top row moved the page to its own.
        const std::optional<qint64> page = AyahList::page(c.expected, *fixture.data.store);
        // For the playing ayah this is a real change: the page was 1 before the list opened and
        // has to be 2 afterwards.
        EXPECT_EQ(fixture.position.page(), page);
    }
}

TEST(AyahReaderViewTest, ScrollingMovesThePageAndAPageChangeScrollsTheList) {
    AyahReaderFixture fixture;
    ASSERT_TRUE(fixture.open());
    AyahReaderView& reader = *fixture.reader;
    EXPECT_EQ(reader.topRow(), AyahListRow::surahHeader(1));
    EXPECT_LT(reader.rowWidgets().size(), reader.rows()->size()) << "only rows near the viewport are made";

    // Scrolled by hand until an ayah of page 2 is at the top: the page follows and the list stays put.
    const std::size_t target = *reader.indexOf(ayah(2, 3));
    // Five pixels past the row's top edge, so that 2:3 is clearly the top row and not the one that
    // ends there.
    reader.verticalScrollBar()->setValue(static_cast<int>(reader.listLayout().top(target) + 5));
    EXPECT_EQ(reader.topRow(), ayah(2, 3));
    EXPECT_EQ(fixture.position.page(), 2);
    // The page change just caused by the scroll must not come back as a request to scroll to page
    // 2's first row, the header of surah 2.
    EXPECT_EQ(reader.topRow(), ayah(2, 3)) << "no scroll to the page's first row";
    EXPECT_EQ(fixture.position.lastRead(), std::nullopt) << "following records nothing";

    // A page change from elsewhere scrolls to that page's first row.
    fixture.position.jump(1);
    EXPECT_EQ(reader.topRow(), AyahListRow::surahHeader(1));
    // A reveal request scrolls to its ayah on another page.
    fixture.position.reveal({2, 2}, 2);
    EXPECT_EQ(reader.topRow(), ayah(2, 2));
    EXPECT_EQ(fixture.position.page(), 2);

    // The recitation moving on while the reader is on the recited page scrolls; not after it moved away.
    fixture.position.jump(2);
    fixture.position.startPlayback({2, 2}, 2, std::nullopt);
    // The playing ayah scrolls the list although its page is already open.
    EXPECT_EQ(reader.topRow(), ayah(2, 2));
    fixture.position.startPlayback({2, 3}, 2, std::nullopt);
    EXPECT_EQ(reader.topRow(), ayah(2, 3));
    fixture.position.jump(1);
    fixture.position.startPlayback({2, 4}, 2, std::nullopt);
    // The reader has gone back to page 1 while page 2 is recited, so the step to 2:4 must not pull
    // the list away.
    EXPECT_EQ(reader.topRow(), AyahListRow::surahHeader(1));
}

TEST(AyahReaderViewTest, RowsLetGoOfTheirFontsWhenTheyLeaveTheViewport) {
    AyahReaderFixture fixture;
    // A low window, so that a long scroll leaves the rows of page 1 well outside the area in which
    // rows are kept.
    ASSERT_TRUE(fixture.open({700, 300}));
    MushafPageFontRegistry& fonts = *fixture.data.fonts;
    EXPECT_GT(fonts.holdCount(1), 0);
    fixture.reader->scrollTo(ayah(2, 7));
    // The count reaches zero only if each row of page 1 has given its hold back. One forgotten
    // hold would keep the font loaded.
    EXPECT_EQ(fonts.holdCount(1), 0) << "the rows of page 1 are gone";
    EXPECT_GT(fonts.holdCount(3), 0);
    // An ayah outside that area has no widget, so rowView returns null for it, and callers have to
    // check.
    EXPECT_EQ(fixture.reader->rowView({1, 1}), nullptr);
}

TEST(AyahReaderViewTest, SelectingARowAndTappingBetweenRows) {
    AyahReaderFixture fixture;
    // Wider than the column of 820 on purpose: 1000 − 820 leaves 180 pixels for the margins, and
    // the second click at x = 20 lands in one.
    ASSERT_TRUE(fixture.open({1000, 420}));
    AyahRowView* row = fixture.reader->rowView({1, 2});
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(200, 20));
    ASSERT_TRUE(fixture.position.selection());
    EXPECT_EQ(fixture.position.selection()->ayah, MushafAyahKey(1, 2));
    // A click records the last-read ayah, unlike scrolling, which only moves the page.
    EXPECT_EQ(fixture.position.lastRead()->ayah, MushafAyahKey(1, 2));
    EXPECT_EQ(fixture.position.translationCardAyah(), std::nullopt) << "the list opens no card";
    EXPECT_TRUE(row->inputs().isSelected);
    // Some platforms, such as an offscreen one, give no window the focus. The reader's focus is
    // checked only where there is one.
    EXPECT_TRUE(fixture.reader->hasFocus() || !QApplication::focusWindow());

    // The margin beside the 820-point column is list too.
    QTest::mouseClick(fixture.reader->viewport(), Qt::LeftButton, {}, QPoint(20, 100));
    EXPECT_EQ(fixture.position.selection(), std::nullopt);
    // The same widget is asked again: clearing the selection updates the row in place.
    EXPECT_FALSE(row->inputs().isSelected);
}

TEST(AyahReaderViewTest, EscapeAndTheFocusKeyAreHandledOnlyWhenTheyDoSomething) {
    AyahReaderFixture fixture;
    ASSERT_TRUE(fixture.open());
    AyahReaderView* reader = fixture.reader;
    // Returns true when the reader handled the key, that is, when nothing reached the window.
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        fixture.window.keys.clear();
        QTest::keyClick(reader, key, modifiers);
        return fixture.window.keys.isEmpty();
    };

    // Opens the card's ayah by hand, since a click in this list does not, so that Escape has two
    // things to close.
    fixture.position.select({1, 2}, 1, true);
    reader->setNavigationPanelOpen(true);
    EXPECT_FALSE(press(Qt::Key_Escape)) << "left to the open panel";
    EXPECT_TRUE(fixture.position.selection());
    reader->setNavigationPanelOpen(false);
    // Escape undoes one step at a time: the first press closes the card and keeps the selection,
    // the second clears the selection, and the third finds nothing and is passed on.
    EXPECT_TRUE(press(Qt::Key_Escape));
    EXPECT_EQ(fixture.position.translationCardAyah(), std::nullopt);
    EXPECT_TRUE(fixture.position.selection());
    EXPECT_TRUE(press(Qt::Key_Escape));
    EXPECT_EQ(fixture.position.selection(), std::nullopt);
    EXPECT_FALSE(press(Qt::Key_Escape)) << "nothing to close";

    // With Control held, F is not the focus key and is left to the window.
    EXPECT_FALSE(press(Qt::Key_F, Qt::ControlModifier));
    EXPECT_FALSE(fixture.focus.isActive());
    EXPECT_TRUE(press(Qt::Key_F));
    EXPECT_TRUE(fixture.focus.isActive());
    EXPECT_TRUE(press(Qt::Key_Escape));
    EXPECT_FALSE(fixture.focus.isActive());
    EXPECT_FALSE(press(Qt::Key_X));

    const int before = reader->verticalScrollBar()->value();
    EXPECT_TRUE(press(Qt::Key_PageDown));
    EXPECT_GT(reader->verticalScrollBar()->value(), before);
}

TEST(AyahReaderViewTest, AListThatCannotBeBuiltLeavesThePlaceholder) {
    AyahReaderFixture fixture;
    // Set before the reader is made, so that building the list already meets the failure.
    fixture.data.store->failing.insert(test::FaultyMushafStore::Operation::ayahs);
    fixture.reader = new AyahReaderView(fixture.settings, fixture.data.source(), fixture.position,
                                        fixture.focus, fixture.motion, &fixture.clipboard, &fixture.window);
    // rowsLoaded is emitted for a failed list as well. Waiting for rows() would run into the time
    // limit, because it stays empty here.
    bool loaded = false;
    QObject::connect(fixture.reader, &AyahReaderView::rowsLoaded, [&] { loaded = true; });
    fixture.window.resize(700, 420);
    fixture.reader->setGeometry(fixture.window.rect());
    fixture.window.show();
    ASSERT_TRUE(AyahReaderFixture::waitFor([&] { return loaded; }));
    EXPECT_FALSE(fixture.reader->rows());
    EXPECT_TRUE(fixture.reader->placeholder()->isVisible());
    EXPECT_TRUE(fixture.reader->rowWidgets().empty());
}

TEST(AyahReaderViewTest, ARowWhoseStoreFailsWhileScrollingKeepsAnEmptyBox) {
    AyahReaderFixture fixture;
    ASSERT_TRUE(fixture.open({700, 300}));
    // Building the list reads through `ayahs`, a single row through `ayah`. Failing only the
    // second one after opening leaves a good list whose new rows cannot load.
    fixture.data.store->failing.insert(test::FaultyMushafStore::Operation::ayah);
    fixture.reader->scrollTo(ayah(2, 5));
    AyahRowView* row = fixture.reader->rowView({2, 5});
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->content());
    // The Arabic box keeps a height of 56 without any content, so the failed row still takes up
    // space in the list.
    EXPECT_EQ(row->scene().arabic.height(), 56);
}

} // namespace

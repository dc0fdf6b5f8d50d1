/*
 * Checks how search results turn into a flat list of entries, where section titles and note lines
 * stand between selectable rows. Some tests hand made-up results to the static builders of
 * SearchResultList and compare the entries that come back. The others type a query through a
 * harness and then read the list, the model and the opened pages after keys, clicks and accessible
 * actions. In those, present() comes before search(), and a test that checks scrolling or
 * accessible visibility first shows the host window and waits until it is exposed.
 */
#include "SearchPanelHarness.h"
#include "search/SearchResultList.h"

#include <QAccessible>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

using Entry = SearchResultList::Entry;
using EntryKind = Entry::Kind;

SearchAyahHit hit(qint64 surah, qint64 ayah, const QString& text = u"teks"_qs) {
    return {{surah, ayah}, u"Al-Baqarah"_qs, surah + ayah, text};
}

// Fills hits 2:1 up to 2:shown and sets total apart from them, so group(30, 120) is a group cut to
// 30 of its 120 hits and group(3, 3) a whole one.
SearchAyahGroup group(int shown, qint64 total) {
    SearchAyahGroup hits;
    for (int i = 1; i <= shown; ++i) {
        hits.hits.push_back(hit(2, i));
    }
    hits.total = total;
    return hits;
}

/// The kinds of the entries with section titles, for order checks.
QStringList outline(const std::vector<Entry>& entries) {
    QStringList lines;
    for (const Entry& entry : entries) {
        switch (entry.kind) {
        case EntryKind::section:
            lines << u"section "_qs + entry.title +
                         (entry.detail.isEmpty() ? QString() : u" / "_qs + entry.detail);
            break;
        case EntryKind::row:
            lines << entry.item->id();
            break;
        default:
            lines << entry.title;
        }
    }
    return lines;
}

TEST(SearchResultListTest, SectionsComeInTheOrderTheArrowsWalk) {
    const QLocale locale(u"en"_qs);
    SearchResults results = FakeSearchBackend::resultsFor(u"ab"_qs);
    results.arabic = group(30, 120);
    results.translation->group = group(2, 2);
    // With both flags true the outline ends in the preparing and unavailable lines; the next test
    // passes false twice and gets neither. The 30 of 120 Arabic hits add a line with both numbers,
    // while the 2 of 2 translation hits add none.
    const std::vector<Entry> entries = SearchResultList::resultEntries(results, true, true, locale);
    EXPECT_EQ(outline(entries),
              (QStringList{u"section "_qs + qtTrId("search.section.root"), u"root-2"_qs,
                           u"section "_qs + qtTrId("search.section.reference"), u"reference-2-255"_qs,
                           u"section "_qs + qtTrId("search.section.surah"), u"surah-1"_qs, u"surah-2"_qs,
                           u"section "_qs + qtTrId("search.section.arabic")}
               <<
               [] {
                   QStringList rows;
                   for (int i = 1; i <= 30; ++i) {
                       rows << u"arabic-2-%1"_qs.arg(i);
                   }
                   return rows;
               }()
               << qtTrId("search.more").arg(u"30"_qs, u"120"_qs)
               << (u"section "_qs + qtTrId("search.section.translation") + u" / credit"_qs)
               << u"translation-2-1"_qs << u"translation-2-2"_qs << qtTrId("search.preparing")
               << qtTrId("search.unavailable")));

    // The rows are the model's items, in its order.
    SearchPanelHarness harness;
    harness.present();
    harness.search(u"ab"_qs);
    QStringList rowIDs;
    for (const Entry& entry : harness.panel().list()->entries()) {
        if (entry.item) {
            rowIDs << entry.item->id();
        }
    }
    QStringList itemIDs;
    for (const SearchItem& item : harness.model().items()) {
        itemIDs << item.id();
    }
    EXPECT_EQ(rowIDs, itemIDs);
}

TEST(SearchResultListTest, AReferenceWithoutAPageAndAGroupNotCutShowNothingExtra) {
    SearchResults results;
    results.reference = FakeSearchBackend::resultsFor(u"x"_qs).reference;
    results.arabic = group(3, 3);
    const std::vector<Entry> entries =
        SearchResultList::resultEntries(results, false, false, QLocale(u"en"_qs));
    EXPECT_EQ(outline(entries), (QStringList{u"section "_qs + qtTrId("search.section.arabic"),
                                             u"arabic-2-1"_qs, u"arabic-2-2"_qs, u"arabic-2-3"_qs}));
    EXPECT_FALSE(SearchResultList::moreCaption(group(3, 3), QLocale(u"en"_qs)));
}

TEST(SearchResultListTest, ARootsDetailCountsItsWordsAyahsAndGroups) {
    // Gives each ayah three words and flags the first few as matches: ayah(2, 1, 2) has matches on
    // words 0 and 1 but not on 2.
    const auto ayah = [](qint64 surah, qint64 number, int matches) {
        SearchRootAyah value{{surah, number}, u"S%1"_qs.arg(surah), number, {}};
        for (int i = 0; i < 3; ++i) {
            value.words.push_back({u"w"_qs, i < matches});
        }
        return value;
    };
    // The five ayahs hold 2 + 1 + 1 + 1 + 1 = 6 matching words, so the word count and the ayah
    // count differ and can't be swapped unnoticed. The groups hold 3 and 2 ayahs, which tells them
    // apart too.
    const SearchRootDetail detail{FakeSearchBackend::resultsFor(u"abc"_qs).roots.front(),
                                  {{2, u"Al-Baqarah"_qs, {ayah(2, 1, 2), ayah(2, 4, 1), ayah(2, 9, 1)}},
                                   {3, u"Ali 'Imran"_qs, {ayah(3, 2, 1), ayah(3, 7, 1)}}}};
    struct Case {
        const char* locale;
        QString counts;
        QString first;
        QString second;
    };
    const Case cases[] = {
        {"en", qtTrId("search.root.counts").arg(u"6"_qs, u"5"_qs),
         qtTrId("search.root.group.count").arg(u"3"_qs), qtTrId("search.root.group.count").arg(u"2"_qs)},
        {"ar", qtTrId("search.root.counts").arg(u"٦"_qs, u"٥"_qs),
         qtTrId("search.root.group.count").arg(u"٣"_qs), qtTrId("search.root.group.count").arg(u"٢"_qs)},
    };
    for (const Case& c : cases) {
        const std::vector<Entry> entries =
            SearchResultList::rootDetailEntries(detail, QLocale(QString::fromLatin1(c.locale)));
        // One header, a title with 3 ayahs and a title with 2 make 1 + 4 + 3 = 8 entries. That
        // puts the second title at index 5 and ayah 3:2 at index 6.
        ASSERT_EQ(entries.size(), 8U);
        EXPECT_EQ(entries[0].kind, EntryKind::rootHeader);
        EXPECT_EQ(entries[0].detail, c.counts) << c.locale;
        EXPECT_EQ(entries[1].title, u"Al-Baqarah"_qs);
        EXPECT_EQ(entries[1].detail, c.first) << c.locale;
        EXPECT_EQ(entries[5].detail, c.second) << c.locale;
        EXPECT_EQ(entries[6].item->id(), u"root-ayah-3-2"_qs);
    }
    EXPECT_EQ(SearchResultList::moreCaption(group(30, 120), QLocale(u"ar"_qs)),
              qtTrId("search.more").arg(u"٣٠"_qs, u"١٢٠"_qs));
}

TEST(SearchResultListTest, TheBackButtonReturnsToTheResultsWithTheRootSelected) {
    SearchPanelHarness harness;
    harness.present();
    harness.search(u"abc"_qs);
    harness.key(Qt::Key_Return);
    harness.runDetached();
    SearchResultList& list = *harness.panel().list();
    ASSERT_FALSE(list.backButtonRect().isEmpty());

    // The rectangle is in content coordinates and the click in widget coordinates, so the scroll
    // offset comes off: at offset 40, content y 50 is clicked at y 10.
    const QPoint back = list.backButtonRect().center().toPoint() - QPoint(0, list.scrollOffset());
    QTest::mouseClick(&list, Qt::LeftButton, {}, back);
    EXPECT_FALSE(harness.model().rootDetail());
    EXPECT_EQ(list.highlightedID(), u"root-3"_qs);
    EXPECT_EQ(list.entries().front().kind, EntryKind::section);
}

TEST(SearchResultListTest, AClickOpensItsOwnRowAndTheSelectionScrollsTheLeastAmount) {
    SearchPanelHarness harness;
    harness.backend->answer = [](const QString&, SearchScope) {
        SearchResults results = FakeSearchBackend::resultsFor(u"ab"_qs);
        // Without roots the reference row comes first and gets the first selection. The forty
        // Arabic rows make the content taller than the list may grow, which the scroll checks need
        // and the height assertion below confirms.
        results.roots.clear();
        results.arabic = group(40, 40);
        return results;
    };
    harness.host().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&harness.host()));
    harness.present();
    harness.search(u"ab"_qs);
    SearchResultList& list = *harness.panel().list();
    ASSERT_EQ(list.height(), SearchResultList::maximumHeight);
    EXPECT_EQ(list.scrollOffset(), 0) << "the first selection does not scroll";

    // A click on the second surah opens its start page though the reference row is highlighted.
    std::size_t surah = 0;
    while (!list.entries()[surah].item || list.entries()[surah].item->id() != u"surah-2"_qs) {
        ++surah;
    }
    // No scroll correction is needed here, as the offset was just checked to be 0.
    QTest::mouseClick(&list, Qt::LeftButton, {}, list.entryRect(surah).center().toPoint());
    EXPECT_EQ(harness.openedPages, (std::vector<qint64>{2}));
    EXPECT_EQ(list.highlightedID(), u"reference-2-255"_qs);

    // Walking down past the visible rows brings each one just into view, at the bottom edge.
    for (int i = 0; i < 12; ++i) {
        // Starting at the reference row, twelve steps pass surah-1 and surah-2 and end on
        // arabic-2-10.
        harness.key(Qt::Key_Down);
    }
    // Finds the entry index of the selected row. It can't be counted from the twelve steps,
    // because section titles take up entry indexes as well.
    const std::optional<std::size_t> selected = [&]() -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < list.entries().size(); ++i) {
            if (list.entries()[i].item && list.entries()[i].item->id() == harness.model().selectedID()) {
                return i;
            }
        }
        return std::nullopt;
    }();
    ASSERT_TRUE(selected);
    const QRectF rect = list.entryRect(*selected);
    EXPECT_GT(list.scrollOffset(), 0);
    // Rounding up keeps a fractional bottom edge inside the view: with a bottom of 700.4 and a
    // height of 400 the offset is 301, not 300.
    EXPECT_EQ(list.scrollOffset(), std::ceil(rect.bottom()) - list.height());

    // Back up to the first row: it comes in at the top edge.
    for (int i = 0; i < 12; ++i) {
        harness.key(Qt::Key_Up);
    }
    std::size_t reference = 0;
    while (!list.entries()[reference].item) {
        ++reference;
    }
    // Rounding down keeps the whole top edge in view, so a row at 30.5 gives 30. The target is the
    // row itself, not 0, so the section title above it may stay out of sight.
    EXPECT_EQ(list.scrollOffset(), std::floor(list.entryRect(reference).top()));
}

TEST(SearchResultListTest, AssistiveTechnologiesReadRowsAsSelectableButtons) {
    SearchPanelHarness harness;
    harness.host().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&harness.host()));
    harness.present();
    harness.search(u"ab"_qs);
    // The answer for "ab" starts with root-2, so one step down selects the reference and leaves
    // the first row unselected.
    harness.key(Qt::Key_Down);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(harness.panel().list());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    std::vector<QAccessibleInterface*> rows;
    QAccessibleInterface* reference = nullptr;
    for (int i = 0; i < list->childCount(); ++i) {
        QAccessibleInterface* child = list->child(i);
        if (child->role() == QAccessible::Button) {
            rows.push_back(child);
        }
        if (child->text(QAccessible::Name) == u"QS. Al-Baqarah: 255"_qs) {
            reference = child;
        }
    }
    ASSERT_EQ(rows.size(), harness.model().items().size());
    ASSERT_NE(reference, nullptr);
    EXPECT_TRUE(reference->state().selected);
    EXPECT_FALSE(rows.front()->state().selected);
    EXPECT_FALSE(reference->state().invisible);

    // Pressing a row opens it.
    reference->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(harness.openedPages, (std::vector<qint64>{42}));
}

} // namespace

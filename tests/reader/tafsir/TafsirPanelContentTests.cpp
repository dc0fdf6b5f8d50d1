/*
 * Tests which tafsir the panel selects and what it shows for an ayah. TafsirSelection picks from
 * the catalog, and TafsirPanelContent then reads the passage covering the ayah and turns its plain
 * or html text into blocks. The fixture stores one tafsir of each format, including a group
 * passage and a reversed one. Failing and empty stores show which errors lose the whole panel and
 * which lose just the passage.
 */
#include "data/storage/SQLiteConnection.h"
#include "data/tafsir/SQLiteTafsirStore.h"
#include "reader/support/TafsirFixtures.h"
#include "reader/tafsir/TafsirPanelContent.h"
#include "reader/tafsir/TafsirSelection.h"
#include "support/FaultyTafsirStore.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvilo;
using test::FaultyTafsirStore;

namespace {

// The remaining fields are derived from id or fixed, so two calls with the same arguments give
// equal values and the tests can compare whole records.
TafsirInfo info(const QString& id, bool isDefault, TafsirTextFormat format = TafsirTextFormat::plain) {
    return TafsirInfo{id, id.toUpper(), u"id"_qs, id, 1, format, isDefault};
}

SurahInfoBlock paragraph(const QString& text, bool bold = false) {
    return SurahInfoBlock::paragraph({SurahInfoRun(text, bold)});
}

TEST(TafsirSelectionTest, PreferredThenDefaultThenFirst) {
    const std::vector<TafsirInfo> catalog{info(u"a"_qs, true), info(u"b"_qs, false)};
    const std::vector<TafsirInfo> noDefault{info(u"c"_qs, false), info(u"d"_qs, false)};
    struct Case {
        std::optional<QString> preferred;
        // Only a pointer is kept, so the catalogs have to outlive the cases.
        const std::vector<TafsirInfo>* catalog;
        std::optional<TafsirInfo> expected;
    };
    const std::vector<TafsirInfo> empty;
    // A preferred id that is not in the catalog counts as no preference: "gone" gives the default
    // "a". Without a default the first entry "c" is taken, yet a preference for "d" still wins. An
    // empty catalog gives no value, whatever is preferred.
    const Case cases[] = {
        {u"b"_qs, &catalog, catalog[1]},      {u"gone"_qs, &catalog, catalog[0]},
        {std::nullopt, &catalog, catalog[0]}, {std::nullopt, &noDefault, noDefault[0]},
        {u"d"_qs, &noDefault, noDefault[1]},  {u"a"_qs, &empty, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TafsirSelection::resolve(c.preferred, *c.catalog), c.expected)
            << c.preferred.value_or(u"-"_qs).toStdString();
    }
}

class TafsirPanelContentTest : public testing::Test {
protected:
    TafsirPanelContentTest() : store(std::make_shared<SQLiteTafsirStore>(dir.filePath(u"tafsir.sqlite"_qs), false)) {
        // A plain default tafsir with a single ayah, a group 2:5-9 and a reversed passage (damaged data),
        // and an html one.
        store->replaceTafsir(info(u"plain"_qs, true),
                             {{u"plain"_qs, {2, 1}, {2, 1}, u"  First line \n\n Second line"_qs},
                              {u"plain"_qs, {2, 5}, {2, 9}, u"Group"_qs},
                              {u"plain"_qs, {2, 12}, {2, 10}, u"Reversed"_qs}},
                             test::placeholderTafsirSource(u"plain"_qs));
        store->replaceTafsir(info(u"html"_qs, false, TafsirTextFormat::html),
                             {{u"html"_qs, {2, 1}, {2, 2}, u"<p>One <b>two</b></p><ul><li>x</li></ul>"_qs}},
                             test::placeholderTafsirSource(u"html"_qs));
    }

    // Comes before store, whose initialiser needs the folder to exist, and so is removed after it.
    QTemporaryDir dir;
    std::shared_ptr<SQLiteTafsirStore> store;
    // Must match what the constructor stores, in the order the store returns it. The tests compare
    // it whole and use its indexes, 0 for plain and 1 for html.
    const std::vector<TafsirInfo> catalog{info(u"plain"_qs, true),
                                          info(u"html"_qs, false, TafsirTextFormat::html)};
};

TEST_F(TafsirPanelContentTest, ThePassageOfTheSelectedTafsirWithItsSpan) {
    struct Case {
        const char* name;
        MushafAyahKey ayah;
        std::optional<QString> preferred;
        std::size_t selected;
        TafsirPanelContent::Body body;
    };
    // Plain text becomes one paragraph for each line, trimmed and with blank lines left out. A
    // span is given only for a passage over several ayahs: 2:7 falls in the group 2:5-9 and shows
    // 5 to 9, while 2:1 has none. The reversed passage is still found at its first ayah, 12, but
    // without a span. 2:3 lies between passages, which leaves the selection in place and only the
    // body empty.
    const Case cases[] = {
        {"single ayah, plain lines",
         {2, 1},
         std::nullopt,
         0,
         TafsirPanelContent::Body::text({paragraph(u"First line"_qs), paragraph(u"Second line"_qs)},
                                        std::nullopt)},
        {"inside a group",
         {2, 7},
         u"gone"_qs,
         0,
         TafsirPanelContent::Body::text({paragraph(u"Group"_qs)}, RefBadge::AyahRange{5, 9})},
        {"reversed passage",
         {2, 12},
         std::nullopt,
         0,
         TafsirPanelContent::Body::text({paragraph(u"Reversed"_qs)}, std::nullopt)},
        {"not covered", {2, 3}, std::nullopt, 0, TafsirPanelContent::Body::noPassage()},
        {"html preferred over the default",
         {2, 2},
         u"html"_qs,
         1,
         TafsirPanelContent::Body::text(
             {SurahInfoBlock::paragraph({SurahInfoRun(u"One "_qs), SurahInfoRun(u"two"_qs, true)}),
              SurahInfoBlock::list(false, {{SurahInfoRun(u"x"_qs)}})},
             RefBadge::AyahRange{1, 2})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TafsirPanelContent content = TafsirPanelContent::make(c.ayah, c.preferred, store);
        // The catalog is complete in each case, also when the ayah has no passage, so another
        // tafsir can still be chosen.
        EXPECT_EQ(content.catalog, catalog);
        EXPECT_EQ(content.selected, catalog[c.selected]);
        EXPECT_EQ(content.body, c.body);
    }
}

TEST_F(TafsirPanelContentTest, StoreFailuresBecomeTheEmptyStates) {
    // A default-built content is the "not installed" state, which the last two checks of this test
    // confirm: its body says so and nothing is selected.
    const TafsirPanelContent notInstalled{};
    EXPECT_EQ(TafsirPanelContent::make({2, 1}, std::nullopt, nullptr), notInstalled);

    auto faulty = std::make_shared<FaultyTafsirStore>(store);
    faulty->failing = {FaultyTafsirStore::Operation::catalog};
    EXPECT_EQ(TafsirPanelContent::make({2, 1}, std::nullopt, faulty), notInstalled);
    // Without a catalog there is no tafsir to read from, so the passage must not even be asked
    // for.
    EXPECT_EQ(faulty->calls[FaultyTafsirStore::Operation::passage], 0);

    // A failing passage read keeps the chooser usable.
    faulty->failing = {FaultyTafsirStore::Operation::passage};
    // The catalog and the preferred html tafsir survive, and only the body falls back to "no
    // passage".
    EXPECT_EQ(TafsirPanelContent::make({2, 1}, u"html"_qs, faulty),
              (TafsirPanelContent{catalog, catalog[1], TafsirPanelContent::Body::noPassage()}));

    auto empty = std::make_shared<SQLiteTafsirStore>(dir.filePath(u"empty.sqlite"_qs), false);
    // A store that opens but holds no tafsir is treated like a null one, even with a preferred id.
    EXPECT_EQ(TafsirPanelContent::make({2, 1}, u"plain"_qs, empty), notInstalled);
    EXPECT_TRUE(notInstalled.body.isNotInstalled());
    EXPECT_FALSE(notInstalled.selected);
}

TEST_F(TafsirPanelContentTest, ACatalogWithoutDefaultShowsItsFirstTafsir) {
    auto other = std::make_shared<SQLiteTafsirStore>(dir.filePath(u"other.sqlite"_qs), false);
    other->replaceTafsir(info(u"x"_qs, false), {{u"x"_qs, {1, 1}, {1, 1}, u"X"_qs}},
                         test::placeholderTafsirSource(u"x"_qs));
    other->replaceTafsir(info(u"y"_qs, false), {{u"y"_qs, {1, 1}, {1, 1}, u"Y"_qs}},
                         test::placeholderTafsirSource(u"y"_qs));
    // With no preference and no default, the choice falls to the first catalog entry, x, and the
    // body must come from that same tafsir: both cover 1:1 but with different texts.
    const TafsirPanelContent content = TafsirPanelContent::make({1, 1}, std::nullopt, other);
    EXPECT_EQ(content.selected, info(u"x"_qs, false));
    // Stops the test here if there is no passage, because the next line dereferences it.
    ASSERT_TRUE(content.body.passage());
    EXPECT_EQ(content.body.passage()->blocks, std::vector{paragraph(u"X"_qs)});
}

} // namespace

/*
 * Checks how a window catches up with a data model that has reloaded or switched its edition.
 * `Shared` holds what all windows have in common, and each `DataGenerationWindow` has its own
 * position and remembers the generation it last applied. A switch leaves a record in the model; a
 * window that had applied the state before it uses `apply` to follow its ayah to the new page,
 * while others only take the new page count. The record is released later, from the event loop, so
 * the tests call `processEvents` before they look for its absence.
 */
#include "WindowDataGeneration.h"
#include "mushafdata/MushafDataModel.h"
#include "data/mushaf/MushafStore.h"
#include "reader/ReadingSettings.h"
#include "reader/navigation/ReaderPosition.h"
#include "support/FakeFontRegistrar.h"
#include "support/FakeTranslationStore.h"
#include "support/FakeUserDefaults.h"
#include "support/MushafDataRoots.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace tarvilo;
using tarvilo::test::MushafDataRoots;

namespace {

using Edition = MushafLayoutEdition;
using Root = MushafDataRoots::Root;

/// Built roots with a data model over them, and the shared reading settings.
struct Shared {
    MushafDataRoots roots;
    // Declared before `data`, which is given this registrar: members are destroyed in reverse
    // order, so the model goes first.
    test::FakeFontRegistrar registrar;
    // Kept as a shared pointer so that a test can put a second preferences store over the same
    // values and read what was saved. It must stand before `settings`, whose initialiser uses it.
    std::shared_ptr<test::FakeUserDefaults> defaults = std::make_shared<test::FakeUserDefaults>();
    ReadingSettings settings{ReadingPreferencesStore(defaults)};
    std::unique_ptr<MushafDataModel> data;

    explicit Shared(bool filled = true, Edition requested = Edition::madinah1405) : roots(filled) {
        // The fonts have to be accepted before the reload below, which is where the model first
        // looks at the roots.
        MushafDataRoots::acceptSampleFonts(registrar);
        data = std::make_unique<MushafDataModel>(roots.writable(), roots.builtIn(),
                                                 std::make_shared<test::FakeTranslationStore>(), requested,
                                                 registrar, MushafDataModel::StoreOpener{});
        data->reload();
    }
};

/// One main window's share: its reading position and the generation it applied.
struct DataGenerationWindow {
    // Starts with 604 pages, a count that differs from the sample editions, so a changed count
    // shows that `apply` took effect.
    ReaderPosition position{1, 604};
    WindowDataGeneration generation;
    void apply(Shared& shared) { generation.apply(*shared.data, position, shared.settings); }
};

TEST(WindowDataGenerationTest, WithoutDataOnlyTheGenerationIsRecorded) {
    Shared shared(false);
    ASSERT_FALSE(shared.data->source());
    DataGenerationWindow window;
    window.position.jump(40);
    window.apply(shared);
    EXPECT_EQ(window.generation.seenGeneration(), shared.data->generation());
    EXPECT_EQ(window.position.pageCount(), 604);
    EXPECT_EQ(window.position.page(), 40);
}

TEST(WindowDataGenerationTest, TheWindowThatSawTheSwitchKeepsItsAyahOthersTakeThePageCount) {
    Shared shared;
    DataGenerationWindow before;
    // Records the generation before the switch. This is what sets this window apart from the one
    // opened later.
    before.apply(shared);
    EXPECT_EQ(before.position.pageCount(), MushafDataRoots::madinah1405Pages);

    // The reader is on the last page of the shown edition and last read its first ayah.
    std::shared_ptr<MushafStore> old = shared.data->source()->store;
    const qint64 lastPage = MushafDataRoots::madinah1405Pages;
    MushafPageAyahSpan span;
    // If no span lies on the last page, `span` keeps its initial value and the fatal check after
    // the loop stops the test.
    for (const MushafPageAyahSpan& s : old->pageAyahSpans()) {
        if (s.page == lastPage) {
            span = s;
        }
    }
    ASSERT_EQ(span.page, lastPage);
    before.position.jump(lastPage);
    before.position.setVisiblePages(PageRange::single(lastPage));
    before.position.record({span.firstSurah, span.firstAyah}, lastPage, LastReadSource::wordTap);

    shared.data->select(Edition::madinah1441);
    ASSERT_EQ(shared.data->edition(), Edition::madinah1441);
    ASSERT_TRUE(shared.data->lastSwitch());
    // Taken from the new edition's store, so the expected page is looked up by ayah and not
    // written down as a number.
    const std::optional<qint64> expected =
        shared.data->source()->store->pageNumber(span.firstSurah, span.firstAyah);
    ASSERT_TRUE(expected);

    // A window opened after the switch never anchors it, even while the record is there.
    DataGenerationWindow opened;
    // Page 500 lies beyond the new edition, so it has to be brought back to the last page there
    // is.
    opened.position.jump(500);
    opened.apply(shared);
    EXPECT_EQ(opened.position.pageCount(), MushafDataRoots::madinah1441Pages);
    EXPECT_EQ(opened.position.page(), MushafDataRoots::madinah1441Pages);
    EXPECT_TRUE(shared.data->lastSwitch());

    before.apply(shared);
    EXPECT_EQ(before.position.pageCount(), MushafDataRoots::madinah1441Pages);
    EXPECT_EQ(before.position.page(), *expected);
    EXPECT_EQ(before.generation.seenGeneration(), shared.data->generation());
    // The record is released from the event loop.
    EXPECT_TRUE(shared.data->lastSwitch());
    QCoreApplication::processEvents();
    EXPECT_FALSE(shared.data->lastSwitch());
}

TEST(WindowDataGenerationTest, TwoReloadsBeforeTheWindowAppliesOnlyTakeTheNewPageCount) {
    Shared shared;
    DataGenerationWindow window;
    window.apply(shared);
    window.position.jump(2);
    // Two switches in a row move the generation on twice, so the record left by the second does
    // not start from the state this window last applied. The window therefore stays on page 2 and
    // does not look up an ayah.
    shared.data->select(Edition::madinah1441);
    shared.data->select(Edition::indopak15);
    ASSERT_TRUE(shared.data->lastSwitch());
    window.apply(shared);
    EXPECT_EQ(window.position.pageCount(), MushafDataRoots::indopak15Pages);
    EXPECT_EQ(window.position.page(), 2);
    QCoreApplication::processEvents();
    EXPECT_TRUE(shared.data->lastSwitch()) << "nobody anchored it, nobody released it";
}

TEST(WindowDataGenerationTest, ThePreferredEditionFollowsTheActiveOne) {
    Shared shared(true, Edition::madinah1405);
    // Removed before the model is asked for anything else, so the preference set next names an
    // edition other than the active one, and `apply` has to bring it back.
    shared.roots.removeEdition(Edition::madinah1441, Root::writable);
    shared.settings.update([](ReadingPreferences& p) { p.mushaf = MushafEdition::madinah1441; });
    DataGenerationWindow window;
    window.apply(shared);
    EXPECT_EQ(shared.settings.preferences().mushaf, MushafEdition::madinah1405);
    // Saved, so a restart reads it back.
    EXPECT_EQ(ReadingPreferencesStore(shared.defaults).load().mushaf, MushafEdition::madinah1405);
}

} // namespace

/*
 * Checks how a widget layout is saved to the user defaults, loaded again and decoded from JSON.
 * Loading falls back to a first layout of three widgets when nothing usable is stored. Decoding
 * judges each placement by itself, so a bad one costs no more than its own widget.
 */
#include "host/WidgetLayout.h"
#include "support/FakeUserDefaults.h"

#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

TEST(WidgetLayoutTest, StoredLayoutComesBackAndAnEmptyOneStartsOneOfEach) {
    test::FakeUserDefaults defaults;
    const WidgetLayout initial = WidgetLayout::load(defaults, QPoint(10, 20));
    ASSERT_EQ(initial.widgets.size(), 3u);
    EXPECT_EQ(initial.widgets[0], (WidgetLayout::Placement{WidgetKind::continueReading, WidgetFamily::small, {10, 20}}));
    // Widgets are set side by side, 16 apart: 10 + 170 + 16 = 196, then 196 + 364 + 16 = 576.
    EXPECT_EQ(initial.widgets[1], (WidgetLayout::Placement{WidgetKind::dailyAyah, WidgetFamily::medium, {196, 20}}));
    EXPECT_EQ(initial.widgets[2], (WidgetLayout::Placement{WidgetKind::khatam, WidgetFamily::small, {576, 20}}));

    // Two widgets of one kind, a negative coordinate and the order of the list must all survive.
    const WidgetLayout stored{{{WidgetKind::khatam, WidgetFamily::small, {-40, 900}},
                               {WidgetKind::dailyAyah, WidgetFamily::large, {5, 6}},
                               {WidgetKind::dailyAyah, WidgetFamily::medium, {7, 8}}}};
    stored.save(defaults);
    // Saving is a single write under a single key.
    EXPECT_EQ(defaults.writes, QStringList{WidgetLayout::defaultsKey});
    // The starting point counts only for a first layout, so a null point changes nothing here.
    EXPECT_EQ(WidgetLayout::load(defaults, QPoint()), stored);

    // A saved layout without widgets is treated like none at all, so the next load starts again
    // with the first three.
    WidgetLayout{}.save(defaults);
    EXPECT_EQ(WidgetLayout::load(defaults, QPoint(10, 20)), initial);
}

TEST(WidgetLayoutTest, DecodingKeepsOnlyWellFormedPlacements) {
    const QByteArray good = R"({"kind":"com.brenmoor.tarvilo.widget.daily","family":"large","x":1,"y":2})";
    struct Case {
        const char* name;
        QByteArray document;
        std::size_t widgets;
    };
    // A coordinate must be a whole number that also fits its type: 1e300 has no fraction but is
    // far too large. The family must be one the kind offers, which rules out a large khatam
    // widget.
    const Case cases[] = {
        {"well formed", "{\"widgets\":[" + good + "]}", 1},
        {"unknown kind", R"({"widgets":[{"kind":"other","family":"small","x":1,"y":2}]})", 0},
        {"family the kind lacks", R"({"widgets":[{"kind":"com.brenmoor.tarvilo.widget.khatam","family":"large","x":1,"y":2}]})", 0},
        {"fractional coordinate", R"({"widgets":[{"kind":"com.brenmoor.tarvilo.widget.khatam","family":"small","x":1.5,"y":2}]})", 0},
        {"text coordinate", R"({"widgets":[{"kind":"com.brenmoor.tarvilo.widget.khatam","family":"small","x":"1","y":2}]})", 0},
        {"far beyond any desktop", R"({"widgets":[{"kind":"com.brenmoor.tarvilo.widget.khatam","family":"small","x":1e300,"y":2}]})", 0},
        {"bad entries beside a good one", "{\"widgets\":[3,null," + good + ",{}]}", 1},
        {"not a list", R"({"widgets":{}})", 0},
        {"not JSON", "widgets", 0},
    };
    // Decoding reports no error: malformed text gives an empty layout, and 3, null and {} are
    // dropped while the good entry beside them stays.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const WidgetLayout layout = WidgetLayout::decode(test.document);
        ASSERT_EQ(layout.widgets.size(), test.widgets);
        if (test.widgets == 1) {
            EXPECT_EQ(layout.widgets.front(), (WidgetLayout::Placement{WidgetKind::dailyAyah, WidgetFamily::large, {1, 2}}));
        }
    }
}

} // namespace

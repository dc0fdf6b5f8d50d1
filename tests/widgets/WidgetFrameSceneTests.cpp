/*
 * Checks how a widget's kind, family and timeline entry, together with the desktop's appearance,
 * become the theme, background, link and geometry of one frame. The scene tests pass an entry with
 * a chosen snapshot, or with none, through WidgetFrameScene::make and compare the values that come
 * back. The last test covers the label texts, which change when the snapshot container cannot be
 * resolved.
 */
#include "host/TarviloWidgetsBundle.h"
#include "host/WidgetFrameScene.h"
#include "host/WidgetStrings.h"
#include "widgets/SnapshotFixtures.h"

#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

// A fixed day keeps the tests independent of the clock. entryWith spells the same day as text, so
// the two must change together.
const QDate kToday(2024, 5, 20);

SnapshotEntry entryWith(std::optional<WidgetSnapshot> snapshot) {
    return {QDateTime(kToday, QTime(9, 0)), QStringLiteral("2024-05-20"), std::move(snapshot)};
}

TEST(WidgetFrameSceneTest, ThemeIsTheSnapshotsOrElseTheDesktopsAppearance) {
    struct Case {
        std::optional<ReadingTheme> theme;
        bool desktopDark;
        TarviloTheme expected;
    };
    // Sepia and dark hold whatever the desktop does, but a light snapshot gives way to a dark
    // desktop: light with desktopDark true gives dark. With no theme set, the desktop's appearance
    // decides alone.
    const Case cases[] = {
        {ReadingTheme::sepia, true, TarviloTheme::sepia},   {ReadingTheme::sepia, false, TarviloTheme::sepia},
        {std::nullopt, true, TarviloTheme::dark},           {std::nullopt, false, TarviloTheme::light},
        {ReadingTheme::dark, false, TarviloTheme::dark},    {ReadingTheme::light, true, TarviloTheme::dark},
    };
    for (const Case& test : cases) {
        WidgetSnapshot snapshot = snapshotCovering(kToday, {0});
        snapshot.theme = test.theme;
        // The background is the kind's own surface colour resolved in the resulting theme, so each
        // kind is run, in the first family it offers.
        for (const WidgetKind kind : WidgetKind::allCases()) {
            const WidgetFrameScene scene =
                WidgetFrameScene::make(kind, kind.families().front(), entryWith(snapshot), test.desktopDark);
            EXPECT_EQ(scene.theme, test.expected);
            EXPECT_EQ(scene.background, test.expected.color(TarviloWidgetsBundle::widget(kind).surface));
        }
    }
    // Without a snapshot the desktop decides.
    EXPECT_EQ(WidgetFrameScene::make(WidgetKind::khatam, WidgetFamily::small, entryWith(std::nullopt), true).theme,
              TarviloTheme::dark);
}

TEST(WidgetFrameSceneTest, LinksOpenContinueReadingOrTheDaysAyah) {
    // The three snapshots differ in one part each: unread has no last-read position, and otherDay
    // has an ayah for tomorrow only, which must not be linked today.
    WidgetSnapshot full = snapshotCovering(kToday, {0});
    WidgetSnapshot unread = full;
    unread.lastRead.reset();
    WidgetSnapshot otherDay = full;
    otherDay.dailyAyahs = {dailyAyahOn(kToday.addDays(1))};
    struct Case {
        const char* name;
        WidgetKind kind;
        std::optional<WidgetSnapshot> snapshot;
        QString url;
    };
    const Case cases[] = {
        {"continue", WidgetKind::continueReading, full, QStringLiteral("tarvilo://continue")},
        {"khatam", WidgetKind::khatam, full, QStringLiteral("tarvilo://continue")},
        {"daily", WidgetKind::dailyAyah, full, QStringLiteral("tarvilo://ayah/2/255")},
        {"continue unread", WidgetKind::continueReading, unread, {}},
        {"khatam unread", WidgetKind::khatam, unread, {}},
        {"daily without the day's ayah", WidgetKind::dailyAyah, otherDay, {}},
        {"daily without snapshot", WidgetKind::dailyAyah, std::nullopt, {}},
        {"continue without snapshot", WidgetKind::continueReading, std::nullopt, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const WidgetFrameScene scene =
            WidgetFrameScene::make(test.kind, test.kind.families().front(), entryWith(test.snapshot), false);
        // A scene without a link is compared as an empty string, so an empty url in the table
        // means that no link may be present.
        EXPECT_EQ(scene.link ? scene.link->url().toString() : QString(), test.url);
    }
}

TEST(WidgetFrameSceneTest, ContentIsInsetTwelvePointsInEveryFamily) {
    for (const WidgetFamily family : WidgetFamily::allCases()) {
        const WidgetFrameScene scene = WidgetFrameScene::make(WidgetKind::dailyAyah, family, entryWith(std::nullopt), false);
        EXPECT_EQ(scene.size, family.size().toSize());
        // Twelve points come off each side, so width and height shrink by 24: a large frame of 364
        // by 382 leaves 340 by 358 for the content.
        EXPECT_EQ(scene.content, QRect(12, 12, scene.size.width() - 24, scene.size.height() - 24));
    }
}

TEST(WidgetStringsTest, AnUnresolvedContainerTurnsEveryEmptyTextUnavailable) {
    const WidgetLabels available = WidgetStrings::labels(true);
    const WidgetLabels unavailable = WidgetStrings::labels(false);
    const QString text = qtTrId("widget.unavailable");
    EXPECT_EQ(unavailable.continueEmpty, text);
    EXPECT_EQ(unavailable.dailyEmpty, text);
    EXPECT_EQ(unavailable.khatamEmpty, text);
    EXPECT_EQ(available.continueEmpty, qtTrId("widget.continue.empty"));
    EXPECT_EQ(available.dailyEmpty, qtTrId("widget.daily.empty"));
    EXPECT_EQ(available.khatamEmpty, qtTrId("widget.khatam.empty"));
    // Titles stay the same whether or not the container is resolved.
    EXPECT_EQ(unavailable.continueTitle, available.continueTitle);
    EXPECT_EQ(unavailable.dailyTitle, available.dailyTitle);

    // Values go in once, in their order, whatever the surah name holds.
    EXPECT_EQ(available.continueFrom(QStringLiteral("An-Nas %2"), 604), QStringLiteral("An-Nas %2 · hlm. 604"));
    // These literals are Indonesian, so the test needs that catalogue to be installed before it
    // runs.
    EXPECT_EQ(available.khatamPages(12, 604), QStringLiteral("12 / 604 halaman"));
    EXPECT_EQ(available.khatamTitle(2), QStringLiteral("Khatam ke-2"));
    EXPECT_EQ(available.juz(30), QStringLiteral("Juz 30"));
}

} // namespace

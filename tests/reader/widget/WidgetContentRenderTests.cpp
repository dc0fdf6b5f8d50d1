/*
 * Renders the widgets end to end and checks the pixels, using a real daily ayah, page fonts and
 * translated labels. A snapshot is built once and then copied into a `WidgetContent` for each
 * combination of kind, family and look, which the `render` lambda lays out, paints, saves and
 * checks. Empty, unavailable and right-to-left variants follow. The translator must be installed
 * before labels are fetched, and the test skips when the real data is missing or Qt serves a stale
 * font.
 */
#include "platform/Localization.h"
#include "reader/mushaf/DirectoryMushafPageFontProvider.h"
#include "reader/mushaf/MushafPageFontRegistry.h"
#include "reader/widget/WidgetContentView.h"
#include "reader/widget/WidgetDay.h"
#include "reader/widget/WidgetSnapshotBuilder.h"
#include "reader/widget/WidgetStrings.h"
#include "support/RenderOutput.h"
#include "support/SearchRealData.h"
#include "reader/widget/StaleFontProbe.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

/// The three widgets in each of their sizes and themes, empty and unavailable, with the real edition's daily
/// ayah of 2024-01-01 in its glyph words; written as PNGs to look at.
TEST(WidgetContentRenderTest, RendersEveryWidgetWithARealDailyAyah) {
    const SearchRealData* data = SearchRealData::shared();
    if (!data) {
        GTEST_SKIP() << SearchRealData::missingReason().toStdString();
    }
    const DailyAyahPicker picker{data->store(), data->translations(), IndonesianTranslation::kemenag,
                                 DailyAyahPicker::Limits::widget};
    // The start time and the zone are both UTC, so the day keys do not depend on the machine's
    // time zone. The first key is used below as the day each filled widget shows.
    const QStringList days = WidgetDay::keys(QDateTime(QDate(2024, 1, 1), QTime(9, 0), QTimeZone::utc()),
                                             WidgetSnapshotBuilder::dailyAyahDays, QTimeZone::utc());
    WidgetSnapshot snapshot;
    snapshot.dailyAyahs = picker.pick(days);
    ASSERT_FALSE(snapshot.dailyAyahs.empty());
    snapshot.lastRead = WidgetSnapshot::LastRead{50, 3, QStringLiteral("Ali 'Imran"), QStringLiteral("آل عمران"), 1, 3};
    snapshot.khatam = WidgetSnapshot::Khatam{302, 604, 2};

    MushafPageFontRegistry fonts{std::make_shared<DirectoryMushafPageFontProvider>(
                                     QDir(qEnvironmentVariable("TARVILO_QUL_EXPORT")).filePath(QStringLiteral("font-qpc-v1/x"))),
                                 2, {}};
    // The probe asks about the page of the ayah that will be drawn. GTEST_SKIP returns from the
    // test at once, so the fonts are unregistered here as well as at the end.
    if (const QString reason = staleFontReason(fonts, snapshot.dailyAyahs.front().page); !reason.isEmpty()) {
        fonts.unregisterAll();
        GTEST_SKIP() << reason.toStdString();
    }
    QTranslator catalogue;
    ASSERT_TRUE(catalogue.load(Localization::cataloguePath(QStringLiteral("id"))));
    QCoreApplication::installTranslator(&catalogue);

    struct Look {
        const char* name;
        std::optional<ReadingTheme> theme;
        TarviloColorScheme scheme;
    };
    // Sepia is paired with a dark scheme on purpose: the reading theme has to win. The other two
    // looks leave the theme unset and follow the scheme.
    const Look looks[] = {{"light", std::nullopt, TarviloColorScheme::light},
                          {"sepia", ReadingTheme::sepia, TarviloColorScheme::dark},
                          {"dark", std::nullopt, TarviloColorScheme::dark}};
    // Magenta lies behind the widget, so a corner the widget failed to paint would differ from the
    // surface colour. The scene is returned for checks that depend on the kind.
    const auto render = [&](const WidgetContent& content, const QString& name) {
        WidgetContentView view(content);
        view.resize(view.sizeHint());
        const QImage image = renderWidget(view, Qt::magenta);
        EXPECT_FALSE(writeRender(image, name).isEmpty());
        const QColor surface = content.theme().color(content.surface());
        EXPECT_EQ(image.pixelColor(0, 0), surface) << name.toStdString();
        // Everything drawn stands inside the inset, but for the few points an Arabic glyph may reach past its
        // advance.
        const QRect ink = inkBounds(image, surface);
        // The content inset is 12, and this check allows 4 pixels more on each side. For an image
        // 170 wide, ink may span x from 8 to 161.
        EXPECT_TRUE(QRect(8, 8, image.width() - 16, image.height() - 16).contains(ink))
            << name.toStdString() << " ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
        return view.scene();
    };

    for (const WidgetKind kind : WidgetKind::allCases()) {
        for (const WidgetFamily family : kind.families()) {
            for (const Look& look : looks) {
                WidgetContent content;
                content.kind = kind;
                content.family = family;
                content.snapshot = snapshot;
                content.snapshot->theme = look.theme;
                content.colorScheme = look.scheme;
                content.day = days.front();
                content.fonts = &fonts;
                content.labels = WidgetStrings::labels();
                const WidgetScene scene = render(
                    content, QStringLiteral("widget-%1-%2-%3").arg(kind.rawValue().section(QLatin1Char('.'), -1),
                                                                   family.rawValue(), QLatin1String(look.name)));
                // Equal counts show that the glyph form was chosen; a fallback to plain text would
                // leave `scene.words` empty.
                if (kind == WidgetKind::dailyAyah) {
                    EXPECT_EQ(scene.words.size(), snapshot.dailyAyahs.front().words.size());
                }
            }
        }
        // An empty widget has a snapshot with nothing in it, while an unavailable one has no
        // snapshot and takes labels whose empty texts say so. Neither is given fonts or a day.
        WidgetContent empty;
        empty.kind = kind;
        empty.family = kind.families().front();
        empty.snapshot = WidgetSnapshot{};
        empty.labels = WidgetStrings::labels();
        render(empty, QStringLiteral("widget-%1-empty").arg(kind.rawValue().section(QLatin1Char('.'), -1)));
        WidgetContent unavailable = empty;
        unavailable.snapshot.reset();
        unavailable.labels = WidgetStrings::labels(true);
        unavailable.colorScheme = TarviloColorScheme::dark;
        render(unavailable, QStringLiteral("widget-%1-unavailable").arg(kind.rawValue().section(QLatin1Char('.'), -1)));
    }
    // An Arabic interface mirrors the widgets.
    QTranslator arabic;
    ASSERT_TRUE(arabic.load(Localization::cataloguePath(QStringLiteral("ar"))));
    // Qt asks the most recently installed translator first, so Arabic now takes precedence over
    // the Indonesian catalogue. The labels are fetched again inside the loop to pick this up.
    QCoreApplication::installTranslator(&arabic);
    for (const WidgetKind kind : WidgetKind::allCases()) {
        WidgetContent content;
        content.kind = kind;
        content.family = kind.families().back();
        content.snapshot = snapshot;
        content.day = days.front();
        content.fonts = &fonts;
        content.labels = WidgetStrings::labels();
        content.layoutDirection = Qt::RightToLeft;
        content.locale = QLocale(QLocale::Arabic);
        render(content, QStringLiteral("widget-%1-arabic").arg(kind.rawValue().section(QLatin1Char('.'), -1)));
    }
    // The translators are locals, so they are taken out of the application before they go out of
    // scope.
    QCoreApplication::removeTranslator(&arabic);
    QCoreApplication::removeTranslator(&catalogue);
    fonts.unregisterAll();
}

} // namespace

#include "audio/ReciterAudioStorage.h"
#include "data/mushaf/MushafDataLocation.h"
#include "data/mushaf/SQLiteMushafStore.h"
#include "data/recitation/RecitationImporter.h"
#include "reader/mushaf/MushafNumerals.h"
#include "reader/navigation/LastReadPosition.h"
#include "support/DesktopHarness.h"
#include "support/RecitationExportBuilder.h"
#include "support/RenderOutput.h"
#include "support/SilentMp3.h"
#include "support/SoundServer.h"
#include "support/TrayHost.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>

using namespace tarvilo;

namespace {

/// The recited ayahs of the run: Ayat al-Kursi and the two after it.
constexpr qint64 kFirstAyah = 255;
constexpr qint64 kLastAyah = 257;
/// The export's times stretched tenfold: each word lasts four seconds, so no ayah ends while the run
/// looks at it.
constexpr qint64 kStretch = 10;

/// The timing export of the default reciter over the edition's real word ids of 2:255 to 2:257, stretched.
test::RecitationExportBuilder stretchedExport(const QHash<QString, qint64>& wordIds) {
    QHash<QString, qint64> recited;
    for (auto word = wordIds.constBegin(); word != wordIds.constEnd(); ++word) {
        const QStringList parts = word.key().split(u':');
        const qint64 ayah = parts.value(1).toLongLong();
        if (parts.value(0) == u"2"_qs && ayah >= kFirstAyah && ayah <= kLastAyah) {
            recited.insert(word.key(), word.value());
        }
    }
    test::RecitationExportBuilder builder = test::RecitationExportBuilder::over(recited, Reciter::defaultReciter());
    for (auto ayah = builder.segments.begin(); ayah != builder.segments.end(); ++ayah) {
        QJsonObject times = ayah.value().toObject();
        for (const char* field : {"timestamp_from", "timestamp_to", "duration_ms"}) {
            times[QLatin1String(field)] = times[QLatin1String(field)].toInteger() * kStretch;
        }
        QJsonArray segments;
        for (const QJsonValue& segment : times[u"segments"_qs].toArray()) {
            const QJsonArray entry = segment.toArray();
            segments.append(QJsonArray{entry[0], entry[1].toInteger() * kStretch, entry[2].toInteger() * kStretch});
        }
        times[u"segments"_qs] = segments;
        ayah.value() = times;
    }
    QJsonObject surah = builder.surahs[u"2"_qs].toObject();
    surah[u"duration"_qs] = surah[u"duration"_qs].toInteger() * kStretch;
    builder.surahs[u"2"_qs] = surah;
    return builder;
}

/// A word of 2:255 that no other ayah of the surah has, by its text: the one element of the page with
/// that name.
QString wordOnlyInAyatAlKursi(SQLiteMushafStore& store) {
    std::set<QString> elsewhere;
    for (const MushafAyah& ayah : store.ayahs(2)) {
        const std::optional<MushafAyah> withWords = store.ayah(2, ayah.ayah);
        if (ayah.ayah != kFirstAyah && withWords) {
            for (const MushafWord& word : withWords->words) {
                elsewhere.insert(word.text);
            }
        }
    }
    const std::optional<MushafAyah> kursi = store.ayah(2, kFirstAyah);
    for (const MushafWord& word : kursi ? kursi->words : std::vector<MushafWord>{}) {
        if (!word.text.isEmpty() && !elsewhere.contains(word.text)) {
            return word.text;
        }
    }
    return {};
}

/// An element named by `name` inside the window's player bar.
test::AccessibleQuery inBar(const test::DesktopHarness& desktop, const QString& role, const QString& name) {
    test::AccessibleQuery query;
    query.role = role;
    query.name = name;
    query.within = std::pair(u"panel"_qs, desktop.text("player.label"));
    return query;
}

/// An element named by `name` inside the tray's player.
test::AccessibleQuery inPopup(const test::DesktopHarness& desktop, const QString& role, const QString& name) {
    test::AccessibleQuery query;
    query.role = role;
    query.name = name;
    query.within = std::pair(u"frame"_qs, desktop.text("player.label"));
    return query;
}

// Part of the end-to-end runs, which run on their own after the rest of the suite.
TEST(ReaderEndToEndTest, TheBarAndTheTrayItemFollowARecitationFromAWordToItsClose) {
    if (const std::optional<QString> reason = test::DesktopHarness::unavailableReason()) {
        GTEST_SKIP() << reason->toStdString();
    }
    QString why;
    const QString program = test::DesktopHarness::installedProgram(QStringLiteral(TARVILO_BINARY_DIR), true, why);
    if (program.isEmpty()) {
        GTEST_SKIP() << why.toStdString();
    }
    if (!test::SoundServer::shared().available()) {
        GTEST_SKIP() << "no sound output: " << test::SoundServer::shared().reason().toStdString();
    }
    test::DesktopHarness desktop;
    if (!desktop.error().isEmpty()) {
        GTEST_SKIP() << "no desktop: " << desktop.error().toStdString();
    }

    // The timing of 2:255 to 2:257 over the program's own edition, imported into its data root, and the
    // silent recording of surah 2 in the user's audio folder.
    const MushafDataLocation root{QDir(QFileInfo(program).path()).filePath(u"MushafData"_qs), false,
                                  MushafLayoutEdition::required};
    SQLiteMushafStore edition(root.databaseURL(), true);
    const test::RecitationExportBuilder timing = stretchedExport(edition.wordIdsByLocation());
    QTemporaryDir exportFolder;
    timing.write(exportFolder.path(), Reciter::defaultReciter());
    const RecitationImportResult imported =
        root.importRecitations(exportFolder.path(), false, test::RecitationExportBuilder::audioServer());
    ASSERT_TRUE(std::holds_alternative<RecitationImportResult::Imported>(imported.value) ||
                std::holds_alternative<RecitationImportResult::AlreadyCurrent>(imported.value));
    const qint64 seconds = timing.surahs[u"2"_qs].toObject()[u"duration"_qs].toInteger();
    const ReciterAudioStorage audio(QDir(desktop.dataFolder()).filePath(u"Tarvilo/Audio"_qs));
    ASSERT_TRUE(QDir().mkpath(audio.directory(Reciter::defaultReciter())));
    ASSERT_TRUE(test::SilentMp3::write(audio.filePath(Reciter::defaultReciter(), 2),
                                       test::SilentMp3::taggedLasting(static_cast<double>(seconds))));
    const QString word = wordOnlyInAyatAlKursi(edition);
    ASSERT_FALSE(word.isEmpty());

    // A tray on the program's session bus, there before the program starts.
    test::TrayHost tray(desktop.environment().value(u"DBUS_SESSION_BUS_ADDRESS"_qs));
    ASSERT_TRUE(tray.error().isEmpty()) << tray.error().toStdString();

    // The reader opens at page 42; a click on a word of 2:255 selects it, and Ctrl+Alt+P recites from it.
    desktop.writeSetting(u"reading.lastRead.v1"_qs, LastReadPosition(42).toJson());
    ASSERT_TRUE(desktop.start(program));
    test::AccessibleQuery page;
    page.name = MushafNumerals::arabicIndic(42);
    ASSERT_TRUE(desktop.waitFor(page));
    test::AccessibleQuery kursiWord;
    kursiWord.name = word;
    ASSERT_TRUE(desktop.click(kursiWord));
    ASSERT_TRUE(desktop.press({u"ctrl+alt+p"_qs}));
    ASSERT_TRUE(desktop.waitFor(inBar(desktop, u"label"_qs, u"QS. Al-Baqarah: 255"_qs)));
    ASSERT_TRUE(desktop.waitFor(inBar(desktop, u"push button"_qs, desktop.text("player.pause"))));

    // The tray item registers, its tool tip names the ayah; the bar's next moves both to 256.
    std::vector<test::TrayHost::Item> items;
    const auto toolTipHas = [&](const QString& reference) {
        items = tray.items();
        return items.size() == 1 && tray.toolTip(items.front()).value_or(QString()).contains(reference);
    };
    ASSERT_TRUE(desktop.waitUntil([&] { return toolTipHas(u"QS. Al-Baqarah: 255"_qs); },
                                  u"the tray item names 2:255"_qs));
    ASSERT_TRUE(desktop.click(inBar(desktop, u"push button"_qs, desktop.text("player.next"))));
    ASSERT_TRUE(desktop.waitFor(inBar(desktop, u"label"_qs, u"QS. Al-Baqarah: 256"_qs)));
    ASSERT_TRUE(desktop.waitUntil([&] { return toolTipHas(u"QS. Al-Baqarah: 256"_qs); },
                                  u"the tray item names 2:256"_qs));
    test::writeRender(desktop.capture(), u"endToEnd-playerBar"_qs);

    // Any process may call the item: its context menu, middle click and scroll change nothing, Activate opens
    // the tray's player, whose pause turns the bar's button into play.
    const test::TrayHost::Item item = items.front();
    EXPECT_TRUE(tray.call(item, u"ContextMenu"_qs, {10, 10}));
    EXPECT_TRUE(tray.call(item, u"SecondaryActivate"_qs, {10, 10}));
    tray.call(item, u"Scroll"_qs, {120, u"vertical"_qs});
    ASSERT_TRUE(tray.call(item, u"Activate"_qs, {10, 10}));
    const test::AccessibleQuery popupPause = inPopup(desktop, u"push button"_qs, desktop.text("player.pause"));
    ASSERT_TRUE(desktop.waitFor(inPopup(desktop, u"label"_qs, u"QS. Al-Baqarah: 256"_qs)));
    test::writeRender(desktop.captureScreen(), u"endToEnd-trayPlayer"_qs);
    ASSERT_TRUE(desktop.click(popupPause));
    ASSERT_TRUE(desktop.waitFor(inBar(desktop, u"push button"_qs, desktop.text("player.play"))));

    // The popup's gear closes it and opens the settings window, which Escape closes again.
    const test::AccessibleQuery gear = inPopup(desktop, u"push button"_qs, desktop.text("menubar.settings"));
    ASSERT_TRUE(desktop.click(gear));
    ASSERT_TRUE(desktop.waitUntilGone(gear));
    test::AccessibleQuery settings;
    settings.name = desktop.text("settings.window.title");
    ASSERT_TRUE(desktop.waitFor(settings));
    test::AccessibleQuery inSettings;
    inSettings.within = std::pair(QString(), settings.name);
    ASSERT_TRUE(desktop.press(desktop.windows().back(), inSettings, {u"Escape"_qs}));
    ASSERT_TRUE(desktop.waitUntilGone(settings));

    // The bar's close, outside the popup, closes the popup and ends the recitation: the bar goes, and the
    // item leaves the tray.
    const test::AccessibleQuery close = inBar(desktop, u"push button"_qs, desktop.text("player.close"));
    ASSERT_TRUE(desktop.click(close));
    ASSERT_TRUE(desktop.waitUntilGone(close));
    EXPECT_TRUE(desktop.waitUntilGone(popupPause));
    EXPECT_TRUE(desktop.waitUntil([&] { return tray.items().empty(); }, u"the item leaves the tray"_qs));
    EXPECT_TRUE(desktop.stop());
}

} // namespace

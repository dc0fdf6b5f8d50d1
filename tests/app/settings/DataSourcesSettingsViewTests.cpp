/*
 * Checks the data sources tab at two levels. The first three tests call static functions that turn
 * a report, a check state and stored times into cards and text lines, with no application behind
 * them. The last two start the whole application against a loopback server that serves a folder of
 * translation data, press the check and cancel buttons and wait for the model to finish. They are
 * skipped when that folder is not set, and they need the report to be loaded before they read the
 * cards.
 */
#include "../AppFolders.h"
#include "SettingsLocale.h"
#include "TarviloApp.h"
#include "data/translation/SourceUpdateModel.h"
#include "design/components/TarviloButton.h"
#include "localization/AppLanguage.h"
#include "navigation/ReadingLauncher.h"
#include "reader/navigation/LastReadStore.h"
#include "settings/DataSourcesSettingsView.h"
#include "settings/ReciterAudioRow.h"
#include "settings/SettingsNavigator.h"
#include "settings/SettingsRoot.h"
#include "settings/SettingsWindow.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestPaths.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvilo;
using SourcesScene = DataSourcesSettingsView::Scene;

namespace {

TEST(DataSourcesSettingsViewTest, CardsShowWhatTheReportHoldsAndNotInstalledForTheRest) {
    // Before the first load: both source cards not installed, no reciter rows, no translation cards.
    const SourcesScene empty = DataSourcesSettingsView::scene(std::nullopt, true);
    EXPECT_TRUE(empty.mushaf.notInstalled);
    EXPECT_TRUE(empty.surahInfo.notInstalled);
    EXPECT_TRUE(empty.recitation.empty());
    EXPECT_FALSE(empty.recitationVersionNote);
    EXPECT_TRUE(empty.translations.empty());

    // No page source, one reciter with timing data, one translation installed.
    DataSourceReport report;
    // The record holds 32 characters, and the card is expected to show only eight of them.
    report.surahInfo = {{SurahInfoLanguage::indonesian, u"id.json"_qs, QString(32, u'c'), QDateTime()}};
    // Each reciter and each translation gets a record even with no data behind it. Only index 1 is
    // filled below, so a card that takes its data from the wrong index fails.
    for (const Reciter& reciter : Reciter::all()) {
        report.recitation.push_back({reciter, std::nullopt});
    }
    const RecitationSourceRecord timing{Reciter::all()[1].id, QString(32, u'3'), u"4567abcd9999"_qs, std::nullopt,
                                        std::nullopt, QDateTime()};
    report.recitation[1].source = timing;
    for (const IndonesianTranslation translation : IndonesianTranslation::allCases()) {
        report.translations.push_back({translation, std::nullopt});
    }
    // An installed translation is expected under its own title, with the markup kept as plain
    // characters, while index 0 falls back to the short name and the not installed badge.
    report.translations[1].installed =
        InstalledTranslation{u"indonesian_sabiq"_qs, u"id"_qs, u"Terjemahan <i>Sabiq</i>"_qs, u"2.0.1"_qs, 0, {}};

    const SourcesScene scene = DataSourcesSettingsView::scene(report, true);
    EXPECT_TRUE(scene.mushaf.notInstalled);
    EXPECT_TRUE(scene.mushaf.rows.empty());
    EXPECT_FALSE(scene.surahInfo.notInstalled);
    EXPECT_EQ(scene.surahInfo.rows, (std::vector<std::pair<QString, QString>>{{u"id"_qs, u"cccccccc"_qs}}));
    ASSERT_EQ(scene.recitation.size(), Reciter::all().size());
    for (std::size_t i = 0; i < scene.recitation.size(); ++i) {
        EXPECT_EQ(scene.recitation[i].label, ReciterAudioRow::title(Reciter::all()[i]));
        // Only the reciter with timing data has a version; the others must have none rather than
        // an empty text.
        EXPECT_EQ(scene.recitation[i].version,
                  i == 1 ? std::optional(DataSourceReport::timingVersion(timing)) : std::nullopt);
    }
    EXPECT_TRUE(scene.recitationVersionNote);
    ASSERT_EQ(scene.translations.size(), 3u);
    EXPECT_EQ(scene.translations[0],
              (DataSourcesSettingsView::TranslationCard{IndonesianTranslation(IndonesianTranslation::kemenag).shortName(),
                                                        qtTrId("settings.sources.notInstalled")}));
    EXPECT_EQ(scene.translations[1], (DataSourcesSettingsView::TranslationCard{
                                         u"Terjemahan <i>Sabiq</i>"_qs, qtTrId("settings.sources.version").arg(u"2.0.1"_qs)}));

    // Nobody has timing data: no version note.
    report.recitation[1].source.reset();
    EXPECT_FALSE(DataSourcesSettingsView::scene(report, true).recitationVersionNote);
}

TEST(DataSourcesSettingsViewTest, TheRecitationCardSaysWhetherThisBuildDownloadsAudio) {
    DataSourceReport report;
    for (const Reciter& reciter : Reciter::all()) {
        report.recitation.push_back({reciter, std::nullopt});
    }
    struct Case {
        const char* name;
        std::optional<DataSourceReport> report;
        bool downloadsAudio;
        const char* key;
    };
    // The audio line depends on the flag alone: the same flag gives the same text with and without
    // a report.
    const Case cases[] = {
        {"before the first load, with reciter downloads", std::nullopt, true,
         "settings.sources.recitation.download"},
        {"before the first load, without", std::nullopt, false, "settings.sources.recitation.unavailable"},
        {"loaded, with reciter downloads", report, true, "settings.sources.recitation.download"},
        {"loaded, without", report, false, "settings.sources.recitation.unavailable"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataSourcesSettingsView::scene(c.report, c.downloadsAudio).recitationAudio, qtTrId(c.key))
            << c.name;
    }
    // If both keys had the same text, the table above would pass even with the wrong one chosen.
    ASSERT_NE(qtTrId("settings.sources.recitation.download"),
              qtTrId("settings.sources.recitation.unavailable"));
}

TEST(DataSourcesSettingsViewTest, StatusProgressAndLastCheckLines) {
    using Progress = TranslationCheckProgress;
    // The two times differ in day, month and clock time, so each line shows which of them it was
    // made from.
    const QDateTime stored = QDateTime(QDate(2026, 3, 4), QTime(9, 30));
    const QDateTime checked = QDateTime(QDate(2026, 5, 6), QTime(18, 5));
    struct Case {
        const char* name;
        std::optional<SourceUpdateModel::State> state;
        std::optional<Progress> progress;
        std::optional<QString> line;
    };
    // No model gives the unavailable line, while idle and a check with no progress yet give no
    // line. Downloading and saved steps share one text with a name and two numbers, such as
    // Kemenag, 2 and 3; a key with no known name appears as it is.
    const Case cases[] = {
        {"no check model", std::nullopt, std::nullopt, qtTrId("settings.sources.unavailable")},
        {"idle", SourceUpdateModel::Idle{}, std::nullopt, std::nullopt},
        {"checking before any progress", SourceUpdateModel::Checking{}, std::nullopt, std::nullopt},
        {"versions", SourceUpdateModel::Checking{}, Progress::checkingVersions(),
         qtTrId("settings.sources.progress.versions")},
        {"a known key by its name", SourceUpdateModel::Checking{}, Progress::downloading(u"indonesian_affairs"_qs, 2, 3),
         qtTrId("settings.sources.progress.downloading").arg(u"Kemenag"_qs, u"2"_qs, u"3"_qs)},
        {"an unknown key as it is", SourceUpdateModel::Checking{}, Progress::saved(u"indonesian_new"_qs, 1, 4),
         qtTrId("settings.sources.progress.downloading").arg(u"indonesian_new"_qs, u"1"_qs, u"4"_qs)},
        {"updated", SourceUpdateModel::Updated{2}, std::nullopt, qtTrId("settings.sources.updated").arg(u"2"_qs)},
        {"up to date", SourceUpdateModel::UpToDate{}, std::nullopt, qtTrId("settings.sources.upToDate")},
        {"failed", SourceUpdateModel::Failed{}, std::nullopt, qtTrId("settings.sources.failed")},
        {"cancelled", SourceUpdateModel::Cancelled{}, std::nullopt, qtTrId("settings.sources.cancelled")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DataSourcesSettingsView::statusMessage(c.state, c.progress, test::settingsLocale), c.line);
    }
    // The table builds its expected text from the same translation, so it would pass even if that
    // text had no place for the number. This looks for the number itself.
    EXPECT_TRUE(DataSourcesSettingsView::statusMessage(SourceUpdateModel::Updated{2}, std::nullopt,
                                                       test::settingsLocale)
                    ->contains(u"2"_qs));

    EXPECT_EQ(DataSourcesSettingsView::lastCheckedMessage(std::nullopt, std::nullopt, test::settingsLocale),
              qtTrId("settings.sources.neverChecked"));
    // The model's time wins over the stored one; without a model the stored one shows.
    const QString fromModel =
        DataSourcesSettingsView::lastCheckedMessage(checked, stored, test::settingsLocale);
    const QString fromStore =
        DataSourcesSettingsView::lastCheckedMessage(std::nullopt, stored, test::settingsLocale);
    EXPECT_NE(fromModel, fromStore);
    EXPECT_TRUE(
        fromStore.contains(QLocale(test::settingsLocale).toString(stored.time(), QLocale::ShortFormat)));
    EXPECT_TRUE(
        fromModel.contains(QLocale(test::settingsLocale).toString(checked.time(), QLocale::ShortFormat)));
    EXPECT_TRUE(fromModel.contains(u"May"_qs));
}

/// The application over sample data, its translation service the real translation on a loopback server.
struct CheckRig {
    // Members are destroyed in reverse order, so the application goes first and the server,
    // folders and launcher outlive it.
    test::LoopbackHttpServer server;
    test::AppFolders folders{test::AppFolders::DataFolder::usable, true, false};
    ReadingLauncher launcher{LastReadStore(folders.defaults)};
    std::unique_ptr<TarviloApp> app;

    // Starts the application on the sources tab and waits up to 10 seconds for the first report.
    // Returns null if the tab shows another view, so callers assert the result before using it.
    DataSourcesSettingsView* open() {
        server.serveFolder(u"/api/v1"_qs, test::quranEncFolder());
        // The address has to be in the environment before the application is built from it.
        folders.environment.translationServiceBase = server.url(u"/api/v1"_qs);
        app = std::make_unique<TarviloApp>(folders.environment, &launcher);
        app->openSettings(SettingsTab::sources);
        auto* view = qobject_cast<DataSourcesSettingsView*>(app->settingsWindow()->root().tabView());
        if (view) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return view->report().has_value(); }, 10000));
        }
        return view;
    }
    // The navigator is shared, so a tab request left behind could reach the next test. This body
    // runs before the members are destroyed, while the application still exists.
    ~CheckRig() { SettingsNavigator::shared().setRequestedTab(std::nullopt); }
};

const QString kemenagKey = u"indonesian_affairs"_qs;

TEST(DataSourcesSettingsViewTest, ACheckInstallsTheRealTranslationAndItsBadgeFollows) {
    if (test::quranEncFolder().isEmpty()) {
        GTEST_SKIP() << "TARVILO_QURANENC_DATA must name the translation service's data";
    }
    CheckRig rig;
    DataSourcesSettingsView* view = rig.open();
    ASSERT_NE(view, nullptr);
    SourceUpdateModel* updates = rig.app->sourceUpdates();
    EXPECT_EQ(view->currentScene().translations.front().badge, qtTrId("settings.sources.notInstalled"));
    EXPECT_EQ(view->checkLines().back(), qtTrId("settings.sources.network"));
    EXPECT_EQ(view->cancelButton()->isVisible(), false);

    QStringList progressLines;
    QObject::connect(updates, &SourceUpdateModel::progressChanged, view, [&] {
        const QStringList lines = view->checkLines();
        // A status line leads only when there are three lines; with fewer, the first line would be
        // something else. Repeated signals add the same text once.
        if (lines.size() == 3 && !progressLines.contains(lines.front())) {
            progressLines << lines.front();
        }
    });
    view->checkButton()->click();
    // The click changes the model and the buttons at once, so none of these checks waits.
    EXPECT_TRUE(updates->isChecking());
    EXPECT_FALSE(view->checkButton()->isEnabled());
    EXPECT_EQ(view->checkButton()->title(), qtTrId("settings.sources.checking"));
    EXPECT_TRUE(view->cancelButton()->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !updates->isChecking(); }, 120000));

    EXPECT_TRUE(progressLines.contains(qtTrId("settings.sources.progress.versions")));
    EXPECT_TRUE(progressLines.contains(qtTrId("settings.sources.progress.downloading").arg(u"Kemenag"_qs, u"1"_qs, u"1"_qs)))
        << progressLines.join(u" | "_qs).toStdString();
    const QStringList lines = view->checkLines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], qtTrId("settings.sources.updated").arg(u"1"_qs));
    EXPECT_FALSE(view->cancelButton()->isVisible());
    EXPECT_TRUE(view->checkButton()->isEnabled());
    // The badge may follow the end of the check with a delay, so it is waited for instead of read
    // at once.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return view->currentScene().translations.front().badge ==
                     qtTrId("settings.sources.version").arg(u"quran-json-3.1.2"_qs); },
        10000));
}

TEST(DataSourcesSettingsViewTest, CancellingACheckSaysSoAndInstallsNothing) {
    if (test::quranEncFolder().isEmpty()) {
        GTEST_SKIP() << "TARVILO_QURANENC_DATA must name the translation service's data";
    }
    CheckRig rig;
    // The second surah never finishes arriving.
    const QString stalled = u"/api/v1/translation/sura/%1/2"_qs.arg(kemenagKey);
    QFile body(test::quranEncFolder() + u"/translation/sura/%1/2"_qs.arg(kemenagKey));
    ASSERT_TRUE(body.open(QIODevice::ReadOnly));
    // The real body is served and then held back part of the way, so the check hangs in the middle
    // of a valid answer until it is cancelled.
    rig.server.serve(stalled, {.body = body.readAll()});
    rig.server.always(stalled, {.stallAfter = 16});
    DataSourcesSettingsView* view = rig.open();
    ASSERT_NE(view, nullptr);
    SourceUpdateModel* updates = rig.app->sourceUpdates();

    view->checkButton()->click();
    // Cancelling waits until the second surah has been asked for, so it falls in the middle of a
    // download and not before one began.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rig.server.requests(stalled).empty(); }, 60000));
    view->cancelButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !updates->isChecking(); }, 60000));
    EXPECT_EQ(updates->state(), SourceUpdateModel::State(SourceUpdateModel::Cancelled{}));
    EXPECT_EQ(view->checkLines().front(), qtTrId("settings.sources.cancelled"));
    EXPECT_TRUE(view->checkButton()->isEnabled());
    // Reads the report again, since an unchanged badge could otherwise be just the old scene and
    // prove nothing about what was installed.
    view->reload();
    EXPECT_EQ(view->currentScene().translations.front().badge, qtTrId("settings.sources.notInstalled"));
}

} // namespace

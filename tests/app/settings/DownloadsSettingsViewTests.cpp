/*
 * Tests a settings view that measures how much storage a folder's files take and shows it as a
 * total, a legend and a bar. The tests write files of known size into a temporary folder, build
 * the view over it, and let the event loop run until usage() holds a value. The card and the bar
 * are then compared with sums worked out by hand. Further tests cover a missing folder, a view
 * given no folder, and when showing the window starts a fresh measurement.
 */
#include "audio/MPG123DurationReader.h"
#include "audio/NetworkAudioTransport.h"
#include "audio/ReciterDownloads.h"
#include "data/download/BackgroundWork.h"
#include "data/settings/StorageFormat.h"
#include "design/TarviloTheme.h"
#include "design/components/TarviloLabel.h"
#include "localization/AppLanguage.h"
#include "settings/DownloadsSettingsView.h"
#include "settings/ReciterAudioList.h"
#include "settings/StorageBar.h"
#include "support/SilentMp3.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

// Creates the parent directories, then a file of exactly the given number of bytes. A failed
// ASSERT here leaves only this helper, so the calling test goes on and fails later on its totals.
void writeFile(const QString& path, qint64 bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(QByteArray(bytes, 'x')), bytes);
}

// The view is built without a value in usage(), so this keeps the event loop running until one
// arrives, for at most 20 seconds. It returns false on timeout, which callers turn into an ASSERT.
bool waitForUsage(const DownloadsSettingsView& view) {
    return QTest::qWaitFor([&] { return view.usage().has_value(); }, 20000);
}

/// Waits until every measurement started has ended and reported back.
void finishMeasurements() {
    // The count reaching zero says the work has ended, not that its result was handled here. The
    // processEvents call below delivers what is still queued for this thread.
    ASSERT_TRUE(QTest::qWaitFor([] { return BackgroundWork::shared()->activeCount() == 0; }, 20000));
    QCoreApplication::processEvents();
}

// Expected sizes are formatted with the app's current language, so the comparisons hold whichever
// language the tests run in.
QString appLocale() {
    return AppLanguage::current().rawValue();
}

TEST(DownloadsSettingsViewTest, TheStorageCardIsEmptyUntilMeasuredThenShowsEveryCategory) {
    QTemporaryDir folder;
    writeFile(folder.filePath(u"Data/Mushaf/pages.sqlite"_qs), 3'000'000);
    writeFile(folder.filePath(u"Audio/qari/001.mp3"_qs), 1'000'000);

    DownloadsSettingsView view(nullptr, folder.path(), QString(), std::nullopt);
    view.resize(520, 600);
    view.show();
    // The first frame: no total, no sizes, an empty bar, no "nothing stored" note.
    const DownloadsSettingsView::StorageCard before = view.currentStorageCard();
    EXPECT_TRUE(before.total.isEmpty());
    // Not yet measured and measured as zero are different states. The note belongs to the second
    // alone, otherwise it would flash up before the first result.
    EXPECT_FALSE(before.showsEmpty);
    for (const DownloadsSettingsView::LegendRow& row : before.legend) {
        EXPECT_TRUE(row.size.isEmpty()) << row.label.toStdString();
    }
    EXPECT_TRUE(view.storageBar().currentScene().segments.empty());

    ASSERT_TRUE(waitForUsage(view));
    const StorageUsage& usage = *view.usage();
    EXPECT_EQ(usage.bytesFor(StorageUsage::Category::mushaf), 3'000'000);
    EXPECT_EQ(usage.bytesFor(StorageUsage::Category::audio), 1'000'000);
    const DownloadsSettingsView::StorageCard after = view.currentStorageCard();
    EXPECT_EQ(after.total, StorageFormat::string(4'000'000, appLocale()));
    EXPECT_FALSE(after.showsEmpty);
    // An ASSERT, because the loop below indexes both lists by the same position and also requires
    // the legend to follow the order of allCases().
    ASSERT_EQ(after.legend.size(), StorageUsage::Category::allCases().size());
    for (std::size_t i = 0; i < after.legend.size(); ++i) {
        const StorageUsage::Category category = StorageUsage::Category::allCases()[i];
        EXPECT_EQ(after.legend[i].category, category);
        EXPECT_EQ(after.legend[i].size, StorageFormat::string(usage.bytesFor(category), appLocale()));
    }

    // Three quarters in the mushaf's colour, one quarter in the audio's, nothing else.
    const TarviloTheme theme = TarviloTheme::light;
    const StorageBar::Scene bar = view.storageBar().currentScene();
    const qreal width = bar.track.width();
    // A track of zero width would make the width checks below compare zero with zero and prove
    // nothing.
    ASSERT_GT(width, 0);
    // The legend has a row for every category, but the bar has a segment only where there are
    // bytes: two files in two categories give two segments.
    ASSERT_EQ(bar.segments.size(), 2u);
    EXPECT_EQ(bar.segments[0].color, theme.color(TarviloColorToken::frame));
    // 3'000'000 of 4'000'000 bytes is 0.75 of the track, and the remaining 1'000'000 is 0.25. The
    // tolerance of 0.01 absorbs floating point rounding.
    EXPECT_NEAR(bar.segments[0].rect.width(), width * 0.75, 0.01);
    EXPECT_EQ(bar.segments[1].color, theme.color(TarviloColorToken::sageSoft));
    EXPECT_NEAR(bar.segments[1].rect.width(), width * 0.25, 0.01);
    // The second segment starts where the first ends, so there is neither gap nor overlap.
    EXPECT_NEAR(bar.segments[1].rect.left(), bar.segments[0].rect.right(), 0.01);
    EXPECT_EQ(bar.trackColor, theme.color(TarviloColorToken::border));
}

TEST(DownloadsSettingsViewTest, AnEmptyFolderMeasuresZeroAndSaysSo) {
    QTemporaryDir folder;
    // The subfolder is never created. A path that does not exist must still yield a usage of zero
    // rather than leave the card waiting.
    DownloadsSettingsView view(nullptr, folder.filePath(u"missing"_qs), QString(), std::nullopt);
    ASSERT_TRUE(waitForUsage(view));
    const DownloadsSettingsView::StorageCard card = view.currentStorageCard();
    EXPECT_TRUE(card.showsEmpty);
    EXPECT_EQ(card.total, StorageFormat::string(0, appLocale()));
    for (const DownloadsSettingsView::LegendRow& row : card.legend) {
        // A measured zero is written out as a formatted size, unlike the blank text the rows carry
        // before a measurement.
        EXPECT_EQ(row.size, StorageFormat::string(0, appLocale()));
    }
    EXPECT_TRUE(view.storageBar().currentScene().segments.empty());
}

TEST(DownloadsSettingsViewTest, WithoutAudioOrEditionOnlyTheCardAndTheEmptyAudioNoteShow) {
    DownloadsSettingsView view(nullptr, std::nullopt, QString(), std::nullopt);
    view.show();
    EXPECT_FALSE(view.showsEditionSection());
    EXPECT_EQ(view.audioList(), nullptr);
    bool emptyNote = false;
    for (const TarviloLabel* label : view.findChildren<TarviloLabel*>()) {
        // The text alone is not enough, since a hidden label would match too. isVisible() is true
        // only because the view was shown above.
        emptyNote = emptyNote || (label->text() == qtTrId("settings.downloads.audio.empty") && label->isVisible());
    }
    EXPECT_TRUE(emptyNote);
}

TEST(DownloadsSettingsViewTest, AFolderThatCannotBeLocatedStillRefreshesTheReciters) {
    QTemporaryDir dir;
    const Reciter& reciter = Reciter::qariAMurattal();
    ReciterAudioStorage storage(dir.filePath(u"Audio"_qs));
    // Built before the audio file exists, so its byte counts start out without the file written
    // below.
    ReciterDownloads audio(storage, std::make_shared<NetworkAudioTransport>(),
                           std::make_shared<AudioFileVerifier>(std::make_shared<MPG123DurationReader>(), 3.0, 0.02),
                           [](const Reciter&) { return std::vector<RecitationSurahAudio>{}; });
    // Audio that arrived after the downloads last looked.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(storage.filePath(reciter, 1)).absolutePath()));
    ASSERT_TRUE(test::SilentMp3::write(storage.filePath(reciter, 1), test::SilentMp3::lasting(4)));
    // The count() check comes first because at() throws for a missing key. Both a missing entry
    // and an entry of zero pass.
    EXPECT_FALSE(audio.bytesOnDisk().count(reciter.id) && audio.bytesOnDisk().at(reciter.id) > 0);

    // No folder passed and no data folder: nothing is measured.
    DownloadsSettingsView view(&audio, std::nullopt, QString(), std::nullopt);
    ASSERT_NE(view.audioList(), nullptr);
    // No event loop runs between building the view and this check, so the refresh has to happen
    // inside the constructor.
    ASSERT_TRUE(audio.bytesOnDisk().count(reciter.id));
    EXPECT_GT(audio.bytesOnDisk().at(reciter.id), 0);
    // Anything started has finished and reported back.
    finishMeasurements();
    // Checked only after waiting, because an empty usage right after construction would also be
    // seen with a measurement still running.
    EXPECT_FALSE(view.usage().has_value());
    EXPECT_TRUE(view.currentStorageCard().total.isEmpty());
}

TEST(DownloadsSettingsViewTest, EachShowingOfTheWindowMeasuresAgainAndStayingShownKeepsTheMeasurement) {
    struct Case {
        const char* name;
        /// What happens to the window after the first measurement and a file more in the folder.
        std::function<void(QWidget& window)> step;
        bool measuresAgain;
    };
    const Case cases[] = {
        {"closed and opened again",
         [](QWidget& window) {
             // Hiding and showing the same window stands for closing and reopening it; the view
             // itself lives on, together with its last measurement.
             window.hide();
             window.show();
         },
         true},
        {"opened again twice",
         [](QWidget& window) {
             for (int i = 0; i < 2; ++i) {
                 window.hide();
                 window.show();
             }
         },
         true},
        {"staying shown", [](QWidget& window) { window.update(); }, false},
        {"hidden and not shown again", [](QWidget& window) { window.hide(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        writeFile(folder.filePath(u"Data/Mushaf/pages.sqlite"_qs), 3'000'000);
        QWidget window;
        // The window owns the view as its child, and the steps act on the window. The view
        // therefore has to notice being hidden and shown through its parent.
        auto* view = new DownloadsSettingsView(nullptr, folder.path(), QString(), std::nullopt, {}, &window);
        window.resize(560, 600);
        window.show();
        ASSERT_TRUE(waitForUsage(*view));
        // The first showing must be fully reported before the spy is attached, or a late signal
        // from it would be counted against the step.
        finishMeasurements();
        ASSERT_EQ(view->usage()->total(), 3'000'000);
        QSignalSpy measured(view, &DownloadsSettingsView::usageChanged);

        // The file is added while the window is shown, so the cases that do not measure again must
        // go on reporting the old total.
        writeFile(folder.filePath(u"Audio/qari/001.mp3"_qs), 1'000'000);
        c.step(window);
        if (c.measuresAgain) {
            // The condition dereferences usage() without a check, so the old value has to stay in
            // place while the new measurement runs.
            ASSERT_TRUE(QTest::qWaitFor([&] { return view->usage()->total() == 4'000'000; }, 20000));
        }
        // Whatever was started has reported back.
        finishMeasurements();
        EXPECT_EQ(view->usage()->total(), c.measuresAgain ? 4'000'000 : 3'000'000);
        EXPECT_EQ(view->currentStorageCard().total,
                  StorageFormat::string(view->usage()->total(), appLocale()));
        if (!c.measuresAgain) {
            // The unchanged total is backed by the absence of any signal, which shows that no new
            // result was published at all.
            EXPECT_EQ(measured.count(), 0);
        }
    }
}

} // namespace

/*
 * Tests the row that offers one reciter's audio for download, at two levels. The first tests pass
 * plain state values and names to the row's static functions and compare the texts and buttons
 * they return. The later ones run ReciterDownloads against a loopback HTTP server and a temporary
 * folder, click the row's buttons, and read back what the row shows and what lies on disk.
 * AudioRig holds that setup and is declared before the row or list that uses it, so it is
 * destroyed after them. Downloads end asynchronously, so a test waits for idle and processes
 * events before it reads the row.
 */
#include "SettingsLocale.h"
#include "audio/MPG123DurationReader.h"
#include "audio/NetworkAudioTransport.h"
#include "audio/ReciterDownloads.h"
#include "data/settings/StorageFormat.h"
#include "design/components/TarviloLabel.h"
#include "localization/AppLanguage.h"
#include "settings/AudioProgressBar.h"
#include "settings/ReciterAudioList.h"
#include "settings/ReciterAudioRow.h"
#include "support/LoopbackHttpServer.h"
#include "support/SilentMp3.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvilo;
using ReciterRowAction = ReciterAudioRow::Action;
using ReciterRowState = ReciterAudioRow::State;

namespace {

// Keeps only the kind of each button, in the order the row offers them, so a case compares the
// order too: resume comes before remove.
std::vector<ReciterRowAction> actionsOf(const ReciterRowState& state) {
    std::vector<ReciterRowAction> kinds;
    for (const ReciterAudioRow::Button& button : ReciterAudioRow::actions(state)) {
        kinds.push_back(button.action);
    }
    return kinds;
}

// Row states reach the case table through a call the optimizer does not look into: built in place, GCC's
// optimizer takes their optional failures for uninitialized.
[[gnu::noinline]] ReciterRowState rowState(ReciterRowState state) {
    return state;
}

TEST(ReciterAudioRowTest, StatusFailureAndActionsFollowTheRowState) {
    // The expected size comes from the same formatter and the same fixed locale that statusText is
    // given, so the cases check how the parts are joined, whatever language the machine runs in.
    const QString mb = StorageFormat::string(1'000'000, test::settingsLocale);
    const QString notDownloaded = qtTrId("reciter.status.notDownloaded");
    // Shared by the downloading and the partial case: the same failure is hidden while a download
    // runs and shown when none does.
    const ReciterDownloadFailure network = ReciterDownloadFailure::network(7, u"timed out"_qs);
    struct Case {
        const char* name;
        ReciterRowState state;
        QString status;
        // None means that failureText returns no value at all, which differs from an empty text.
        std::optional<QString> failure;
        std::vector<ReciterRowAction> actions;
    };
    // The check after the loop picks the downloading case by its index, 3, so a case inserted
    // above it has to move that index as well.
    const Case cases[] = {
        {"nothing on disk", rowState({}), notDownloaded, std::nullopt, {ReciterRowAction::download}},
        {"exactly 0 bytes adds no size",
         rowState({.bytesOnDisk = 0}),
         notDownloaded,
         std::nullopt,
         {ReciterRowAction::download}},
        {"leftover bytes offer delete",
         rowState({.bytesOnDisk = 1'000'000, .failure = ReciterDownloadFailure::storage(u"disk full"_qs)}),
         notDownloaded + u" \u00B7 "_qs + mb,
         qtTrId("reciter.error.storage"),
         {ReciterRowAction::download, ReciterRowAction::remove}},
        {"downloading at 0.999 shows 99, hides the earlier failure",
         rowState({.downloading = true,
                   .progress = ReciterDownloadProgress{2, 3, 3, 0.999},
                   .bytesOnDisk = 1'000'000,
                   .failure = network}),
         qtTrId("reciter.status.downloading").arg(u"99"_qs),
         std::nullopt,
         {ReciterRowAction::cancel}},
        {"downloading before any progress shows 0",
         rowState({.downloading = true}),
         qtTrId("reciter.status.downloading").arg(u"0"_qs),
         std::nullopt,
         {ReciterRowAction::cancel}},
        {"partial with its counts and size",
         rowState({.status = ReciterDownloadStatus::partial(2, 114),
                   .bytesOnDisk = 1'000'000,
                   .failure = network}),
         qtTrId("reciter.status.partial").arg(u"2"_qs, u"114"_qs) + u" \u00B7 "_qs + mb,
         qtTrId("reciter.error.network").arg(u"7"_qs),
         {ReciterRowAction::resume, ReciterRowAction::remove}},
        {"complete",
         rowState({.status = ReciterDownloadStatus::complete(),
                   .bytesOnDisk = 1'000'000,
                   .failure = ReciterDownloadFailure::verification(3, AudioVerificationError::empty())}),
         qtTrId("reciter.status.complete") + u" \u00B7 "_qs + mb,
         qtTrId("reciter.error.verification").arg(u"3"_qs),
         {ReciterRowAction::remove}},
        {"no audio list",
         rowState({.failure = ReciterDownloadFailure::dataMissing()}),
         notDownloaded,
         qtTrId("reciter.error.dataMissing.bundled"),
         {ReciterRowAction::download}},
    };
    // In the downloading case 0.999 is 99.9 percent; the expected 99 shows that the percentage is
    // cut, not rounded, so 100 does not appear before the end.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReciterAudioRow::statusText(c.state, test::settingsLocale), c.status);
        EXPECT_EQ(ReciterAudioRow::failureText(c.state), c.failure);
        EXPECT_EQ(actionsOf(c.state), c.actions);
    }
    // The catalogue's format takes the percentage.
    EXPECT_TRUE(ReciterAudioRow::statusText(cases[3].state, test::settingsLocale).contains(u"99"_qs));
}

// A line may break after a hyphen, so the title puts a word joiner, U+2060, behind it, and it
// joins name and style with no-break spaces, U+00A0, on both sides of the middle dot.
TEST(ReciterAudioRowTest, TheTitleKeepsAHyphenatedNameTogether) {
    EXPECT_EQ(ReciterAudioRow::title(u"Al-Afasy"_qs, u"Murattal"_qs),
              u"Al-\u2060Afasy\u00A0\u00B7\u00A0Murattal"_qs);
    // Two hyphens get two joiners, so a replacement that stopped at the first one would fail here.
    EXPECT_EQ(ReciterAudioRow::title(u"A-B-C"_qs, u"S"_qs), u"A-\u2060B-\u2060C\u00A0\u00B7\u00A0S"_qs);
    EXPECT_EQ(ReciterAudioRow::title(u"Plain"_qs, u"S"_qs), u"Plain\u00A0\u00B7\u00A0S"_qs);
}

// The one reciter the rig has audio for: the rig's lookup compares ids with this one and gives an
// empty list for others.
const Reciter& reciterA = Reciter::qariAMurattal();

/// Reciter downloads of two silent surahs served on a loopback server.
struct AudioRig {
    // The order of the members matters: storage takes a path inside dir and downloads works on
    // storage. Members are destroyed in reverse, so downloads goes before the storage, the folder
    // and the server it uses.
    test::LoopbackHttpServer server;
    QTemporaryDir dir;
    ReciterAudioStorage storage{dir.filePath(u"Audio"_qs)};
    // Filled in the constructor body, when downloads is already built. The lookup reads it through
    // the rig at each call, so it sees the later entries.
    std::vector<RecitationSurahAudio> surahs;
    // The lookup captures this, so a rig has to stay where it was built and must not be copied or
    // moved.
    ReciterDownloads downloads{
        storage,
        std::make_shared<NetworkAudioTransport>(),
        std::make_shared<AudioFileVerifier>(std::make_shared<MPG123DurationReader>(), 3.0, 0.02),
        [this](const Reciter& reciter) {
            return reciter.id == reciterA.id ? surahs : std::vector<RecitationSurahAudio>{};
        },
        ProgressThrottle::uptime,
        std::make_shared<BackgroundWork>()};

    AudioRig() {
        // The silent file is made to last 4 and its entry says 4 too. Change both together, since
        // the downloads are checked by a verifier that reads durations.
        for (int surah = 1; surah <= 2; ++surah) {
            const QString path = u"/audio/%1.mp3"_qs.arg(surah);
            server.serve(path, {.body = test::SilentMp3::lasting(4), .etag = "\"v1\""});
            surahs.push_back(RecitationSurahAudio{surah, server.url(path), server.url(path), 4});
        }
    }
    // A test that ends early may leave a transfer running, so it is cancelled and waited for while
    // the members it works on still exist.
    ~AudioRig() {
        downloads.cancel(reciterA);
        waitIdle();
    }
    // Turns the callback of waitUntilIdle into a wait of up to 20 seconds that keeps the event
    // loop running. Returns false when the time runs out.
    bool waitIdle() {
        // Shared: a wait that timed out must not write into a finished frame.
        const auto idle = std::make_shared<bool>(false);
        downloads.waitUntilIdle(reciterA, [idle] { *idle = true; });
        return QTest::qWaitFor([idle] { return *idle; }, 20000);
    }
};

// An action the row does not offer has no button, and the null is reported as a failure. ASSERT_NE
// leaves only this helper, so the calling test goes on after it.
void click(const ReciterAudioRow& row, ReciterRowAction action) {
    QAbstractButton* button = row.actionButton(action);
    ASSERT_NE(button, nullptr);
    button->click();
}

// One row goes from not downloaded through partial, 1 of 2, to complete and back again. Each phase
// starts from the state the one before it left, so their order matters.
TEST(ReciterAudioRowTest, DownloadsCancelsAndDeletesThroughTheReciterDownloads) {
    AudioRig rig;
    // Surah 2 stalls the first time, so the download can be caught running.
    rig.server.once(u"/audio/2.mp3"_qs, {.stallAfter = 500});
    ReciterAudioRow row(rig.downloads, reciterA);
    row.show();
    EXPECT_EQ(row.currentStatusText(), qtTrId("reciter.status.notDownloaded"));

    click(row, ReciterRowAction::download);
    // Read straight after the click, with no events processed in between: the row has to switch to
    // its downloading look within the click itself.
    EXPECT_TRUE(row.progressBar().isVisible());
    EXPECT_EQ(row.actionButton(ReciterRowAction::remove), nullptr);
    // Fixes the moment of the cancel. Once surah 2 is requested, the test counts on surah 1 being
    // stored and surah 2 being held, which gives the partial state of 1 out of 2 below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rig.server.requests(u"/audio/2.mp3"_qs).empty(); }, 20000));
    click(row, ReciterRowAction::cancel);
    ASSERT_TRUE(rig.waitIdle());
    // Delivers events still queued for the row, so that its state and labels are read after the
    // last change.
    QCoreApplication::processEvents();
    EXPECT_EQ(row.currentState().status, ReciterDownloadStatus::partial(1, 2));
    EXPECT_FALSE(row.progressBar().isVisible());
    EXPECT_FALSE(row.failureLabel().isVisible()) << "a cancel is no failure";
    ASSERT_NE(row.actionButton(ReciterRowAction::resume), nullptr);

    click(row, ReciterRowAction::resume);
    ASSERT_TRUE(rig.waitIdle());
    QCoreApplication::processEvents();
    ASSERT_EQ(row.currentState().status, ReciterDownloadStatus::complete());
    const qint64 bytes = rig.downloads.bytesOnDisk().at(reciterA.id);
    // The row formats in the application's language, not in the fixed test locale, so the expected
    // texts ask for AppLanguage::current too.
    EXPECT_EQ(row.currentStatusText(),
              ReciterAudioRow::statusText(row.currentState(), AppLanguage::current().rawValue()));
    EXPECT_TRUE(
        row.currentStatusText().endsWith(StorageFormat::string(bytes, AppLanguage::current().rawValue())));

    // Dismissed: nothing changes.
    click(row, ReciterRowAction::remove);
    ASSERT_TRUE(row.confirmingDelete());
    EXPECT_TRUE(row.confirmation()->text().contains(ReciterAudioRow::title(reciterA)));
    row.confirmation()->button(QMessageBox::Cancel)->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(row.confirmingDelete());
    EXPECT_EQ(row.currentState().status, ReciterDownloadStatus::complete());
    EXPECT_TRUE(QFileInfo::exists(rig.storage.filePath(reciterA, 1)));

    // Confirmed: the files go and the row reads not downloaded, without a size.
    click(row, ReciterRowAction::remove);
    ASSERT_TRUE(row.confirmingDelete());
    // Found by its role, so the test does not depend on the button's translated text.
    QAbstractButton* destructive = nullptr;
    for (QAbstractButton* button : row.confirmation()->buttons()) {
        if (row.confirmation()->buttonRole(button) == QMessageBox::DestructiveRole) {
            destructive = button;
        }
    }
    ASSERT_NE(destructive, nullptr);
    destructive->click();
    // The deletion may finish after the click returns, so the state and then the text are waited
    // for, and only then is the file looked for.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return row.currentState().status == ReciterDownloadStatus::notDownloaded(); }, 20000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return row.currentStatusText() == qtTrId("reciter.status.notDownloaded"); }, 20000));
    EXPECT_FALSE(QFileInfo::exists(rig.storage.filePath(reciterA, 1)));
    EXPECT_EQ(actionsOf(row.currentState()), std::vector<ReciterRowAction>{ReciterRowAction::download});
}

// The rig's lookup gives an empty list for the reciters other than reciterA, so their downloads
// end with the data missing failure. The status stays not downloaded and the download button
// stays, so the user can try again.
TEST(ReciterAudioRowTest, AReciterWithoutAnAudioListShowsWhyAndStaysNotDownloaded) {
    AudioRig rig;
    ReciterAudioList list(rig.downloads);
    list.show();
    const QList<ReciterAudioRow*> rows = list.findChildren<ReciterAudioRow*>();
    ASSERT_FALSE(rows.isEmpty());
    for (ReciterAudioRow* row : rows) {
        // Checked before reciterA is skipped, so the default mark is tested on its row as well.
        EXPECT_EQ(row->showsDefaultMark(), row->reciter() == Reciter::defaultReciter())
            << row->reciter().id.toStdString();
        if (row->reciter().id == reciterA.id) {
            continue;
        }
        click(*row, ReciterRowAction::download);
        QCoreApplication::processEvents();
        EXPECT_EQ(row->failureLabel().text(), qtTrId("reciter.error.dataMissing.bundled"));
        EXPECT_EQ(row->currentState().status, ReciterDownloadStatus::notDownloaded());
        EXPECT_NE(row->actionButton(ReciterRowAction::download), nullptr);
    }
}

} // namespace

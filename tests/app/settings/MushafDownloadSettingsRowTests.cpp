/*
 * Tests the settings row that offers, resumes, discards and removes the download of a mushaf
 * edition. The first test feeds plain models to Row::scene and compares the status text and
 * buttons. The fixture tests run a real MushafEditionDownloads over a fake transport, click the
 * row's buttons and answer its confirmation dialog. They check that destructive steps ask first
 * and that removal moves the preference and the data model off the edition before its files go.
 * The last test renders the row in three states and three themes.
 */
#include "../readingmenu/MushafDownloadOffer.h"
#include "data/download/MushafEditionDownloads.h"
#include "design/TarviloTheme.h"
#include "design/components/TarviloButton.h"
#include "mushafdata/MushafDataModel.h"
#include "reader/ReadingSettings.h"
#include "settings/MushafDownloadSettingsRow.h"
#include "support/EditionPackageFixture.h"
#include "support/FakeFontRegistrar.h"
#include "support/FakeTranslationStore.h"
#include "support/FakeUserDefaults.h"
#include "support/MushafDataFixtures.h"
#include "support/RenderOutput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

using DownloadState = MushafEditionDownloadState;
using DownloadFailure = MushafEditionDownloadFailure;
using Row = MushafDownloadSettingsRow;
using RowAction = Row::Action;

// Derives the option from the same state as the model, so the two arguments of Row::scene cannot
// contradict each other.
MushafDownloadOption settingsRowOptionFor(const DownloadState& state) {
    return MushafDownloadOption(state, mushafDownloadBytes, {}, {}, {});
}

// Sizes go through the product's own formatter, so the expected texts follow its units and
// language.
QString bytes(qint64 count) {
    return MushafDownloadOption::byteText(count);
}

TEST(MushafDownloadSettingsRowTest, StatusAndActionsFollowTheModel) {
    const QString dot = QStringLiteral(" \u00B7 ");
    const QString notInstalled = qtTrId("settings.downloads.mushaf.notInstalled");
    const QString partial = qtTrId("settings.downloads.mushaf.partial").arg(bytes(1'234'567));
    // Discard and remove share a title but are different actions: one drops partial bytes, the
    // other an installed edition. Start and resume are the reverse, one action under two titles.
    // Comparing whole buttons catches a mix-up of either kind.
    const Row::Button discard{RowAction::discard, "mushaf.download.remove"};
    const Row::Button start{RowAction::start, "mushaf.download.start"};
    const Row::Button resume{RowAction::start, "mushaf.download.resume"};
    const Row::Button remove{RowAction::remove, "mushaf.download.remove"};
    struct Case {
        const char* name;
        Row::Model model;
        QString status;
        // Compared as a vector, so the order of the buttons counts: discard comes before resume.
        std::vector<Row::Button> actions;
    };
    // The models are made by a function rather than in place in the table: GCC's optimizer takes the table's
    // variant members for uninitialized.
    const auto model = [](DownloadState state, qint64 partialBytes, bool isInstalled,
                          std::optional<qint64> installedBytes) {
        Row::Model made;
        made.state = std::move(state);
        made.partialBytes = partialBytes;
        made.isInstalled = isInstalled;
        made.installedBytes = installedBytes;
        return made;
    };
    // With 1'234'567 kept bytes, idle gives the partial text, the dot and the offer, with discard
    // and resume as buttons. The same bytes after a failure leave only discard, and a failure
    // without bytes leaves no button. A progress of 0.42 is shown as 42. An installed edition of
    // unknown size still gets its remove button, with an empty text in place of the size.
    const Case cases[] = {
        {"idle",
         model(DownloadState::idle(), 0, false, std::nullopt),
         notInstalled + dot + mushafDownloadOffer(),
         {start}},
        {"idle over kept bytes",
         model(DownloadState::idle(), 1'234'567, false, std::nullopt),
         partial + dot + mushafDownloadOffer(),
         {discard, resume}},
        {"cancelled",
         model(DownloadState::cancelled(), 0, false, std::nullopt),
         notInstalled + dot + mushafDownloadOffer(),
         {start}},
        {"failed with kept bytes",
         model(DownloadState::failed(DownloadFailure::network("x")), 1'234'567, false, std::nullopt),
         partial + dot + mushafDownloadOffer(),
         {discard}},
        {"failed without",
         model(DownloadState::failed(DownloadFailure::checksum("x")), 0, false, std::nullopt),
         notInstalled + dot + mushafDownloadOffer(),
         {}},
        {"downloading",
         model(DownloadState::downloading(0.42), 0, false, std::nullopt),
         qtTrId("mushaf.download.progress").arg(42),
         {}},
        {"verifying",
         model(DownloadState::verifying(), 0, false, std::nullopt),
         qtTrId("mushaf.download.verifying"),
         {}},
        {"installed",
         model(DownloadState::installed(), 0, true, 5'000'000),
         qtTrId("settings.downloads.mushaf.installed").arg(bytes(5'000'000)),
         {remove}},
        {"installed of unknown size",
         model(DownloadState::installed(), 0, true, std::nullopt),
         qtTrId("settings.downloads.mushaf.installed").arg(QString()),
         {remove}},
        {"remove failed, still installed",
         model(DownloadState::removeFailed(), 0, true, 5'000'000),
         qtTrId("settings.downloads.mushaf.installed").arg(bytes(5'000'000)),
         {}},
        {"remove failed, gone",
         model(DownloadState::removeFailed(), 0, false, std::nullopt),
         notInstalled + dot + mushafDownloadOffer(),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scene is computed from its two arguments alone, so no widget is built and no
        // download runs for this table.
        const Row::Scene scene = Row::scene(c.model, settingsRowOptionFor(c.model.state));
        EXPECT_EQ(scene.statusText, c.status);
        EXPECT_EQ(scene.actions, c.actions);
    }
    // Covers why the table expects no buttons after a failed removal: the retry is offered by the
    // status part of the scene instead.
    const Row::Model failedRemoval{DownloadState::removeFailed(), 0, true, 1};
    EXPECT_EQ(Row::scene(failedRemoval, settingsRowOptionFor(failedRemoval.state)).status.action,
              MushafDownloadStatusRow::Action::retryRemove);
}

// Holds a complete download setup with nothing installed at first. The order of the members
// matters: package is made from fixture, and settings from defaults. The row under test keeps
// using downloads and settings, so each test builds it as a local that is gone before they are
// destroyed.
class MushafDownloadSettingsRowModelTest : public ::testing::Test {
public:
    EditionPackageFixture fixture;
    std::shared_ptr<FakeMushafDownloadTransport> transport = std::make_shared<FakeMushafDownloadTransport>();
    MushafEditionPackage package = fixture.package();
    std::shared_ptr<FakeUserDefaults> defaults = std::make_shared<FakeUserDefaults>();
    ReadingSettings settings{ReadingPreferencesStore(defaults)};
    FakeFontRegistrar registrar;
    // Stays null until install() runs, so a test that passes data.get() to the row has to install
    // first.
    std::unique_ptr<MushafDataModel> data;
    std::unique_ptr<MushafEditionDownloads> downloads;

    MushafDownloadSettingsRowModelTest() {
        // The transport has to know the package before a download is started, since it answers
        // from what is served here.
        transport->serve(fixture, package);
        MushafDataRoots::acceptSampleFonts(registrar);
        downloads = std::make_unique<MushafEditionDownloads>(
            MushafEditionDownloader(package, fixture.root(), transport, fixture.allowlist(),
                                    [](const QString&) { return std::nullopt; }),
            fixture.sharedText());
    }

    // Runs the download to its end and then puts both the preference and the data model on the new
    // edition. Without the second half, removal would have nothing to switch away from. The
    // ASSERTs end only this helper, not the calling test.
    void install() {
        downloads->start(false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !downloads->isRunning(); }, 20000));
        ASSERT_EQ(downloads->state(), DownloadState::installed());
        settings.update([](ReadingPreferences& p) { p.mushaf = MushafEdition::madinah1441; });
        data = std::make_unique<MushafDataModel>(
            fixture.root(), std::nullopt, std::make_shared<FakeTranslationStore>(),
            MushafLayoutEdition::madinah1441, registrar, MushafDataModel::StoreOpener{});
        data->reload();
        // Confirms that the installed edition is the one in use, so the later switch away from it
        // is a real change.
        ASSERT_EQ(data->edition(), MushafLayoutEdition::madinah1441);
    }

    // Answers the open dialog by pressing its destructive button, found by role so that neither
    // language nor button order matters. It returns right after the click and does not touch the
    // dialog again. With no such button the test fails.
    static void confirm(Row& row) {
        ASSERT_NE(row.confirmation(), nullptr);
        for (QAbstractButton* button : row.confirmation()->buttons()) {
            if (row.confirmation()->buttonRole(button) == QMessageBox::DestructiveRole) {
                button->click();
                QApplication::processEvents();
                return;
            }
        }
        FAIL() << "no destructive button";
    }
};

TEST_F(MushafDownloadSettingsRowModelTest, RemovingSwitchesTheEditionAwayBeforeTheFilesGo) {
    install();
    Row row(*downloads, settings, data.get());
    ASSERT_NE(row.actionButton(RowAction::remove), nullptr);
    row.actionButton(RowAction::remove)->click();
    // The click only opens the question; nothing has been removed at this point.
    EXPECT_TRUE(row.confirmingRemove());
    // Dismissing does nothing.
    row.confirmation()->reject();
    // Lets the dialog's closing be handled before the row is asked whether it is still confirming.
    QApplication::processEvents();
    EXPECT_FALSE(row.confirmingRemove());
    EXPECT_EQ(downloads->state(), DownloadState::installed());

    // A dismissed question must not block the next one, so the same button has to open it again.
    row.actionButton(RowAction::remove)->click();
    confirm(row);
    // The preference and the data model move first; the files go from the event loop.
    EXPECT_EQ(settings.preferences().mushaf, MushafEdition::madinah1405);
    // The data model lists the edition as being left, which keeps it from being used while its
    // files are on their way out.
    EXPECT_TRUE(data->leavingEditions().count(MushafLayoutEdition::madinah1441));
    // Reaching idle needs the event loop, because the removal is deferred until after the switch.
    ASSERT_TRUE(QTest::qWaitFor([&] { return downloads->state() == DownloadState::idle(); }, 5000));
    EXPECT_FALSE(downloads->isInstalled());
    EXPECT_EQ(row.currentScene().actions,
              (std::vector<Row::Button>{{RowAction::start, "mushaf.download.start"}}));
}

TEST_F(MushafDownloadSettingsRowModelTest, DiscardingKeptBytesAsksFirst) {
    // An interrupted download is imitated by placing a 5000-byte file in the work directory, with
    // no transfer involved.
    QDir().mkpath(downloads->downloader().workDirectory());
    writeTestFile(QDir(downloads->downloader().workDirectory()).filePath(QStringLiteral("layout.zip")),
                  QByteArray(5000, 'x'));
    // The file was written behind the object's back, so the kept bytes have to be read again
    // before the row is built.
    downloads->refresh();
    // The row is built without a data model here, so discarding has to work without one.
    Row row(*downloads, settings, nullptr);
    EXPECT_EQ(row.currentScene().actions.size(), 2u);
    ASSERT_NE(row.actionButton(RowAction::start), nullptr);
    // The cast gives access to the title, and is valid only as long as the row makes its action
    // buttons as TarviloButton.
    EXPECT_EQ(static_cast<TarviloButton*>(row.actionButton(RowAction::start))->title(),
              qtTrId("mushaf.download.resume"));
    row.actionButton(RowAction::discard)->click();
    EXPECT_TRUE(row.confirmingDiscard());
    confirm(row);
    // The count falls from 5000 to 0 and the whole work directory goes, not just the file in it.
    // No further waiting is needed after confirm().
    EXPECT_EQ(downloads->partialBytes(), 0);
    EXPECT_FALSE(QFileInfo::exists(downloads->downloader().workDirectory()));
    // With no bytes left the row drops the button itself, so there is nothing to discard twice.
    EXPECT_EQ(row.actionButton(RowAction::discard), nullptr);
}

TEST_F(MushafDownloadSettingsRowModelTest, RendersItsStatesInEveryTheme) {
    // Renders whatever state downloads is in at the time of the call, so each call below has to
    // follow the change it is named after.
    const auto render = [&](const QString& name) {
        for (const TarviloTheme theme : {TarviloTheme::light, TarviloTheme::sepia, TarviloTheme::dark}) {
            QWidget frame;
            // The theme is set on the frame before the row is created inside it, so the row starts
            // out in that theme.
            TarviloTheme::set(frame, theme);
            // Owned by the frame, which deletes it at the end of each pass; the next theme gets a
            // fresh row.
            auto* row = new Row(*downloads, settings, nullptr, &frame);
            // The width is fixed and the height is the row's own wish, so the image changes its
            // height with the content and not with a window.
            row->resize(480, row->sizeHint().height());
            frame.resize(row->size());
            // Handles pending layout and style events first; otherwise the image could show the
            // row before it has settled.
            QApplication::processEvents();
            const QImage image = renderWidget(frame, theme.color(TarviloColorToken::paperRaised));
            // Only the writing of the image is checked, no pixels are compared. Name and theme are
            // both part of the file name, so the three states in three themes give nine separate
            // images.
            EXPECT_FALSE(
                writeRender(image,
                            QStringLiteral("mushaf-download-settings-%1-%2").arg(name, theme.id.rawValue()))
                    .isEmpty());
        }
    };
    render(QStringLiteral("idle"));
    QDir().mkpath(downloads->downloader().workDirectory());
    writeTestFile(QDir(downloads->downloader().workDirectory()).filePath(QStringLiteral("layout.zip")),
                  QByteArray(5000, 'x'));
    downloads->refresh();
    render(QStringLiteral("partial"));
    // Clears the made-up bytes first, so that the installation starts from an empty state and not
    // over a file that is no real part of the package.
    downloads->discardPartial();
    install();
    render(QStringLiteral("installed"));
}

} // namespace

/*
 * Follows the download of the 1441 edition from its state to what the user sees: the option's
 * texts, the status row, the edition card in the reading menu and the settings row. The table
 * tests feed single states through downloadOptionFor, whose actions only record their names. Two
 * other tests run a MushafEditionDownloads over a fake transport and attach it to a menu, which
 * then reads the state from it. The fill geometry of the progress bar is checked here as well.
 */
#include "MushafDownloadOffer.h"
#include "data/download/MushafEditionDownloads.h"
#include "design/TarviloTheme.h"
#include "design/components/TarviloButton.h"
#include "reader/ReadingSettings.h"
#include "readingmenu/AaMenuView.h"
#include "readingmenu/MushafDownloadOption.h"
#include "readingmenu/MushafDownloadStatusRow.h"
#include "settings/AudioProgressBar.h"
#include "settings/MushafDownloadSettingsRow.h"
#include "support/EditionPackageFixture.h"
#include "support/FakeUserDefaults.h"
#include "support/RenderOutput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

using DownloadState = MushafEditionDownloadState;
using DownloadFailure = MushafEditionDownloadFailure;
using StatusAction = MushafDownloadStatusRow::Action;

// Builds an option in the given state whose three actions append their name to calls, or do
// nothing when calls is null. The closures keep the bare pointer, so the vector must outlive the
// option and any row made from it.
MushafDownloadOption downloadOptionFor(DownloadState state, std::vector<QString>* calls = nullptr) {
    // The inner closure copies the pointer and the name, so it stays valid after this function
    // returns; the names are string literals and live for the whole program.
    const auto record = [calls](const char* name) {
        return [calls, name] {
            if (calls) {
                calls->push_back(QString::fromLatin1(name));
            }
        };
    };
    // Every option gets the same size, which is why the expected offer can come from
    // test::mushafDownloadOffer().
    return MushafDownloadOption(std::move(state), test::mushafDownloadBytes, record("start"),
                                record("cancel"), record("remove"));
}

TEST(MushafDownloadOptionTest, SubtitleAndFailureTextFollowTheState) {
    struct Case {
        const char* name;
        DownloadState state;
        QString subtitle;
        std::optional<QString> failure;
    };
    // The disk message names the space still missing. With 3,000,000 bytes needed and 1,000,000
    // free that is 2,000,000; with 1,000,000 needed and 3,000,000 free the difference would be
    // negative, and the text must show 0.
    const QString noShortfall = qtTrId("mushaf.download.error.disk").arg(MushafDownloadOption::byteText(0));
    // Percentages are cut and not rounded, so 0.999 shows 99 and 100 appears only for a complete
    // download. The states that are not running, failures included, show the offer again as
    // subtitle, with any failure in its own text.
    const Case cases[] = {
        {"0.999 rounds down",
         DownloadState::downloading(0.999),
         qtTrId("mushaf.download.progress").arg(99),
         {}},
        {"complete", DownloadState::downloading(1.0), qtTrId("mushaf.download.progress").arg(100), {}},
        {"start", DownloadState::downloading(0), qtTrId("mushaf.download.progress").arg(0), {}},
        {"verifying", DownloadState::verifying(), qtTrId("mushaf.download.verifying"), {}},
        {"installing", DownloadState::installing(), qtTrId("mushaf.download.installing"), {}},
        {"idle", DownloadState::idle(), test::mushafDownloadOffer(), {}},
        {"installed", DownloadState::installed(), test::mushafDownloadOffer(), {}},
        {"cancelled", DownloadState::cancelled(), test::mushafDownloadOffer(), {}},
        {"remove failed", DownloadState::removeFailed(), test::mushafDownloadOffer(),
         qtTrId("mushaf.remove.error")},
        {"gone", DownloadState::failed(DownloadFailure::sourceGone("fonts.zip: HTTP 410")),
         test::mushafDownloadOffer(), qtTrId("mushaf.download.error.gone")},
        {"network", DownloadState::failed(DownloadFailure::network("x")), test::mushafDownloadOffer(),
         qtTrId("mushaf.download.error.network")},
        {"checksum", DownloadState::failed(DownloadFailure::checksum("x")), test::mushafDownloadOffer(),
         qtTrId("mushaf.download.error.checksum")},
        {"storage", DownloadState::failed(DownloadFailure::storage("x")), test::mushafDownloadOffer(),
         qtTrId("mushaf.download.error.storage")},
        {"reference", DownloadState::failed(DownloadFailure::referenceMissing()), test::mushafDownloadOffer(),
         qtTrId("mushaf.download.error.reference")},
        {"disk short", DownloadState::failed(DownloadFailure::diskSpace(3'000'000, 1'000'000)),
         test::mushafDownloadOffer(),
         qtTrId("mushaf.download.error.disk").arg(MushafDownloadOption::byteText(2'000'000))},
        {"disk enough", DownloadState::failed(DownloadFailure::diskSpace(1'000'000, 3'000'000)),
         test::mushafDownloadOffer(), noShortfall},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MushafDownloadOption option = downloadOptionFor(c.state);
        EXPECT_EQ(option.subtitle(), c.subtitle);
        EXPECT_EQ(option.failureText(), c.failure);
    }
    // The interface language's digits and units: 2.0 MB in Indonesian, with a decimal comma.
    EXPECT_EQ(MushafDownloadOption::byteText(2'000'000), QStringLiteral("2,0 MB"));
    // qtTrId returns the id itself when no translation is loaded, and the comparisons above would
    // then match key against key. This makes sure that real texts were compared.
    EXPECT_NE(qtTrId("mushaf.download.progress").arg(99), QStringLiteral("mushaf.download.progress"));
}

TEST(MushafDownloadStatusRowTest, TheRowShowsBarOrMessageWithTheRightButton) {
    // The fields tell apart what the row shows and what its button does: action selects the title,
    // runs names the recorded closure. Retry runs start and retryRemove runs remove, so the two
    // columns need not read alike.
    struct Case {
        const char* name;
        DownloadState state;
        std::optional<double> progress;
        bool failure;
        std::optional<StatusAction> action;
        const char* runs; // the action the button runs
    };
    // Verifying and installing show a full bar and no button, so only the downloading state can be
    // cancelled from the row. A source that is gone shows its message without a retry, unlike the
    // network and disk failures.
    const Case cases[] = {
        {"downloading", DownloadState::downloading(0.4), 0.4, false, StatusAction::cancel, "cancel"},
        {"verifying", DownloadState::verifying(), 1.0, false, std::nullopt, nullptr},
        {"installing", DownloadState::installing(), 1.0, false, std::nullopt, nullptr},
        {"gone", DownloadState::failed(DownloadFailure::sourceGone("x")), std::nullopt, true, std::nullopt,
         nullptr},
        {"network", DownloadState::failed(DownloadFailure::network("x")), std::nullopt, true,
         StatusAction::retry, "start"},
        {"disk", DownloadState::failed(DownloadFailure::diskSpace(2, 1)), std::nullopt, true,
         StatusAction::retry, "start"},
        {"remove failed", DownloadState::removeFailed(), std::nullopt, true, StatusAction::retryRemove,
         "remove"},
        {"idle", DownloadState::idle(), std::nullopt, false, std::nullopt, nullptr},
        {"installed", DownloadState::installed(), std::nullopt, false, std::nullopt, nullptr},
        {"cancelled", DownloadState::cancelled(), std::nullopt, false, std::nullopt, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the row, so it is still alive whenever the row's button runs a closure
        // that writes to it.
        std::vector<QString> calls;
        MushafDownloadStatusRow row(downloadOptionFor(c.state, &calls));
        const MushafDownloadStatusRow::Scene scene = row.currentScene();
        EXPECT_EQ(scene.progress, c.progress);
        EXPECT_EQ(scene.failureText.has_value(), c.failure);
        EXPECT_EQ(scene.action, c.action);
        // The row counts as empty exactly when it has neither a bar nor a message, as for idle,
        // installed and cancelled.
        EXPECT_EQ(scene.isEmpty(), !c.progress && !c.failure);
        if (c.runs) {
            // Stops the test here when the button is missing, since the next lines dereference it.
            ASSERT_NE(row.button(), nullptr);
            EXPECT_EQ(static_cast<TarviloButton*>(row.button())->title(),
                      qtTrId(MushafDownloadStatusRow::titleKey(*c.action)));
            row.button()->click();
            // Comparing with a one-element list checks three things at once: the right closure
            // ran, it ran once, and no other ran with it.
            EXPECT_EQ(calls, std::vector<QString>{QString::fromLatin1(c.runs)});
        } else {
            EXPECT_EQ(row.button(), nullptr);
        }
    }
}

TEST(MushafDownloadStatusRowTest, RendersEveryStateInEveryTheme) {
    // Each of these states has a bar or a message to draw. States with an empty scene would leave
    // the ink check below nothing to find.
    const std::pair<const char*, DownloadState> states[] = {
        {"downloading", DownloadState::downloading(0.35)},
        {"installing", DownloadState::installing()},
        {"failedNetwork", DownloadState::failed(DownloadFailure::network("x"))},
        {"failedGone", DownloadState::failed(DownloadFailure::sourceGone("x"))},
        {"removeFailed", DownloadState::removeFailed()},
    };
    for (const TarviloTheme theme : {TarviloTheme::light, TarviloTheme::sepia, TarviloTheme::dark}) {
        for (const auto& [name, state] : states) {
            QWidget frame;
            // The theme is set on the frame and not on the row, so the row has to pick it up from
            // its parent.
            TarviloTheme::set(frame, theme);
            // The frame is the row's parent and deletes it at the end of each pass.
            auto* row = new MushafDownloadStatusRow(downloadOptionFor(state), &frame);
            // The width is fixed and the height comes from the size hint; the frame then takes the
            // row's size, so the picture holds the row and nothing around it.
            row->resize(312, row->sizeHint().height());
            frame.resize(row->size());
            QApplication::processEvents();
            const QImage image = test::renderWidget(frame, theme.color(TarviloColorToken::paper));
            const QString file =
                test::writeRender(image, QStringLiteral("mushaf-download-status-%1-%2")
                                             .arg(QString::fromLatin1(name), theme.id.rawValue()));
            EXPECT_FALSE(file.isEmpty());
            // Something must differ from the paper colour, which catches a row that renders blank
            // although its file was written.
            EXPECT_FALSE(test::inkBounds(image, theme.color(TarviloColorToken::paper)).isEmpty());
        }
    }
}

TEST(AudioProgressBarTest, FillsItsShareOfTheWidthAndNoMore) {
    // The fraction is clamped to 0 to 1 before it is scaled to the width of 200: 0.5 fills 100,
    // 1.7 stops at 200 and -0.3 gives 0, so the fill never leaves the track.
    const std::pair<double, qreal> cases[] = {{0, 0}, {0.5, 100}, {1, 200}, {1.7, 200}, {-0.3, 0}};
    for (const auto& [fraction, width] : cases) {
        SCOPED_TRACE(fraction);
        const auto scene = AudioProgressBar::scene(200, fraction, TarviloTheme::light);
        EXPECT_EQ(scene.fill, QRectF(0, 0, width, 6));
        EXPECT_EQ(scene.track, QRectF(0, 0, 200, 6));
        EXPECT_EQ(scene.fillColor, TarviloTheme::light.color(TarviloColorToken::sage));
        EXPECT_EQ(scene.trackColor, TarviloTheme::light.color(TarviloColorToken::border));
    }
    // A second theme shows that the colour comes from the theme passed in and is not fixed.
    EXPECT_EQ(AudioProgressBar::scene(200, 0.5, TarviloTheme::dark).fillColor,
              TarviloTheme::dark.color(TarviloColorToken::sage));
}

TEST(MushafDownloadMenuTest, TheReadingMenuOffersTheDownloadInTheEditionCard) {
    test::EditionPackageFixture fixture;
    auto transport = std::make_shared<test::FakeMushafDownloadTransport>();
    const MushafEditionPackage package = fixture.package();
    // Has the fake transport serve the archives of this package from the fixture, so the download
    // below can run to its end.
    transport->serve(fixture, package);
    MushafEditionDownloads downloads(MushafEditionDownloader(package, fixture.root(), transport,
                                                             fixture.allowlist(),
                                                             [](const QString&) { return std::nullopt; }),
                                     fixture.sharedText());
    std::vector<bool> installed;
    // Records the flag of each installation, so that both the number of installations and their
    // value can be checked at the end.
    downloads.onInstalled = [&](bool selects) { installed.push_back(selects); };
    ReadingSettings settings{ReadingPreferencesStore(std::make_shared<test::FakeUserDefaults>())};
    // The menu is declared after downloads and settings, so it is destroyed before the objects it
    // refers to.
    AaMenuView menu(settings, {MushafTajweedSupport::layer, true}, {MushafEdition::madinah1405}, 2000,
                    nullptr);

    // Without a download model the edition cannot be chosen.
    EXPECT_FALSE(menu.currentScene().editions[1].enabled);
    EXPECT_FALSE(menu.currentScene().download.has_value());

    // Attaching the model must update the scene at once: the next line reads it without processing
    // any events.
    menu.setDownloads(&downloads);
    const AaMenuView::Scene offered = menu.currentScene();
    ASSERT_EQ(offered.editions.size(), 3u);
    EXPECT_EQ(offered.editions[1].titleKey, QStringLiteral("aa.mushaf.madinah1441"));
    EXPECT_TRUE(offered.editions[1].enabled);
    // The size comes from the fixture's package, not from the constant used for the hand-made
    // options.
    EXPECT_EQ(offered.editions[1].subtitle,
              qtTrId("mushaf.download.offer").arg(MushafDownloadOption::byteText(package.downloadBytes())));
    // Only the 1441 card gains an offer; the third edition stays unavailable.
    EXPECT_EQ(offered.editions[2].subtitle, qtTrId("aa.mushaf.unavailable"));

    ASSERT_NE(menu.control(QStringLiteral("aa.mushaf.madinah1441")), nullptr);
    // Choosing an edition that is not installed starts its download.
    menu.control(QStringLiteral("aa.mushaf.madinah1441"))->click();
    // The state has to be busy as soon as the click returns, since no events are processed in
    // between.
    EXPECT_TRUE(downloads.state().isBusy());
    EXPECT_NE(menu.control(QStringLiteral("mushaf.download.cancel")), nullptr);
    // While it runs the card stays enabled, and choosing it again starts nothing: the one download goes on.
    EXPECT_TRUE(menu.currentScene().editions[1].enabled);
    // Looked up again, because the menu may have been redrawn since the first click and the
    // earlier card replaced.
    QAbstractButton* card = menu.control(QStringLiteral("aa.mushaf.madinah1441"));
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isEnabled());
    // A copy of the state from before the second click. The test processes no events until it is
    // compared, so a difference would point to the click itself.
    const DownloadState running = downloads.state();
    card->click();
    EXPECT_EQ(downloads.state(), running);
    menu.resize(menu.sizeHint());
    // These pictures are for looking at only; whether they were written is not checked.
    for (const TarviloTheme theme : {TarviloTheme::light, TarviloTheme::dark}) {
        TarviloTheme::set(menu, theme);
        test::writeRender(test::renderWidget(menu, theme.color(TarviloColorToken::paperRaised)),
                          u"aa-menu-edition-downloading-"_qs + theme.id.rawValue());
    }
    // The wait keeps the event loop turning while the download runs, and the test fails if it is
    // still running after 20 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !downloads.isRunning(); }, 20000));
    // One installation in spite of two clicks. The value true is what a download started from the
    // menu hands to the callback.
    EXPECT_EQ(installed, std::vector<bool>{true});
    EXPECT_EQ(transport->calls().size(), package.archives.size()) << "each archive fetched once";
}

TEST(MushafDownloadMenuTest, TheEditionCardStaysEnabledAndAChoiceStartsOnlyWhereTheOfferCanStart) {
    struct Case {
        const char* name;
        DownloadState state;
        bool starts;
    };
    // A choice starts a download from idle, after a cancel and after a failure worth repeating. It
    // starts nothing while one is under way, nor when the archive is gone, as another attempt
    // would ask for the same missing file.
    const Case cases[] = {
        {"idle", DownloadState::idle(), true},
        {"cancelled", DownloadState::cancelled(), true},
        {"downloading", DownloadState::downloading(0.4), false},
        {"verifying", DownloadState::verifying(), false},
        {"installing", DownloadState::installing(), false},
        {"failed on the network: again", DownloadState::failed(DownloadFailure::network("x")), true},
        {"failed on a digest: again", DownloadState::failed(DownloadFailure::checksum("x")), true},
        {"the archive is gone", DownloadState::failed(DownloadFailure::sourceGone("layout.zip: HTTP 404")),
         false},
    };
    // One settings object serves all the cases, since the static scene function only reads its
    // preferences.
    ReadingSettings settings{ReadingPreferencesStore(std::make_shared<test::FakeUserDefaults>())};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MushafDownloadOption option = downloadOptionFor(c.state);
        EXPECT_EQ(option.startsOnChoice(), c.starts);
        // Computed without a widget: the option is passed in directly, in place of a downloads
        // model attached to a menu.
        const AaMenuView::Scene scene =
            AaMenuView::scene(settings.preferences(), {MushafTajweedSupport::layer, true},
                              {MushafEdition::madinah1405}, nullptr, option);
        ASSERT_EQ(scene.editions.size(), 3u);
        // Enabled in every case, also where a choice starts nothing; whether it starts is told by
        // startsOnChoice() alone.
        EXPECT_TRUE(scene.editions[1].enabled);
        EXPECT_EQ(scene.editions[1].subtitle, option.subtitle());
        EXPECT_FALSE(scene.editions[2].enabled) << "no offer, no choice";
    }
}

TEST(MushafDownloadMenuTest, WithoutAnArchiveSourceTheEditionIsNotAvailableInThisBuild) {
    // The package as a build without an archive source has it: every archive's address a bare path, no
    // digest.
    test::EditionPackageFixture fixture;
    // Passing nullopt stands for a build that has no archive source.
    const MushafEditionPackage sourceless = MushafEditionPackage::madinah1441(std::nullopt);
    // The rest of the test rests on this, so it stops here if the package could be downloaded
    // after all.
    ASSERT_FALSE(sourceless.isDownloadable());
    auto transport = std::make_shared<test::FakeMushafDownloadTransport>();
    MushafEditionDownloads downloads(MushafEditionDownloader(sourceless, fixture.root(), transport,
                                                             fixture.allowlist(),
                                                             [](const QString&) { return std::nullopt; }),
                                     fixture.sharedText());
    // An explicit start must be refused quietly: the state stays idle instead of turning into a
    // failure, and the transport is never called.
    downloads.start(true);
    EXPECT_EQ(downloads.state(), DownloadState::idle());
    EXPECT_FALSE(downloads.isRunning());
    EXPECT_TRUE(transport->calls().empty());

    const QString reason = qtTrId("mushaf.download.notInThisBuild");
    const MushafDownloadOption option(downloads, true);
    // The option takes this from the downloads it is built on, and the reason then replaces the
    // usual offer in the subtitle.
    EXPECT_FALSE(option.available);
    EXPECT_EQ(option.subtitle(), reason);
    // Nothing to retry either, had a download failed.
    MushafDownloadOption failed = downloadOptionFor(DownloadState::failed(DownloadFailure::network("x")));
    // The same network failure gives a retry button in the status row test above, so the missing
    // action here can only come from this flag.
    failed.available = false;
    EXPECT_EQ(MushafDownloadStatusRow::scene(failed).action, std::nullopt);

    // The reading menu's card says why and cannot be chosen; no status row follows it.
    ReadingSettings settings{ReadingPreferencesStore(std::make_shared<test::FakeUserDefaults>())};
    AaMenuView menu(settings, {MushafTajweedSupport::layer, true}, {MushafEdition::madinah1405}, 2000,
                    nullptr);
    // A model is attached, just as in the download test above, but the card must stay disabled
    // because its package has no source.
    menu.setDownloads(&downloads);
    const AaMenuView::Scene scene = menu.currentScene();
    EXPECT_EQ(scene.editions[1].titleKey, QStringLiteral("aa.mushaf.madinah1441"));
    EXPECT_EQ(scene.editions[1].subtitle, reason);
    EXPECT_FALSE(scene.editions[1].enabled);
    EXPECT_FALSE(scene.download.has_value());
    menu.resize(menu.sizeHint());
    test::writeRender(test::renderWidget(menu, TarviloTheme::light.color(TarviloColorToken::paperRaised)),
                      u"aa-menu-edition-not-in-this-build"_qs);

    // The settings row likewise: the reason after "not installed", and no start.
    const MushafDownloadSettingsRow::Scene row =
        MushafDownloadSettingsRow::scene(MushafDownloadSettingsRow::modelOf(downloads), option);
    // The two texts are joined by a middle dot with a space on either side.
    EXPECT_EQ(row.statusText, qtTrId("settings.downloads.mushaf.notInstalled") + u" \u00B7 "_qs + reason);
    EXPECT_TRUE(row.actions.empty());
    EXPECT_TRUE(row.status.isEmpty());
}

} // namespace

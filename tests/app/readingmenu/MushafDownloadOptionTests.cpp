#include "data/download/MushafEditionDownloads.h"
#include "design/TarviloTheme.h"
#include "design/components/TarviloButton.h"
#include "reader/ReadingSettings.h"
#include "readingmenu/AaMenuView.h"
#include "readingmenu/MushafDownloadOption.h"
#include "readingmenu/MushafDownloadStatusRow.h"
#include "settings/MushafDownloadSettingsRow.h"
#include "settings/AudioProgressBar.h"
#include "support/EditionPackageFixture.h"
#include "support/FakeUserDefaults.h"
#include "support/RenderOutput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

using State = MushafEditionDownloadState;
using Failure = MushafEditionDownloadFailure;
using Action = MushafDownloadStatusRow::Action;

constexpr qint64 downloadBytes = 69'972'454;

MushafDownloadOption optionFor(State state, std::vector<QString>* calls = nullptr) {
    const auto record = [calls](const char* name) {
        return [calls, name] {
            if (calls) {
                calls->push_back(QString::fromLatin1(name));
            }
        };
    };
    return MushafDownloadOption(std::move(state), downloadBytes, record("start"), record("cancel"),
                                record("remove"));
}

QString offer() {
    return qtTrId("mushaf.download.offer").arg(MushafDownloadOption::byteText(downloadBytes));
}

TEST(MushafDownloadOptionTest, SubtitleAndFailureTextFollowTheState) {
    struct Case {
        const char* name;
        State state;
        QString subtitle;
        std::optional<QString> failure;
    };
    const QString noShortfall = qtTrId("mushaf.download.error.disk").arg(MushafDownloadOption::byteText(0));
    const Case cases[] = {
        {"0.999 rounds down", State::downloading(0.999), qtTrId("mushaf.download.progress").arg(99), {}},
        {"complete", State::downloading(1.0), qtTrId("mushaf.download.progress").arg(100), {}},
        {"start", State::downloading(0), qtTrId("mushaf.download.progress").arg(0), {}},
        {"verifying", State::verifying(), qtTrId("mushaf.download.verifying"), {}},
        {"installing", State::installing(), qtTrId("mushaf.download.installing"), {}},
        {"idle", State::idle(), offer(), {}},
        {"installed", State::installed(), offer(), {}},
        {"cancelled", State::cancelled(), offer(), {}},
        {"remove failed", State::removeFailed(), offer(), qtTrId("mushaf.remove.error")},
        {"gone", State::failed(Failure::sourceGone("fonts.zip: HTTP 410")), offer(),
         qtTrId("mushaf.download.error.gone")},
        {"network", State::failed(Failure::network("x")), offer(), qtTrId("mushaf.download.error.network")},
        {"checksum", State::failed(Failure::checksum("x")), offer(),
         qtTrId("mushaf.download.error.checksum")},
        {"storage", State::failed(Failure::storage("x")), offer(), qtTrId("mushaf.download.error.storage")},
        {"reference", State::failed(Failure::referenceMissing()), offer(),
         qtTrId("mushaf.download.error.reference")},
        {"disk short", State::failed(Failure::diskSpace(3'000'000, 1'000'000)), offer(),
         qtTrId("mushaf.download.error.disk").arg(MushafDownloadOption::byteText(2'000'000))},
        {"disk enough", State::failed(Failure::diskSpace(1'000'000, 3'000'000)), offer(), noShortfall},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MushafDownloadOption option = optionFor(c.state);
        EXPECT_EQ(option.subtitle(), c.subtitle);
        EXPECT_EQ(option.failureText(), c.failure);
    }
    // The interface language's digits and units: 2.0 MB in Indonesian, with a decimal comma.
    EXPECT_EQ(MushafDownloadOption::byteText(2'000'000), QStringLiteral("2,0 MB"));
    EXPECT_NE(qtTrId("mushaf.download.progress").arg(99), QStringLiteral("mushaf.download.progress"));
}

TEST(MushafDownloadStatusRowTest, TheRowShowsBarOrMessageWithTheRightButton) {
    struct Case {
        const char* name;
        State state;
        std::optional<double> progress;
        bool failure;
        std::optional<Action> action;
        const char* runs; // the action the button runs
    };
    const Case cases[] = {
        {"downloading", State::downloading(0.4), 0.4, false, Action::cancel, "cancel"},
        {"verifying", State::verifying(), 1.0, false, std::nullopt, nullptr},
        {"installing", State::installing(), 1.0, false, std::nullopt, nullptr},
        {"gone", State::failed(Failure::sourceGone("x")), std::nullopt, true, std::nullopt, nullptr},
        {"network", State::failed(Failure::network("x")), std::nullopt, true, Action::retry, "start"},
        {"disk", State::failed(Failure::diskSpace(2, 1)), std::nullopt, true, Action::retry, "start"},
        {"remove failed", State::removeFailed(), std::nullopt, true, Action::retryRemove, "remove"},
        {"idle", State::idle(), std::nullopt, false, std::nullopt, nullptr},
        {"installed", State::installed(), std::nullopt, false, std::nullopt, nullptr},
        {"cancelled", State::cancelled(), std::nullopt, false, std::nullopt, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<QString> calls;
        MushafDownloadStatusRow row(optionFor(c.state, &calls));
        const MushafDownloadStatusRow::Scene scene = row.currentScene();
        EXPECT_EQ(scene.progress, c.progress);
        EXPECT_EQ(scene.failureText.has_value(), c.failure);
        EXPECT_EQ(scene.action, c.action);
        EXPECT_EQ(scene.isEmpty(), !c.progress && !c.failure);
        if (c.runs) {
            ASSERT_NE(row.button(), nullptr);
            EXPECT_EQ(static_cast<TarviloButton*>(row.button())->title(),
                      qtTrId(MushafDownloadStatusRow::titleKey(*c.action)));
            row.button()->click();
            EXPECT_EQ(calls, std::vector<QString>{QString::fromLatin1(c.runs)});
        } else {
            EXPECT_EQ(row.button(), nullptr);
        }
    }
}

TEST(MushafDownloadStatusRowTest, RendersEveryStateInEveryTheme) {
    const std::pair<const char*, State> states[] = {
        {"downloading", State::downloading(0.35)},
        {"installing", State::installing()},
        {"failedNetwork", State::failed(Failure::network("x"))},
        {"failedGone", State::failed(Failure::sourceGone("x"))},
        {"removeFailed", State::removeFailed()},
    };
    for (const TarviloTheme theme : {TarviloTheme::light, TarviloTheme::sepia, TarviloTheme::dark}) {
        for (const auto& [name, state] : states) {
            QWidget frame;
            TarviloTheme::set(frame, theme);
            auto* row = new MushafDownloadStatusRow(optionFor(state), &frame);
            row->resize(312, row->sizeHint().height());
            frame.resize(row->size());
            QApplication::processEvents();
            const QImage image = test::renderWidget(frame, theme.color(TarviloColorToken::paper));
            const QString file =
                test::writeRender(image, QStringLiteral("mushaf-download-status-%1-%2")
                                             .arg(QString::fromLatin1(name), theme.id.rawValue()));
            EXPECT_FALSE(file.isEmpty());
            EXPECT_FALSE(test::inkBounds(image, theme.color(TarviloColorToken::paper)).isEmpty());
        }
    }
}

TEST(AudioProgressBarTest, FillsItsShareOfTheWidthAndNoMore) {
    const std::pair<double, qreal> cases[] = {{0, 0}, {0.5, 100}, {1, 200}, {1.7, 200}, {-0.3, 0}};
    for (const auto& [fraction, width] : cases) {
        SCOPED_TRACE(fraction);
        const auto scene = AudioProgressBar::scene(200, fraction, TarviloTheme::light);
        EXPECT_EQ(scene.fill, QRectF(0, 0, width, 6));
        EXPECT_EQ(scene.track, QRectF(0, 0, 200, 6));
        EXPECT_EQ(scene.fillColor, TarviloTheme::light.color(TarviloColorToken::sage));
        EXPECT_EQ(scene.trackColor, TarviloTheme::light.color(TarviloColorToken::border));
    }
    EXPECT_EQ(AudioProgressBar::scene(200, 0.5, TarviloTheme::dark).fillColor,
              TarviloTheme::dark.color(TarviloColorToken::sage));
}

TEST(MushafDownloadMenuTest, TheReadingMenuOffersTheDownloadInTheEditionCard) {
    test::EditionPackageFixture fixture;
    auto transport = std::make_shared<test::FakeMushafDownloadTransport>();
    const MushafEditionPackage package = fixture.package();
    transport->serve(fixture, package);
    MushafEditionDownloads downloads(MushafEditionDownloader(package, fixture.root(), transport,
                                                             fixture.allowlist(),
                                                             [](const QString&) { return std::nullopt; }),
                                     fixture.sharedText());
    std::vector<bool> installed;
    downloads.onInstalled = [&](bool selects) { installed.push_back(selects); };
    ReadingSettings settings{ReadingPreferencesStore(std::make_shared<test::FakeUserDefaults>())};
    AaMenuView menu(settings, {MushafTajweedSupport::layer, true}, {MushafEdition::madinah1405}, 2000,
                    nullptr);

    // Without a download model the edition cannot be chosen.
    EXPECT_FALSE(menu.currentScene().editions[1].enabled);
    EXPECT_FALSE(menu.currentScene().download.has_value());

    menu.setDownloads(&downloads);
    const AaMenuView::Scene offered = menu.currentScene();
    ASSERT_EQ(offered.editions.size(), 3u);
    EXPECT_EQ(offered.editions[1].titleKey, QStringLiteral("aa.mushaf.madinah1441"));
    EXPECT_TRUE(offered.editions[1].enabled);
    EXPECT_EQ(offered.editions[1].subtitle,
              qtTrId("mushaf.download.offer").arg(MushafDownloadOption::byteText(package.downloadBytes())));
    EXPECT_EQ(offered.editions[2].subtitle, qtTrId("aa.mushaf.unavailable"));

    ASSERT_NE(menu.control(QStringLiteral("aa.mushaf.madinah1441")), nullptr);
    menu.control(QStringLiteral("aa.mushaf.madinah1441"))->click();
    EXPECT_TRUE(downloads.state().isBusy());
    EXPECT_FALSE(menu.currentScene().editions[1].enabled); // busy: no second start
    EXPECT_NE(menu.control(QStringLiteral("mushaf.download.cancel")), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !downloads.isRunning(); }, 20000));
    EXPECT_EQ(installed, std::vector<bool>{true});
}

TEST(MushafDownloadMenuTest, WithoutAnArchiveSourceTheEditionIsNotAvailableInThisBuild) {
    // The package as a build without an archive source has it: every archive's address a bare path, no
    // digest.
    test::EditionPackageFixture fixture;
    const MushafEditionPackage sourceless = MushafEditionPackage::madinah1441(std::nullopt);
    ASSERT_FALSE(sourceless.isDownloadable());
    auto transport = std::make_shared<test::FakeMushafDownloadTransport>();
    MushafEditionDownloads downloads(MushafEditionDownloader(sourceless, fixture.root(), transport,
                                                             fixture.allowlist(),
                                                             [](const QString&) { return std::nullopt; }),
                                     fixture.sharedText());
    downloads.start(true);
    EXPECT_EQ(downloads.state(), State::idle());
    EXPECT_FALSE(downloads.isRunning());
    EXPECT_TRUE(transport->calls().empty());

    const QString reason = qtTrId("mushaf.download.notInThisBuild");
    const MushafDownloadOption option(downloads, true);
    EXPECT_FALSE(option.available);
    EXPECT_EQ(option.subtitle(), reason);
    // Nothing to retry either, had a download failed.
    MushafDownloadOption failed = optionFor(State::failed(Failure::network("x")));
    failed.available = false;
    EXPECT_EQ(MushafDownloadStatusRow::scene(failed).action, std::nullopt);

    // The reading menu's card says why and cannot be chosen; no status row follows it.
    ReadingSettings settings{ReadingPreferencesStore(std::make_shared<test::FakeUserDefaults>())};
    AaMenuView menu(settings, {MushafTajweedSupport::layer, true}, {MushafEdition::madinah1405}, 2000,
                    nullptr);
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
    EXPECT_EQ(row.statusText, qtTrId("settings.downloads.mushaf.notInstalled") + u" \u00B7 "_qs + reason);
    EXPECT_TRUE(row.actions.empty());
    EXPECT_TRUE(row.status.isEmpty());
}

} // namespace

/*
 * Checks the app update card and the menu commands, which share one update model. A table first
 * maps model states to the card's status, detail and button. The rig then gives the model a check
 * that waits on a flag, so a test can look at the card and the menu while a check is still running
 * and choose its outcome before letting it end. The last test covers the automatic check switch
 * and the controls built without a model.
 */
#include "SettingsLocale.h"
#include "data/appupdate/AppUpdateModel.h"
#include "data/appupdate/AppUpdatePreference.h"
#include "data/settings/StorageFormat.h"
#include "design/components/TarviloButton.h"
#include "design/components/TarviloSwitch.h"
#include "settings/AppUpdateCommands.h"
#include "settings/AppUpdateSettingsCard.h"
#include "support/FakeUserDefaults.h"
#include "support/RecordingUrlOpener.h"

#include <QAction>
#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

using namespace tarvilo;
using CardScene = AppUpdateSettingsCard::Scene;
using Button = AppUpdateSettingsCard::Button;

namespace {

const QUrl releaseURL(u"https://releases.example/tarvilo-9.0.tar.gz"_qs);

// Only size and notes vary; version 9.0 and the address are fixed, and both are expected later in
// texts and opened links.
AppRelease release(std::optional<qint64> size, std::optional<QString> notes) {
    return AppRelease{u"9.0"_qs, u"90"_qs, size, releaseURL, std::move(notes), std::nullopt};
}

TEST(AppUpdateSettingsCardTest, EveryStateHasItsTextsAndButton) {
    const QString installed = qtTrId("update.status.installed").arg(u"1.2"_qs);
    const QString available = qtTrId("update.status.available").arg(u"9.0"_qs);
    const Button check{u"update.check"_qs, TarviloButtonKind::secondary, true, false};
    const Button download{u"update.openDownload"_qs, TarviloButtonKind::primary, true, true};
    const QString size = StorageFormat::string(12'000'000, test::settingsLocale);
    struct Case {
        const char* name;
        AppUpdateModel::State state;
        QString version;
        CardScene scene;
    };
    // The notes are trimmed and joined to the size by a middle dot, with markup kept as plain
    // characters. Notes of white space count as none, so the size stands alone; without size or
    // notes there is no detail at all. A failed check with an empty version still has its
    // installed line, filled with an empty string.
    const Case cases[] = {
        {"idle", AppUpdateModel::Idle{}, u"1.2"_qs, {installed, std::nullopt, check}},
        {"checking",
         AppUpdateModel::Checking{},
         u"1.2"_qs,
         {installed, std::nullopt, {u"update.checking"_qs, TarviloButtonKind::secondary, false, false}}},
        {"up to date", AppUpdateModel::UpToDate{}, u"1.2"_qs, {qtTrId("update.status.upToDate"), installed, check}},
        {"failed", AppUpdateModel::Failed{}, u"1.2"_qs, {qtTrId("update.status.failed"), installed, check}},
        {"failed, no installed version",
         AppUpdateModel::Failed{},
         QString(),
         {qtTrId("update.status.failed"), qtTrId("update.status.installed").arg(QString()), check}},
        {"available with size and notes",
         AppUpdateModel::Available{release(12'000'000, u"\n  Faster pages. <b>x</b>\n"_qs)},
         u"1.2"_qs,
         {available, size + u" \u00B7 Faster pages. <b>x</b>"_qs, download}},
        {"available, notes of white space and a size",
         AppUpdateModel::Available{release(12'000'000, u" \n\t "_qs)},
         u"1.2"_qs,
         {available, size, download}},
        {"available, nothing more", AppUpdateModel::Available{release(std::nullopt, std::nullopt)}, u"1.2"_qs,
         {available, std::nullopt, download}},
        {"available, empty notes", AppUpdateModel::Available{release(std::nullopt, QString())}, u"1.2"_qs,
         {available, std::nullopt, download}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AppUpdateSettingsCard::scene(c.state, c.version, test::settingsLocale), c.scene);
    }
}

/// An update model whose check waits until the test lets it go, then returns the next outcome.
struct UpdateRig {
    std::shared_ptr<test::FakeUserDefaults> defaults = std::make_shared<test::FakeUserDefaults>();
    // The check runs on another thread while the test goes on, so this flag and the counter below
    // are atomic.
    std::atomic<bool> open{false};
    std::atomic<int> checks{0};
    std::mutex lock;
    AppUpdateOutcome outcome = AppUpdateOutcome::upToDate();
    // The model comes after the flag, counter, mutex and outcome that its check uses, so they are
    // built before it and destroyed after it. The commands and the card are given the model and
    // the opener and therefore come later still.
    AppUpdateModel model{AppUpdatePreference(defaults), [](bool) {},
                         [this](std::stop_token stop) {
                             ++checks;
                             // A stop request ends the wait too, so a check left waiting doesn't
                             // go on for ever once it is asked to stop.
                             while (!open && !stop.stop_requested()) {
                                 std::this_thread::sleep_for(std::chrono::milliseconds(2));
                             }
                             const std::scoped_lock guard(lock);
                             return outcome;
                         }};
    test::RecordingUrlOpener opener;
    int aboutShown = 0;
    AppUpdateCommands commands{&model, [this] { ++aboutShown; }, opener};
    AppUpdateSettingsCard card{&model, u"1.2"_qs, opener};

    // Lets the waiting check end with the given outcome and returns once the model is no longer
    // checking, then closes the flag so that the next check waits again.
    void finishWith(AppUpdateOutcome next) {
        {
            const std::scoped_lock guard(lock);
            outcome = std::move(next);
        }
        // The outcome is in place before the flag opens; the other way round the check could wake
        // up and return the previous outcome.
        open = true;
        ASSERT_TRUE(QTest::qWaitFor([&] { return !model.isChecking(); }, 10000));
        open = false;
    }
};

TEST(AppUpdateSettingsCardTest, TheCardAndTheMenuFollowOneCheck) {
    UpdateRig rig;
    rig.card.show();
    EXPECT_TRUE(rig.commands.check()->isEnabled());
    EXPECT_FALSE(rig.commands.openRelease()->isVisible());

    rig.card.actionButton()->click();
    ASSERT_TRUE(rig.model.isChecking());
    EXPECT_FALSE(rig.card.actionButton()->isEnabled());
    EXPECT_EQ(rig.card.actionButton()->title(), qtTrId("update.checking"));

    // The menu item during a check: the About tab comes forward, no second check starts.
    rig.commands.check()->trigger();
    EXPECT_EQ(rig.aboutShown, 1);
    EXPECT_TRUE(rig.model.isChecking());
    EXPECT_FALSE(rig.card.actionButton()->isEnabled());

    rig.finishWith(AppUpdateOutcome::availableRelease(release(5'000'000, u"Notes"_qs)));
    // Two triggers came in, from the card and from the menu, but the counter shows a single run.
    EXPECT_EQ(rig.checks, 1);
    EXPECT_EQ(rig.card.actionButton()->title(), qtTrId("update.openDownload"));
    EXPECT_EQ(rig.card.actionButton()->kind(), TarviloButtonKind::primary);
    EXPECT_TRUE(rig.commands.openRelease()->isVisible());
    EXPECT_EQ(rig.commands.openRelease()->text(), qtTrId("update.menu.available").arg(u"9.0"_qs));
    rig.card.actionButton()->click();
    rig.commands.openRelease()->trigger();
    EXPECT_EQ(rig.opener.opened, (std::vector<QUrl>{releaseURL, releaseURL}));

    // A later check takes both away while it runs and brings them back only with a release.
    rig.commands.check()->trigger();
    EXPECT_TRUE(rig.model.isChecking());
    EXPECT_FALSE(rig.commands.openRelease()->isVisible());
    EXPECT_EQ(rig.card.actionButton()->kind(), TarviloButtonKind::secondary);
    rig.finishWith(AppUpdateOutcome::upToDate());
    EXPECT_FALSE(rig.commands.openRelease()->isVisible());
    EXPECT_EQ(rig.card.actionButton()->title(), qtTrId("update.check"));
    EXPECT_TRUE(rig.card.actionButton()->isEnabled());
    EXPECT_EQ(rig.card.currentScene()->status, qtTrId("update.status.upToDate"));
}

TEST(AppUpdateSettingsCardTest, TheSwitchWritesOnlyAChangeAndWithoutAModelNothingIsOffered) {
    UpdateRig rig;
    rig.card.show();
    QSignalSpy changed(&rig.model, &AppUpdateModel::autoCheckEnabledChanged);
    TarviloSwitch* automatic = rig.card.autoCheckSwitch();
    ASSERT_TRUE(automatic->isChecked());
    // Setting the value it already has must neither signal nor write. The click after it changes
    // the value and leaves exactly one write, of the preference key.
    rig.model.setAutoCheck(true);
    EXPECT_TRUE(changed.isEmpty());
    EXPECT_TRUE(rig.defaults->writes.isEmpty());
    automatic->click();
    EXPECT_FALSE(rig.model.isAutoCheckEnabled());
    EXPECT_EQ(rig.defaults->writes, QStringList{QString::fromLatin1(AppUpdatePreference::key)});

    test::RecordingUrlOpener opener;
    AppUpdateSettingsCard without(nullptr, u"1.2"_qs, opener);
    // The commands still exist without a model, but one is disabled and the other hidden, while
    // the card has no button or switch at all.
    AppUpdateCommands commands(nullptr, [] {}, opener);
    EXPECT_EQ(without.currentScene(), std::nullopt);
    EXPECT_EQ(without.actionButton(), nullptr);
    EXPECT_EQ(without.autoCheckSwitch(), nullptr);
    EXPECT_FALSE(commands.check()->isEnabled());
    EXPECT_FALSE(commands.openRelease()->isVisible());
}

} // namespace

/*
 * Drives the memorization controls against a live MemorizationMode: the bar with its chips, the
 * menu commands and the scene that publishes the mode. The tests change the mode directly, or by
 * clicking chips and triggering actions, then check that controls and mode agree. Lines reach the
 * mode through setVisible, and entering it makes the bar show them. Page data comes from a
 * temporary sample database, and recitation is replaced by a fake that records what was played.
 */
#include "data/mushaf/SQLiteMushafStore.h"
#include "design/TarviloSurface.h"
#include "design/TarviloTheme.h"
#include "navigation/FocusedScene.h"
#include "navigation/FocusedValues.h"
#include "pagereader/MemorizationBar.h"
#include "pagereader/MemorizationBarView.h"
#include "pagereader/MemorizationChip.h"
#include "pagereader/MemorizationCommands.h"
#include "pagereader/MemorizationScene.h"
#include "pagereader/MemorizationText.h"
#include "reader/memorization/MemorizationMode.h"
#include "reader/mushaf/MushafPageContent.h"
#include "support/MushafDatabaseBuilder.h"
#include "support/RenderOutput.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <functional>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

/// Pages 1 and 2 of the sample edition: seven and six ayah lines.
std::vector<MushafPageContent> samplePages() {
    QTemporaryDir folder;
    // The store is declared after the folder and so released before it, which lets the database go
    // before its directory is deleted.
    const auto store =
        test::createMushafDatabase(folder.filePath(u"m.sqlite"_qs), test::sampleMushafDataset());
    return {MushafPageContent::load(1, *store, MushafLayoutEdition::madinah1405),
            MushafPageContent::load(2, *store, MushafLayoutEdition::madinah1405)};
}

// Stands in for recitation. The callbacks it hands out capture this object, so it must stay in
// place and outlive the bar that uses them.
struct FakePlayback {
    QStringList titles{u"Sekali"_qs, u"Tiga kali"_qs, u"Terus"_qs};
    int mode = 0;
    std::vector<MushafAyahKey> played;

    MemorizationPlayback playback() {
        // In order: the current title, listening from an ayah, and stepping to the next repeat.
        // The modulo wraps 0, 1, 2 back to 0 and keeps the index inside titles, so a fourth title
        // would need it raised.
        return {[this] { return titles[mode]; }, [this](const MushafAyahKey& a) { played.push_back(a); },
                [this] { mode = (mode + 1) % 3; }};
    }
};

TEST(MemorizationBarTest, WithoutLinesEverythingButHintAndCloseIsDisabled) {
    MemorizationMode mode;
    mode.enter();
    MemorizationBar bar(mode, std::nullopt);
    const MemorizationBarView& view = *bar.view();
    EXPECT_EQ(view.content().progress, MemorizationText::progress(0, 0));
    EXPECT_FALSE(view.revealNext()->isEnabled());
    EXPECT_FALSE(view.hideAll()->isEnabled());
    EXPECT_TRUE(view.hint()->isEnabled());
    // No recitation: five elements, and empty repeat texts.
    EXPECT_TRUE(view.listen()->isHidden());
    EXPECT_TRUE(view.repeat()->isHidden());
    EXPECT_TRUE(view.content().repeatTitle.isEmpty());
    EXPECT_FALSE(view.content().canListen);
    EXPECT_EQ(view.revealNext()->scene().opacity, 0.5);
}

TEST(MemorizationBarTest, ChipsRevealCoverToggleListenRepeatAndClose) {
    MemorizationMode mode;
    mode.setVisible(samplePages());
    mode.enter();
    FakePlayback playback;
    TarviloSurface surface;
    // The surface owns the bar as its Qt parent and is declared last, so the bar is destroyed
    // before the mode and playback it refers to.
    auto* bar = new MemorizationBar(mode, playback.playback(), &surface);
    MemorizationBarView& view = *bar->view();
    // Seven lines of page 1 plus six of page 2.
    EXPECT_EQ(view.content().lineCount, 13);
    // The surface is never shown, so isVisible would be false here; isVisibleTo asks whether the
    // chip would appear if the surface did.
    EXPECT_TRUE(view.listen()->isVisibleTo(&surface));
    EXPECT_EQ(view.repeat()->text(), u"Sekali"_qs);
    EXPECT_EQ(view.repeat()->toolTip(), qtTrId("player.repeat.label").arg(u"Sekali"_qs));

    // Listening starts at the first ayah of the first covered line, the line reveal-next uncovers.
    const MemorizationLine first = *mode.nextHiddenLine();
    QTest::mouseClick(view.listen(), Qt::LeftButton);
    EXPECT_EQ(playback.played, std::vector<MushafAyahKey>{first.firstAyah});
    // The line was copied into first beforehand, because nextHiddenLine moves on once this click
    // uncovers it.
    QTest::mouseClick(view.revealNext(), Qt::LeftButton);
    EXPECT_TRUE(mode.isRevealed(first.line, first.page));
    EXPECT_EQ(view.content().progress, MemorizationText::progress(1, 13));
    EXPECT_TRUE(view.hideAll()->isEnabled());

    QTest::mouseClick(view.hint(), Qt::LeftButton);
    EXPECT_FALSE(mode.showsFirstWordHint());
    EXPECT_EQ(view.hint()->look(), MemorizationChip::Look::outlined);
    EXPECT_EQ(view.hint()->systemImage(), u"circle"_qs);
    EXPECT_FALSE(view.hint()->isChecked());

    // The repeat starts at index 0, so three clicks give 1, 2 and 0 again: the last title proves
    // the wrap-around.
    for (const QString& title : {u"Tiga kali"_qs, u"Terus"_qs, u"Sekali"_qs}) {
        QTest::mouseClick(view.repeat(), Qt::LeftButton);
        EXPECT_EQ(view.repeat()->text(), title);
        EXPECT_EQ(view.repeat()->accessibleName(), qtTrId("player.repeat.label").arg(title));
    }

    QTest::mouseClick(view.hideAll(), Qt::LeftButton);
    EXPECT_EQ(mode.revealedCount(), 0);
    EXPECT_TRUE(mode.isActive());
    QTest::mouseClick(view.close(), Qt::LeftButton);
    EXPECT_FALSE(mode.isActive());

    // After the last line is revealed, revealing and listening stop; covering again stays possible.
    mode.enter();
    // revealNext returns false once nothing is left to uncover, which ends the loop; the work is
    // in the condition.
    while (mode.revealNext()) {
    }
    EXPECT_FALSE(view.revealNext()->isEnabled());
    EXPECT_FALSE(view.listen()->isEnabled());
    EXPECT_TRUE(view.hideAll()->isEnabled());
}

TEST(MemorizationBarTest, TurnsLayOutTheBarOnlyWhenWhatItShowsChanged) {
    const std::vector<MushafPageContent> pages = samplePages();
    const std::vector<MushafPageContent> first{pages[0]};
    const std::vector<MushafPageContent> second{pages[1]};
    MemorizationMode mode;
    MemorizationBar bar(mode, std::nullopt);
    const MemorizationBarView& view = *bar.view();
    // A baseline rather than zero, since building the bar may already have applied content.
    const int initially = view.contentsApplied();

    // Off, the bar is hidden: turning pages builds nothing in it.
    for (const auto& shown : {first, second, first}) {
        mode.setVisible(shown);
    }
    EXPECT_EQ(view.contentsApplied(), initially);

    // Entering shows the lines of the pages turned to meanwhile.
    mode.enter();
    EXPECT_EQ(view.contentsApplied(), initially + 1);
    // The last page turned to was the first one, with seven lines; the second would give six. The
    // three turns together cost one layout.
    EXPECT_EQ(view.content().lineCount, 7);
    EXPECT_EQ(view.content(), MemorizationBarContent::make(mode, std::nullopt));

    struct Case {
        const char* change;
        std::function<void()> apply;
        bool relaysOut;
    };
    // The rows run in this order on one shared mode: the first page must still be showing for the
    // first row to change nothing, and the revealed line belongs to the second page.
    const Case cases[] = {
        {"the same page again", [&] { mode.setVisible(first); }, false},
        {"a repeat refresh that changes nothing", [&] { bar.refresh(); }, false},
        {"a page with other lines", [&] { mode.setVisible(second); }, true},
        {"a line revealed", [&] { mode.revealNext(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        const int before = view.contentsApplied();
        c.apply();
        EXPECT_EQ(view.contentsApplied(), before + (c.relaysOut ? 1 : 0));
        // Checked in the rows without a layout too, so that a skipped layout cannot hide outdated
        // content.
        EXPECT_EQ(view.content(), MemorizationBarContent::make(mode, std::nullopt));
    }
}

TEST(MemorizationBarTest, Renders) {
    MemorizationMode mode;
    mode.setVisible(samplePages());
    mode.enter();
    mode.revealNext();
    FakePlayback playback;
    for (const TarviloTheme theme : {TarviloTheme::light, TarviloTheme::dark}) {
        TarviloSurface surface(TarviloColorToken::desk);
        TarviloTheme::set(surface, theme);
        auto* bar = new MemorizationBar(mode, playback.playback(), &surface);
        bar->move(40, 30);
        bar->adjustSize();
        // Twice the bar's offset of 40 and 30, for an equal margin on both sides; adjustSize has
        // to come first, as the bar's size is read here.
        surface.resize(bar->size() + QSize(80, 60));
        const QImage image = test::renderWidget(surface, theme.color(TarviloColorToken::desk));
        EXPECT_FALSE(test::writeRender(image, u"memorization-bar-"_qs + theme.id.rawValue()).isEmpty());
    }
}

TEST(MemorizationCommandsTest, ItemsFollowThePublishedModeAndItsLines) {
    FocusedScene scene;
    MemorizationCommands commands(scene);
    QWidget window;
    FocusedValues values;
    scene.attach(&window, &values);
    window.show();
    QApplication::setActiveWindow(&window);
    // Activation arrives through the event loop, and the commands follow the values of the active
    // window, so the later checks mean nothing without it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_FALSE(commands.toggle()->isEnabled());
    EXPECT_FALSE(commands.revealNext()->isEnabled());
    EXPECT_EQ(commands.toggle()->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H));
    EXPECT_EQ(commands.revealNext()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Down));
    EXPECT_EQ(commands.hideAll()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Up));

    MemorizationMode mode;
    mode.setVisible(samplePages());
    values.publish(MemorizationCommands::focusKey, &mode);
    EXPECT_TRUE(commands.toggle()->isEnabled());
    EXPECT_EQ(commands.toggle()->text(), qtTrId("memorization.menu"));
    // Thirteen lines are covered, but the mode is published without having been entered.
    EXPECT_FALSE(commands.revealNext()->isEnabled());

    commands.toggle()->trigger();
    EXPECT_TRUE(mode.isActive());
    EXPECT_EQ(commands.toggle()->text(), qtTrId("memorization.menu.exit"));
    EXPECT_TRUE(commands.revealNext()->isEnabled());
    EXPECT_FALSE(commands.hideAll()->isEnabled());
    const MemorizationLine first = *mode.nextHiddenLine();
    commands.revealNext()->trigger();
    EXPECT_TRUE(mode.isRevealed(first.line, first.page));
    EXPECT_TRUE(commands.hideAll()->isEnabled());
    commands.hideAll()->trigger();
    EXPECT_EQ(mode.revealedCount(), 0);

    // Leaving forgets the revealed lines.
    commands.revealNext()->trigger();
    commands.toggle()->trigger();
    EXPECT_FALSE(mode.isActive());
    mode.enter();
    EXPECT_EQ(mode.revealedCount(), 0);

    // Withdrawn (the search panel opened, say): all three are disabled although memorization stays on.
    values.withdraw(MemorizationCommands::focusKey);
    EXPECT_FALSE(commands.toggle()->isEnabled());
    EXPECT_FALSE(commands.revealNext()->isEnabled());
    EXPECT_FALSE(commands.hideAll()->isEnabled());
    EXPECT_TRUE(mode.isActive());
}

TEST(MemorizationSceneTest, PublishesOnlyInPageReadingWithDataAndSearchClosed) {
    MemorizationMode mode;
    MemorizationScene scene(mode, true, false, ReadingMode::mushaf);
    EXPECT_EQ(scene.published(), &mode);
    int changes = 0;
    // Connected after construction, so the count covers just the four setter calls: search opened
    // and closed, data lost and regained.
    QObject::connect(&scene, &MemorizationScene::publishedChanged, [&] { ++changes; });
    scene.setSearchOpen(true);
    EXPECT_EQ(scene.published(), nullptr);
    scene.setSearchOpen(false);
    scene.setHasData(false);
    EXPECT_EQ(scene.published(), nullptr);
    scene.setHasData(true);
    EXPECT_EQ(changes, 4);

    mode.setVisible(samplePages());
    mode.enter();
    mode.revealNext();
    // Leaving page reading ends memorization itself, not just its publishing. Coming back
    // publishes the mode again but does not enter it.
    scene.setReadingMode(ReadingMode::ayah);
    EXPECT_FALSE(mode.isActive());
    EXPECT_EQ(mode.revealedCount(), 0);
    EXPECT_EQ(scene.published(), nullptr);
    scene.setReadingMode(ReadingMode::mushaf);
    EXPECT_FALSE(mode.isActive());
    EXPECT_EQ(scene.published(), &mode);
}

} // namespace

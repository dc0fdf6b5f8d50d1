/*
 * Exercises the reading menu against real settings kept in a fake defaults store: what a scene
 * holds, what a click writes back, and where the popover is placed. The view tests build a Menu,
 * take a view from it, act through click or settings.update, and then read currentScene(),
 * control() and the preferences. The view works on the settings and memorization mode owned by its
 * Menu, so the Menu has to be declared first and outlive the view. The tajweed rules are checked
 * apart from any widget, through AaMenuTajweed::make on page sources built by sourceOf.
 */
#include "design/TarviloTheme.h"
#include "design/components/OptionCard.h"
#include "design/components/TarviloSwitch.h"
#include "reader/ReadingSettings.h"
#include "reader/memorization/MemorizationMode.h"
#include "reader/tajweed/MushafTajweedSource.h"
#include "readingmenu/AaMenuPopover.h"
#include "readingmenu/AaMenuText.h"
#include "readingmenu/AaMenuView.h"
#include "support/FakeUserDefaults.h"
#include "support/RenderOutput.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

// The tajweed source is default-constructed and holds no loaded data: its mere presence is what
// the cases below count as "with data".
MushafPageSource sourceOf(MushafLayoutEdition edition, bool tajweed,
                          std::optional<MushafLayoutEdition> glyphEdition = std::nullopt) {
    MushafPageSource source;
    source.edition = edition;
    if (tajweed) {
        source.tajweed = std::make_shared<MushafTajweedSource>();
    }
    // Without a glyph edition the source leaves glyphSource unset. Two cases below set it to 1405
    // under a 1441 source, so that the page edition and the glyph edition disagree and the reading
    // mode has to pick one.
    if (glyphEdition) {
        MushafGlyphSource glyphs;
        glyphs.edition = *glyphEdition;
        source.glyphSource = glyphs;
    }
    return source;
}

// Member order matters: settings is built from defaults, and members are initialised in the order
// they are declared. A fresh Menu starts from an empty store, so the tests see the default
// preferences until they change them.
struct Menu {
    std::shared_ptr<test::FakeUserDefaults> defaults = std::make_shared<test::FakeUserDefaults>();
    ReadingSettings settings{ReadingPreferencesStore(defaults)};
    MemorizationMode memorization;

    // The defaults describe a menu with everything switched on but only the 1405 edition readable.
    // The explicit height of 2000 keeps the limit independent of the screen the tests run on; a
    // test that wants the screen's limit passes nullopt.
    std::unique_ptr<AaMenuView> make(AaMenuTajweed tajweed = {MushafTajweedSupport::layer, true},
                                     std::set<MushafEdition> available = {MushafEdition::madinah1405},
                                     bool withMemorization = true, std::optional<qreal> maxHeight = 2000) {
        // A null memorization mode is how the menu is told to leave that switch out.
        return std::make_unique<AaMenuView>(settings, tajweed, std::move(available), maxHeight,
                                            withMemorization ? &memorization : nullptr);
    }
    // Looks the control up by key for each click instead of keeping a pointer, since a choice can
    // make the menu draw itself again. The failing assertion returns from this helper only, so the
    // calling test goes on after a missing control.
    void click(AaMenuView& view, const QString& key) {
        QAbstractButton* button = view.control(key);
        ASSERT_NE(button, nullptr) << key.toStdString();
        button->click();
        // Runs the events the click posted, so that the caller reads the view after any redraw or
        // layout they carry.
        QApplication::processEvents();
    }
};

TEST(AaMenuTajweedTest, TheDecidingEditionGivesSupportDataSwitchHintAndLegend) {
    using S = MushafTajweedSupport;
    // The columns on and legend are the answers for a stored choice of true. For a stored choice
    // of false both must be off in each case, so that is asserted in the loop and has no column.
    struct Case {
        const char* name;
        std::optional<MushafPageSource> source;
        ReadingMode mode;
        AaMenuTajweed expected;
        bool on;
        bool enabled;
        const char* hint;
        bool legend;
    };
    // Support outranks data: indopak stays off and disabled even when its data flag is true. With
    // fontPalette the flag is true although the source carries no tajweed data, and the legend
    // stays hidden. A missing source counts as layer support without data, which gives the same
    // hint as 1405 without data.
    const Case cases[] = {
        {"1405 with data",
         sourceOf(MushafLayoutEdition::madinah1405, true),
         ReadingMode::mushaf,
         {S::layer, true},
         true,
         true,
         "aa.tajweed.hint",
         true},
        {"1405 without data",
         sourceOf(MushafLayoutEdition::madinah1405, false),
         ReadingMode::mushaf,
         {S::layer, false},
         false,
         false,
         "aa.tajweed.unavailable",
         false},
        {"1441 without data",
         sourceOf(MushafLayoutEdition::madinah1441, false),
         ReadingMode::mushaf,
         {S::fontPalette, true},
         true,
         true,
         "aa.tajweed.fontPalette",
         false},
        {"indopak with data",
         sourceOf(MushafLayoutEdition::indopak15, true),
         ReadingMode::mushaf,
         {S::unsupported, true},
         false,
         false,
         "aa.tajweed.unsupported",
         false},
        {"indopak without data",
         sourceOf(MushafLayoutEdition::indopak15, false),
         ReadingMode::mushaf,
         {S::unsupported, false},
         false,
         false,
         "aa.tajweed.unsupported",
         false},
        {"no source",
         std::nullopt,
         ReadingMode::mushaf,
         {S::layer, false},
         false,
         false,
         "aa.tajweed.unavailable",
         false},
        // The ayah reader draws with the reference glyphs, so their edition decides there.
        {"1441 in ayah mode over 1405 glyphs",
         sourceOf(MushafLayoutEdition::madinah1441, true, MushafLayoutEdition::madinah1405),
         ReadingMode::ayah,
         {S::layer, true},
         true,
         true,
         "aa.tajweed.hint",
         true},
        {"1441 in mushaf mode over 1405 glyphs",
         sourceOf(MushafLayoutEdition::madinah1441, false, MushafLayoutEdition::madinah1405),
         ReadingMode::mushaf,
         {S::fontPalette, true},
         true,
         true,
         "aa.tajweed.fontPalette",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AaMenuTajweed tajweed = AaMenuTajweed::make(c.source, c.mode);
        EXPECT_EQ(tajweed, c.expected);
        EXPECT_EQ(tajweed.switchIsOn(true), c.on);
        EXPECT_FALSE(tajweed.switchIsOn(false));
        EXPECT_EQ(tajweed.switchIsEnabled(), c.enabled);
        EXPECT_STREQ(tajweed.hintKey(), c.hint);
        EXPECT_EQ(tajweed.showsLegend(true), c.legend);
        EXPECT_FALSE(tajweed.showsLegend(false));
    }
}

// A screen height of 600 gives 456, which is 144 less. Taking the same 144 from 150 would leave 6,
// and the floor of 48 is returned instead. An explicit limit of 300 on a screen of 1000 is used as
// it is, and with neither value there is no limit at all.
TEST(AaMenuViewTest, HeightLimitFollowsTheScreenWithAFloor) {
    EXPECT_EQ(AaMenuView::heightLimit(std::nullopt, 600), 456);
    EXPECT_EQ(AaMenuView::heightLimit(std::nullopt, 150), 48);
    EXPECT_EQ(AaMenuView::heightLimit(300, 1000), 300);
    EXPECT_EQ(AaMenuView::heightLimit(std::nullopt, std::nullopt), std::nullopt);
}

TEST(AaMenuViewTest, FontScaleWalksInTenthsAndEachEndDisablesItsButton) {
    Menu menu;
    auto view = menu.make();
    EXPECT_EQ(view->currentScene().fontSizeValue, AaMenuText::fontSizePercent(1.0));
    // The comparison above would also pass if both sides were an untranslated key, so this checks
    // that the text really carries the number.
    EXPECT_TRUE(AaMenuText::fontSizePercent(1.0).contains(u"100"_qs));
    for (const double expected : {1.1, 1.2, 1.3}) {
        menu.click(*view, u"aa.fontSize.increase"_qs);
        // The comparison is exact, so each step must land on the same double as the literal. Plain
        // repeated addition would fail here: 1.1 + 0.1 gives 1.2000000000000002, not 1.2.
        EXPECT_EQ(menu.settings.preferences().fontScale(), expected);
    }
    // The fourth step reaches 1.4, the upper end, where the increase button must be disabled.
    menu.click(*view, u"aa.fontSize.increase"_qs);
    EXPECT_EQ(menu.settings.preferences().fontScale(), 1.4);
    EXPECT_FALSE(view->control(u"aa.fontSize.increase"_qs)->isEnabled());
    EXPECT_TRUE(view->currentScene().fontSizeValue.contains(u"140"_qs));

    // This change goes through the settings and not through a button, so it also shows that the
    // view follows changes made elsewhere. Jumping from 1.4 to 0.8 must disable one button and
    // enable the other again.
    menu.settings.update([](ReadingPreferences& p) { p.setFontScale(0.8); });
    QApplication::processEvents();
    EXPECT_FALSE(view->control(u"aa.fontSize.decrease"_qs)->isEnabled());
    EXPECT_TRUE(view->control(u"aa.fontSize.increase"_qs)->isEnabled());
    EXPECT_TRUE(view->currentScene().fontSizeValue.contains(u"80"_qs));
}

TEST(AaMenuViewTest, TheAyahModeKeepsOnlyTheSectionsThatApplyToIt) {
    struct Case {
        const char* name;
        ReadingMode mode;
        bool withMemorization;
        QStringList sections;
        bool translation;
        bool memorization;
    };
    // The lists are compared in order, so these three sections must come first, in this sequence,
    // in both modes.
    const QStringList common{u"aa.theme"_qs, u"aa.fontSize"_qs, u"aa.readingMode"_qs};
    const Case cases[] = {
        {"mushaf", ReadingMode::mushaf, true, common + QStringList{u"aa.pageMode"_qs, u"aa.mushaf"_qs}, true,
         true},
        {"mushaf without memorization", ReadingMode::mushaf, false,
         common + QStringList{u"aa.pageMode"_qs, u"aa.mushaf"_qs}, true, false},
        {"ayah", ReadingMode::ayah, true, common, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Menu menu;
        // The mode is set before the view exists, so this covers how the menu is first built;
        // switching the mode on a live menu is covered by the test of choices below.
        menu.settings.update([&](ReadingPreferences& p) { p.readingMode = c.mode; });
        auto view =
            menu.make({MushafTajweedSupport::layer, true}, {MushafEdition::madinah1405}, c.withMemorization);
        const AaMenuView::Scene scene = view->currentScene();
        EXPECT_EQ(scene.sections, c.sections);
        EXPECT_EQ(scene.translation.has_value(), c.translation);
        // A control that does not apply is absent, not just disabled: control() returns null for
        // it. Memorization is missing for two separate reasons, no mode given in the second case
        // and the ayah mode in the third.
        EXPECT_EQ(view->control(u"aa.translation"_qs) != nullptr, c.translation);
        EXPECT_EQ(view->control(u"aa.memorization"_qs) != nullptr, c.memorization);
        EXPECT_EQ(scene.pageModes.empty(), c.mode == ReadingMode::ayah);
        EXPECT_EQ(scene.editions.empty(), c.mode == ReadingMode::ayah);
        // The tajweed switch stays in both modes.
        EXPECT_NE(view->control(u"aa.tajweed"_qs), nullptr);
    }
}

TEST(AaMenuViewTest, ChoicesAreWrittenAtOnceAndAnEqualChoiceSavesNothing) {
    Menu menu;
    auto view = menu.make({MushafTajweedSupport::layer, true},
                          {MushafEdition::madinah1405, MushafEdition::indopak15});
    // Counts the writes. Light is the default theme, so choosing it emits nothing, while the four
    // real changes after it must emit once each.
    QSignalSpy changes(&menu.settings, &ReadingSettings::preferencesChanged);

    menu.click(*view, u"aa.theme.light"_qs); // already selected
    EXPECT_EQ(changes.count(), 0);
    menu.click(*view, u"aa.theme.dark"_qs);
    menu.click(*view, u"aa.pageMode.double"_qs);
    // Both switches flip from their defaults: translation starts on and ends off, tajweed starts
    // off and ends on.
    menu.click(*view, u"aa.translation"_qs);
    menu.click(*view, u"aa.tajweed"_qs);
    const ReadingPreferences& p = menu.settings.preferences();
    EXPECT_EQ(p.theme, ReadingTheme::dark);
    EXPECT_EQ(p.pageMode, PageDisplayMode::double_);
    EXPECT_FALSE(p.showsTranslationOnAyahTap);
    EXPECT_TRUE(p.showsTajweed);
    EXPECT_EQ(changes.count(), 4);
    // The menu is drawn again from the new preferences.
    const AaMenuView::Scene scene = view->currentScene();
    EXPECT_TRUE(scene.themes[2].selected);
    EXPECT_FALSE(scene.themes[0].selected);
    // The scene and the drawn card are checked separately, because a menu that was not redrawn
    // could still report a correct scene. The cast is needed as control() returns a plain button,
    // which has no isSelected().
    EXPECT_TRUE(static_cast<OptionCard*>(view->control(u"aa.theme.dark"_qs))->isSelected());

    // The memorization switch drives the window's mode, which is not saved.
    menu.click(*view, u"aa.memorization"_qs);
    EXPECT_TRUE(menu.memorization.isActive());
    EXPECT_TRUE(view->control(u"aa.memorization"_qs)->isChecked());
    menu.click(*view, u"aa.memorization"_qs);
    EXPECT_FALSE(menu.memorization.isActive());
    EXPECT_EQ(changes.count(), 4);

    // Switching to the ayah mode hides the mushaf-only sections at once.
    menu.click(*view, u"aa.readingMode.ayah"_qs);
    EXPECT_EQ(view->control(u"aa.pageMode.double"_qs), nullptr);
}

TEST(AaMenuViewTest, EditionCardsFollowWhatCanBeReadNow) {
    Menu menu;
    auto view = menu.make({MushafTajweedSupport::layer, true},
                          {MushafEdition::madinah1405, MushafEdition::madinah1441});
    const std::vector<AaMenuView::Card> editions = view->currentScene().editions;
    // All three editions are listed whether readable or not; an unreadable one stays visible,
    // disabled, with a subtitle giving the reason. In the expected cards the last two values are
    // selected and enabled, in that order.
    ASSERT_EQ(editions.size(), 3u);
    EXPECT_EQ(editions[0], (AaMenuView::Card{u"aa.mushaf.madinah1405"_qs, std::nullopt, true, true}));
    EXPECT_EQ(editions[1], (AaMenuView::Card{u"aa.mushaf.madinah1441"_qs, std::nullopt, false, true}));
    EXPECT_EQ(editions[2],
              (AaMenuView::Card{u"aa.mushaf.indopak15"_qs, qtTrId("aa.mushaf.unavailable"), false, false}));
    EXPECT_FALSE(view->control(u"aa.mushaf.indopak15"_qs)->isEnabled());

    menu.click(*view, u"aa.mushaf.madinah1441"_qs);
    EXPECT_EQ(menu.settings.preferences().mushaf, MushafEdition::madinah1441);
    EXPECT_TRUE(view->currentScene().editions[1].selected);

    // A preferred edition whose data went away stays selected but cannot be chosen again.
    view->setAvailableMushaf({MushafEdition::madinah1405});
    EXPECT_EQ(view->currentScene().editions[1],
              (AaMenuView::Card{u"aa.mushaf.madinah1441"_qs, qtTrId("aa.mushaf.unavailable"), true, false}));
}

TEST(AaMenuViewTest, ADisabledTajweedSwitchKeepsTheStoredChoice) {
    Menu menu;
    // The choice is stored before the menu is built with an edition that cannot show tajweed, so
    // the switch has to read off while the preference stays true.
    menu.settings.update([](ReadingPreferences& p) { p.showsTajweed = true; });
    auto view = menu.make({MushafTajweedSupport::unsupported, true});
    const AaMenuView::Switch tajweed = view->currentScene().tajweed;
    EXPECT_FALSE(tajweed.on);
    EXPECT_FALSE(tajweed.enabled);
    EXPECT_EQ(tajweed.hintKey, u"aa.tajweed.unsupported"_qs);
    EXPECT_FALSE(view->currentScene().showsLegend);
    // QAbstractButton::click() does nothing on a disabled button, so the stored choice must
    // survive.
    view->control(u"aa.tajweed"_qs)->click();
    EXPECT_TRUE(menu.settings.preferences().showsTajweed);

    int legends = 0;
    view->setLegendFactory([&] {
        ++legends;
        return new QWidget;
    });
    // Only the support changes here and nothing is clicked: the switch comes back on from the
    // stored choice.
    view->setTajweed({MushafTajweedSupport::layer, true});
    EXPECT_TRUE(view->currentScene().tajweed.on);
    EXPECT_TRUE(view->currentScene().showsLegend);
    // A lower bound, since the factory may be called again whenever the menu is redrawn.
    EXPECT_GE(legends, 1);
}

TEST(AaMenuPopoverTest, TheMenuStaysWithinTheWidthOfItsWindow) {
    Menu menu;
    // A window narrower than the screen with the menu's button at its right edge, as on the toolbar.
    QWidget window;
    window.setGeometry(40, 40, 460, 300);
    auto* button = new QPushButton(QStringLiteral("Aa"), &window);
    button->setGeometry(410, 8, 40, 28);
    window.show();
    // The positions below are global, so the window has to be on screen before they are read.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Measured from the window itself, because the window system need not honour the requested
    // position exactly.
    const QRect windowRect(window.mapToGlobal(QPoint(0, 0)), window.size());

    // The view's ownership is released here and passed on to the popover. The Menu is declared
    // before the window, so the settings the view uses are destroyed after it.
    auto* popover = new AaMenuPopover(menu.make().release(), &window);
    popover->popup(*button);
    const QRect placed = popover->geometry();
    EXPECT_EQ(placed.width(), AaMenuView::menuWidth);
    // The button's centre is at x = 430 in a window 460 wide. A menu wider than 300 centred there
    // would reach past 580, so it has to be shifted left to fit.
    EXPECT_GE(placed.left(), windowRect.left());
    EXPECT_LE(placed.right(), windowRect.right());
    EXPECT_GT(placed.top(), button->mapToGlobal(QPoint(0, button->height())).y());
    popover->close();

    // A window too narrow for the menu leaves it centred under its button, within the screen.
    window.setGeometry(40, 40, 300, 300);
    button->setGeometry(250, 8, 40, 28);
    auto* narrow = new AaMenuPopover(menu.make().release(), &window);
    narrow->popup(*button);
    // One pixel of tolerance covers the integer rounding of QRect::center().
    EXPECT_NEAR(narrow->geometry().center().x(), button->mapToGlobal(button->rect().center()).x(), 1);
    narrow->close();
}

TEST(AaMenuViewTest, RendersInEveryTheme) {
    for (const TarviloTheme theme : {TarviloTheme::light, TarviloTheme::sepia, TarviloTheme::dark}) {
        Menu menu;
        auto view = menu.make({MushafTajweedSupport::layer, false},
                              {MushafEdition::madinah1405, MushafEdition::madinah1441}, true, std::nullopt);
        TarviloTheme::set(*view, theme);
        view->resize(view->sizeHint());
        view->show();
        QApplication::processEvents();
        EXPECT_EQ(view->width(), AaMenuView::menuWidth);
        // No explicit height was given to make(), so this limit has to come from the screen.
        const std::optional<qreal> limit = view->currentHeightLimit();
        ASSERT_TRUE(limit.has_value());
        EXPECT_LE(view->height(), *limit);
        const QImage image = test::renderWidget(*view, theme.color(TarviloColorToken::paper));
        // An empty path means that the picture was not written; its look is not compared with
        // anything.
        EXPECT_FALSE(
            test::writeRender(image, u"app/readingmenu/aa-menu-%1"_qs.arg(theme.id.rawValue())).isEmpty());
    }
}

} // namespace

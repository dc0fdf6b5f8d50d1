/*
 * Tests the menu bar shown for one ayah, over a sample mushaf store, fake translations and a fake
 * clipboard. A fixture builds the overlay and records what comes out of it: the actions called,
 * the number of requests to close, and the texts set on the clipboard. The tests click the bar's
 * real buttons, compare those records, and finally draw the overlay in each theme.
 */
#include "design/TarviloSurface.h"
#include "design/TarviloTheme.h"
#include "design/components/AyahMenuBar.h"
#include "design/components/AyahMenuBarButton.h"
#include "pagereader/AyahMenuOverlay.h"
#include "reader/ayahmenu/AyahCopyText.h"
#include "support/FakeClipboard.h"
#include "support/FakeTranslationStore.h"
#include "support/FaultyMushafStore.h"
#include "support/MushafDatabaseBuilder.h"
#include "support/RenderOutput.h"

#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

// The overlay's callbacks point back to this fixture, so it must outlive the overlays it makes.
// The tests declare it first for that reason.
struct OverlayFixture {
    std::shared_ptr<test::FaultyMushafStore> store =
        std::make_shared<test::FaultyMushafStore>(test::sampleMushafDataset());
    std::shared_ptr<test::FakeTranslationStore> translations = std::make_shared<test::FakeTranslationStore>();
    test::FakeClipboard clipboard;
    QStringList calls;
    int closes = 0;

    // Without handlers the actions stay empty, which is how the tests get disabled buttons. Copy
    // has no handler here in either case, because the overlay does it itself with the store, the
    // translations and the clipboard.
    std::unique_ptr<AyahMenuOverlay> make(MushafAyahKey ayah, bool withHandlers, bool isBookmarked = false) {
        AyahMenuActions actions;
        if (withHandlers) {
            actions.translation = [this](MushafAyahKey) { calls.append(QStringLiteral("translation")); };
            actions.tafsir = [this](MushafAyahKey) { calls.append(QStringLiteral("tafsir")); };
            actions.play = [this](MushafAyahKey) { calls.append(QStringLiteral("play")); };
            actions.bookmark = [this](MushafAyahKey) { calls.append(QStringLiteral("bookmark")); };
            actions.share = [this](MushafAyahKey) { calls.append(QStringLiteral("share")); };
        }
        MushafPageSource source;
        source.store = store;
        source.translations = translations;
        return std::make_unique<AyahMenuOverlay>(
            ayah, source, actions, IndonesianTranslation::kemenag, isBookmarked, [this] { ++closes; },
            clipboard);
    }
};

// Made with a bookmark already set, so the button at index 3 must offer to remove it. The order of
// the buttons is part of the check.
TEST(AyahMenuOverlayTest, ItemsFollowTheActions) {
    OverlayFixture fixture;
    const auto overlay = fixture.make({2, 5}, true, true);
    EXPECT_EQ(overlay->bar()->reference(), AyahMenuOverlay::reference({2, 5}, *fixture.store));
    QStringList ids;
    QStringList primary;
    for (AyahMenuBarButton* button : overlay->bar()->buttons()) {
        ids.append(button->id());
        if (button->isPrimary()) {
            primary.append(button->id());
        }
    }
    EXPECT_EQ(ids, (QStringList{"translation", "tafsir", "play", "bookmark", "copy", "share"}));
    EXPECT_EQ(primary, QStringList{"share"});
    EXPECT_EQ(overlay->bar()->buttons()[3]->title(), qtTrId("ayahmenu.bookmark.remove"));

    for (AyahMenuBarButton* button : overlay->bar()->buttons()) {
        // Copy is left out because it closes the bar and writes to the clipboard, which would
        // spoil the counts below.
        if (button->id() != QStringLiteral("copy")) {
            button->click();
        }
    }
    EXPECT_EQ(fixture.calls, (QStringList{"translation", "tafsir", "play", "bookmark", "share"}));
    EXPECT_EQ(fixture.closes, 0) << "the other actions keep the bar open";
    EXPECT_TRUE(fixture.clipboard.sets.isEmpty());
}

// Covers the three ends of a copy: success, an ayah with no text, and a clipboard that refuses.
TEST(AyahMenuOverlayTest, CopySetsTheClipboardAndCloses) {
    OverlayFixture fixture;
    fixture.clipboard.setText(QStringLiteral("before"));
    // Setting the starting text was recorded as well; clearing the record lets the later count of
    // 1 mean the one successful copy.
    fixture.clipboard.sets.clear();
    const auto overlay = fixture.make({2, 5}, false);
    std::vector<bool> enabled;
    for (AyahMenuBarButton* button : overlay->bar()->buttons()) {
        enabled.push_back(button->isEnabled());
    }
    // With no handlers given, copy at index 4 is the one button left enabled.
    EXPECT_EQ(enabled, (std::vector<bool>{false, false, false, false, true, false}));

    overlay->bar()->buttons()[4]->click();
    EXPECT_EQ(fixture.clipboard.text(), AyahCopyText::text({2, 5}, *fixture.store, fixture.translations,
                                                           IndonesianTranslation::kemenag));
    EXPECT_EQ(fixture.closes, 1);

    // An ayah without text leaves the clipboard untouched and the bar open; so does a failing set.
    const auto missing = fixture.make({9, 1}, false);
    missing->bar()->buttons()[4]->click();
    EXPECT_EQ(fixture.clipboard.sets.size(), 1);
    fixture.clipboard.failsToSet = true;
    overlay->bar()->buttons()[4]->click();
    // Both overlays share the fixture's counter, so a value still at 1 shows that neither the
    // missing text nor the failed set asked to close.
    EXPECT_EQ(fixture.closes, 1);
}

TEST(AyahMenuOverlayTest, RendersInEachTheme) {
    for (const TarviloThemeID theme : TarviloThemeID::allCases()) {
        // Declared before the surface, so the surface and the overlay inside it are destroyed
        // first.
        OverlayFixture fixture;
        TarviloSurface surface(TarviloColorToken::paper);
        TarviloTheme::set(surface, TarviloTheme(theme));
        auto* column = new QVBoxLayout(&surface);
        column->setContentsMargins(48, 48, 48, 48);
        // The layout hands the overlay to the surface as its parent, which then deletes it;
        // release() prevents a second delete.
        column->addWidget(fixture.make({2, 5}, true).release());
        surface.show();
        // Works out the layout now, so that the size hint used next includes the overlay.
        column->activate();
        surface.resize(surface.sizeHint());
        const QColor paper = TarviloTheme(theme).color(TarviloColorToken::paper);
        const QImage image = test::renderWidget(surface, paper);
        EXPECT_FALSE(test::writeRender(image, QStringLiteral("app/reader/ayah-menu-overlay-") +
                                                  TarviloThemeID(theme).rawValue())
                         .isEmpty());
        // Something must differ from the paper colour; an overlay that drew nothing would leave
        // these bounds empty.
        EXPECT_FALSE(test::inkBounds(image, paper).isEmpty());
    }
}

} // namespace

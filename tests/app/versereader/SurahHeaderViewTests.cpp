/*
 * Checks the surah header and the loading placeholder of the ayah list. The header tests build a
 * SurahHeaderView from a store, a font registry and an edition, and compare its content, scene,
 * page font holds and reaction to clicks. The placeholder tests check a fixed layout, then step
 * the pulse by setting the animation's time, so nothing waits. One test switches the language of
 * the whole application and must put Indonesian back for the tests after it.
 */
#include "app/versereader/VerseReaderFixtures.h"
#include "platform/Localization.h"
#include "reader/mushaf/MushafPageFontRegistry.h"
#include "support/FakeMotionPreference.h"
#include "versereader/AyahListPlaceholder.h"
#include "versereader/SurahHeaderView.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

// The source shares the store and the font registry with data, so failures set there and holds
// counted there apply to headers built from it.
MushafGlyphSource glyphs(const test::VerseReaderData& data, MushafLayoutEdition edition) {
    return {data.store, data.fonts, edition};
}

// In surah 1 the basmalah is the first ayah itself, so a header that showed it too would repeat
// it. Surah 2 has one in its header and is therefore taller.
TEST(SurahHeaderViewTest, ShowsTheBasmalahOnlyWhereTheSurahHasOne) {
    test::VerseReaderData data;
    SurahHeaderView opening(1, glyphs(data, MushafLayoutEdition::madinah1405), 1);
    SurahHeaderView second(2, glyphs(data, MushafLayoutEdition::madinah1405), 1);
    opening.resize(600, opening.heightForWidth(600));
    second.resize(600, second.heightForWidth(600));
    ASSERT_TRUE(opening.content() && second.content());
    EXPECT_TRUE(opening.content()->basmalah.empty());
    EXPECT_FALSE(opening.scene().basmalah);
    EXPECT_TRUE(opening.scene().capsule && opening.scene().detail);
    EXPECT_FALSE(second.content()->basmalah.empty());
    EXPECT_TRUE(second.scene().basmalah);
    EXPECT_GT(second.scene().size.height(), opening.scene().size.height());

    // A surah that cannot be read leaves the 48-point frame under its top padding.
    data.store->failing.insert(test::FaultyMushafStore::Operation::surah);
    // Built after the failure is set, because the content is loaded on construction; the two
    // headers above keep theirs.
    SurahHeaderView failed(2, glyphs(data, MushafLayoutEdition::madinah1405), 1);
    EXPECT_FALSE(failed.content());
    // This header was never resized, so the width is passed to scene() explicitly.
    EXPECT_EQ(failed.scene(600).size.height(), 16 + 48);
    EXPECT_FALSE(failed.scene(600).capsule);
}

TEST(SurahHeaderViewTest, TheDetailLineFollowsTheInterfaceLanguage) {
    test::VerseReaderData data;
    struct Case {
        QString language;
        QString verses;
    };
    const Case cases[] = {{u"ar"_qs, u"٧"_qs}, {u"en"_qs, u"7"_qs}, {u"id"_qs, u"7"_qs}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language.toStdString());
        // Installed before the header and the expected text are made, so both take their strings
        // and digits from the same language.
        ASSERT_TRUE(Localization::install(*qApp, c.language));
        SurahHeaderView header(2, glyphs(data, MushafLayoutEdition::madinah1405), 1);
        const QString expected =
            qtTrId("ayahlist.header.detail").arg(header.content()->surah.nameSimple, c.verses);
        EXPECT_EQ(header.detailText(), expected);
    }
    // The application object is shared by all tests in the process, and later ones would otherwise
    // run in the language of the last case.
    Localization::install(*qApp, u"id"_qs);
}

TEST(SurahHeaderViewTest, TheGlyphBasmalahTakesItsEditionsSizeAndHoldsPageOne) {
    struct Case {
        const char* name;
        MushafLayoutEdition edition;
        bool fonts;
        qreal scale;
        std::optional<qreal> glyphSize;
    };
    // The glyph size is 28 times the scale times the edition's factor: 28 * 1 * 0.85 = 23.8, and
    // at scale 1.4 it is 33.32. Plain text has no such factor.
    const Case cases[] = {
        {"madinah 1405", MushafLayoutEdition::madinah1405, true, 1, 28},
        {"madinah 1441", MushafLayoutEdition::madinah1441, true, 1, 23.8},
        {"indopak", MushafLayoutEdition::indopak15, true, 1, 21.98},
        {"madinah 1441 larger", MushafLayoutEdition::madinah1441, true, 1.4, 28 * 1.4 * 0.85},
        {"no page font: plain", MushafLayoutEdition::madinah1441, false, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::VerseReaderData data;
        MushafGlyphSource source = glyphs(data, c.edition);
        if (!c.fonts) {
            // Only the header loses its registry; data keeps its own pointer, so the holds can
            // still be counted below.
            source.fonts.reset();
        }
        auto header = std::make_unique<SurahHeaderView>(2, source, c.scale);
        header->resize(600, header->heightForWidth(600));
        const SurahHeaderView::Scene scene = header->scene();
        // The surah's name follows the scale alone, not the edition: 39.2 at 1.4.
        EXPECT_NEAR(scene.nameFontSize, 28 * c.scale, 1e-9);
        ASSERT_TRUE(scene.basmalah);
        if (c.glyphSize) {
            EXPECT_TRUE(scene.basmalahFontName);
            EXPECT_NEAR(scene.basmalahFontSize, *c.glyphSize, 1e-6);
            EXPECT_TRUE(header->holdsFirstPage());
            // The header is for surah 2, yet the page held is 1, as the basmalah's glyphs come
            // from that page's font.
            EXPECT_EQ(data.fonts->holdCount(1), 1);
        } else {
            EXPECT_FALSE(scene.basmalahFontName);
            EXPECT_NEAR(scene.basmalahFontSize, 28 * c.scale, 1e-9);
            EXPECT_FALSE(header->holdsFirstPage());
        }
        // Destroyed by hand so that the registry can be asked afterwards whether the hold was
        // released.
        header.reset();
        EXPECT_EQ(data.fonts->holdCount(1), 0);
    }
}

TEST(SurahHeaderViewTest, OnlyTheCapsuleOpensTheSurahInformationAndOnlyWhenItCan) {
    test::VerseReaderData data;
    SurahHeaderView header(2, glyphs(data, MushafLayoutEdition::madinah1405), 1);
    header.resize(600, header.heightForWidth(600));
    const SurahHeaderView::Scene scene = header.scene();
    const QPoint capsule = scene.capsule->center().toPoint();
    const QPoint detail = scene.detail->center().toPoint();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&header);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Heading);

    // Until the window can show surah information, the capsule is no button.
    QTest::mouseClick(&header, Qt::LeftButton, {}, capsule);
    EXPECT_TRUE(accessible->actionInterface()->actionNames().isEmpty());

    int opened = 0;
    // Setting the callback turns the capsule into a button and adds the accessible action; the
    // detail line stays inert.
    header.setOnInfo([&] { ++opened; });
    QTest::mouseClick(&header, Qt::LeftButton, {}, detail);
    EXPECT_EQ(opened, 0);
    QTest::mouseClick(&header, Qt::LeftButton, {}, capsule);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(accessible->actionInterface()->actionNames(), QStringList{qtTrId("surahinfo.open.action")});
    // The accessible action has no position and leads to the same callback as a click on the
    // capsule.
    accessible->actionInterface()->doAction(qtTrId("surahinfo.open.action"));
    EXPECT_EQ(opened, 2);
}

TEST(AyahListPlaceholderTest, FourCardsWithTheirShortBars) {
    // A card 820 wide, centred in 1280, runs from 230 to 1050, so its middle is at 640.
    const AyahListPlaceholder::Scene scene = AyahListPlaceholder::layout({1280, 800}, TarviloTheme::light);
    ASSERT_EQ(scene.cards.size(), 4u);
    const qreal insets[] = {240, 144, 240, 144};
    for (std::size_t index = 0; index < scene.cards.size(); ++index) {
        SCOPED_TRACE(index);
        const AyahListPlaceholder::Card& card = scene.cards[index];
        EXPECT_EQ(card.frame.width(), 820);
        EXPECT_EQ(card.frame.center().x(), 640);
        ASSERT_EQ(card.bars.size(), 4u);
        // The first pair of bars shares its right edge, like Arabic lines, and the second is
        // shorter by 240 or 144 in turn. The lower pair shares its left edge, like lines of
        // translation.
        EXPECT_EQ(card.bars[1].left() - card.bars[0].left(), insets[index]);
        EXPECT_EQ(card.bars[1].right(), card.bars[0].right());
        EXPECT_EQ(card.bars[2].width() - card.bars[3].width(), 288);
        EXPECT_EQ(card.bars[3].left(), card.bars[2].left());
        EXPECT_EQ(card.bars[0].height(), 24);
        EXPECT_EQ(card.bars[2].height(), 12);
    }
    EXPECT_EQ(scene.cards[1].frame.top() - scene.cards[0].frame.bottom(), 12);
}

TEST(AyahListPlaceholderTest, PulsesEveryOnePointEightSecondsUnlessMotionIsReduced) {
    test::FakeMotionPreference motion(false);
    AyahListPlaceholder placeholder(motion);
    placeholder.resize(800, 600);
    EXPECT_EQ(placeholder.pulse(), nullptr) << "nothing runs while hidden";
    placeholder.show();
    QVariantAnimation* pulse = placeholder.pulse();
    ASSERT_NE(pulse, nullptr);
    // The animation's own clock, set by hand.
    const std::pair<int, qreal> times[] = {{0, 1.0},     {450, 0.75}, {900, 0.5},
                                           {1350, 0.75}, {1800, 1.0}, {2700, 0.5}};
    for (const auto& [milliseconds, opacity] : times) {
        pulse->setCurrentTime(milliseconds);
        EXPECT_NEAR(placeholder.opacity(), opacity, 1e-9) << milliseconds;
    }
    // Changed while the placeholder is visible: the animation goes away, so the pulse pointer from
    // above must not be used any more, and the opacity returns from 0.5 to full.
    motion.set(true);
    EXPECT_EQ(placeholder.pulse(), nullptr);
    EXPECT_EQ(placeholder.opacity(), 1.0);

    // Here motion is already reduced at construction, so showing the placeholder starts no
    // animation.
    AyahListPlaceholder still(motion);
    still.show();
    EXPECT_EQ(still.pulse(), nullptr);
    EXPECT_EQ(still.accessibleName(), qtTrId("ayahlist.loading"));
}

} // namespace

/*
 * Exercises the onboarding preview pane against a real data model, to show which edition's page it
 * draws, who owns the fonts it draws with, and which card each step brings up. A test builds a
 * rig, derives a flow with choosing(), shows the pane through shownPane(), then changes the flow
 * or the data and reads the pane's state back. CountingOpener can be handed to the rig so that a
 * test sees or spoils the opening of stores. Pane, rig and opener depend on one another in that
 * order, so the opener is declared first and the pane last.
 */
#include "OnboardingViewRig.h"
#include "data/mushaf/MushafDataResolver.h"
#include "data/mushaf/MushafStore.h"
#include "data/mushaf/SQLiteMushafStore.h"
#include "design/TarviloTheme.h"
#include "design/components/FootnoteDivider.h"
#include "design/components/TarviloAccessibility.h"
#include "design/components/TarviloLabel.h"
#include "onboarding/OnboardingPreviewPane.h"
#include "onboarding/OnboardingText.h"
#include "platform/FontRegistrar.h"
#include "reader/mushaf/MushafPageFontRegistry.h"
#include "reader/mushaf/MushafPageView.h"
#include "support/FaultyMushafStore.h"
#include "support/RenderOutput.h"

#include <QAccessible>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

using Edition = MushafLayoutEdition;
using Card = OnboardingPreviewPane::Card;
using SampleKind = OnboardingPreviewPane::TranslationSample::Kind;

/// Opens stores as the data model does, counting the opens of each edition; `refused` editions do not open,
/// and the ayahs of `failingAyah` editions cannot be read.
struct CountingOpener {
    // Reading an edition that was never opened through operator[] adds it with a count of zero, so
    // comparisons need no lookup first.
    std::map<Edition, int> opens;
    std::set<Edition> refused;
    std::set<Edition> failingAyah;

    // The returned function captures `this` and reads the sets at each call. The CountingOpener
    // must therefore stay where it is and outlive the rig that was given the function, while
    // changes to the sets still affect later opens.
    MushafDataModel::StoreOpener opener() {
        return [this](const MushafDataResolver& resolver, Edition edition) -> std::optional<MushafDataModel::OpenedStore> {
            // Counted before the refusal is decided, so an attempt that ends in nullopt counts as
            // well.
            ++opens[edition];
            if (refused.contains(edition)) {
                return std::nullopt;
            }
            auto opened = resolver.openStore(edition);
            if (!opened) {
                return std::nullopt;
            }
            std::shared_ptr<MushafStore> store = opened->store;
            if (failingAyah.contains(edition)) {
                // The wrapper sits around the store that was really opened and lists only the ayah
                // operation as failing, so an edition can open and still have no words to show.
                auto faulty = std::make_shared<FaultyMushafStore>(store);
                faulty->failing = {FaultyMushafStore::Operation::ayah};
                store = faulty;
            }
            return MushafDataModel::OpenedStore{store, opened->location};
        };
    }
};

// Works on a local copy of the session's flow. The session is not told of the change, so a test
// has to hand the result to the pane itself.
OnboardingFlow choosing(const OnboardingViewRig& rig, MushafEdition edition,
                        OnboardingStep step = OnboardingStep::mushaf) {
    OnboardingFlow flow = rig.session->flow();
    flow.mushaf = edition;
    flow.step = step;
    return flow;
}

/// A shown pane at a size where its page is drawn.
std::unique_ptr<OnboardingPreviewPane> shownPane(OnboardingViewRig& rig, const OnboardingFlow& flow) {
    auto pane = std::make_unique<OnboardingPreviewPane>(*rig.data, flow);
    pane->resize(520, 720);
    pane->show();
    // EXPECT rather than ASSERT, because GoogleTest's fatal assertions return without a value and
    // cannot be used in a function that returns one.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(pane.get()));
    return pane;
}

QString indoPakFontKey(const MushafDataRoots& roots) {
    // Dereferences the single font file of the edition, so this works only for an edition whose
    // resources have one.
    return FontRegistrar::fileKey(*roots.builtIn().forEdition(Edition::indopak15).singleFontURL());
}

TEST(OnboardingPreviewPaneTest, AnotherEditionIsDrawnWithFontsOfItsOwnThatGoBackWhenItIsNoLongerShown) {
    CountingOpener counting;
    OnboardingViewRig rig(true, counting.opener());
    // Building the rig may already have opened the active edition. The count is taken as a
    // baseline here, and the check below asks only that the pane added nothing to it.
    const int activeOpens = counting.opens[Edition::madinah1405];
    auto pane = shownPane(rig, choosing(rig, MushafEdition::madinah1405));
    // The active edition is borrowed: nothing is opened for the pane.
    ASSERT_TRUE(pane->preview());
    EXPECT_FALSE(pane->ownsPreviewFonts());
    // Compares shared pointers, so it asks for the very same registry and not merely an equal one.
    EXPECT_EQ(pane->preview()->fonts, rig.data->source()->fonts);
    EXPECT_EQ(counting.opens[Edition::madinah1405], activeOpens);
    EXPECT_TRUE(rig.data->previewRegistries().empty());

    pane->setFlow(choosing(rig, MushafEdition::indopak15));
    ASSERT_TRUE(pane->page());
    EXPECT_EQ(pane->page()->edition, Edition::indopak15);
    EXPECT_EQ(pane->page()->number, 1);
    EXPECT_TRUE(pane->ownsPreviewFonts());
    EXPECT_TRUE(pane->showsPage());
    EXPECT_TRUE(pane->pageView().isVisible());
    EXPECT_EQ(pane->editionTitle().text(), OnboardingText::title(MushafEdition::indopak15));
    ASSERT_EQ(rig.data->previewRegistries().size(), 1u);
    // Holding a reference here keeps the registry alive after the pane lets go of it, which is
    // what allows isClosed() to be asked later.
    const std::shared_ptr<MushafPageFontRegistry> fonts = pane->preview()->fonts;
    EXPECT_EQ(pane->pageView().fonts(), fonts);
    // The scene is requested for its effect alone: the page's fonts have to be put to use before
    // the registrar's reference count says anything.
    pane->pageView().scene();
    EXPECT_GT(rig.registrar.referenceCount(indoPakFontKey(rig.roots)), 0) << "the page drew with its fonts";

    // Moving between steps shows the samples already read: nothing is opened again.
    const int indoPakOpens = counting.opens[Edition::indopak15];
    pane->setFlow(choosing(rig, MushafEdition::indopak15, OnboardingStep::translation));
    EXPECT_EQ(pane->card(), Card::translation);
    pane->setFlow(choosing(rig, MushafEdition::indopak15, OnboardingStep::qari));
    EXPECT_EQ(pane->card(), Card::reciter);
    EXPECT_EQ(counting.opens[Edition::indopak15], indoPakOpens);
    EXPECT_EQ(pane->preview()->fonts, fonts);

    // Madinah 1405 again: the IndoPak fonts are unregistered.
    pane->setFlow(choosing(rig, MushafEdition::madinah1405));
    // Giving fonts back has three visible parts: the registry is closed, the data model no longer
    // lists it, and the registrar's count for the font file falls to zero.
    EXPECT_TRUE(fonts->isClosed());
    EXPECT_TRUE(rig.data->previewRegistries().empty());
    EXPECT_EQ(rig.registrar.referenceCount(indoPakFontKey(rig.roots)), 0);
    EXPECT_FALSE(pane->ownsPreviewFonts());

    // Shown IndoPak again, the pane gives its fonts back when it goes.
    pane->setFlow(choosing(rig, MushafEdition::indopak15));
    const std::shared_ptr<MushafPageFontRegistry> again = pane->preview()->fonts;
    // Destroys the pane while the rig still lives, so that the data model can be asked what is
    // left.
    pane.reset();
    EXPECT_TRUE(again->isClosed());
    EXPECT_TRUE(rig.data->previewRegistries().empty());
}

TEST(OnboardingPreviewPaneTest, AnEditionThatCannotOpenShowsTheActivePageUnderItsOwnTitle) {
    CountingOpener counting;
    // Refused before the rig exists, so no open of IndoPak can succeed. The active Madinah 1405
    // still opens and is what the pane falls back to.
    counting.refused = {Edition::indopak15};
    OnboardingViewRig rig(true, counting.opener());
    // A snapshot, since the list need not be empty at this point. Equality after the pane is gone
    // shows that its whole life added no unregistration.
    const QStringList unregistered = rig.registrar.unregisterCalls;
    auto pane = shownPane(rig, choosing(rig, MushafEdition::indopak15));
    ASSERT_TRUE(pane->page());
    EXPECT_EQ(pane->page()->edition, Edition::madinah1405);
    EXPECT_FALSE(pane->ownsPreviewFonts());
    EXPECT_TRUE(pane->showsPage());
    EXPECT_EQ(pane->editionTitle().text(), OnboardingText::title(MushafEdition::indopak15));
    pane.reset();
    EXPECT_EQ(rig.registrar.unregisterCalls, unregistered) << "borrowed fonts were unregistered";
}

TEST(OnboardingPreviewPaneTest, ALeavingEditionIsHiddenAtOnceAndTheActiveOneShown) {
    OnboardingViewRig rig;
    auto pane = shownPane(rig, choosing(rig, MushafEdition::indopak15));
    // Fatal on purpose: if the pane did not own its fonts, the closing checked below would prove
    // nothing about the preview.
    ASSERT_TRUE(pane->ownsPreviewFonts());
    const std::shared_ptr<MushafPageFontRegistry> fonts = pane->preview()->fonts;
    // The flow still names IndoPak here and no setFlow() follows, so the pane has to react to the
    // data model itself. The checks come straight after without running the event loop, so the
    // switch must be complete when leave() returns.
    rig.data->leave(Edition::indopak15);
    EXPECT_TRUE(fonts->isClosed());
    ASSERT_TRUE(pane->page());
    EXPECT_EQ(pane->page()->edition, Edition::madinah1405);
    EXPECT_EQ(pane->preview()->edition, Edition::madinah1405);
    EXPECT_TRUE(pane->showsPage());
}

TEST(OnboardingPreviewPaneTest, ThePageFitsItsRoomWithoutGrowing) {
    struct Case {
        QSizeF area;
        qreal scale;
    };
    // The cases agree with min(width / 480, height / 704, 1). For 240 × 176 the ratios are 0.5 and
    // 0.25, so 0.25 wins; for 900 × 1000 both exceed 1 and the cap applies.
    const Case cases[] = {
        {{240, 704}, 0.5},  // narrow
        {{480, 352}, 0.5},  // short
        {{240, 176}, 0.25}, // both, the smaller wins
        {{480, 704}, 1.0},  // exactly the page
        {{900, 1000}, 1.0}, // larger: never enlarged
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(OnboardingPreviewPane::pageFitScale(c.area), c.scale) << c.area.width() << "x"
                                                                               << c.area.height();
    }
    OnboardingViewRig rig;
    auto pane = shownPane(rig, choosing(rig, MushafEdition::madinah1405));
    for (const QSize size : {QSize(520, 500), QSize(520, 1200)}) {
        pane->resize(size);
        // The expected scale is computed from the room the view really received, so the check does
        // not depend on how much the pane keeps for its title and margins.
        const QSize room = pane->pageView().size();
        EXPECT_DOUBLE_EQ(pane->pageView().inputs().scale, OnboardingPreviewPane::pageFitScale(room));
        EXPECT_LE(pane->pageView().inputs().scale, 1.0);
    }
    // The page takes no pointer and is hidden from assistive technologies.
    EXPECT_TRUE(pane->pageView().testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(TarviloAccessibility::isHidden(*pane->pageView().parentWidget()));
    // With no accessible children the container also cuts off the page view inside it, so a screen
    // reader cannot reach the page by walking down.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(pane->pageView().parentWidget())->childCount(), 0);
}

TEST(OnboardingPreviewPaneTest, EverySampleKeepsTheCardsInset) {
    struct Case {
        const char* name;
        bool withData;
        OnboardingStep step;
        Card card;
    };
    const Case cases[] = {
        {"the edition's page", true, OnboardingStep::mushaf, Card::edition},
        {"the translation", true, OnboardingStep::translation, Card::translation},
        {"the reciter", true, OnboardingStep::qari, Card::reciter},
        {"no page data", false, OnboardingStep::mushaf, Card::noData},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Whether data is installed is fixed when the rig is built, so each case needs a rig of
        // its own.
        OnboardingViewRig rig(c.withData);
        auto pane = shownPane(rig, choosing(rig, MushafEdition::madinah1405, c.step));
        // Fatal, because shownSample() would otherwise measure the sample of another card.
        ASSERT_EQ(pane->card(), c.card);
        const QWidget& card = pane->cardFrame();
        const QWidget& sample = pane->shownSample();
        ASSERT_TRUE(sample.isVisible());
        // The sample's origin is mapped into the card's coordinates, which holds however deeply it
        // is nested. In a card of 400 × 300 the expected rectangle starts at (24, 24) and measures
        // 352 × 252.
        const QRect placed(sample.mapTo(&card, QPoint(0, 0)), sample.size());
        // 24 points free on every edge of the card.
        EXPECT_EQ(placed, card.rect().adjusted(24, 24, -24, -24));
    }
    // The no-data card as drawn, in a light and a dark theme.
    for (const TarviloTheme theme : {TarviloTheme::light, TarviloTheme::dark}) {
        OnboardingViewRig empty(false);
        auto pane = shownPane(empty, choosing(empty, MushafEdition::madinah1405));
        TarviloTheme::set(*pane, theme);
        ASSERT_EQ(pane->card(), Card::noData);
        EXPECT_FALSE(
            test::writeRender(pane->grab().toImage(), u"onboardingPreview-noData-"_qs + theme.id.rawValue())
                .isEmpty());
    }
}

TEST(OnboardingPreviewPaneTest, TheTranslationSampleShowsTheVerseOrWhyThereIsNone) {
    const TranslationVerse plain{1, 2, u"Segala puji bagi Allah"_qs, QString()};
    // The last field holds the footnote text. It is empty in the plain verse, and that difference
    // is what the divider's visibility is checked against.
    const TranslationVerse annotated{1, 2, u"Segala puji[1] bagi Allah"_qs, u"1) Pujian."_qs};
    struct Case {
        const char* name;
        std::optional<TranslationVerse> installed;
        bool shows;
        bool failsVerse;
        SampleKind kind;
        bool footnotes;
    };
    // Hiding translations wins over an installed one, while an unreadable verse ends up as
    // `missing`, the same as having nothing installed.
    const Case cases[] = {
        {"a verse without footnotes", plain, true, false, SampleKind::verse, false},
        {"a verse with footnotes", annotated, true, false, SampleKind::verse, true},
        {"translations off", plain, false, false, SampleKind::hidden, false},
        {"nothing installed", std::nullopt, true, false, SampleKind::missing, false},
        {"a verse that cannot be read", plain, true, true, SampleKind::missing, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnboardingViewRig rig;
        if (c.installed) {
            rig.translations->install(IndonesianTranslation::sabiq, {*c.installed});
        }
        // The translation stays installed and only its verse fails. This is set before the pane is
        // made, so no earlier successful read can hide the failure.
        if (c.failsVerse) {
            rig.translations->failingVerseKeys = {IndonesianTranslation(IndonesianTranslation::sabiq).key()};
        }
        OnboardingFlow flow = choosing(rig, MushafEdition::madinah1405, OnboardingStep::translation);
        // Only Sabiq is ever installed here, so a verse can appear only by standing in for the
        // Kemenag translation chosen.
        flow.translation = IndonesianTranslation::kemenag;
        flow.showsTranslation = c.shows;
        auto pane = shownPane(rig, flow);
        EXPECT_EQ(pane->card(), Card::translation);
        const OnboardingPreviewPane::TranslationSample& sample = pane->translation();
        EXPECT_EQ(sample.kind, c.kind);
        // The Arabic of 1:2 comes from the active edition whatever the translation.
        ASSERT_TRUE(sample.arabic);
        EXPECT_FALSE(sample.arabic->isEmpty());
        if (c.kind == SampleKind::verse) {
            ASSERT_TRUE(sample.verse);
            EXPECT_EQ(sample.verse->verse, *c.installed) << "the first installed translation stands in";
            EXPECT_TRUE(sample.verse->attribution.contains(u"Sabiq"_qs));
            const auto* divider = pane->findChild<FootnoteDivider*>();
            // The divider must exist even for a verse without footnotes; it is then hidden, not
            // absent.
            ASSERT_NE(divider, nullptr);
            EXPECT_EQ(divider->isVisible(), c.footnotes);
        }
    }
}

TEST(OnboardingPreviewPaneTest, WithoutAyahWordsOrPageDataTheFallbacksShow) {
    {
        CountingOpener counting;
        // The active edition opens normally and only its ayah reads fail, so the translation card
        // still appears but has no Arabic. The sample is `missing` because this rig has no
        // translation installed.
        counting.failingAyah = {Edition::madinah1405};
        OnboardingViewRig rig(true, counting.opener());
        auto pane = shownPane(rig, choosing(rig, MushafEdition::madinah1405, OnboardingStep::translation));
        EXPECT_TRUE(pane->ayahWords().empty());
        EXPECT_FALSE(pane->translation().arabic);
        EXPECT_EQ(pane->translation().kind, SampleKind::missing);
    }
    OnboardingViewRig empty(false);
    ASSERT_FALSE(empty.data->source());
    auto pane = shownPane(empty, choosing(empty, MushafEdition::madinah1405));
    // Without page data the step makes no difference: even the translation and reciter steps keep
    // the no-data card.
    for (const OnboardingStep step : OnboardingStep::allCases()) {
        pane->setFlow(choosing(empty, MushafEdition::madinah1405, step));
        EXPECT_EQ(pane->card(), Card::noData);
    }
    EXPECT_FALSE(pane->page());
    EXPECT_FALSE(pane->preview());
}

} // namespace

/*
 * Checks the card that shows an ayah's translation at three levels: the widget fed with hand-built
 * data, the static placement function, and a whole reader window driven through its models. In the
 * window tests the selection and the card's open state live in the shared reader position, and the
 * reader builds or drops its menu and card in response. Tests change the position or click, let
 * queued events run, then fetch the widgets again, since an earlier pointer may belong to a card
 * that is gone. Escape is read without that wait.
 */
#include "app/versereader/VerseReaderFixtures.h"
#include "design/TarviloSurface.h"
#include "design/components/AyahMenuBar.h"
#include "design/components/AyahMenuBarButton.h"
#include "design/components/TarviloChip.h"
#include "design/components/TarviloLabel.h"
#include "design/components/TarviloSelectableText.h"
#include "design/tokens/TarviloShadowEffect.h"
#include "pagereader/AnchoredTranslationCard.h"
#include "pagereader/AyahMenuOverlay.h"
#include "pagereader/MushafReaderGeometry.h"
#include "pagereader/MushafReaderView.h"
#include "pagereader/OverlayFade.h"
#include "pagereader/TranslationCardPresenter.h"
#include "pagereader/TranslationCardView.h"
#include "reader/ReadingSettings.h"
#include "reader/focus/FocusMode.h"
#include "reader/memorization/MemorizationMode.h"
#include "reader/mushaf/MushafSpreadView.h"
#include "reader/navigation/ReaderPosition.h"
#include "support/FakeClipboard.h"
#include "support/FakeMotionPreference.h"
#include "support/FakeUserDefaults.h"
#include "support/ReaderWindowModels.h"

#include <QAccessible>
#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVariantAnimation>
#include <algorithm>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

// The verse is fixed at 2:255 with one attribution, so a test varies the text and footnotes alone.
// Footnotes left out become an empty string, which the layout test relies on to get a card without
// a footnote widget.
AyahCopyText::Translation verse(const QString& text, const QString& footnotes = {}) {
    return {TranslationVerse{2, 255, text, footnotes}, QStringLiteral("Kementerian Agama RI")};
}

// Nothing checks the arguments against each other. A test can thus name an installed translation
// as selected and still pass nullopt as the verse. Choices keep the order of installed, so
// chips()[0] stands for its first entry.
TranslationCard card(std::vector<IndonesianTranslation> installed,
                     std::optional<IndonesianTranslation> selected,
                     std::optional<AyahCopyText::Translation> translation) {
    TranslationCard result;
    for (const IndonesianTranslation kind : installed) {
        result.choices.push_back({kind});
    }
    result.selected = selected;
    result.translation = std::move(translation);
    return result;
}

TEST(TranslationCardViewTest, ChipsOnlyForTwoOrMoreTranslations) {
    test::FakeClipboard clipboard;
    std::vector<IndonesianTranslation> chosen;
    TranslationCardView two(card({IndonesianTranslation::kemenag, IndonesianTranslation::sabiq},
                                 IndonesianTranslation::sabiq,
                                 verse(u"Allah, tidak ada tuhan selain Dia."_qs)),
                            u"QS. Al-Baqarah: 255"_qs, &clipboard);
    // An assertion rather than an expectation, because the lines below index both chips and must
    // not run on a shorter list.
    ASSERT_EQ(two.chips().size(), 2u);
    EXPECT_FALSE(two.chips()[0]->isSelected());
    EXPECT_TRUE(two.chips()[1]->isSelected());
    EXPECT_EQ(two.chips()[0]->text(), IndonesianTranslation(IndonesianTranslation::kemenag).shortName());
    two.onSelect = [&](IndonesianTranslation kind) { chosen.push_back(kind); };
    // The click goes to the chip that is not selected, so it asks for a real change. Comparing the
    // whole vector also shows that onSelect ran exactly once.
    QTest::mouseClick(two.chips()[0], Qt::LeftButton);
    EXPECT_EQ(chosen, std::vector<IndonesianTranslation>{IndonesianTranslation::kemenag});
    EXPECT_EQ(two.chips()[0]->parentWidget()->accessibleName(), qtTrId("translation.card.choices"));
    EXPECT_EQ(two.accessibleName(), qtTrId("translation.card.label"));

    const TranslationCardView one(
        card({IndonesianTranslation::kemenag}, IndonesianTranslation::kemenag, verse(u"Allah"_qs)),
        u"QS. Al-Baqarah: 255"_qs, &clipboard);
    EXPECT_TRUE(one.chips().empty());
    EXPECT_FALSE(one.scene(440).chips);
}

TEST(TranslationCardViewTest, SaysWhetherNothingIsInstalledOrTheVerseIsMissing) {
    test::FakeClipboard clipboard;
    // With no translation installed the card has a message in place of the verse widget, so
    // verse() is null and callers must test it.
    const TranslationCardView empty(card({}, std::nullopt, std::nullopt), u"2:255"_qs, &clipboard);
    ASSERT_NE(empty.message(), nullptr);
    EXPECT_EQ(empty.message()->text(), qtTrId("translation.card.empty"));
    EXPECT_TRUE(empty.chips().empty());
    EXPECT_EQ(empty.verse(), nullptr);

    const TranslationCardView missing(card({IndonesianTranslation::kemenag, IndonesianTranslation::sabiq},
                                           IndonesianTranslation::kemenag, std::nullopt),
                                      u"2:255"_qs, &clipboard);
    ASSERT_NE(missing.message(), nullptr);
    EXPECT_EQ(missing.message()->text(), qtTrId("translation.card.verseMissing"));
    // The chips stay although the selected translation lacks this verse, so the reader can still
    // switch to the other one.
    EXPECT_EQ(missing.chips().size(), 2u);
}

TEST(TranslationCardViewTest, LaysOutWithin440AndScrollsPast240) {
    test::FakeClipboard clipboard;
    const TranslationCardView shortCard(
        card({IndonesianTranslation::kemenag}, IndonesianTranslation::kemenag, verse(u"Allah"_qs)),
        u"QS. Al-Baqarah: 255"_qs, &clipboard);
    // The argument is the width on offer, not the width taken: one short word leaves the card
    // narrower than the 440 limit.
    const QSize shortSize = shortCard.idealSize(1000);
    EXPECT_LT(shortSize.width(), 440);
    const TranslationCardView::Scene shortScene = shortCard.scene(shortSize.width());
    EXPECT_EQ(shortScene.reference.topLeft(), QPointF(16, 16));
    // Both parts are optional in a scene, so they are checked before being dereferenced below.
    ASSERT_TRUE(shortScene.scroll && shortScene.attribution);
    // The parts stack downwards with 12 points between them and 16 at the edges. If the reference
    // ended at 40 and the verse were 20 high, the scroll area would span 52 to 72 and the
    // attribution would start at 84.
    EXPECT_EQ(shortScene.scroll->top(), shortScene.reference.bottom() + 12);
    EXPECT_EQ(shortScene.scroll->height(), shortScene.scrollContentHeight);
    EXPECT_EQ(shortScene.attribution->top(), shortScene.scroll->bottom() + 12);
    // Text heights can be fractional while the card's size is whole, so the height rounds up. An
    // attribution ending at 100.4 gives 117, where rounding down would cut into the bottom
    // padding.
    EXPECT_EQ(shortScene.size.height(), std::ceil(shortScene.attribution->bottom() + 16));
    // The verse has no footnotes: no divider and no footnote text.
    EXPECT_EQ(shortCard.footnotes(), nullptr);

    QString longText;
    for (int sentence = 0; sentence < 40; ++sentence) {
        longText +=
            u"Allah, tidak ada tuhan selain Dia[1], Yang Mahahidup lagi terus-menerus mengurus makhluk-Nya. "_qs;
    }
    TranslationCardView longCard(card({IndonesianTranslation::kemenag}, IndonesianTranslation::kemenag,
                                      verse(longText, u"[1] Catatan."_qs)),
                                 u"QS. Al-Baqarah: 255"_qs, &clipboard);
    const QSize longSize = longCard.idealSize(1000);
    EXPECT_EQ(longSize.width(), 440);
    // Long text takes the smaller of the offered width and 440: 1000 gives 440, and 300 gives 300.
    EXPECT_EQ(longCard.idealSize(300).width(), 300);
    // The scroll bar gets its range from a real layout, so the card is sized, shown and given its
    // events before the range is read.
    longCard.resize(longSize);
    longCard.show();
    QCoreApplication::processEvents();
    const TranslationCardView::Scene scene = longCard.scene();
    ASSERT_TRUE(scene.scroll);
    // The viewport stops at 240 while scrollContentHeight keeps the full text height. The
    // difference is what the scroll bar has to cover.
    EXPECT_EQ(scene.scroll->height(), 240);
    EXPECT_GT(scene.scrollContentHeight, 240);
    EXPECT_GT(longCard.scrollArea()->verticalScrollBar()->maximum(), 0);
    EXPECT_NE(longCard.footnotes(), nullptr);
}

TEST(TranslationCardViewTest, ASelectionOfTheVerseCopiesItsPlainText) {
    test::FakeClipboard clipboard;
    TranslationCardView view(
        card({IndonesianTranslation::kemenag}, IndonesianTranslation::kemenag,
             verse(u"Allah, tidak ada tuhan selain Dia[1] <b>Yang</b> Mahahidup."_qs, u"[1] Catatan."_qs)),
        u"QS. Al-Baqarah: 255"_qs, &clipboard);
    view.resize(view.idealSize(440));
    TarviloSelectableText* text = view.verse();
    ASSERT_NE(text, nullptr);
    // The footnote marker loses its brackets, so Dia[1] reads as Dia1, while the b tags stay as
    // literal characters. Verse text is therefore not parsed as markup.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(text)->text(QAccessible::Name),
              u"Allah, tidak ada tuhan selain Dia1 <b>Yang</b> Mahahidup."_qs);
    // The first 12 characters are "Allah," (6), a space (1) and "tidak" (5), which end before the
    // footnote marker.
    text->select(0, 12);
    QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard.sets, QStringList{u"Allah, tidak"_qs});
}

TEST(AnchoredTranslationCardTest, HidesUntilItHasASizeAndAnAnchor) {
    const QRectF area(0, 0, 800, 600);
    EXPECT_EQ(AnchoredTranslationCard::frame({{100, 100, 50, 30}}, {0, 0}, area, 128), std::nullopt);
    EXPECT_EQ(AnchoredTranslationCard::frame({}, {200, 100}, area, 128), std::nullopt);
    // The card is centred under the anchor: the anchor's middle is 100 + 25 = 125, and half the
    // card's width is 100, so left is 25. Its top is the anchor's bottom, 130, plus the gap of 12.
    // It ends at 242, well above the reserved 128 at the bottom of the area.
    EXPECT_EQ(AnchoredTranslationCard::frame({{100, 100, 50, 30}}, {200, 100}, area, 128),
              QRectF(25, 142, 200, 100));
}

/// The page reader over the sample with its ayah menu and translation card.
struct PageReaderFixture : test::ReaderWindowModels {
    test::VerseReaderData data{test::VerseReaderData::Fonts::real};
    MemorizationMode memorization;
    // Members are destroyed in reverse order, so the window goes before the memorization mode and
    // data that its reader was given. Keep it declared after them.
    TarviloSurface window{TarviloColorToken::desk};
    MushafReaderView* reader = nullptr;

    PageReaderFixture() : ReaderWindowModels(3) {
        // Two translations are installed so that the card has chips to click.
        data.installTranslation(IndonesianTranslation::kemenag);
        data.installTranslation(IndonesianTranslation::sabiq);
        ReadingPreferences preferences = settings.preferences();
        preferences.pageMode = PageDisplayMode::single;
        settings.setPreferences(preferences);
        reader = new MushafReaderView(settings, data.source(), position, focus, memorization, motion, nullptr,
                                      &window);
        AyahMenuActions actions;
        // The action ignores the ayah it is handed, because the card's open state belongs to the
        // position and applies to the current selection.
        actions.translation = [this](MushafAyahKey) { position.toggleTranslationCard(); };
        reader->setAyahMenu(actions, {}, &clipboard);
        // The bounds in the placement test are worked out from this 700 by 900 size, so change
        // them together.
        window.resize(700, 900);
        reader->setGeometry(window.rect());
        window.show();
        QTest::qWait(0);
        QCoreApplication::processEvents();
    }

    // Null while no card is open. Fetch it again after each change instead of keeping the pointer.
    TranslationCardView* card() const { return reader->translationCard()->view(); }
};

TEST(TranslationCardOverlayTest, ShowsBesideTheSelectedAyahAboveTheReservedBand) {
    PageReaderFixture fixture;
    ASSERT_TRUE(fixture.reader->displayed());
    EXPECT_EQ(fixture.card(), nullptr);
    fixture.position.select({1, 3}, 1, true);
    QCoreApplication::processEvents();
    ASSERT_NE(fixture.card(), nullptr);
    ASSERT_TRUE(fixture.reader->translationCard()->isShown());
    const QRect frame = fixture.card()->geometry();
    EXPECT_LE(frame.width(), 440);
    EXPECT_GE(frame.left(), 16);
    // QRect::right() is left + width - 1, so 1 is added to get the true edge. The same holds for
    // bottom() below, where the limit is 900 - 128 - 16 = 756.
    EXPECT_LE(frame.right() + 1, 700 - 16);
    EXPECT_LE(frame.bottom() + 1, 900 - 128 - 16);
    EXPECT_EQ(fixture.card()->card().selected, IndonesianTranslation::kemenag);
    ASSERT_NE(fixture.card()->verse(), nullptr);
    EXPECT_EQ(fixture.card()->verse()->text(), u"Kemenag 1:3"_qs);
    EXPECT_EQ(fixture.reader->layoutGeometry().cardReservedBottom, 128);

    // Beside the words: the card's edge lies 12 points from the selected words' bounds.
    std::vector<QRectF> words = fixture.reader->spreadView()->selectedAyahWordRects();
    ASSERT_FALSE(words.empty());
    // Uniting with a null rectangle returns the other one, so the first word sets the bounds and
    // later words widen them. The words come in the spread view's coordinates and are shifted into
    // the reader's, where the card's frame lies.
    QRectF bounds;
    for (const QRectF& word : words) {
        bounds =
            bounds.united(word.translated(fixture.reader->spreadView()->mapTo(fixture.reader, QPointF())));
    }
    // The card may sit below the words or above them. The tolerance of 1 absorbs rounding to whole
    // pixels: words ending at 300.4 ask for 312.4, and a frame at 312 passes.
    EXPECT_TRUE(std::abs(frame.top() - (bounds.bottom() + 12)) <= 1 ||
                std::abs(bounds.top() - 12 - (frame.bottom() + 1)) <= 1);

    // A chip choice becomes the window's override and the card shows that translation.
    QTest::mouseClick(fixture.card()->chips()[1], Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_NE(fixture.card(), nullptr);
    EXPECT_EQ(fixture.card()->card().selected, IndonesianTranslation::sabiq);
    EXPECT_EQ(fixture.card()->verse()->text(), u"Sabiq 1:3"_qs);

    // Focus mode keeps 80 points free.
    fixture.focus.enter();
    QCoreApplication::processEvents();
    EXPECT_EQ(fixture.reader->layoutGeometry().cardReservedBottom, 80);
}

TEST(TranslationCardOverlayTest, TheMenusTranslationButtonAndEscapePeelTheCardThenTheSelection) {
    PageReaderFixture fixture;
    fixture.position.select({1, 3}, 1, true);
    QCoreApplication::processEvents();
    ASSERT_NE(fixture.card(), nullptr);

    AyahMenuBarButton* translation = fixture.reader->ayahMenu()->bar()->buttons().front();
    // The button is picked by position, so its id is checked before the click.
    ASSERT_EQ(translation->id(), u"translation"_qs);
    QTest::mouseClick(translation, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(fixture.card(), nullptr);
    translation = fixture.reader->ayahMenu()->bar()->buttons().front();
    QTest::mouseClick(translation, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_NE(fixture.card(), nullptr);

    // The key peels one layer per press: the first closes the card and leaves the selection, the
    // second clears the selection.
    QTest::keyClick(fixture.reader, Qt::Key_Escape);
    EXPECT_EQ(fixture.card(), nullptr);
    EXPECT_TRUE(fixture.position.selection());
    QTest::keyClick(fixture.reader, Qt::Key_Escape);
    EXPECT_EQ(fixture.position.selection(), std::nullopt);
}

TEST(TranslationCardOverlayTest, TheMenuAndTheCardFadeInAndOutWithTheReader) {
    // How long a fade may take to end on a busy machine: only a deadline, the waits end with the fade.
    constexpr int kSettleMs = 30000;
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "motion");
        PageReaderFixture fixture;
        // Set after the reader is built but before the first selection, so the reader has to
        // follow the preference as it stands when an overlay appears.
        fixture.motion.set(reduced);
        MushafReaderView& reader = *fixture.reader;

        // An ayah tapped with its card: both come in from transparent, through the shadows they carry.
        fixture.position.select({1, 3}, 1, true);
        QCoreApplication::processEvents();
        // QPointer turns null when its widget is deleted, which lets the later checks tell a
        // widget still fading from one that is gone.
        QPointer<AyahMenuOverlay> menu = reader.ayahMenu();
        QPointer<TranslationCardView> card = fixture.card();
        ASSERT_TRUE(menu);
        ASSERT_TRUE(card);
        EXPECT_TRUE(menu->isVisible());
        EXPECT_TRUE(card->isVisible());
        const std::vector<QWidget*> overlays{menu.data(), card.data()};
        for (QWidget* overlay : overlays) {
            const QVariantAnimation* fade = OverlayFade::running(*overlay);
            if (reduced) {
                EXPECT_EQ(fade, nullptr);
                EXPECT_EQ(OverlayFade::opacity(*overlay), 1.0);
                continue;
            }
            ASSERT_NE(fade, nullptr);
            EXPECT_EQ(fade->duration(), 250);
            EXPECT_EQ(fade->easingCurve(), OverlayFade::easing());
            EXPECT_EQ(fade->startValue().toReal(), 0.0);
            EXPECT_EQ(fade->endValue().toReal(), 1.0);
            // Events have already run, so the fade may have moved off 0. The check asks only that
            // it has not finished.
            EXPECT_LT(OverlayFade::opacity(*overlay), 1.0);
        }
        // Once in, they are drawn whole, each with its shadow, and no opacity effect is laid over them or the
        // pages.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return std::all_of(overlays.begin(), overlays.end(), [](QWidget* overlay) {
                    return !OverlayFade::running(*overlay) && OverlayFade::opacity(*overlay) == 1.0;
                });
            },
            kSettleMs));
        // A widget holds one graphics effect at a time, so an opacity effect set on the card would
        // displace its shadow. The menu's shadow sits on its bar, not on the overlay.
        EXPECT_NE(qobject_cast<TarviloShadowEffect*>(card->graphicsEffect()), nullptr)
            << "the card lost its shadow";
        EXPECT_NE(qobject_cast<TarviloShadowEffect*>(menu->bar()->graphicsEffect()), nullptr)
            << "the menu lost its shadow";
        for (QWidget* overlay : overlays) {
            EXPECT_TRUE(overlay->findChildren<QGraphicsOpacityEffect*>().isEmpty());
        }
        EXPECT_EQ(reader.graphicsEffect(), nullptr);
        EXPECT_EQ(reader.spreadView()->graphicsEffect(), nullptr) << "the pages are drawn through an effect";

        // Another ayah: menu and card change at once.
        fixture.position.select({1, 4}, 1, true);
        QCoreApplication::processEvents();
        ASSERT_NE(reader.ayahMenu(), nullptr);
        ASSERT_NE(fixture.card(), nullptr);
        EXPECT_TRUE(menu.isNull()) << "the first menu outlived its ayah";
        EXPECT_TRUE(card.isNull()) << "the first card outlived its ayah";
        // A change of ayah replaces the widgets without a fade, even with motion on.
        EXPECT_EQ(OverlayFade::running(*reader.ayahMenu()), nullptr);
        EXPECT_EQ(OverlayFade::running(*fixture.card()), nullptr);
        EXPECT_TRUE(fixture.card()->isVisible());

        // The card closes, then the selection: each fades out, taking no pointer meanwhile, then goes.
        for (const bool closesSelection : {false, true}) {
            SCOPED_TRACE(closesSelection ? "the selection closes" : "the card closes");
            // The widget is caught before it closes, because the reader's accessors return null
            // straight afterwards while the old widget may still be fading. The casts give both
            // branches one type.
            QPointer<QWidget> leaving = closesSelection ? static_cast<QWidget*>(reader.ayahMenu())
                                                        : static_cast<QWidget*>(fixture.card());
            ASSERT_TRUE(leaving);
            if (closesSelection) {
                fixture.position.dismissSelection();
            } else {
                fixture.position.toggleTranslationCard();
            }
            QCoreApplication::processEvents();
            EXPECT_EQ(closesSelection ? static_cast<QWidget*>(reader.ayahMenu())
                                      : static_cast<QWidget*>(fixture.card()),
                      nullptr);
            if (reduced) {
                // With reduced motion the widget must already be deleted by now, not merely
                // hidden.
                EXPECT_FALSE(leaving) << "kept without a fade";
                continue;
            }
            ASSERT_TRUE(leaving);
            const QVariantAnimation* fade = OverlayFade::running(*leaving);
            ASSERT_NE(fade, nullptr);
            EXPECT_EQ(fade->duration(), 250);
            EXPECT_EQ(fade->startValue().toReal(), 1.0);
            EXPECT_EQ(fade->endValue().toReal(), 0.0);
            EXPECT_TRUE(leaving->testAttribute(Qt::WA_TransparentForMouseEvents));
            // The wait ends on deletion, not on opacity 0, so a faded widget left behind in the
            // window fails here.
            ASSERT_TRUE(QTest::qWaitFor([&] { return leaving.isNull(); }, kSettleMs));
        }
    }
}

} // namespace

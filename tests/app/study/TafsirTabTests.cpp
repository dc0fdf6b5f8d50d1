/*
 * Checks what the tafsir tab, its translation block and the wide reading sheet show for each kind
 * of content, and how they follow the chosen text size. Most tests go through a rig panel, where a
 * control only reports a choice and the view changes once the test feeds that choice back as an
 * input. The block and some sheets are also built alone from ready content. Optional parts of a
 * view are either null or hidden, so the tests compare pointers for some and visibility for
 * others.
 */
#include "StudyPanelRig.h"
#include "design/components/FootnoteDivider.h"
#include "design/components/TarviloButton.h"
#include "design/components/TarviloIconButton.h"
#include "design/components/TarviloLabel.h"
#include "design/components/TarviloSelectableText.h"
#include "design/components/TarviloSheet.h"
#include "study/LongTextSizeControl.h"
#include "study/TafsirReaderSheet.h"
#include "study/TafsirTabView.h"
#include "study/TafsirTranslationBlock.h"
#include "surahinfo/SurahInfoBodyView.h"

#include <QComboBox>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvilo;
using test::FaultyMushafStore;
using test::StudyPanelRig;

namespace {

// The size comes from the format of the text's block, whereas the overload below reads the
// widget's own font.
qreal pixelSize(const TarviloSelectableText* text) {
    return TarviloTextStyle::pixelSizeOf(text->block().format().font);
}

qreal pixelSize(const QWidget* widget) {
    return TarviloTextStyle::pixelSizeOf(widget->font());
}

} // namespace

TEST(TafsirTabTest, TheRangeReferenceNamesTheSurahOrFallsBackToNumbers) {
    StudyPanelRig rig;
    struct Case {
        RefBadge::AyahRange range;
        bool failing;
        QString reference;
    };
    // With the surah's name at hand, a range of one ayah shrinks to a single number. The fallback
    // keeps both ends, so {3, 3} becomes "2:3–3".
    const Case cases[] = {
        {{3, 5}, false, u"QS. Al-Baqarah: 3\u20135"_qs},
        {{3, 3}, false, u"QS. Al-Baqarah: 3"_qs},
        {{3, 5}, true, u"2:3\u20135"_qs},
        {{3, 3}, true, u"2:3\u20133"_qs},
    };
    for (const Case& test : cases) {
        // One rig serves all the cases, so a failure set for one must not reach the next.
        rig.mushaf->failing.clear();
        if (test.failing) {
            rig.mushaf->failing = {FaultyMushafStore::Operation::surah};
        }
        EXPECT_EQ(TafsirTabView::rangeReference(test.range, {2, 3}, *rig.mushaf), test.reference);
    }
}

TEST(TafsirTabTest, EachBodyShowsItsOwnFace) {
    struct Case {
        const char* name;
        MushafAyahKey ayah;
        std::optional<QString> tafsirId;
        bool hasStore;
        bool expand;
        std::optional<QString> rangeLine;
        std::optional<QString> attribution;
        std::optional<QString> noPassage;
    };
    // In the last three columns an empty optional means that the part must be absent, and a value
    // is the exact text it must show.
    const Case cases[] = {
        {"a passage on several ayahs", {2, 3}, std::nullopt, true, true,
         qtTrId("tadabbur.tafsir.range").arg(u"QS. Al-Baqarah: 3\u20135"_qs),
         qtTrId("tadabbur.tafsir.attribution").arg(u"Tafsir Ringkas"_qs), std::nullopt},
        {"a passage on one ayah", {2, 1}, std::nullopt, true, true, std::nullopt,
         qtTrId("tadabbur.tafsir.attribution").arg(u"Tafsir Ringkas"_qs), std::nullopt},
        {"no passage: no expand button, no attribution", {2, 3}, u"tahlili"_qs, true, false, std::nullopt,
         std::nullopt, qtTrId("tadabbur.tafsir.noPassage").arg(u"Tafsir Tahlili"_qs)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        StudyPanelRig rig;
        rig.make(test.ayah);
        // The tafsir is set between making and showing the panel, so the first load already uses
        // it. Opening the panel directly would load the default tafsir first.
        rig.change([&](TadabburPanel::Inputs& inputs) { inputs.tafsirId = test.tafsirId; });
        rig.panel->show();
        StudyPanelRig::settle();
        TafsirTabView& tab = *rig.panel->tafsirTab();
        EXPECT_FALSE(tab.notInstalledView()->isVisibleTo(&tab));
        EXPECT_EQ(tab.expandButton()->isVisibleTo(&tab), test.expand);
        // A missing widget is turned into an empty optional, so a single comparison covers both
        // its absence and its text.
        EXPECT_EQ(tab.rangeLine() ? std::optional(tab.rangeLine()->text()) : std::nullopt, test.rangeLine);
        EXPECT_EQ(tab.attribution() ? std::optional(tab.attribution()->text()) : std::nullopt, test.attribution);
        EXPECT_EQ(tab.noPassageText() ? std::optional(tab.noPassageText()->text()) : std::nullopt, test.noPassage);
        EXPECT_EQ(tab.passage() != nullptr, !test.noPassage.has_value());
        // The translation and the picker with both tafsirs are there in every case, even when the
        // chosen tafsir has no passage for the ayah.
        ASSERT_NE(tab.translationBlock(), nullptr);
        EXPECT_EQ(tab.picker()->count(), 2);
        EXPECT_EQ(tab.picker()->currentText(), test.tafsirId ? u"Tafsir Tahlili"_qs : u"Tafsir Ringkas"_qs);
    }

    // Without tafsir data: the message alone, its settings button only where the window can open settings.
    for (const bool withSettings : {false, true}) {
        StudyPanelRig rig;
        rig.openedStore = nullptr;
        // The settings callback is attached while the panel is being made, so the flag has to be
        // set before open.
        rig.withSettings = withSettings;
        rig.open();
        TafsirTabView& tab = *rig.panel->tafsirTab();
        EXPECT_TRUE(tab.notInstalledView()->isVisibleTo(&tab));
        EXPECT_EQ(tab.translationBlock(), nullptr);
        EXPECT_FALSE(tab.picker()->isVisibleTo(&tab));
        EXPECT_FALSE(tab.sizeControl()->isVisibleTo(&tab));
        EXPECT_EQ(tab.settingsButton()->isVisibleTo(&tab), withSettings);
        if (withSettings) {
            tab.settingsButton()->click();
            EXPECT_EQ(rig.settingsOpened, 1);
        }
    }
}

TEST(TafsirTabTest, ThePickerOffersEveryTafsirAndKeepsTheLoadedOneUntilTheReload) {
    StudyPanelRig rig;
    rig.open();
    QComboBox* picker = rig.panel->tafsirTab()->picker();
    ASSERT_EQ(picker->count(), 2);
    EXPECT_EQ(picker->itemText(1), u"Tafsir Tahlili"_qs);
    picker->setCurrentIndex(1);
    // QComboBox emits activated only when the user picks an item, not on setCurrentIndex, so the
    // test emits it itself.
    Q_EMIT picker->activated(1);
    EXPECT_EQ(rig.chosenTafsirs, std::vector<QString>{u"tahlili"_qs});
    EXPECT_EQ(picker->currentText(), u"Tafsir Ringkas"_qs) << "the old choice stays until the reload";
    rig.change([](TadabburPanel::Inputs& inputs) { inputs.tafsirId = u"tahlili"_qs; });
    StudyPanelRig::settle();
    EXPECT_EQ(picker->currentText(), u"Tafsir Tahlili"_qs);

    // A catalogue of one tafsir: the tab still offers the picker, with that one item.
    rig.panel->update([](TadabburPanelState& state) { state.tafsirContent->catalog.resize(1); });
    EXPECT_TRUE(picker->isVisibleTo(rig.panel->tafsirTab()));
    EXPECT_EQ(picker->count(), 1);
}

TEST(TafsirTabTest, TheSizeScalesOnlyTheLongTexts) {
    StudyPanelRig rig;
    rig.make();
    // Starting at the smallest size gives the base for the ratios below and also shows the
    // decrease button disabled at that end.
    rig.change([](TadabburPanel::Inputs& inputs) { inputs.textSize = ReadingTextSize::small; });
    rig.panel->show();
    StudyPanelRig::settle();
    TafsirTabView& tab = *rig.panel->tafsirTab();
    EXPECT_FALSE(tab.sizeControl()->decreaseButton()->isEnabled());
    EXPECT_EQ(tab.sizeControl()->decreaseShortcut(), nullptr) << "no shortcuts in the tab";
    const qreal verse = pixelSize(tab.translationBlock()->verse());
    const qreal footnotes = pixelSize(tab.translationBlock()->footnotes());
    const qreal passage = pixelSize(tab.passage()->texts().front());
    const qreal range = pixelSize(tab.rangeLine());
    const qreal attribution = pixelSize(tab.attribution());
    // The click only reports the next size, standard, to the window. The texts do not change until
    // a new size arrives as an input.
    tab.sizeControl()->increaseButton()->click();
    EXPECT_EQ(rig.chosenSizes, std::vector<ReadingTextSize>{ReadingTextSize::standard});

    rig.change([](TadabburPanel::Inputs& inputs) { inputs.textSize = ReadingTextSize::largest; });
    EXPECT_FALSE(tab.sizeControl()->increaseButton()->isEnabled());
    // The expected ratio is the step from small to largest: a text of 16 pixels would become 28.
    // The sizes are read without settling, since a new size needs no load.
    EXPECT_NEAR(pixelSize(tab.translationBlock()->verse()) / verse, 1.75, 0.01);
    EXPECT_NEAR(pixelSize(tab.translationBlock()->footnotes()) / footnotes, 1.75, 0.01);
    EXPECT_NEAR(pixelSize(tab.passage()->texts().front()) / passage, 1.75, 0.01);
    // The range line and both attributions are labels, not reading text, so their sizes stay as
    // they were.
    EXPECT_EQ(pixelSize(tab.rangeLine()), range);
    EXPECT_EQ(pixelSize(tab.attribution()), attribution);
    EXPECT_EQ(pixelSize(tab.translationBlock()->attribution()), pixelSize(tab.attribution()));
}

TEST(TafsirTabTest, TheTranslationBlockShowsTheVerseFootnotesOrWhyItCannot) {
    const AyahCopyText::Translation withNotes{{2, 3, u"beriman[1] kepada[12 a] yang gaib [x]"_qs, u"[1] Catatan."_qs},
                                               u"Kemenag"_qs};
    // Only the footnotes are removed and the markers stay in the verse, so the first two cases
    // differ in the divider alone and share the same expected text.
    AyahCopyText::Translation plain = withNotes;
    plain.verse.footnotes.clear();
    struct Case {
        const char* name;
        std::optional<TranslationCard> card;
        bool divider;
        std::optional<QString> missing;
    };
    // The last two cases have no verse to show for different reasons: no translation is selected,
    // or the selected one lacks this verse. Each has its own message.
    const Case cases[] = {
        {"footnotes under a rule", TranslationCard{{}, IndonesianTranslation::kemenag, withNotes}, true, std::nullopt},
        {"no footnotes, no rule", TranslationCard{{}, IndonesianTranslation::kemenag, plain}, false, std::nullopt},
        {"nothing installed", TranslationCard{{}, std::nullopt, std::nullopt}, false, qtTrId("translation.card.empty")},
        {"the verse missing", TranslationCard{{}, IndonesianTranslation::sabiq, std::nullopt}, false,
         qtTrId("translation.card.verseMissing")},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const TafsirTranslationBlock block(test.card, ReadingTextSize::standard);
        EXPECT_EQ(block.divider() != nullptr, test.divider);
        EXPECT_EQ(block.missing() ? std::optional(block.missing()->text()) : std::nullopt, test.missing);
        if (!test.missing) {
            // Markers show as their labels, raised; bracketed text of another form stays as it is.
            EXPECT_EQ(block.verse()->text(), u"beriman1 kepada12 a yang gaib [x]"_qs);
            // One raised stretch for "1" and one for "12 a" make two formats. "[x]" keeps its
            // brackets and gets none.
            EXPECT_EQ(block.verse()->block().formats().size(), 2);
            EXPECT_EQ(block.attribution()->text(), u"Kemenag"_qs);
        }
    }
}

TEST(TafsirReaderSheetTest, TheWideSheetFollowsThePanelAndClosesEveryWay) {
    StudyPanelRig rig;
    TadabburPanel& panel = rig.open();
    panel.tafsirTab()->expandButton()->click();
    TarviloSheet* sheet = panel.wideSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->size(), QSize(800, 680));
    TafsirReaderSheet* reader = panel.wideReader();
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->referenceLabel()->text(), u"QS. Al-Baqarah: 3\u20135"_qs) << "the passage's range names it";
    EXPECT_EQ(reader->nameLabel()->text(), u"Tafsir Ringkas"_qs);
    EXPECT_TRUE(reader->picker()->isVisibleTo(reader));
    ASSERT_NE(reader->passage(), nullptr);

    // Another tafsir without a passage: the same sheet shows the not-found text at the current size.
    rig.change([](TadabburPanel::Inputs& inputs) {
        inputs.tafsirId = u"tahlili"_qs;
        inputs.textSize = ReadingTextSize::largest;
    });
    StudyPanelRig::settle();
    // The same pointer shows that the open sheet was updated in place, not closed and built again.
    EXPECT_EQ(panel.wideReader(), reader);
    EXPECT_EQ(reader->referenceLabel()->text(), u"QS. Al-Baqarah: 3"_qs);
    EXPECT_EQ(reader->nameLabel()->text(), u"Tafsir Tahlili"_qs);
    ASSERT_NE(reader->noPassageText(), nullptr);
    EXPECT_EQ(reader->noPassageText()->text(), qtTrId("tadabbur.tafsir.noPassage").arg(u"Tafsir Tahlili"_qs));
    // 1.75 is the factor of the largest size, applied here to the base size of the body style.
    EXPECT_NEAR(pixelSize(reader->noPassageText()),
                TarviloTextStyle(TarviloTextStyle::body).spec().size * 1.75, 0.5);

    // The close button, Escape and the window's close each clear the flag; the panel stays on its tab.
    reader->closeButton()->click();
    EXPECT_FALSE(panel.state().showsWideReader);
    EXPECT_EQ(panel.wideSheet(), nullptr);
    // Closing leaves no wide sheet behind, so each round sets the flag again and asks the panel
    // for the new sheet instead of using the earlier pointers.
    panel.update([](TadabburPanelState& state) { state.showsWideReader = true; });
    QTest::keyClick(panel.wideReader(), Qt::Key_Escape);
    EXPECT_FALSE(panel.state().showsWideReader);
    panel.update([](TadabburPanelState& state) { state.showsWideReader = true; });
    panel.wideSheet()->reject();
    EXPECT_FALSE(panel.state().showsWideReader);
    EXPECT_EQ(panel.state().tab, TadabburPanel::Tab::tafsir);
}

TEST(TafsirReaderSheetTest, TheReadingColumnGrowsWithTheSizeUpTo752) {
    struct Case {
        ReadingTextSize size;
        qreal measure;
    };
    // The width is 504 times the factor of the size, capped at 752: 504 × 1.15 = 579.6 and 504 ×
    // 1.3 = 655.2, while 504 × 1.75 = 882 for the largest is cut to 752.
    const Case cases[] = {{ReadingTextSize::small, 504},   {ReadingTextSize::standard, 579.6},
                          {ReadingTextSize::large, 655.2}, {ReadingTextSize::larger_, 752},
                          {ReadingTextSize::largest, 752}};
    for (const Case& test : cases) {
        EXPECT_NEAR(TafsirReaderSheet::readingMeasure(test.size), test.measure, 0.001) << test.size.rawValue().toStdString();
    }
    StudyPanelRig rig;
    rig.open();
    TafsirReaderSheet sheet({u"QS. Al-Baqarah: 3"_qs, *rig.panel->state().tafsirContent, std::nullopt,
                             ReadingTextSize::small},
                            [](const QString&) {}, [](ReadingTextSize) {}, [] {});
    sheet.resize(800, 680);
    sheet.show();
    // The layout has to run before the width of the column can be read.
    QCoreApplication::processEvents();
    EXPECT_EQ(sheet.readingColumn()->width(), 504);
    sheet.setInputs({u"QS. Al-Baqarah: 3"_qs, *rig.panel->state().tafsirContent, std::nullopt,
                     ReadingTextSize::largest});
    QCoreApplication::processEvents();
    // The cap of 752 is only an upper limit inside a sheet 800 wide, so the test accepts a span
    // from just over 700 up to 752 instead of one exact width.
    EXPECT_LE(sheet.readingColumn()->width(), 752);
    EXPECT_GT(sheet.readingColumn()->width(), 700) << "as wide as the sheet allows";
}

TEST(TafsirReaderSheetTest, ShortcutsStepTheSizeAndOneTafsirHidesThePicker) {
    StudyPanelRig rig;
    rig.open();
    TafsirPanelContent content = *rig.panel->state().tafsirContent;
    std::vector<ReadingTextSize> sizes;
    struct Case {
        ReadingTextSize size;
        Qt::Key key;
        std::optional<ReadingTextSize> chosen;
    };
    // Plus and Equal both enlarge, since on many keyboards plus is typed with Shift on the equals
    // key. At either end of the scale the key must report nothing.
    const Case cases[] = {
        {ReadingTextSize::standard, Qt::Key_Minus, ReadingTextSize::small},
        {ReadingTextSize::standard, Qt::Key_Plus, ReadingTextSize::large},
        {ReadingTextSize::standard, Qt::Key_Equal, ReadingTextSize::large},
        {ReadingTextSize::small, Qt::Key_Minus, std::nullopt},
        {ReadingTextSize::largest, Qt::Key_Plus, std::nullopt},
        {ReadingTextSize::largest, Qt::Key_Equal, std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.key);
        // The vector is shared by all the cases through the callback, so what an earlier case
        // reported has to go first.
        sizes.clear();
        TafsirReaderSheet sheet({u"r"_qs, content, std::nullopt, test.size}, [](const QString&) {},
                                [&](ReadingTextSize size) { sizes.push_back(size); }, [] {});
        sheet.show();
        sheet.activateWindow();
        // Shortcuts fire only in the active window, so a key sent earlier could be lost.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
        QTest::keyClick(&sheet, test.key, Qt::ControlModifier);
        // Comparing the whole list also catches a key that steps twice: one press must report
        // exactly one size.
        EXPECT_EQ(sizes, test.chosen ? std::vector<ReadingTextSize>{*test.chosen} : std::vector<ReadingTextSize>{});
    }
    content.catalog.resize(1);
    TafsirReaderSheet single({u"r"_qs, content, std::nullopt, ReadingTextSize::standard}, [](const QString&) {},
                             [](ReadingTextSize) {}, [] {});
    // The sheet is never shown. isVisibleTo tells whether the picker would be visible if it were,
    // which is enough here.
    EXPECT_FALSE(single.picker()->isVisibleTo(&single));
}

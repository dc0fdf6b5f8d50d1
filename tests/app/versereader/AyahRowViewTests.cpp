/*
 * Puts AyahRowView, the card of one ayah, through its inputs and checks what comes out: scene
 * geometry, action buttons, Arabic runs, load and repaint counters, page font holds and clipboard
 * text. A test fills an Inputs value, lets RowFixture::make() build and size the row, and usually
 * changes that same value and hands it back through setInputs(). The row's callbacks and the
 * recorded actions write into the fixture, so the fixture is declared before the row and outlives
 * it. Tajweed data may be absent: its cases are then skipped, or expect no reload.
 */
#include "app/versereader/VerseReaderFixtures.h"
#include "data/mushaf/MushafStore.h"
#include "design/components/TarviloIconButton.h"
#include "design/tokens/TarviloTextStyle.h"
#include "reader/ayah/AyahTranslationSource.h"
#include "reader/mushaf/MushafNamedFont.h"
#include "reader/mushaf/MushafPageFontRegistry.h"
#include "reader/tajweed/MushafTajweedSource.h"
#include "support/FakeClipboard.h"
#include "support/TestFonts.h"
#include "versereader/AyahRowActionButton.h"
#include "versereader/AyahRowView.h"

#include <QAccessible>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

using namespace tarvilo;
using Rendering = AyahRowArabic::Rendering;

namespace {

// Rows built by make() keep a pointer to the clipboard here, and their callbacks capture this
// fixture, so it must stay where it is, neither moved nor destroyed, while a row lives.
struct RowFixture {
    test::VerseReaderData data;
    test::FakeClipboard clipboard;
    int selects = 0;
    int closes = 0;
    // One entry for each handler that ran, in call order: a click on play in the row of 1:2
    // appends "play 1:2".
    QStringList calls;

    RowFixture() { data.installTranslation(IndonesianTranslation::kemenag); }

    // The baseline for a test: fields not set here keep their defaults, so a test spells out only
    // what it varies.
    AyahRowView::Inputs inputs(MushafAyahKey key) const {
        AyahRowView::Inputs inputs;
        inputs.key = key;
        inputs.source = data.source();
        inputs.translations =
            AyahTranslationSource::resolve(IndonesianTranslation::kemenag, data.translations);
        return inputs;
    }

    // Sets no handler for copy, because the row does that itself through the clipboard it was
    // given. That is why copy stays enabled even with AyahMenuActions::none().
    AyahMenuActions allActions() {
        AyahMenuActions actions;
        // A factory: the outer call fixes the name, the returned handler receives the key later.
        // Only the name's pointer is captured, which holds because the names passed below are
        // string literals.
        const auto record = [this](const char* name) {
            return [this, name](MushafAyahKey key) {
                calls.append(
                    QStringLiteral("%1 %2:%3").arg(QLatin1String(name)).arg(key.surah).arg(key.ayah));
            };
        };
        actions.translation = record("translation");
        actions.tafsir = record("tafsir");
        actions.play = record("play");
        actions.bookmark = record("bookmark");
        actions.share = record("share");
        return actions;
    }

    // The height follows from the width, so it is asked for the same 640 the row is given. A test
    // that later changes what the card shows and measures it again has to repeat this resize.
    std::unique_ptr<AyahRowView> make(const AyahRowView::Inputs& inputs) {
        auto row = std::make_unique<AyahRowView>(inputs, &clipboard);
        row->onSelect = [this] { ++selects; };
        row->onClose = [this] { ++closes; };
        row->resize(640, row->heightForWidth(640));
        return row;
    }
};

// Keeps the order of the buttons, so comparing the result checks their order as well as which ones
// exist.
QStringList ids(const AyahRowView& row) {
    QStringList result;
    for (const AyahRowActionButton* button : row.actionButtons()) {
        result.append(button->id());
    }
    return result;
}

// Each case starts with an unselected row, which has no action buttons and hides its close button,
// and then selects that same row. The handlers decide which buttons are enabled, the bookmark flag
// only the title of the third.
TEST(AyahRowViewTest, TheActionRowFollowsTheSelectionTheHandlersAndTheBookmark) {
    struct Case {
        const char* name;
        bool handlers;
        bool bookmarked;
        // In button order: tafsir, play, bookmark, copy, share. Without handlers only index 3,
        // copy, is true.
        std::vector<bool> enabled;
        QString bookmarkTitle;
    };
    const Case cases[] = {
        {"every handler", true, false, {true, true, true, true, true}, qtTrId("ayahmenu.bookmark")},
        {"bookmarked", true, true, {true, true, true, true, true}, qtTrId("ayahmenu.bookmark.remove")},
        {"no handler: copy alone",
         false,
         false,
         {false, false, false, true, false},
         qtTrId("ayahmenu.bookmark")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RowFixture fixture;
        AyahRowView::Inputs inputs = fixture.inputs({1, 2});
        inputs.actions = c.handlers ? fixture.allActions() : AyahMenuActions::none();
        inputs.isBookmarked = c.bookmarked;
        const auto row = fixture.make(inputs);
        EXPECT_TRUE(row->actionButtons().empty());
        EXPECT_TRUE(row->closeButton()->isHidden());
        // Read before the selection, to show below that the action row makes the card taller at
        // the same width.
        const qreal unselectedHeight = row->scene().size.height();

        inputs.isSelected = true;
        row->setInputs(inputs);
        // The selected card needs more height, so the size computed for the unselected one no
        // longer fits.
        row->resize(640, row->heightForWidth(640));
        EXPECT_EQ(ids(*row), (QStringList{"tafsir", "play", "bookmark", "copy", "share"}));
        EXPECT_FALSE(row->closeButton()->isHidden());
        EXPECT_GT(row->scene().size.height(), unselectedHeight);
        std::vector<bool> enabled;
        for (const AyahRowActionButton* button : row->actionButtons()) {
            enabled.push_back(button->isEnabled());
            EXPECT_EQ(button->scene().opacity, button->isEnabled() ? 1.0 : 0.5);
        }
        EXPECT_EQ(enabled, c.enabled);
        EXPECT_EQ(row->actionButtons()[2]->text(), c.bookmarkTitle);
        EXPECT_TRUE(row->actionButtons()[4]->isProminent());

        // Copy is left out because it records nothing in calls. The other four are clicked even
        // when disabled, so the case without handlers also shows that a disabled button runs
        // nothing.
        for (AyahRowActionButton* button : row->actionButtons()) {
            if (button->id() != QStringLiteral("copy")) {
                QTest::mouseClick(button, Qt::LeftButton);
            }
        }
        const QStringList expected =
            c.handlers ? QStringList{"tafsir 1:2", "play 1:2", "bookmark 1:2", "share 1:2"} : QStringList{};
        EXPECT_EQ(fixture.calls, expected);
        EXPECT_EQ(fixture.selects, 0) << "a button is no tap on the card";
        // selects is still 0 here and must be exactly 1 after the click on the card below, so a
        // close click that also selected the row would be noticed.
        QTest::mouseClick(row->closeButton(), Qt::LeftButton);
        EXPECT_EQ(fixture.closes, 1);
        QTest::mouseClick(row.get(), Qt::LeftButton, {}, QPoint(300, 20));
        EXPECT_EQ(fixture.selects, 1);
    }
}

// The name carries only the number within the surah, 5 for 2:5, while the description includes the
// translated verse.
TEST(AyahRowViewTest, TheBadgeNamesTheRowWhichReadsSelectedWhileItsAyahIs) {
    RowFixture fixture;
    AyahRowView::Inputs inputs = fixture.inputs({2, 5});
    const auto row = fixture.make(inputs);
    // Qt's accessibility cache owns the interface, so it is not deleted here. The same pointer is
    // asked again after setInputs(), so its answers have to follow the row's current state.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(row.get());
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), qtTrId("ayahlist.number").arg(5));
    EXPECT_FALSE(accessible->state().selected);
    EXPECT_TRUE(accessible->text(QAccessible::Description).contains(QStringLiteral("Kemenag 2:5")));
    inputs.isSelected = true;
    row->setInputs(inputs);
    EXPECT_TRUE(accessible->state().selected);
    EXPECT_EQ(row->scene().borderWidth, 2);
}

// Three rows cover the possible blocks: 1:1 has a translation with footnotes, 1:2 one without, and
// the last row has no translation source at all. The parts of the first must follow each other
// downwards without touching.
TEST(AyahRowViewTest, TheTranslationBlockShowsTheDividerOnlyWithFootnotes) {
    RowFixture fixture;
    const auto withFootnotes = fixture.make(fixture.inputs({1, 1}));
    const AyahRowView::Scene footnoted = withFootnotes->scene();
    // An assertion rather than an expectation, since the comparisons below dereference all four
    // optionals.
    ASSERT_TRUE(footnoted.verse && footnoted.divider && footnoted.footnotes && footnoted.attribution);
    EXPECT_LT(footnoted.verse->bottom(), footnoted.divider->top());
    EXPECT_LT(footnoted.divider->bottom(), footnoted.footnotes->top());
    EXPECT_LT(footnoted.footnotes->bottom(), footnoted.attribution->top());
    // The block starts under the Arabic column: 24 of padding, the 28-point badge and the 16-point gap.
    EXPECT_EQ(footnoted.verse->left(), 24 + 44);
    EXPECT_EQ(footnoted.arabic.left(), 24 + 44);
    EXPECT_FALSE(footnoted.missing);

    // The row is a temporary that is gone after this statement, so the scene is kept by value.
    const AyahRowView::Scene plain = fixture.make(fixture.inputs({1, 2}))->scene();
    EXPECT_TRUE(plain.verse && plain.attribution);
    EXPECT_FALSE(plain.divider || plain.footnotes || plain.missing);

    AyahRowView::Inputs untranslated = fixture.inputs({1, 2});
    // Without a source the Arabic still loads, and the notice of a missing translation takes the
    // place of verse and attribution.
    untranslated.translations.reset();
    const AyahRowView::Scene missing = fixture.make(untranslated)->scene();
    EXPECT_TRUE(missing.missing);
    EXPECT_FALSE(missing.verse || missing.attribution);
}

// Glyph sizes are the base of 28 times a factor of the edition: 28 * 0.85 = 23.8 for madinah1441
// and 28 * 0.785 = 21.98 for indopak15. Plain and tajweed text stay at 28, even in an edition
// whose glyphs are smaller.
TEST(AyahRowViewTest, GlyphTextTakesItsEditionsSizeTajweedAndPlainTextTwentyEight) {
    const std::shared_ptr<MushafTajweedSource> tajweed = test::VerseReaderData::tajweed();
    struct Case {
        const char* name;
        MushafLayoutEdition edition;
        bool fonts;
        bool tajweed;
        Rendering rendering;
        qreal size;
    };
    const Case cases[] = {
        {"madinah 1405 glyphs", MushafLayoutEdition::madinah1405, true, false, Rendering::glyph, 28},
        {"madinah 1441 glyphs", MushafLayoutEdition::madinah1441, true, false, Rendering::glyph, 23.8},
        {"indopak glyphs", MushafLayoutEdition::indopak15, true, false, Rendering::glyph, 21.98},
        {"no page font: plain", MushafLayoutEdition::madinah1441, false, false, Rendering::plain, 28},
        {"tajweed in any edition", MushafLayoutEdition::madinah1441, true, true, Rendering::tajweed, 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.tajweed && !tajweed) {
            continue;
        }
        RowFixture fixture;
        AyahRowView::Inputs inputs = fixture.inputs({1, 3});
        inputs.source = fixture.data.source(c.edition);
        if (!c.fonts) {
            // Drops only this source's share of the font registry. The row then falls back to
            // plain text, and its size goes from 23.8 back to 28.
            inputs.source.fonts.reset();
        }
        inputs.tajweed = c.tajweed ? tajweed : nullptr;
        const auto row = fixture.make(inputs);
        ASSERT_TRUE(row->arabic());
        EXPECT_EQ(row->arabic()->rendering(), c.rendering);
        for (const AyahRowArabic::Run& run : row->arabic()->runs()) {
            // The runs between words are spaces, and their size is not part of what is checked
            // here.
            if (run.text == QStringLiteral(" ")) {
                continue;
            }
            EXPECT_NEAR(run.fontSize, c.size, 1e-9) << run.text.toStdString();
            // Only a run with a font name is drawn from a named font. For those the built font is
            // measured too, as the run's number alone would not show a size rounded on the way.
            if (run.fontName) {
                // The font itself keeps the fraction: 23.8 does not become 24.
                EXPECT_NEAR(
                    TarviloTextStyle::pixelSizeOf(MushafNamedFont::fontOfSize(*run.fontName, run.fontSize)),
                    c.size, 1e-6);
            }
        }
    }
}

// The same recited ayah is marked in two ways: tajweed text gets one band behind it and no ayah
// background on its runs, glyph text gets no band but a background on each run.
TEST(AyahRowViewTest, ARecitedAyahIsABandBehindTajweedTextAndRunBackgroundsOtherwise) {
    const std::shared_ptr<MushafTajweedSource> tajweed = test::VerseReaderData::tajweed();
    for (const bool withTajweed : {false, true}) {
        SCOPED_TRACE(withTajweed ? "tajweed" : "glyphs");
        if (withTajweed && !tajweed) {
            continue;
        }
        RowFixture fixture;
        AyahRowView::Inputs inputs = fixture.inputs({1, 2});
        inputs.tajweed = withTajweed ? tajweed : nullptr;
        inputs.highlight.playingAyah = MushafAyahKey(1, 2);
        const auto row = fixture.make(inputs);
        ASSERT_TRUE(row->arabic());
        const std::vector<AyahRowArabic::Run>& runs = row->arabic()->runs();
        // Both flags are needed: an ayah lit only in part has anyAyahBackground true and
        // everyAyahBackground false, and so fails in either branch.
        const bool anyAyahBackground =
            std::any_of(runs.begin(), runs.end(), [](const AyahRowArabic::Run& run) {
                return run.background == TarviloColorToken::hlPlayAyah;
            });
        const bool everyAyahBackground =
            std::all_of(runs.begin(), runs.end(), [](const AyahRowArabic::Run& run) {
                return run.background == TarviloColorToken::hlPlayAyah;
            });
        if (withTajweed) {
            EXPECT_EQ(row->arabic()->band(), TarviloColorToken::hlPlayAyah);
            EXPECT_TRUE(row->scene().band);
            EXPECT_FALSE(anyAyahBackground);
        } else {
            EXPECT_EQ(row->arabic()->band(), std::nullopt);
            EXPECT_FALSE(row->scene().band);
            EXPECT_TRUE(everyAyahBackground) << "words and the spaces between them";
        }
    }
}

// The steps build on each other: one Inputs value is changed and passed on, so each step differs
// from the one before in a single field. loadCount() starts at 1 and ends at 5, or at 4 when there
// is no tajweed data and that step changes nothing.
TEST(AyahRowViewTest, OnlyTheAyahTheTranslationOrTajweedLoadAgain) {
    const std::shared_ptr<MushafTajweedSource> tajweed = test::VerseReaderData::tajweed();
    RowFixture fixture;
    // Installed next to Kemenag, so that a later step can switch to it.
    fixture.data.installTranslation(IndonesianTranslation::sabiq);
    AyahRowView::Inputs inputs = fixture.inputs({1, 2});
    inputs.translations.reset();
    const auto row = fixture.make(inputs);
    EXPECT_EQ(row->loadCount(), 1);
    EXPECT_FALSE(row->content()->translation) << "loaded before the list's translation";

    struct Step {
        const char* name;
        std::function<void(AyahRowView::Inputs&)> change;
        bool reloads;
    };
    // Two similar fields behave differently: translations is the source the row shows, and a new
    // one loads again, while translation is the choice used for copying and does not.
    const Step steps[] = {
        {"the translation arrives",
         [&](AyahRowView::Inputs& in) {
             in.translations =
                 AyahTranslationSource::resolve(IndonesianTranslation::kemenag, fixture.data.translations);
         },
         true},
        {"font scale", [](AyahRowView::Inputs& in) { in.fontScale = 1.3; }, false},
        {"recited word", [](AyahRowView::Inputs& in) { in.highlight.currentWordId = 7; }, false},
        {"selection", [](AyahRowView::Inputs& in) { in.isSelected = true; }, false},
        {"bookmark", [](AyahRowView::Inputs& in) { in.isBookmarked = true; }, false},
        {"copy translation", [](AyahRowView::Inputs& in) { in.translation = IndonesianTranslation::sabiq; },
         false},
        {"another translation",
         [&](AyahRowView::Inputs& in) {
             in.translations =
                 AyahTranslationSource::resolve(IndonesianTranslation::sabiq, fixture.data.translations);
         },
         true},
        {"tajweed on", [&](AyahRowView::Inputs& in) { in.tajweed = tajweed; }, tajweed != nullptr},
        {"another ayah", [](AyahRowView::Inputs& in) { in.key = MushafAyahKey(1, 3); }, true},
    };
    int loads = 1;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Changes the shared value, not a fresh copy, so the Sabiq source set by an earlier step
        // is still in place when the key moves to 1:3.
        step.change(inputs);
        row->setInputs(inputs);
        loads += step.reloads ? 1 : 0;
        EXPECT_EQ(row->loadCount(), loads);
    }
    // The last load has to reflect both changes, the translation and the ayah, hence "Sabiq 1:3".
    ASSERT_TRUE(row->content()->translation);
    EXPECT_EQ(row->content()->translation->verse.text, QStringLiteral("Sabiq 1:3"));
}

// The list can hand the same current word to each row; a row whose ayah does not contain it must
// not repaint.
TEST(AyahRowViewTest, ARecitedWordRepaintsOnlyTheRowItLiesIn) {
    RowFixture fixture;
    AyahRowView::Inputs inputs = fixture.inputs({1, 2});
    const auto row = fixture.make(inputs);
    ASSERT_EQ(row->arabic()->rendering(), Rendering::glyph);
    const qint64 ownWord = row->content()->words.front().id;
    // Only the difference matters, as building and sizing the row may already have counted
    // repaints.
    const int before = row->repaintCount();
    // An offset of 100 leads well past the ids of this short ayah's words.
    inputs.highlight.currentWordId = ownWord + 100;
    row->setInputs(inputs);
    EXPECT_EQ(row->repaintCount(), before) << "a word of another ayah";
    inputs.highlight.currentWordId = ownWord;
    row->setInputs(inputs);
    EXPECT_EQ(row->repaintCount(), before + 1);
    EXPECT_EQ(row->arabic()->runs().front().background, TarviloColorToken::hlWord);
}

// Draws the text three times into equal images and compares pixels: unlit, with the first word
// lit, and unlit again after the font caches were reset.
TEST(AyahRowViewTest, ArabicDrawsItsGlyphsInPlaceWithOrWithoutHighlightAndAfterTheFontsChange) {
    RowFixture fixture;
    AyahRowView::Inputs inputs = fixture.inputs({1, 2});
    const auto row = fixture.make(inputs);
    ASSERT_EQ(row->arabic()->rendering(), Rendering::glyph);
    const TarviloTheme theme = TarviloTheme::of(row.get());
    // A copy, because setInputs() below changes the row's own text while this one is drawn again
    // at the end.
    const AyahRowArabic plain = *row->arabic();
    // Lines start at the right of the layout width.
    const QSize canvas(static_cast<int>(std::ceil(plain.layoutWidth())) + 8,
                       static_cast<int>(std::ceil(plain.size().height())) + 8);
    const auto draw = [&](const AyahRowArabic& text) {
        QImage image(canvas, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        text.draw(painter, QPointF(4, 4), theme);
        return image;
    };
    const QImage unlit = draw(plain);

    // The recited word's background is drawn through the layout; every glyph outside it stays in place.
    inputs.highlight.currentWordId = row->content()->words.front().id;
    row->setInputs(inputs);
    const AyahRowArabic& lit = *row->arabic();
    ASSERT_EQ(lit.runs().front().background, TarviloColorToken::hlWord);
    QRegion word;
    // One run can yield several rectangles, so they are joined into a region.
    for (const QRectF& rect : lit.runRects(0)) {
        // Shifted by the same 4 as the drawing, rounded outwards and grown by a pixel, so soft
        // edges count as part of the word. A span from 10.3 to 40.6 becomes 14.3 to 44.6, then 14
        // to 45, then 13 to 46.
        word += rect.translated(4, 4).toAlignedRect().adjusted(-1, -1, 1, 1);
    }
    ASSERT_FALSE(word.isEmpty());
    const QImage withWord = draw(lit);
    // Counts changes inside the word. Without it, a highlight that draws nothing would pass the
    // comparison outside the word.
    int differing = 0;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (!word.contains(QPoint(x, y))) {
                ASSERT_EQ(withWord.pixel(x, y), unlit.pixel(x, y)) << x << "," << y;
            } else if (withWord.pixel(x, y) != unlit.pixel(x, y)) {
                ++differing;
            }
        }
    }
    EXPECT_GT(differing, 0) << "the word's background";

    // Another font registered and dropped resets the process's font caches: the text draws the same.
    const int id = QFontDatabase::addApplicationFont(test::TestFonts::colourFont(1));
    // addApplicationFont() returns -1 on failure, and then there would be nothing to remove.
    ASSERT_GE(id, 0);
    QFontDatabase::removeApplicationFont(id);
    // Uses the text object made before the reset, so it must find its fonts again without being
    // rebuilt.
    EXPECT_EQ(draw(plain), unlit);
}

// Each row takes its own hold on each page it needs, and gives it back when it loads another ayah
// or is destroyed.
TEST(AyahRowViewTest, RowsHoldExactlyThePagesTheirWordsLieOn) {
    RowFixture fixture;
    MushafPageFontRegistry& fonts = *fixture.data.fonts;
    // The ayah of the sample that runs from one page onto the next.
    std::vector<qint64> pages;
    MushafAyahKey spanning;
    // Tries 2:1 to 2:7 and stops at the first ayah with two pages. The list is cleared each round,
    // so pages and spanning describe the same ayah when the loop ends.
    for (qint64 number = 1; number <= 7 && pages.size() < 2; ++number) {
        pages.clear();
        spanning = MushafAyahKey(2, number);
        for (const auto& [word, page] : fixture.data.store->wordPages(2, number)) {
            // The store gives a page for each word, while a row holds a page once however many of
            // its words lie there.
            if (std::find(pages.begin(), pages.end(), page) == pages.end()) {
                pages.push_back(page);
            }
        }
    }
    ASSERT_EQ(pages.size(), 2u);
    std::sort(pages.begin(), pages.end());
    auto first = fixture.make(fixture.inputs(spanning));
    EXPECT_EQ(first->heldPages(), pages);
    auto second = fixture.make(fixture.inputs(spanning));
    for (const qint64 page : pages) {
        EXPECT_EQ(fonts.holdCount(page), 2) << page;
    }
    // Reloading for another ayah lets go of the old pages first.
    AyahRowView::Inputs other = fixture.inputs({1, 2});
    second->setInputs(other);
    EXPECT_EQ(second->heldPages(), std::vector<qint64>{1});
    for (const qint64 page : pages) {
        // The first row still holds both pages, so each counts 1. Page 1, if it is among them,
        // counts 2, because the second row now holds it for 1:2.
        EXPECT_EQ(fonts.holdCount(page), page == 1 ? 2 : 1) << page;
    }
    first.reset();
    second.reset();
    for (const qint64 page : {1, 2, 3}) {
        EXPECT_EQ(fonts.holdCount(page), 0) << page;
    }
}

TEST(AyahRowViewTest, CopyPutsTheAyahsTextOnTheClipboardAndAFailedOneLeavesIt) {
    RowFixture fixture;
    AyahRowView::Inputs inputs = fixture.inputs({1, 2});
    // The buttons exist only in a selected row, so this must be set before actionButtons() is
    // indexed below.
    inputs.isSelected = true;
    const auto row = fixture.make(inputs);
    AyahRowActionButton* copy = row->actionButtons()[3];
    ASSERT_EQ(copy->id(), QStringLiteral("copy"));
    QTest::mouseClick(copy, Qt::LeftButton);
    const QString arabic = fixture.data.store->ayah(1, 2)->text;
    const QString surah = fixture.data.store->surah(1)->nameSimple;
    EXPECT_EQ(fixture.clipboard.text(),
              arabic + QStringLiteral("\n\nKemenag 1:2\n\nQS. ") + surah + QStringLiteral(": 2\nTarvilo"));
    EXPECT_EQ(fixture.selects, 0);

    // A text that cannot be built (the surah cannot be read) leaves the clipboard alone.
    fixture.clipboard.sets.clear();
    // Made to fail only now, as the first copy and the expected text both needed the surah's name.
    // The row is already loaded, so the failure meets the copy itself.
    fixture.data.store->failing.insert(test::FaultyMushafStore::Operation::surah);
    QTest::mouseClick(copy, Qt::LeftButton);
    EXPECT_TRUE(fixture.clipboard.sets.isEmpty());
    EXPECT_TRUE(fixture.clipboard.text().startsWith(arabic));
}

// The failure is set before make(), because the row loads its ayah while it is built.
TEST(AyahRowViewTest, AnAyahThatCannotBeLoadedLeavesAnEmptyBoxAndHoldsNothing) {
    RowFixture fixture;
    fixture.data.store->failing.insert(test::FaultyMushafStore::Operation::ayah);
    AyahRowView::Inputs inputs = fixture.inputs({1, 2});
    inputs.isSelected = true;
    const auto row = fixture.make(inputs);
    EXPECT_FALSE(row->content());
    EXPECT_TRUE(row->heldPages().empty());
    const AyahRowView::Scene scene = row->scene();
    EXPECT_EQ(scene.arabic.height(), 56);
    // A translation source was given, yet without content there is no translation block, not even
    // the notice of a missing one.
    EXPECT_FALSE(scene.translation);
    EXPECT_EQ(ids(*row).size(), 5) << "the badge, border and actions still work";
}

} // namespace

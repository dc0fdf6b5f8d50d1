/*
 * Checks what search rows show and where they place it, without a window. A row is built from a
 * hit or a root match, makes its text blocks with texts(), and layout() turns those blocks and a
 * width into a scene of rectangles. Marked words are read back from the background formats of a
 * block.
 */
#include "design/TarviloTheme.h"
#include "search/SearchAyahRow.h"
#include "search/SearchRootAyahRow.h"
#include "search/SearchRootRow.h"

#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

const TarviloTheme kTheme = TarviloTheme::light;

/// The marked pieces of a block: the texts under a background format, in order.
QStringList marked(const TarviloTextBlock& block) {
    QStringList pieces;
    for (const QTextLayout::FormatRange& range : block.formats()) {
        if (range.format.hasProperty(QTextFormat::BackgroundBrush)) {
            pieces << block.text().mid(range.start, range.length);
        }
    }
    return pieces;
}

TEST(SearchRowsTest, ArabicHitsMarkWholeMatchingWords) {
    const QColor highlight = kTheme.color(TarviloColorToken::hlWord);
    const QString text = u"ٱللَّهُ لَآ إِلَـٰهَ إِلَّا هُوَ ٱلْحَىُّ ٱلْقَيُّومُ"_qs;
    struct Case {
        const char* name;
        std::vector<QString> tokens;
        QStringList expected;
    };
    // The matching token has neither the article nor vowel marks, yet the expected mark covers the
    // whole written word with both.
    const Case cases[] = {
        {"no token", {}, {}},
        {"no word matches", {u"كتب"_qs}, {}},
        {"one word", {u"قيوم"_qs}, {u"ٱلْقَيُّومُ"_qs}},
    };
    for (const Case& c : cases) {
        const TarviloTextBlock block = SearchAyahRow::arabicText(text, c.tokens, highlight);
        EXPECT_EQ(marked(block), c.expected) << c.name;
        EXPECT_EQ(block.text(), text) << "the words one space apart";
    }
}

TEST(SearchRowsTest, TranslationMarksLandOnTheTextAsShownAfterFootnoteMarkers) {
    // The brackets of each footnote marker are dropped, so later text moves two characters left
    // per marker. The last Tuhan follows two markers and has to be marked four characters before
    // its place in the input. It also shows that matching ignores case.
    const TarviloTextBlock block = SearchAyahRow::translationText(
        u"Allah, tidak ada tuhan[12] selain Dia. Yang Mahahidup[3 a], Tuhan."_qs, {u"tuhan"_qs},
        kTheme.color(TarviloColorToken::hlWord), Qt::LeftToRight);
    EXPECT_EQ(block.text(), u"Allah, tidak ada tuhan12 selain Dia. Yang Mahahidup3 a, Tuhan."_qs);
    EXPECT_EQ(marked(block), (QStringList{u"tuhan"_qs, u"Tuhan"_qs}));
}

TEST(SearchRowsTest, ASelectedRowIsFilledAndItsReferenceReadsAsTheBadge) {
    const SearchAyahHit hit{{2, 255}, u"Al-Baqarah"_qs, 42, u"ٱللَّهُ لَآ"_qs};
    for (const bool selected : {false, true}) {
        const SearchAyahRow row(hit, true, selected, {}, {});
        SearchAyahRow::Texts texts = row.texts(kTheme);
        const SearchAyahRow::Scene scene = row.layout(texts, 600, kTheme);
        EXPECT_EQ(scene.fill.has_value(), selected);
        if (selected) {
            EXPECT_EQ(*scene.fill, kTheme.color(TarviloColorToken::hlAyah));
        }
        EXPECT_EQ(texts.reference.text(), u"2:255"_qs);
        EXPECT_EQ(scene.reference.width(), 72);
        // A margin of 12, the reference column of 72 and a gap of 12 put the text at 96, whether
        // the row is selected or not.
        EXPECT_EQ(scene.text.left(), 12 + 72 + 12);
        EXPECT_EQ(row.referenceName(), u"QS. Al-Baqarah: 255"_qs);
    }
    const SearchRootAyahRow rootAyah(
        {{2, 255}, u"Al-Baqarah"_qs, 42, {{u"ٱلْحَىُّ"_qs, true}, {u"ٱلْقَيُّومُ"_qs, false}}}, true);
    EXPECT_EQ(rootAyah.referenceName(), u"QS. Al-Baqarah: 255"_qs);
    EXPECT_EQ(SearchRootAyahRow::arabicText({}, QColor()).text(), QString());
}

TEST(SearchRowsTest, ARootWithoutLemmasShowsOnlyTheSourceOnItsCaptionLine) {
    MorphologyRoot root;
    root.id = 7;
    root.arabicTrilateral = u"ر ح م"_qs;
    for (const bool withLemmas : {false, true}) {
        SearchRootMatch match{root, 339, 300, {}};
        if (withLemmas) {
            match.sampleLemmas = {u"رَحْمَة"_qs, u"رَحِيم"_qs};
        }
        const SearchRootRow row(match, false);
        SearchRootRow::Texts texts = row.texts();
        const SearchRootRow::Scene scene = row.layout(texts, 600, kTheme);
        EXPECT_EQ(texts.letters.text(), u"ر ح م"_qs);
        EXPECT_EQ(texts.title.text(), qtTrId("search.root.title").arg(u"ر ح م"_qs));
        // The dot parts the lemmas from the source, so it has no rectangle when there is nothing
        // before it.
        EXPECT_EQ(scene.dot.isNull(), !withLemmas);
        EXPECT_EQ(scene.lemmas.isNull(), !withLemmas);
        EXPECT_EQ(row.caption(), withLemmas ? u"رَحْمَة · رَحِيم "_qs + qtTrId("search.root.source")
                                            : qtTrId("search.root.source"));
        if (withLemmas) {
            EXPECT_LT(scene.dot.right(), scene.source.left());
        }
        // The allowance of one lets the title end right where scene.open begins: with scene.open
        // at 500, a title ending at 500 passes and one ending at 501 fails.
        EXPECT_GT(scene.open.left(), scene.title.right() - 1);
    }
}

} // namespace

/*
 * Follows the short preview of an ayah from the choice of its words to the widget that shows them.
 * The first tests cover the selection and the right-to-left row geometry as plain values. The
 * SnippetModel tests then count the holds on page fonts in a registry: each page of the shown
 * words is held once, and the holds go when the ayah, store or registry changes or the model is
 * released. The last test drives the same holds through a real scroll area, where scrolling the
 * row out of view has to free them.
 */
#include "design/components/RowAppearance.h"
#include "reader/library/AyahSnippet.h"
#include "reader/library/AyahSnippetView.h"
#include "reader/library/SnippetModel.h"
#include "reader/library/SnippetRowLayout.h"
#include "support/FakePageFonts.h"
#include "support/FaultyMushafStore.h"
#include "support/MushafDatabaseBuilder.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

// Each word gets the same first field and a running id from 1, so the id tells which words a
// selection took.
std::vector<PosterWordSource> sourceWords(int count) {
    std::vector<PosterWordSource> words;
    for (int i = 1; i <= count; ++i) {
        MushafWord word;
        word.id = i;
        words.push_back({1, word});
    }
    return words;
}

/// The sample edition with ayah 2:6 (words 78-89, eleven words and its end marker) starting on page 2
/// (words 78-80) and ending on page 3.
std::shared_ptr<FaultyMushafStore> splitAyahStore() {
    // Both line ends have to move together: word 80 closes page 2 and word 81 opens page 3, so no
    // word is on two lines or on none.
    MushafDataset dataset = sampleMushafDataset();
    findLine(dataset, 2, 8)->lastWordId = 80;
    findLine(dataset, 3, 1)->firstWordId = 81;
    return std::make_shared<FaultyMushafStore>(dataset);
}

// Adds up the calls of all operations, so an unchanged total proves that no lookup of any kind was
// made.
int storeCalls(const FaultyMushafStore& store) {
    int total = 0;
    for (const auto& [operation, count] : store.calls) {
        total += count;
    }
    return total;
}

} // namespace

TEST(AyahSnippetTest, SelectsTheFirstWordsWithoutTheLast) {
    struct Case {
        int words;
        int maxWords;
        std::optional<std::pair<std::size_t, bool>> selected;
    };
    // The last word is dropped before the limit applies. Ten words leave nine, of which eight are
    // taken and the rest makes it truncated; nine leave exactly eight, so nothing is cut. One word
    // leaves none, and a limit of 0 takes none: both give no snippet instead of an empty one.
    const Case cases[] = {
        {10, 8, std::pair{8u, true}}, {9, 8, std::pair{8u, false}}, {8, 8, std::pair{7u, false}},
        {1, 8, std::nullopt},         {0, 8, std::nullopt},          {5, 0, std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.words << " words, at most " << test.maxWords);
        const std::vector<PosterWordSource> words = sourceWords(test.words);
        const std::optional<AyahSnippet> snippet = AyahSnippet::select(words, test.maxWords);
        // Stops the test on a mismatch, since the lines below read test.selected whenever a
        // snippet came back.
        ASSERT_EQ(snippet.has_value(), test.selected.has_value());
        if (snippet) {
            EXPECT_EQ(snippet->words,
                      std::vector<PosterWordSource>(words.begin(), words.begin() + test.selected->first));
            EXPECT_EQ(snippet->isTruncated, test.selected->second);
        }
    }

    const auto store = splitAyahStore();
    const std::optional<AyahSnippet> loaded = AyahSnippet::load({2, 6}, *store, AyahSnippet::defaultMaxWords);
    ASSERT_TRUE(loaded);
    // Of the twelve words, eleven remain without the end marker and the first eight are 78 to 85:
    // three on page 2 and five on page 3, hence both font pages.
    EXPECT_EQ(loaded->words.size(), 8u);
    EXPECT_TRUE(loaded->isTruncated);
    EXPECT_EQ(loaded->fontPages(), (std::vector<qint64>{2, 3}));
    // An ayah that does not exist and a read that fails look the same to the caller: no snippet.
    EXPECT_EQ(AyahSnippet::load({2, 99}, *store, 8), std::nullopt);
    store->failing = {FaultyMushafStore::Operation::ayah};
    EXPECT_EQ(AyahSnippet::load({2, 6}, *store, 8), std::nullopt);
}

TEST(AyahSnippetTest, PlacesWordsRightToLeftAndHidesFromTheFirstMisfit) {
    const SnippetRowLayout row(8);
    std::vector<QSizeF> eight(8, QSizeF(30.5, 20));
    // 8 × 30.5 + 7 × 8 = 300.
    EXPECT_EQ(row.sizeThatFits(eight, 200.0), QSizeF(200, 20));
    // The natural width is the upper limit, so a wider proposal does not stretch the row, and no
    // proposal gives the natural width too.
    EXPECT_EQ(row.sizeThatFits(eight, 500.0), QSizeF(300, 20));
    EXPECT_EQ(row.sizeThatFits(eight, std::nullopt), QSizeF(300, 20));
    EXPECT_EQ(row.sizeThatFits({}, 200.0), QSizeF(0, 0));

    struct Case {
        const char* name;
        std::vector<qreal> widths;
        qreal width;
        std::vector<qreal> lefts;
        std::size_t fitting;
    };
    // Each word starts 8 left of the one before: 200 - 30.5 = 169.5, then 169.5 - 8 - 30.5 = 131.
    // A hidden word is put at minus twice its own width, such as -61 for 30.5, so its whole frame
    // lies left of the area. In the fourth case the word of width 10 would have room at 82, but
    // showing it would leave a gap in the text.
    const Case cases[] = {
        {"300 in 200: five fit (5 × 30.5 + 4 × 8 = 184.5), the sixth would start at -23",
         std::vector<qreal>(8, 30.5), 200, {169.5, 131, 92.5, 54, 15.5, -61, -61, -61}, 5},
        {"a word overhanging by less than 0.5 is placed", {100, 92.6}, 200.2, {100.2, -0.4}, 2},
        {"an overhang beyond 0.5 is not", {100, 92.8}, 200.2, {100.2, -185.6}, 1},
        {"a short word after the first misfit stays hidden", {100, 150, 10}, 200, {100, -300, -20}, 1},
        {"no words", {}, 200, {}, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<QSizeF> sizes;
        for (const qreal width : test.widths) {
            sizes.emplace_back(width, 20);
        }
        // The area runs from y = 10 to 50, so words of height 20 are centred on 30 and keep their
        // size.
        const SnippetRowLayout::Placement placement = row.place(sizes, QRectF(0, 10, test.width, 40));
        EXPECT_EQ(placement.fitting, test.fitting);
        ASSERT_EQ(placement.frames.size(), test.lefts.size());
        for (std::size_t i = 0; i < test.lefts.size(); ++i) {
            // A tolerance is needed here because widths such as 92.6 have no exact binary form.
            EXPECT_NEAR(placement.frames[i].left(), test.lefts[i], 1e-9) << "word " << i;
            EXPECT_EQ(placement.frames[i].center().y(), 30) << "word " << i;
            EXPECT_EQ(placement.frames[i].size(), sizes[i]);
        }
    }
}

TEST(SnippetModelTest, HoldsThePagesOfItsWordsWhileInUse) {
    const auto store = splitAyahStore();
    FakePageFonts fonts({1, 2, 3});
    const auto registry = fonts.registry();
    SnippetModel model;

    const auto words = model.words({2, 6}, store, registry);
    ASSERT_TRUE(words);
    EXPECT_EQ(words->size(), 8u) << "twelve words: the first eight";
    EXPECT_EQ(words->front().fontName, FakePageFonts::fontName(2));
    EXPECT_EQ(words->back().fontName, FakePageFonts::fontName(3));
    EXPECT_EQ(model.heldPages(), (std::vector<qint64>{2, 3}));
    EXPECT_EQ(registry->holdCount(2), 1);
    EXPECT_EQ(registry->holdCount(3), 1);

    // The same ayah, store and registry: no lookup at all.
    const int calls = storeCalls(*store);
    EXPECT_EQ(model.words({2, 6}, store, registry), words);
    EXPECT_EQ(storeCalls(*store), calls);

    // Releasing also forgets the words, so the next call has to load them and take the holds
    // again.
    model.release();
    EXPECT_EQ(registry->holdCount(2), 0);
    EXPECT_EQ(registry->holdCount(3), 0);
    EXPECT_EQ(model.cached(), std::nullopt);
    EXPECT_TRUE(model.words({2, 6}, store, registry));
    EXPECT_EQ(registry->holdCount(2), 1);

    // Another ayah releases the old pages first.
    EXPECT_EQ(model.words({1, 1}, store, registry)->size(), 4u);
    EXPECT_EQ(registry->holdCount(2), 0);
    EXPECT_EQ(registry->holdCount(1), 1);

    // An edition switch: the same ayah from another store and registry leaves no hold in the old one.
    const auto nextStore = splitAyahStore();
    FakePageFonts nextFonts({1, 2, 3});
    const auto nextRegistry = nextFonts.registry();
    // The ayah alone does not identify the cached words: a new store and registry with the same
    // key must load again, or the hold on page 1 would stay in the old registry.
    EXPECT_TRUE(model.words({1, 1}, nextStore, nextRegistry));
    EXPECT_EQ(registry->holdCount(1), 0);
    EXPECT_EQ(nextRegistry->holdCount(1), 1);
}

TEST(SnippetModelTest, HoldsNothingWhenTheWordsCannotBeHad) {
    const auto store = splitAyahStore();
    FakePageFonts pageTwoOnly({2});
    const auto registry = pageTwoOnly.registry();
    SnippetModel model;
    // The words need pages 2 and 3 and the result is all or nothing: the hold on page 2 must not
    // outlive the failure on page 3.
    EXPECT_EQ(model.words({2, 6}, store, registry), std::nullopt) << "page 3 has no font";
    EXPECT_EQ(registry->holdCount(2), 0);
    EXPECT_TRUE(model.heldPages().empty());
    // The key is recorded although no words came back.
    EXPECT_EQ(model.loadedKey(), (MushafAyahKey{2, 6}));

    MushafDataset dataset = sampleMushafDataset();
    // Ayah 1:1 reduced to its end marker: one word, nothing to show.
    findLine(dataset, 1, 2)->lastWordId = 1;
    // The words go along with the shortened line, so that the line does not disagree with the word
    // list.
    dataset.words.erase(std::remove_if(dataset.words.begin(), dataset.words.end(),
                                       [](const MushafWord& word) { return word.id >= 2 && word.id <= 5; }),
                        dataset.words.end());
    const auto oneWord = std::make_shared<FaultyMushafStore>(dataset);
    EXPECT_EQ(model.words({1, 1}, oneWord, registry), std::nullopt);

    store->failing = {FaultyMushafStore::Operation::ayah};
    EXPECT_EQ(model.words({2, 6}, store, registry), std::nullopt);
    store->failing.clear();
    // The first registry lacks page 3 and would fail again for that reason, so the second try
    // needs one with all the pages.
    FakePageFonts all({1, 2, 3});
    EXPECT_TRUE(model.words({2, 6}, store, all.registry())) << "the next call tries again";
}

TEST(AyahSnippetViewTest, ReleasesItsPagesWhenScrolledOutAndHoldsThemAgain) {
    const auto store = splitAyahStore();
    FakePageFonts fonts({1, 2, 3});
    const auto registry = fonts.registry();

    QScrollArea area;
    area.setWidgetResizable(true);
    // Hiding the bar keeps it from taking width from the row; setValue() still scrolls.
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setSpacing(0);
    auto* snippet = new AyahSnippetView({2, 6}, store, registry);
    column->addWidget(snippet);
    auto* filler = new QWidget;
    // With a view of height 200, a filler of 1000 gives enough range to scroll to 800, where the
    // snippet is out of sight.
    filler->setFixedHeight(1000);
    column->addWidget(filler);
    area.setWidget(content);
    area.resize(300, 200);
    auto* appearance = new RowAppearance(area);
    appearance->watch(*snippet, [snippet](bool shown) { shown ? snippet->appear() : snippet->disappear(); });

    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    // The first holds come once the row has been shown, which may need some turns of the event
    // loop, so this polls. The checks after scrolling do not wait: the holds must have changed by
    // the time setValue() returns.
    QTRY_COMPARE(registry->holdCount(3), 1);
    EXPECT_EQ(registry->holdCount(2), 1);
    const AyahSnippetView::Scene scene = snippet->scene();
    ASSERT_EQ(scene.words.size(), 8u);
    EXPECT_EQ(scene.words.front().spokenText, store->ayah(2, 6)->words.front().text);
    EXPECT_GT(scene.words.front().frame.left(), scene.words[1].frame.left()) << "the first word is rightmost";

    area.verticalScrollBar()->setValue(800);
    EXPECT_EQ(registry->holdCount(2), 0);
    EXPECT_EQ(registry->holdCount(3), 0);
    area.verticalScrollBar()->setValue(0);
    EXPECT_EQ(registry->holdCount(2), 1);
    EXPECT_EQ(registry->holdCount(3), 1);

    // Another edition's store and registry for the same ayah: no hold stays in the old registry.
    const auto nextStore = splitAyahStore();
    FakePageFonts nextFonts({1, 2, 3});
    const auto nextRegistry = nextFonts.registry();
    snippet->setAyah({2, 6}, nextStore, nextRegistry);
    EXPECT_EQ(registry->holdCount(2), 0);
    EXPECT_EQ(nextRegistry->holdCount(2), 1);

    // Destroying the view has to free its holds as well. Qt takes a deleted child out of its
    // parent, so the scroll area does not delete it again.
    delete snippet;
    EXPECT_EQ(nextRegistry->holdCount(2), 0);
}

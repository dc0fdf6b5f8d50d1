/*
 * Lays out and draws pages of a real mushaf export, checking the geometry of the result and
 * writing images to look at. Page content from the shared edition is wrapped by readingState into
 * inputs with labels, highlights and covers. Those inputs go either to MushafPageScene::make,
 * whose scene is measured, or to a page view that is rendered; spreads take content and labels
 * directly. Tests that need the export start with REQUIRE_EXPORT, because the edition pointer is
 * null without one. They create their own fonts and unregister them at the end.
 */
#include "design/TarviloTheme.h"
#include "reader/mushaf/MushafNumerals.h"
#include "reader/mushaf/MushafPageFontRegistry.h"
#include "reader/mushaf/MushafPageScene.h"
#include "reader/mushaf/MushafPageView.h"
#include "reader/mushaf/MushafSpreadView.h"
#include "support/RealMushafEdition.h"
#include "support/RenderOutput.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

const test::RealMushafEdition* edition() {
    return test::RealMushafEdition::shared();
}

// This is a macro because GTEST_SKIP returns from the function it stands in; inside a helper it
// would leave only the helper, and the test would go on to use the null edition.
#define REQUIRE_EXPORT()                                                                                     \
    if (edition() == nullptr) {                                                                              \
        GTEST_SKIP() << "TARVILO_QUL_EXPORT does not name a QUL export folder";                              \
    }

// Fits one page's content, and is also handed to the spread view as its label source. A page
// without a juz gets an empty label instead of a lone prefix.
MushafPageLabels labelsFor(const MushafPageContent& content) {
    MushafPageLabels labels;
    labels.juz =
        content.juz ? QStringLiteral("الجزء ") + MushafNumerals::arabicIndic(*content.juz) : QString();
    labels.pageNumber = MushafNumerals::arabicIndic(content.number);
    labels.fontUnavailable = QStringLiteral("The page font is not available.");
    labels.surahPrefix = QStringLiteral("سورة");
    labels.bookmarkedAyah = QStringLiteral("Bookmarked ayah");
    // The %1 stays in the text as a placeholder, to be filled in per covered line.
    labels.coveredLine = QStringLiteral("Covered line %1");
    labels.coveredLineHint = QStringLiteral("starting with %1");
    labels.revealLine = QStringLiteral("Reveal line");
    return labels;
}

/// The state the page-42 checks draw: 2:255 selected, 2:253 playing with its third word recited, the
/// last-read ayah 2:254, the ribbon, and bookmarks on 2:253 and 2:256.
MushafPageInputs readingState(const MushafPageContent& content) {
    MushafPageInputs inputs;
    inputs.content = content;
    inputs.labels = labelsFor(content);
    if (content.number == 42) {
        // The highlight needs a word id, so the third word of 2:253 is looked up on the page
        // itself. The value stays 0 if the page has no such word.
        qint64 recited = 0;
        for (const MushafWord& word : content.words()) {
            if (word.surah == 2 && word.ayah == 253 && word.position == 3) {
                recited = word.id;
            }
        }
        // The order is the recited word, then the selected ayah, then the playing ayah.
        inputs.highlight = MushafHighlight{recited, MushafAyahKey(2, 255), MushafAyahKey(2, 253)};
        inputs.lastReadAyah = MushafAyahKey(2, 254);
        inputs.showsRibbon = true;
        // The lambda captures nothing, so it stays valid after the content is gone. An ayah
        // without a bookmark yields no token.
        inputs.bookmarkToken = [](const MushafAyahKey& key) -> std::optional<TarviloBookmarkFolderToken> {
            if (key == MushafAyahKey(2, 253)) {
                return TarviloBookmarkFolderToken::bookmarkFolderReflection;
            }
            if (key == MushafAyahKey(2, 256)) {
                return TarviloBookmarkFolderToken::bookmarkFolderMemorization;
            }
            return std::nullopt;
        };
    }
    if (content.number == 50) {
        // Covers a run of neighbouring lines, 3 to 5, and a separate one, 9, so both arrangements
        // are drawn.
        inputs.cover = MushafLineCover{{3, 4, 5, 9}, true};
    }
    return inputs;
}

/// Every word lies inside the text block, and every justified line of two or more words fills the block's
/// width to within a pixel without overlapping words.
void expectWordsPlaced(const MushafPageScene& scene) {
    const QRectF block = scene.textBlock;
    // Groups pointers to the scene's own words by row. They stay valid because the scene is
    // constant and outlives the map, and each group keeps the scene's word order, which the checks
    // below rely on.
    std::map<int, std::vector<const MushafPageScene::Word*>> byRow;
    for (const MushafPageScene::Word& word : scene.words) {
        EXPECT_GE(word.rect.left(), block.left() - 1) << word.word.location.toStdString();
        EXPECT_LE(word.rect.right(), block.right() + 1) << word.word.location.toStdString();
        EXPECT_GE(word.rect.top(), block.top() - 1) << word.word.location.toStdString();
        EXPECT_LE(word.rect.bottom(), block.bottom() + 1) << word.word.location.toStdString();
        byRow[word.row].push_back(&word);
    }
    for (const auto& [row, words] : byRow) {
        const MushafPageScene::Row& sceneRow = scene.rows[static_cast<std::size_t>(row)];
        // Only ayah rows are tested for spacing, and a single word has no neighbour to overlap and
        // cannot touch both edges.
        if (sceneRow.kind != MushafPageScene::Row::Kind::ayah || words.size() < 2) {
            continue;
        }
        for (std::size_t index = 1; index < words.size(); ++index) {
            // Words run from right to left, so a later word must end where the one before it
            // begins, or further left. The 0.01 absorbs rounding.
            EXPECT_LE(words[index]->rect.right(), words[index - 1]->rect.left() + 0.01)
                << "overlap at " << words[index]->word.location.toStdString();
        }
        // Centred rows and rows of curved pages need not reach the block's edges, so for them only
        // the containment and overlap checks apply.
        if (!sceneRow.isCentered && !scene.curved) {
            // The first word in reading order touches the right edge and the last one the left
            // edge.
            EXPECT_NEAR(words.front()->rect.right(), block.right(), 1.0) << "row " << row;
            EXPECT_NEAR(words.back()->rect.left(), block.left(), 1.0) << "row " << row;
        }
    }
}

QImage render(QWidget& widget, qreal devicePixelRatio, const QColor& background) {
    // The image is sized in device pixels: a widget of 480 by 704 at ratio 2 needs 960 by 1408.
    QImage image((QSizeF(widget.size()) * devicePixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    // The ratio must be set before the painter is opened, so that the widget's logical coordinates
    // fill the larger image.
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(background);
    QPainter painter(&image);
    // DrawChildren without DrawWindowBackground keeps the widget from filling its own background,
    // so the colour filled above stays visible wherever nothing is drawn.
    widget.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    // Ends painting before the image is returned, so no active painter still refers to it.
    painter.end();
    return image;
}

const std::pair<TarviloThemeID, const char*> kThemes[] = {
    {TarviloThemeID::light, "light"}, {TarviloThemeID::sepia, "sepia"}, {TarviloThemeID::dark, "dark"}};

TEST(MushafPageRealExportTest, PagesLayOutInsideTheTextBlock) {
    REQUIRE_EXPORT();
    const auto fonts = edition()->makeFonts();
    for (const qint64 number : {1, 2, 42, 50, 187, 604}) {
        SCOPED_TRACE(number);
        const MushafPageContent content = edition()->page(number);
        // The scale 1.6 gives fractional lengths that whole scales hide, for example a line height
        // of 38 * 1.6 = 60.8.
        for (const qreal scale : {1.0, 1.6}) {
            MushafPageInputs inputs = readingState(content);
            inputs.scale = scale;
            const MushafPageScene scene = MushafPageScene::make(inputs, fonts.get());
            // Stops here if the page font is missing, since word positions measured without it
            // would say nothing about the real layout.
            ASSERT_TRUE(scene.pageFontAvailable);
            EXPECT_FALSE(scene.notice.has_value());
            expectWordsPlaced(scene);
        }
    }
    fonts->unregisterAll();
}

TEST(MushafPageRealExportTest, ReadingStateOfPage42) {
    REQUIRE_EXPORT();
    const auto fonts = edition()->makeFonts();
    const MushafPageScene scene = MushafPageScene::make(readingState(edition()->page(42)), fonts.get());

    // An ayah can run over several rows and so have several bands, which is why distinct colour
    // tokens are counted and not bands. The state marks one selected and one playing ayah, hence
    // two.
    std::vector<TarviloColorToken> bandTokens;
    for (const MushafPageScene::Band& band : scene.bands) {
        if (std::find(bandTokens.begin(), bandTokens.end(), band.token) == bandTokens.end()) {
            bandTokens.push_back(band.token);
        }
    }
    EXPECT_EQ(bandTokens.size(), 2u);
    // Only the recited word, the third of 2:253, may carry a box; the other words of the playing
    // ayah have none.
    int boxes = 0;
    for (const MushafPageScene::Word& word : scene.words) {
        if (word.box) {
            ++boxes;
            EXPECT_EQ(word.word.ayah, 253);
            EXPECT_EQ(word.word.position, 3);
        }
    }
    EXPECT_EQ(boxes, 1);
    EXPECT_FALSE(scene.underlines.empty());
    ASSERT_EQ(scene.bookmarkDots.size(), 2u);
    for (const MushafPageScene::BookmarkDot& dot : scene.bookmarkDots) {
        // An even page: the dots stand 4 units inside the sheet's left edge.
        EXPECT_DOUBLE_EQ(dot.rect.left(), 4);
    }
    EXPECT_TRUE(scene.ribbon.has_value());
    EXPECT_FALSE(scene.selectedAyahWordRects().empty());
    fonts->unregisterAll();
}

TEST(MushafPageRealExportTest, RendersPagesAndSpreads) {
    REQUIRE_EXPORT();
    const auto fonts = edition()->makeFonts();
    for (const auto& [theme, themeName] : kThemes) {
        const QColor desk = TarviloTheme(theme).color(TarviloColorToken::desk);
        for (const qint64 number : {1, 2, 42, 50, 604}) {
            MushafPageView view;
            TarviloTheme::set(view, theme);
            view.setFonts(fonts);
            view.setInputs(readingState(edition()->page(number)));
            // The size hint is read after the inputs are set, so the view is sized for the page it
            // will draw.
            view.resize(view.sizeHint());
            for (const qreal ratio : {1.0, 2.0}) {
                const QImage image = render(view, ratio, desk);
                // The test treats an empty result from writeRender as a failed write. The ratio is
                // part of the name, so the two renders of a page do not overwrite each other.
                EXPECT_FALSE(test::writeRender(image, QStringLiteral("mushaf-page-%1-%2@%3x")
                                                          .arg(number)
                                                          .arg(QLatin1String(themeName))
                                                          .arg(ratio))
                                 .isEmpty());
            }
        }
        // The given page is the right one and the next number stands to its left, so these are the
        // spreads 1-2 and 603-604.
        for (const qint64 right : {1, 603}) {
            MushafSpreadView spread;
            TarviloTheme::set(spread, theme);
            spread.setFonts(fonts);
            // The function itself is passed, not its result, because the two pages of a spread
            // need different labels.
            spread.setLabels(labelsFor);
            spread.setScale(1);
            spread.setRibbonPage(right);
            spread.setPages(edition()->page(right), edition()->page(right + 1));
            spread.resize(spread.sizeHint());
            const QImage image = render(spread, 1, desk);
            EXPECT_FALSE(test::writeRender(image, QStringLiteral("mushaf-spread-%1-%2-%3")
                                                      .arg(right)
                                                      .arg(right + 1)
                                                      .arg(QLatin1String(themeName)))
                             .isEmpty());
        }
    }
    // Fonts registered after drawing still resolve.
    const auto later = edition()->makeFonts();
    const MushafPageScene scene = MushafPageScene::make(readingState(edition()->page(300)), later.get());
    EXPECT_TRUE(scene.pageFontAvailable);
    expectWordsPlaced(scene);
    later->unregisterAll();
    fonts->unregisterAll();
}

#undef REQUIRE_EXPORT

} // namespace

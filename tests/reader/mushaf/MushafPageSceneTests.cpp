/*
 * Builds page scenes from hand-made page contents and checks the positions, glyph choices,
 * highlights, covers and hit tests that come out, without any page widget. A test copies page
 * fonts into a temporary folder through SceneFonts, wraps a content in MushafPageInputs, changes
 * the fields it is about and hands the inputs and the font registry to MushafPageScene::make. The
 * scene is then read as plain data; the header test alone also paints it, to look at where the ink
 * falls. Expected positions are written out as numbers in sheet points, so a change to the page's
 * measures has to be carried into them.
 */
#include "design/TarviloTheme.h"
#include "reader/mushaf/DirectoryMushafPageFontProvider.h"
#include "reader/mushaf/MushafColorGlyphPalette.h"
#include "reader/mushaf/MushafPageFontRegistry.h"
#include "reader/mushaf/MushafPageScene.h"
#include "reader/support/PageFixtures.h"
#include "reader/support/TajweedPageFixtures.h"
#include "reader/tajweed/TajweedRunLayout.h"
#include "support/RenderOutput.h"
#include "support/TestFonts.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvilo;
using test::ayahLine;
using test::ayahWords;
using test::basmalahLine;
using test::joined;
using test::surahNameLine;
using test::TestFonts;

namespace {

/// Page fonts in a temporary folder: the fixture fonts p1..p3, or colour fonts under those names.
class SceneFonts {
public:
    // Leaving out page 1 alone separates a page's own font from the font of page 1, which draws
    // the basmalah on other pages too. With `none` the folder exists but stays empty.
    enum class Kind { plain, colour, none, withoutPage1 };

    // The folder is filled first and the registry made last, so the provider finds its files from
    // the first request on. For page 2 the file is p2.ttf whichever font it was copied from, which
    // lets a test change the kind of font without changing the page number.
    explicit SceneFonts(Kind kind) {
        for (int page = 1; page <= 3; ++page) {
            if (kind == Kind::none || (kind == Kind::withoutPage1 && page == 1)) {
                continue;
            }
            const QString source =
                kind == Kind::colour ? TestFonts::colourFont(page) : TestFonts::pageFont(page);
            QFile::copy(source, dir_.filePath(QStringLiteral("p%1.ttf").arg(page)));
        }
        registry = std::make_shared<MushafPageFontRegistry>(
            std::make_shared<DirectoryMushafPageFontProvider>(dir_.path()), 6, std::set<qint64>{1});
    }
    // The destructor's body runs before the members are destroyed, so the fonts are unregistered
    // while the folder holding their files still exists.
    ~SceneFonts() { registry->unregisterAll(); }

    std::shared_ptr<MushafPageFontRegistry> registry;

private:
    // Declared after the registry and therefore destroyed before it, files included. This is why
    // the unregistering can't be left to the registry's own destruction.
    QTemporaryDir dir_;
};

MushafPageLabels labels() {
    MushafPageLabels result;
    result.juz = QStringLiteral("juz");
    result.pageNumber = QStringLiteral("page");
    result.fontUnavailable = QStringLiteral("no font");
    result.surahPrefix = QStringLiteral("prefix");
    result.bookmarkedAyah = QStringLiteral("bookmark");
    result.coveredLine = QStringLiteral("line %1");
    result.coveredLineHint = QStringLiteral("starts %1");
    result.revealLine = QStringLiteral("reveal");
    return result;
}

// Takes the content by value and moves it in, so a test can keep its own copy for further cases.
// Fields not set here keep their defaults, and tests overwrite what they need before making the
// scene. At scale 1 the expected numbers are plain sheet points.
MushafPageInputs inputs(MushafPageContent content, qreal scale = 1) {
    MushafPageInputs result;
    result.content = std::move(content);
    result.labels = labels();
    result.scale = scale;
    return result;
}

/// Page `number` of `edition`: 15 justified lines of three words, ayah 1 of surah 2 onwards, words from 1.
MushafPageContent fullPage(qint64 number, MushafLayoutEdition edition = MushafLayoutEdition::madinah1405) {
    return test::content(number, test::plainLines(1, 15, 1, 2, 1), edition);
}

std::vector<const MushafPageScene::Word*> wordsOfRow(const MushafPageScene& scene, int row) {
    std::vector<const MushafPageScene::Word*> result;
    for (const MushafPageScene::Word& word : scene.words) {
        if (word.row == row) {
            result.push_back(&word);
        }
    }
    return result;
}

/// Where the header's labels are drawn: the bounds of the ink inside each label's rectangle when the scene is
/// painted by a painter in `direction`, as a page widget's painter is in an interface of that direction.
std::pair<QRect, QRect> headerInk(const MushafPageScene& scene, Qt::LayoutDirection direction) {
    // One pixel stands for one unit of the scene, so positions found in the image compare directly
    // with the scene's rectangles.
    QImage image(scene.sheet.size().toSize(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        // The painter has its own scope so that it has finished with the image before the ink is
        // read from it.
        QPainter painter(&image);
        painter.setLayoutDirection(direction);
        scene.paint(painter);
    }
    const QColor paper = TarviloTheme(scene.theme).color(TarviloColorToken::paper);
    const auto inkIn = [&](const QRectF& rect) {
        // The rectangle grows to whole pixels, so ink on a fractional edge isn't cut off. Bounds
        // found in the copied piece count from that piece's corner; adding the corner back turns
        // them into sheet positions again.
        const QRect area = rect.toAlignedRect();
        return test::inkBounds(image.copy(area), paper).translated(area.topLeft());
    };
    return {inkIn(scene.juzLabel.rect), inkIn(scene.surahLabel.rect)};
}

TEST(MushafPageSceneTest, TheHeaderKeepsTheJuzLeftAndTheSurahRightInEitherInterfaceDirection) {
    SceneFonts fonts(SceneFonts::Kind::plain);
    MushafPageInputs page = inputs(fullPage(1));
    // Arabic text runs right to left by itself, so an alignment that followed the text or the
    // painter's direction would move these labels to the other side. The Latin text from labels()
    // would not put the first of these to the test.
    page.labels.juz = QStringLiteral("الجزء الثاني والعشرون");
    page.content.headerSurah.nameArabic = QStringLiteral("فاطر");
    const MushafPageScene scene = MushafPageScene::make(page, fonts.registry.get());
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction == Qt::LeftToRight ? "left to right" : "right to left");
        const auto [juz, surah] = headerInk(scene, direction);
        ASSERT_FALSE(juz.isEmpty());
        ASSERT_FALSE(surah.isEmpty());
        // The juz begins at the header's left inset, the surah ends at its right one, with room between.
        EXPECT_LE(juz.left() - scene.juzLabel.rect.left(), 3);
        // QRect::right() names the last pixel inside, one less than the edge that QRectF::right()
        // gives, so even ink that touches the edge measures 1 here. The allowance of 3 also leaves
        // room for the blank margin a glyph carries.
        EXPECT_LE(scene.surahLabel.rect.right() - surah.right(), 3);
        EXPECT_GT(surah.left() - juz.right(), scene.sheet.width() / 4);
    }
}

TEST(MushafPageSceneTest, FramesTheSheetHeaderRibbonAndFooterAtEveryScale) {
    SceneFonts fonts(SceneFonts::Kind::plain);
    // The same numbers are multiplied by the scale throughout, so a measure that was left unscaled
    // passes at 1 and fails at 2.
    for (const qreal scale : {1.0, 2.0}) {
        for (const bool ribbon : {false, true}) {
            SCOPED_TRACE(testing::Message() << "scale " << scale << " ribbon " << ribbon);
            MushafPageInputs page = inputs(fullPage(1), scale);
            page.showsRibbon = ribbon;
            const MushafPageScene scene = MushafPageScene::make(page, fonts.registry.get());
            EXPECT_EQ(scene.sheet, QRectF(0, 0, 480 * scale, 704 * scale));
            // The ribbon covers 36 to 54 across, so the juz label has to start 8 points after it,
            // at 62. Without a ribbon it starts 22 points in, the same inset that the surah label
            // keeps on the right: 480 - 22 = 458.
            EXPECT_DOUBLE_EQ(scene.juzLabel.rect.left(), (ribbon ? 62 : 22) * scale);
            EXPECT_DOUBLE_EQ(scene.surahLabel.rect.right(), 458 * scale);
            EXPECT_DOUBLE_EQ(scene.footerLabel.rect.bottom(), 698 * scale);
            EXPECT_EQ(scene.outerRule, QRectF(16 * scale, 34 * scale, 448 * scale, 638 * scale));
            EXPECT_EQ(scene.innerPanel, QRectF(22.5 * scale, 40.5 * scale, 435 * scale, 625 * scale));
            // The text block is 15 rows of 38 points: 68 + 570 = 638, which is where the last row
            // ends.
            EXPECT_EQ(scene.textBlock, QRectF(48 * scale, 68 * scale, 384 * scale, 570 * scale));
            if (ribbon) {
                ASSERT_TRUE(scene.ribbon);
                EXPECT_EQ(*scene.ribbon, QRectF(36 * scale, -4 * scale, 18 * scale, 58 * scale));
                // The ribbon begins 4 points above the sheet, so the bounds of the scene reach
                // further than the sheet itself. A buffer sized by the sheet alone would cut the
                // ribbon's top off.
                EXPECT_DOUBLE_EQ(scene.bounds().top(), -4 * scale);
            } else {
                EXPECT_FALSE(scene.ribbon);
            }
            EXPECT_EQ(scene.rows.size(), 15u);
            EXPECT_DOUBLE_EQ(scene.rows.front().rect.top(), 68 * scale);
            EXPECT_DOUBLE_EQ(scene.rows.back().rect.bottom(), 638 * scale);
        }
    }
}

TEST(MushafPageSceneTest, BookmarkDotsStandBesideTheOuterEdgeOnceALineInTheFirstAyahsColour) {
    SceneFonts fonts(SceneFonts::Kind::plain);
    // Line 1 opens ayahs 1 and 2 (both bookmarked); line 2 only continues ayah 2; line 3 opens ayah 3.
    const std::vector<MushafPageContent::Line> lines = {
        ayahLine(1, joined(ayahWords(1, 2, 1, 2), ayahWords(3, 2, 2, 1))),
        ayahLine(2, ayahWords(4, 2, 2, 3, 2)),
        ayahLine(3, ayahWords(7, 2, 3, 3)),
    };
    const auto token = [](const MushafAyahKey& key) -> std::optional<TarviloBookmarkFolderToken> {
        if (key == MushafAyahKey(2, 1) || key == MushafAyahKey(2, 3)) {
            return TarviloBookmarkFolderToken::bookmarkFolderReview;
        }
        if (key == MushafAyahKey(2, 2)) {
            return TarviloBookmarkFolderToken::bookmarkFolderCustom;
        }
        return std::nullopt;
    };
    // Page 1 has its outer edge on the right and page 2 on the left. The 8-point dot then covers
    // 468 to 476 or 4 to 12, in the margin between the outer rule, at 464 or 16, and the edge of
    // the sheet.
    for (const qint64 page : {1, 2}) {
        SCOPED_TRACE(page);
        MushafPageInputs in = inputs(test::content(page, lines));
        in.bookmarkToken = token;
        const MushafPageScene scene = MushafPageScene::make(in, fonts.registry.get());
        ASSERT_EQ(scene.bookmarkDots.size(), 2u);
        EXPECT_EQ(scene.bookmarkDots[0].line, 1);
        EXPECT_EQ(scene.bookmarkDots[0].ayah, MushafAyahKey(2, 1));
        EXPECT_EQ(scene.bookmarkDots[0].token, TarviloBookmarkFolderToken::bookmarkFolderReview);
        EXPECT_EQ(scene.bookmarkDots[1].line, 3);
        for (const MushafPageScene::BookmarkDot& dot : scene.bookmarkDots) {
            EXPECT_EQ(dot.rect.size(), QSizeF(8, 8));
            if (page == 1) {
                EXPECT_DOUBLE_EQ(dot.rect.right(), 476);
            } else {
                EXPECT_DOUBLE_EQ(dot.rect.left(), 4);
            }
        }
        EXPECT_DOUBLE_EQ(scene.bookmarkDots[1].rect.center().y(), scene.rows[2].rect.center().y());
    }
}

TEST(MushafPageSceneTest, CurvedPagesSpreadOrCentreTheirRows) {
    SceneFonts fonts(SceneFonts::Kind::plain);
    std::vector<MushafPageContent::Line> lines;
    for (qint64 line = 1; line <= 8; ++line) {
        lines.push_back(ayahLine(line, ayahWords(1 + 2 * line, 1, line, 2), true));
    }
    struct Case {
        MushafCurvedPlacement placement;
        qreal rowHeight;
        qreal firstTop;
    };
    // Spread rows share the whole block: 570 / 8 = 71.25 each, starting at 68. Centred rows keep
    // the usual 38 points and take 8 * 38 = 304, so half of the remaining 266 goes above them and
    // the first row starts at 68 + 133 = 201.
    const Case cases[] = {
        {MushafCurvedPlacement::spread, 71.25, 68},
        {MushafCurvedPlacement::centered, 38, 68 + (570 - 8 * 38) / 2.0},
    };
    for (const Case& c : cases) {
        MushafPageInputs in = inputs(test::content(1, lines));
        in.curvedPlacement = c.placement;
        const MushafPageScene scene = MushafPageScene::make(in, fonts.registry.get());
        EXPECT_TRUE(scene.curved);
        ASSERT_EQ(scene.rows.size(), 8u);
        EXPECT_DOUBLE_EQ(scene.rows[0].rect.height(), c.rowHeight);
        EXPECT_DOUBLE_EQ(scene.rows[0].rect.top(), c.firstTop);
        EXPECT_DOUBLE_EQ(scene.textBlock.height(), 570);
        // Two words of a curved line are spread wider than their natural gap and centred.
        const auto row = wordsOfRow(scene, 0);
        ASSERT_EQ(row.size(), 2u);
        // The first word stands on the right, so the gap runs from the second word's right edge to
        // the first word's left edge. The natural gap is 4 points, and 240 is the middle of the 48
        // to 432 text block.
        EXPECT_GT(row[0]->rect.left() - row[1]->rect.right(), 4);
        EXPECT_NEAR((row[0]->rect.right() + row[1]->rect.left()) / 2, 240, 1e-9);
    }
}

TEST(MushafPageSceneTest, IndoPakPagesCentreTheOpeningPagesAndFitWideLines) {
    SceneFonts fonts(SceneFonts::Kind::plain);
    // Thirty words of one em each (U+FB54) are far wider than the line at the edition's word size.
    std::vector<MushafWord> wide;
    for (qint64 index = 0; index < 30; ++index) {
        // The ids 4, 260, 516 and so on are distinct yet equal modulo 256, which lets thirty
        // separate words share one glyph and so one width.
        wide.push_back(test::word(4 + 256 * index, 2, 1, index + 1));
    }
    const std::vector<MushafPageContent::Line> lines = {ayahLine(1, wide),
                                                        ayahLine(2, ayahWords(1, 2, 2, 3))};
    // Both pages have two rows, 76 points in all. Page 1 is an opening page, so its rows start at
    // 68 + (570 - 76) / 2 = 315, while page 3 starts at the top of the block with the same lines.
    for (const qint64 page : {1, 3}) {
        SCOPED_TRACE(page);
        const MushafPageScene scene = MushafPageScene::make(
            inputs(test::content(page, lines, MushafLayoutEdition::indopak15)), fonts.registry.get());
        ASSERT_EQ(scene.rows.size(), 2u);
        EXPECT_DOUBLE_EQ(scene.rows[0].rect.top(), page == 1 ? 68 + (570 - 76) / 2.0 : 68);
        ASSERT_TRUE(scene.rows[0].fontSize);
        // The size has to shrink for the words and their gaps together. Thirty words have 29 gaps
        // of at least 4 points, 116 in all, which leaves 384 - 116 = 268 points for the words, or
        // less than 9 points for a word one em wide.
        EXPECT_LT(*scene.rows[0].fontSize, scene.metrics.wordFontSize());
        const auto row = wordsOfRow(scene, 0);
        EXPECT_GE(row.back()->rect.left(), scene.textBlock.left());
        EXPECT_LE(row.front()->rect.right(), scene.textBlock.right());
        for (std::size_t index = 1; index < row.size(); ++index) {
            EXPECT_GE(row[index - 1]->rect.left() - row[index]->rect.right(), 4 - 1e-6);
        }
        ASSERT_TRUE(scene.rows[1].fontSize);
        EXPECT_DOUBLE_EQ(*scene.rows[1].fontSize, scene.metrics.wordFontSize())
            << "a line that fits keeps its size";
    }
}

TEST(MushafPageSceneTest, MissingFontsLeaveANoticeOrAnEmptyBasmalahRow) {
    SceneFonts none(SceneFonts::Kind::none);
    // Without its own font a page keeps its frame and labels but gets no rows or words, so code
    // that reads the scene can't count on 15 rows being there. The notice is as wide as the text
    // block and centred in it.
    const MushafPageScene missing = MushafPageScene::make(inputs(fullPage(2)), none.registry.get());
    EXPECT_FALSE(missing.pageFontAvailable);
    ASSERT_TRUE(missing.notice);
    EXPECT_EQ(missing.notice->text, QStringLiteral("no font"));
    EXPECT_DOUBLE_EQ(missing.notice->rect.width(), 384);
    EXPECT_DOUBLE_EQ(missing.notice->rect.center().x(), 240);
    EXPECT_EQ(missing.juzLabel.text, QStringLiteral("juz"));
    EXPECT_EQ(missing.footerLabel.text, QStringLiteral("page"));
    EXPECT_TRUE(missing.rows.empty());
    EXPECT_TRUE(missing.words.empty());

    SceneFonts withoutBasmalah(SceneFonts::Kind::withoutPage1);
    MushafPageContent page =
        test::content(2, {surahNameLine(1, 2), basmalahLine(2), ayahLine(3, ayahWords(1, 2, 1, 3))});
    page.basmalah = ayahWords(100, 1, 1, 4);
    const MushafPageScene scene = MushafPageScene::make(inputs(page), withoutBasmalah.registry.get());
    EXPECT_TRUE(scene.pageFontAvailable);
    EXPECT_FALSE(scene.basmalahFontAvailable);
    ASSERT_EQ(scene.rows.size(), 3u);
    EXPECT_EQ(scene.rows[1].kind, MushafPageScene::Row::Kind::basmalah);
    EXPECT_DOUBLE_EQ(scene.rows[1].rect.height(), 38);
    EXPECT_TRUE(wordsOfRow(scene, 1).empty());
    EXPECT_DOUBLE_EQ(scene.rows[2].rect.top(), 68 + 2 * 38);
}

TEST(MushafPageSceneTest, SurahFramesCarryThePrefixedNameAndTakeTapsOnlyWhenAsked) {
    SceneFonts fonts(SceneFonts::Kind::plain);
    const MushafPageContent page =
        test::content(2, {surahNameLine(1, 2), ayahLine(2, ayahWords(1, 2, 1, 3))});
    for (const bool tappable : {false, true}) {
        MushafPageInputs in = inputs(page);
        in.surahTappable = tappable;
        const MushafPageScene scene = MushafPageScene::make(in, fonts.registry.get());
        ASSERT_EQ(scene.surahFrames.size(), 1u);
        const MushafPageScene::SurahFrame& frame = scene.surahFrames[0];
        // The frame is centred on the text block: 85 + 310 / 2 = 240. Its name gets 252 of the 310
        // points, which leaves 29 at either end.
        EXPECT_EQ(frame.rect, QRectF(85, 68, 310, 38));
        EXPECT_EQ(frame.name.text, QStringLiteral("prefix ") + test::surah(2).nameArabic);
        EXPECT_DOUBLE_EQ(frame.name.rect.width(), 252);
        // The frame is laid out the same in both cases and only the hit test changes, so a tap on
        // a frame that isn't tappable finds nothing, not some element beneath it.
        EXPECT_EQ(scene.hitTest(frame.rect.center()).kind,
                  tappable ? MushafPageScene::Hit::Kind::surahFrame : MushafPageScene::Hit::Kind::none);
    }
    MushafPageContent longName = page;
    std::get<MushafPageContent::SurahName>(longName.lines[0].kind).surah.nameArabic =
        QString(200, QChar(0x0628));
    const MushafPageScene scene = MushafPageScene::make(inputs(longName), fonts.registry.get());
    const MushafPageScene::Label& name = scene.surahFrames[0].name;
    // Two hundred letters don't fit 252 points even at the smallest size, so both steps are seen:
    // the size stops at 19 * 0.7 = 13.3 and the text is then shortened.
    EXPECT_DOUBLE_EQ(name.size, 19 * 0.7) << "shrunk no further than 0.7";
    EXPECT_LT(name.text.size(), 200) << "then elided";
}

TEST(MushafPageSceneTest, ColourGlyphPagesChooseThePaletteByThemeAndTajweed) {
    SceneFonts fonts(SceneFonts::Kind::colour);
    MushafPageContent page =
        test::content(3, {ayahLine(1, ayahWords(1, 2, 1, 3)), ayahLine(2, ayahWords(4, 2, 2, 3))},
                      MushafLayoutEdition::madinah1441);
    struct Case {
        TarviloThemeID theme;
        bool tajweed;
        int palette;
    };
    // Light and sepia share a palette and dark has its own, both with tajweed colours and without.
    const Case cases[] = {{TarviloThemeID::light, true, 0},
                          {TarviloThemeID::sepia, true, 0},
                          {TarviloThemeID::dark, true, 1},
                          {TarviloThemeID::light, false, 3},
                          {TarviloThemeID::dark, false, 4}};
    for (const Case& c : cases) {
        MushafPageInputs in = inputs(page);
        in.theme = c.theme;
        in.colorGlyphTajweed = c.tajweed;
        // Word 2 of ayah 2:1 is recited; ayah 2:2 is selected, and its word 5 is recited in the second pass.
        in.highlight.currentWordId = 2;
        const MushafPageScene scene = MushafPageScene::make(in, fonts.registry.get());
        ASSERT_EQ(scene.words.size(), 6u);
        for (const MushafPageScene::Word& word : scene.words) {
            const auto* glyph = std::get_if<MushafPageScene::ColorGlyph>(&word.content);
            ASSERT_NE(glyph, nullptr);
            const int plain = MushafColorGlyphPalette::index(c.theme, false);
            // A recited word outside a selected ayah falls back to the theme's palette without
            // tajweed colours and gets a box. Where tajweed is already off the two palettes are
            // the same, so there the box alone sets the word apart.
            EXPECT_EQ(glyph->view.palette, word.word.id == 2 ? plain : c.palette) << word.word.id;
            EXPECT_EQ(word.box.has_value(), word.word.id == 2);
            if (word.word.id <= 4) {
                EXPECT_GT(word.rect.width(), 0);
            }
        }
        // The highlight's fields are the recited word, the selected ayah and the playing ayah, in
        // this order. Ids run from 1 in page order, so the recited word 5 is `words[4]`.
        in.highlight = MushafHighlight{5, MushafAyahKey(2, 2), std::nullopt};
        const MushafPageScene selected = MushafPageScene::make(in, fonts.registry.get());
        const auto& recited = selected.words[4];
        EXPECT_EQ(std::get<MushafPageScene::ColorGlyph>(recited.content).view.palette, c.palette)
            << "inside the selected ayah the recited word keeps its palette";
        EXPECT_FALSE(recited.box);
    }
}

TEST(MushafPageSceneTest, AColourFontWithoutTablesLeavesZeroWidthPlaceholders) {
    // The edition asks for colour glyphs, but the fixture's plain fonts have no colour tables.
    SceneFonts fonts(SceneFonts::Kind::plain);
    const MushafPageContent page =
        test::content(3, {ayahLine(1, ayahWords(1, 2, 1, 3))}, MushafLayoutEdition::madinah1441);
    const MushafPageScene scene = MushafPageScene::make(inputs(page), fonts.registry.get());
    ASSERT_EQ(scene.words.size(), 3u);
    for (const MushafPageScene::Word& word : scene.words) {
        EXPECT_TRUE(std::holds_alternative<MushafPageScene::Placeholder>(word.content));
        // The words stay in the scene with the full row height and no width, so code that goes
        // through `words` still finds each of them.
        EXPECT_EQ(word.rect.size(), QSizeF(0, 38));
    }
}

TEST(MushafPageSceneTest, BasmalahWordsTakeNoTapBoxBandOrAnchor) {
    SceneFonts fonts(SceneFonts::Kind::plain);
    MushafPageContent page = test::content(2, {basmalahLine(1), ayahLine(2, ayahWords(1, 2, 1, 3))});
    page.basmalah = ayahWords(101, 1, 1, 4);
    MushafPageInputs in = inputs(page);
    // Recited word, selection, playing ayah and last-read ayah all point at the basmalah's own
    // words, 101 to 104 of ayah 1:1. Nothing may come of it on page 2, where these words are an
    // ornament and not part of the page's ayahs.
    in.highlight = MushafHighlight{102, MushafAyahKey(1, 1), MushafAyahKey(1, 1)};
    in.lastReadAyah = MushafAyahKey(1, 1);
    const MushafPageScene scene = MushafPageScene::make(in, fonts.registry.get());
    const auto basmalah = wordsOfRow(scene, 0);
    ASSERT_EQ(basmalah.size(), 4u);
    for (const MushafPageScene::Word* word : basmalah) {
        EXPECT_EQ(word->role, MushafPageScene::Word::Role::basmalah);
        EXPECT_FALSE(word->box);
        EXPECT_EQ(scene.hitTest(word->rect.center()).kind, MushafPageScene::Hit::Kind::none);
        // Drawn with page 1's font at the basmalah size.
        const auto& text = std::get<MushafPageScene::GlyphText>(word->content);
        EXPECT_EQ(text.fontName, TestFonts::pagePostScriptName(1));
        // The basmalah is set at 22.5 * 1.5 = 33.75 points, whatever size the page's own words
        // have.
        EXPECT_DOUBLE_EQ(text.size, 22.5 * 1.5);
    }
    EXPECT_TRUE(scene.bands.empty());
    EXPECT_TRUE(scene.underlines.empty());
    EXPECT_TRUE(scene.selectedAyahWordRects().empty());
    // The centred basmalah stands in the middle of the line.
    EXPECT_NEAR((basmalah.front()->rect.right() + basmalah.back()->rect.left()) / 2, 240, 1e-6);
}

TEST(MushafPageSceneTest, HighlightsBandTheAyahsBoxTheRecitedWordAndUnderlineTheLastRead) {
    SceneFonts fonts(SceneFonts::Kind::plain);
    // Ayah 2:1 runs over lines 1 and 2; ayah 2:2 follows on line 2.
    const MushafPageContent page =
        test::content(3, {ayahLine(1, ayahWords(1, 2, 1, 3)),
                          ayahLine(2, joined(ayahWords(4, 2, 1, 1, 4), ayahWords(5, 2, 2, 2)))});
    MushafPageInputs in = inputs(page);
    in.highlight = MushafHighlight{6, MushafAyahKey(2, 1), MushafAyahKey(2, 2)};
    in.lastReadAyah = MushafAyahKey(2, 2);
    const MushafPageScene scene = MushafPageScene::make(in, fonts.registry.get());
    ASSERT_EQ(scene.bands.size(), 3u);
    EXPECT_EQ(scene.bands[0].token, TarviloColorToken::hlAyah);
    EXPECT_EQ(scene.bands[1].token, TarviloColorToken::hlAyah)
        << "line 2 lists its bands in first-word order";
    EXPECT_EQ(scene.bands[2].token, TarviloColorToken::hlPlayAyah);
    const std::vector<QRectF> selected = scene.selectedAyahWordRects();
    ASSERT_EQ(selected.size(), 4u) << "the selected ayah's words on both lines";
    EXPECT_LT(selected[0].bottom(), selected[3].top());
    ASSERT_EQ(scene.underlines.size(), 1u);
    EXPECT_NEAR(scene.underlines[0].bottom(), scene.rows[1].rect.bottom() - 1, 1e-9);
    for (const MushafPageScene::Word& word : scene.words) {
        EXPECT_EQ(word.box.has_value(), word.word.id == 6);
    }
}

TEST(MushafPageSceneTest, CoveredLinesShowTheHintAndKeepRecitationVisible) {
    SceneFonts fonts(SceneFonts::Kind::plain);
    const MushafPageContent page =
        test::content(3, {ayahLine(1, ayahWords(1, 2, 1, 3)), ayahLine(2, ayahWords(4, 2, 2, 3)),
                          ayahLine(3, ayahWords(7, 2, 3, 1))});
    for (const bool hint : {true, false}) {
        SCOPED_TRACE(hint);
        MushafPageInputs in = inputs(page);
        in.cover = MushafLineCover{{2, 3}, hint};
        in.highlight.currentWordId = 6;
        const MushafPageScene scene = MushafPageScene::make(in, fonts.registry.get());
        ASSERT_EQ(scene.covers.size(), 2u);
        const auto line2 = wordsOfRow(scene, 1);
        ASSERT_EQ(line2.size(), 3u);
        // Words 4, 5 and 6 are all laid out, and `drawn` decides what is painted. With the hint
        // on, word 4 is drawn in the muted colour and the others are left out; with it off none is
        // drawn.
        EXPECT_EQ(line2[0]->drawn, hint);
        EXPECT_FALSE(line2[1]->drawn);
        EXPECT_FALSE(line2[2]->drawn);
        EXPECT_GT(line2[1]->rect.width(), 0) << "hidden words keep their place";
        EXPECT_TRUE(line2[2]->box) << "the recited word is boxed even under the cover";
        EXPECT_EQ(std::get<MushafPageScene::GlyphText>(line2[0]->content).color,
                  TarviloColorToken::textMuted);
        const MushafPageScene::Cover& cover = scene.covers[0];
        EXPECT_EQ(cover.line, 2);
        // The cover leaves 4 points free above and below within the row: 38 - 8 = 30.
        EXPECT_DOUBLE_EQ(cover.rect.top(), scene.rows[1].rect.top() + 4);
        EXPECT_DOUBLE_EQ(cover.rect.height(), 30);
        if (hint) {
            // The cover starts 2 points to the right of the second word, so it hides the rest of
            // the line from there to the left.
            EXPECT_NEAR(cover.rect.right(), line2[1]->rect.right() + 2, 1e-9) << "the hint stays uncovered";
            EXPECT_EQ(cover.accessibleLabel, QStringLiteral("line 2 starts w4"));
        } else {
            EXPECT_EQ(cover.accessibleLabel, QStringLiteral("line 2"));
        }
        // The hint of a one-word line would give away the whole line, so the word stays hidden and
        // unnamed even when hints are on.
        EXPECT_EQ(scene.covers[1].accessibleLabel, QStringLiteral("line 3")) << "a one-word line has no hint";
        EXPECT_FALSE(wordsOfRow(scene, 2)[0]->drawn);
        // The whole line reveals; its words take no taps of their own.
        EXPECT_EQ(scene.hitTest(line2[1]->rect.center()),
                  (MushafPageScene::Hit{MushafPageScene::Hit::Kind::cover, 0}));
        EXPECT_EQ(scene.hitTest(wordsOfRow(scene, 0)[0]->rect.center()).kind,
                  MushafPageScene::Hit::Kind::word);
    }
    // An empty hint pattern drops the hint from the spoken label although a first word is passed
    // in.
    MushafPageLabels noHintText = labels();
    noHintText.coveredLineHint.clear();
    EXPECT_EQ(MushafPageScene::coveredLineLabel(noHintText, 4, test::word(1, 1, 1, 1)),
              QStringLiteral("line 4"));
}

TEST(MushafPageSceneTest, TajweedLayerWordsAreColouredTextAndTheRestShrinksToTheirSize) {
    test::TajweedTestFont tajweedFont;
    // The tajweed layer is shaped with a font from the system, so the test is skipped where that
    // font is missing.
    if (!tajweedFont.isAvailable()) {
        GTEST_SKIP() << "Amiri Quran (fonts-hosny-amiri) is not installed";
    }
    SceneFonts fonts(SceneFonts::Kind::plain);
    // Basmalah, ayah 2:1 (words 1-3), ayah 2:2 (4-6), ayah 2:3 (7-9) on a covered line.
    MushafPageContent page =
        test::content(2, {basmalahLine(1), ayahLine(2, ayahWords(1, 2, 1, 3)),
                          ayahLine(3, ayahWords(4, 2, 2, 3)), ayahLine(4, ayahWords(7, 2, 3, 3))});
    page.basmalah = ayahWords(101, 1, 1, 4);
    const std::vector<TajweedWord> layerWords = {
        test::colouredWord(1, 2, 1, 1), test::colouredWord(2, 2, 1, 2), test::colouredWord(4, 2, 2, 1),
        test::colouredWord(8, 2, 3, 2), test::colouredWord(101, 1, 1, 1)};
    const auto layer = tajweedFont.layer(layerWords);

    enum class Expect { coloured, plain, muted, glyph, basmalahGlyph };
    struct Case {
        const char* name;
        MushafHighlight highlight;
        qint64 wordId;
        Expect expect;
    };
    const Case cases[] = {
        {"a layer word in its group colours", {}, 1, Expect::coloured},
        {"the recited word outside the selected ayah loses its colours",
         {2, std::nullopt, {}},
         2,
         Expect::plain},
        {"the recited word inside the selected ayah keeps them",
         {2, MushafAyahKey(2, 1), {}},
         2,
         Expect::coloured},
        {"a word of the playing ayah keeps them",
         {std::nullopt, std::nullopt, MushafAyahKey(2, 2)},
         4,
         Expect::coloured},
        {"a word the layer lacks is glyph text at the tajweed size", {}, 3, Expect::glyph},
        {"a covered word is muted tajweed text", {}, 8, Expect::muted},
        {"a covered word the layer lacks is muted glyph text", {}, 9, Expect::glyph},
        {"basmalah words never use tajweed text", {}, 101, Expect::basmalahGlyph},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MushafPageInputs in = inputs(page);
        in.tajweed = layer;
        in.highlight = c.highlight;
        in.cover = MushafLineCover{{4}, false};
        const MushafPageScene scene = MushafPageScene::make(in, fonts.registry.get());
        const auto word = std::find_if(scene.words.begin(), scene.words.end(),
                                       [&](const MushafPageScene::Word& w) { return w.word.id == c.wordId; });
        ASSERT_NE(word, scene.words.end());
        const qreal tajweedSize = scene.metrics.tajweedWordFontSize();
        // Words without tajweed text end here. Ayah words take the smaller tajweed size so that a
        // line doesn't mix two sizes, the basmalah keeps its own 33.75, and neither offers a
        // rectangle to the hover card.
        if (c.expect == Expect::glyph || c.expect == Expect::basmalahGlyph) {
            const auto* text = std::get_if<MushafPageScene::GlyphText>(&word->content);
            ASSERT_NE(text, nullptr);
            EXPECT_DOUBLE_EQ(text->size, c.expect == Expect::glyph ? tajweedSize : 22.5 * 1.5);
            EXPECT_EQ(scene.tajweedWordRect(c.wordId), std::nullopt);
            continue;
        }
        const auto* text = std::get_if<MushafPageScene::TajweedText>(&word->content);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->fontName, u"AmiriQuran-Regular"_qs);
        EXPECT_DOUBLE_EQ(text->size, tajweedSize);
        const TajweedWord& entry = layer->words.at(c.wordId);
        // The expected runs are derived from the layer's entry: the second argument drops the rule
        // colours, which is what plain and muted words need. Muted words then have the colour of
        // each run replaced.
        std::vector<TajweedTextRun> expected =
            TajweedText::runs(entry, c.expect != Expect::coloured, std::nullopt);
        for (TajweedTextRun& run : expected) {
            if (c.expect == Expect::muted) {
                run.foreground = TarviloColorToken::textMuted;
            }
        }
        EXPECT_EQ(text->runs(), expected);
        if (c.expect == Expect::coloured) {
            // At least two runs must differ from the ordinary ink colour. Without this the
            // comparison above could pass on an entry that has no colours at all.
            EXPECT_GE(std::count_if(expected.begin(), expected.end(),
                                    [](const TajweedTextRun& run) {
                                        return run.foreground != TarviloColorToken::inkQuran;
                                    }),
                      2);
        }
        // The word is laid out at its shaped size, and only tappable tajweed words are followed by the card.
        const qreal factor = tajweedSize / MushafPageScene::TajweedText::shapingSize;
        // The layout is shaped once at a fixed size and scaled when placed, so its width has to be
        // multiplied by the same factor as its glyphs.
        EXPECT_NEAR(word->rect.width(), text->layout->size().width() * factor, 1e-6);
        EXPECT_GT(word->rect.width(), 0);
        // A covered word keeps its width in the line but reports no rectangle, so no card can give
        // away what is hidden.
        EXPECT_EQ(scene.tajweedWordRect(c.wordId),
                  c.expect == Expect::muted ? std::nullopt : std::optional(word->rect));
    }

    // Without a layer every word is glyph text at the edition's size.
    const MushafPageScene plain = MushafPageScene::make(inputs(page), fonts.registry.get());
    for (const MushafPageScene::Word& word : plain.words) {
        ASSERT_TRUE(std::holds_alternative<MushafPageScene::GlyphText>(word.content));
        if (word.role == MushafPageScene::Word::Role::ayah) {
            EXPECT_DOUBLE_EQ(std::get<MushafPageScene::GlyphText>(word.content).size,
                             plain.metrics.wordFontSize());
        }
    }
    EXPECT_EQ(plain.tajweedWordRect(1), std::nullopt);
}

TEST(MushafPageSceneTest, DegenerateScalesAndLongPagesLayOutWithoutFailing) {
    SceneFonts fonts(SceneFonts::Kind::plain);
    // A NaN fails every comparison, so a check like `scale < 0` would let it through. Each of
    // these scales must end as an empty sheet, with the 15 rows still in the scene.
    for (const qreal scale : {0.0, -1.0, std::nan("")}) {
        const MushafPageScene scene = MushafPageScene::make(inputs(fullPage(1), scale), fonts.registry.get());
        EXPECT_EQ(scene.sheet, QRectF(0, 0, 0, 0));
        EXPECT_EQ(scene.rows.size(), 15u);
    }
    const MushafPageScene tall = MushafPageScene::make(
        inputs(test::content(3, test::plainLines(1, 18, 1, 2, 1))), fonts.registry.get());
    EXPECT_EQ(tall.rows.size(), 18u);
    // Eighteen rows need 18 * 38 = 684 points, more than the usual 570. The block grows and the
    // rows keep their height.
    EXPECT_DOUBLE_EQ(tall.textBlock.height(), 18 * 38);
}

} // namespace

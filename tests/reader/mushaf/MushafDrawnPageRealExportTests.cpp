#include "design/TarviloTheme.h"
#include "reader/mushaf/MushafDrawnPage.h"
#include "reader/mushaf/MushafGlyphRunCache.h"
#include "reader/mushaf/MushafNumerals.h"
#include "reader/mushaf/MushafPageFontRegistry.h"
#include "reader/mushaf/MushafPageScene.h"
#include "reader/mushaf/MushafPageView.h"
#include "reader/mushaf/MushafPageWordsLayer.h"
#include "support/RealMushafEdition.h"

#include <QPainter>
#include <cstring>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

const test::RealMushafEdition* drawnEdition() {
    return test::RealMushafEdition::shared();
}

#define REQUIRE_DRAWN_EXPORT()                                                                               \
    if (drawnEdition() == nullptr) {                                                                         \
        GTEST_SKIP() << "TARVILO_QUL_EXPORT does not name a QUL export folder";                              \
    }

/// A page as the reader shows it at the top of its text: its juz label, the fold on the side of the spread's
/// middle, the last-read underline and a bookmark dot on its first ayah.
MushafPageInputs ribbonPageInputs(qint64 number, TarviloThemeID theme, bool showsRibbon) {
    MushafPageInputs inputs;
    inputs.content = drawnEdition()->page(number);
    inputs.labels.juz = inputs.content.juz
                            ? QStringLiteral("الجزء ") + MushafNumerals::arabicIndic(*inputs.content.juz)
                            : QString();
    inputs.labels.pageNumber = MushafNumerals::arabicIndic(number);
    inputs.labels.fontUnavailable = QStringLiteral("The page font is not available.");
    inputs.theme = theme;
    inputs.showsRibbon = showsRibbon;
    inputs.fold = number % 2 == 1 ? MushafPageInputs::Fold::left : MushafPageInputs::Fold::right;
    const std::vector<MushafWord> words = inputs.content.words();
    if (!words.empty()) {
        const MushafAyahKey first(words.front().surah, words.front().ayah);
        inputs.lastReadAyah = first;
        inputs.bookmarkToken =
            [first](const MushafAyahKey& key) -> std::optional<TarviloBookmarkFolderToken> {
            if (key == first) {
                return TarviloBookmarkFolderToken::bookmarkFolderReflection;
            }
            return std::nullopt;
        };
        inputs.bookmarkRevision = 1;
    }
    return inputs;
}

QImage newPageBuffer(const QSize& pixels) {
    return QImage(pixels, QImage::Format_ARGB32_Premultiplied);
}

/// The whole compose of `scene`, its words from a layer drawn whole, as a page view paints it.
MushafDrawnPage::Image composedWholePage(const MushafPageScene& scene, const QPointF& origin, qreal ratio) {
    const std::optional<MushafPageWordsLayer> layer = MushafPageWordsLayer::render(scene, ratio);
    MushafDrawnPage::Image image;
    EXPECT_TRUE(image.compose(scene, layer ? &*layer : nullptr, origin, ratio, newPageBuffer));
    return image;
}

/// Byte for byte, scan line by scan line (the padding past a line's pixels is not compared).
void expectSamePagePixels(const MushafDrawnPage::Image& made, const MushafDrawnPage::Image& whole) {
    ASSERT_EQ(made.image.size(), whole.image.size());
    ASSERT_EQ(made.image.format(), whole.image.format());
    EXPECT_EQ(made.offset, whole.offset);
    EXPECT_EQ(made.fraction, whole.fraction);
    EXPECT_EQ(made.image.devicePixelRatio(), whole.image.devicePixelRatio());
    const auto bytes = static_cast<std::size_t>(whole.image.width()) * sizeof(QRgb);
    int differing = 0;
    int first = -1;
    for (int y = 0; y < whole.image.height(); ++y) {
        if (std::memcmp(made.image.constScanLine(y), whole.image.constScanLine(y), bytes) != 0) {
            first = first < 0 ? y : first;
            ++differing;
        }
    }
    EXPECT_EQ(differing, 0) << "the first differing line is " << first;
}

/// A ribbon that appears or goes is painted into the image made before, and the result is the image a whole
/// compose makes, at whole and fractional origins and ratios, with only the words near the ribbon and the
/// header drawn.
TEST(MushafDrawnPageRealExportTest, RibbonRepaintedInPartEqualsAWholeCompose) {
    REQUIRE_DRAWN_EXPORT();
    const auto fonts = drawnEdition()->makeFonts();
    struct Placement {
        QPointF origin;
        qreal ratio;
        qreal scale;
    };
    const Placement placements[] = {
        {{0, 4}, 1, 1}, {{10.5, 7.25}, 1, 1.3}, {{3.25, 2.5}, 2, 1}, {{0.4, 0.7}, 1.5, 1.15}};
    const qint64 pages[] = {1, 2, 50, 302, 604};
    const TarviloThemeID themes[] = {TarviloThemeID::light, TarviloThemeID::dark};
    for (const qint64 number : pages) {
        for (const TarviloThemeID theme : themes) {
            for (const Placement& placement : placements) {
                for (const bool before : {false, true}) {
                    SCOPED_TRACE(testing::Message()
                                 << "page " << number << " theme " << static_cast<int>(theme) << " origin "
                                 << placement.origin.x() << "," << placement.origin.y() << " ratio "
                                 << placement.ratio << " ribbon " << before << " to " << !before);
                    MushafPageInputs was = ribbonPageInputs(number, theme, before);
                    was.scale = placement.scale;
                    MushafPageInputs is = was;
                    is.showsRibbon = !before;
                    const MushafPageScene oldScene = MushafPageScene::make(was, fonts.get());
                    const MushafPageScene newScene = MushafPageScene::make(is, fonts.get());
                    const MushafDrawnPage::Image previous =
                        composedWholePage(oldScene, placement.origin, placement.ratio);
                    const MushafDrawnPage::Image whole =
                        composedWholePage(newScene, placement.origin, placement.ratio);

                    std::vector<QRectF> changed;
                    for (const MushafPageScene* scene : {&oldScene, &newScene}) {
                        for (const MushafPageScene::Label* label : {&scene->juzLabel, &scene->surahLabel}) {
                            changed.push_back(
                                label->rect.adjusted(-label->size, -label->size, label->size, label->size));
                        }
                        if (scene->ribbon) {
                            changed.push_back(*scene->ribbon);
                        }
                    }
                    const std::size_t drawnBefore = MushafGlyphRunCache::shared().drawnCount();
                    MushafDrawnPage::Image made;
                    ASSERT_TRUE(made.recompose(previous, newScene, changed, nullptr, placement.origin,
                                               placement.ratio, newPageBuffer));
                    const std::size_t drawn = MushafGlyphRunCache::shared().drawnCount() - drawnBefore;
                    EXPECT_LT(drawn * 4, newScene.words.size()) << drawn << " words drawn again";
                    expectSamePagePixels(made, whole);
                    // A layer drawn whole gives the same pixels.
                    const std::optional<MushafPageWordsLayer> layer =
                        MushafPageWordsLayer::render(newScene, placement.ratio);
                    ASSERT_TRUE(layer.has_value());
                    MushafDrawnPage::Image fromLayer;
                    ASSERT_TRUE(fromLayer.recompose(previous, newScene, changed, &*layer, placement.origin,
                                                    placement.ratio, newPageBuffer));
                    expectSamePagePixels(fromLayer, whole);

                    // An area that ends across the third line of words: the words whose strokes reach into
                    // it, from the lines above and below, are drawn, and no others.
                    ASSERT_GE(newScene.rows.size(), 3u);
                    std::vector<QRectF> deeper = changed;
                    const QRectF third = newScene.rows[2].rect;
                    deeper.push_back(third.adjusted(0, 0, 0, -third.height() / 2));
                    const std::size_t deeperBefore = MushafGlyphRunCache::shared().drawnCount();
                    MushafDrawnPage::Image throughWords;
                    ASSERT_TRUE(throughWords.recompose(previous, newScene, deeper, nullptr, placement.origin,
                                                       placement.ratio, newPageBuffer));
                    const std::size_t deeperDrawn = MushafGlyphRunCache::shared().drawnCount() - deeperBefore;
                    EXPECT_GT(deeperDrawn, 0u);
                    EXPECT_LT(deeperDrawn * 2, newScene.words.size()) << deeperDrawn << " words drawn again";
                    expectSamePagePixels(throughWords, whole);
                }
            }
        }
    }
    fonts->unregisterAll();
}

QImage renderPageView(QWidget& widget) {
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    widget.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

/// A page view whose ribbon moves on or off makes its image from the one it shows, without drawing its words
/// layer again, and that image is the one it would compose whole; any other change composes whole.
TEST(MushafDrawnPageRealExportTest, PageViewRepaintsTheRibbonInPart) {
    REQUIRE_DRAWN_EXPORT();
    const auto fonts = drawnEdition()->makeFonts();
    for (const qint64 number : {2, 302}) {
        SCOPED_TRACE(number);
        MushafPageView view;
        TarviloTheme::set(view, TarviloTheme(TarviloThemeID::dark));
        view.setFonts(fonts);
        view.setInputs(ribbonPageInputs(number, TarviloThemeID::dark, false));
        // A widget an odd number of pixels larger than the sheet puts its origin half a pixel off.
        view.resize(view.sizeHint() + QSize(1, 3));
        renderPageView(view);
        ASSERT_NE(view.pageImage(), nullptr);
        const quint64 layers = view.wordsLayersDrawn();
        for (const bool ribbon : {true, false, true}) {
            SCOPED_TRACE(ribbon);
            view.setShowsRibbon(ribbon);
            const quint64 partPaints = view.scenePartPaints();
            renderPageView(view);
            EXPECT_EQ(view.scenePartPaints(), partPaints + 1);
            EXPECT_EQ(view.wordsLayersDrawn(), layers);
            ASSERT_NE(view.pageImage(), nullptr);
            expectSamePagePixels(*view.pageImage(), composedWholePage(view.scene(), view.pageOrigin(),
                                                                      view.devicePixelRatioF()));
        }
        // A highlight is not one of the few areas: the page is composed whole.
        MushafHighlight highlight;
        highlight.selectedAyah = view.inputs().lastReadAyah;
        view.setHighlight(highlight);
        const quint64 partPaints = view.scenePartPaints();
        const quint64 paints = view.scenePaints();
        renderPageView(view);
        EXPECT_EQ(view.scenePartPaints(), partPaints);
        EXPECT_EQ(view.scenePaints(), paints + 1);
    }
    fonts->unregisterAll();
}

#undef REQUIRE_DRAWN_EXPORT

} // namespace

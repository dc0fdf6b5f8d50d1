/*
 * Checks the font registry and the run layout that draws with its font. The registry registers its
 * file when the name is first asked for, gives back its own reference on unregister, and tells
 * whether the font has a glyph for each scalar of a text. The layout tests get the name first,
 * build a QFont from it while it is registered, and unregister only after drawing. They compare
 * glyphs to show that neither colours nor line breaks change the shaping.
 */
#include "platform/QtFontRegistrar.h"
#include "reader/mushaf/MushafNamedFont.h"
#include "reader/tajweed/TajweedFontRegistry.h"
#include "reader/tajweed/TajweedRunLayout.h"
#include "reader/tajweed/TajweedText.h"
#include "support/RenderOutput.h"
#include "support/TajweedFixtures.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace tarvilo;
using tarvilo::test::tajweedWord;

namespace {

const QString kAmiriQuran = u"/usr/share/fonts/opentype/fonts-hosny-amiri/AmiriQuran.ttf"_qs;

class TajweedFontRegistryTest : public testing::Test {
protected:
    void SetUp() override {
        if (!QFile::exists(kAmiriQuran)) {
            GTEST_SKIP() << "Amiri Quran (fonts-hosny-amiri) is not installed";
        }
        // Each test works on its own copy, so it can delete the file, and reference counts start
        // at zero for a path no other test uses.
        ASSERT_TRUE(QFile::copy(kAmiriQuran, fontPath()));
    }
    QString fontPath() const { return dir.filePath(u"UthmanicHafs_V22.ttf"_qs); }
    // The count is read from the registrar by file key, so it checks the registry's effect from
    // outside.
    int references() const { return registrar.referenceCount(FontRegistrar::fileKey(fontPath())); }

    QTemporaryDir dir;
    QtFontRegistrar registrar;
};

TEST_F(TajweedFontRegistryTest, RegistersOnceAndAgainAfterUnregister) {
    TajweedFontRegistry registry(fontPath(), registrar);
    EXPECT_TRUE(registry.isAvailable());
    // Neither the constructor nor isAvailable registers the font; the first call of fontName does.
    EXPECT_EQ(references(), 0);

    const std::optional<QString> name = registry.fontName();
    ASSERT_TRUE(name);
    EXPECT_EQ(*name, u"AmiriQuran-Regular"_qs);
    // A second request returns the known name without taking another reference, so one unregister
    // is enough to bring the count back to 0.
    EXPECT_EQ(registry.fontName(), name);
    EXPECT_EQ(references(), 1);
    EXPECT_TRUE(registry.registeredHere());

    registry.unregister();
    EXPECT_EQ(references(), 0);
    EXPECT_EQ(registry.fontName(), name);
    EXPECT_EQ(references(), 1);
    registry.unregister();
}

TEST_F(TajweedFontRegistryTest, AFontRegisteredByAnotherOwnerStays) {
    // The test acts as the other owner and holds the first reference. The registry adds its own,
    // making 2, but reports that the font was not first registered by it. Its unregister gives
    // back just that one, and the test must release the remaining one itself.
    ASSERT_TRUE(registrar.registerFile(fontPath()));
    TajweedFontRegistry registry(fontPath(), registrar);
    ASSERT_TRUE(registry.fontName());
    EXPECT_FALSE(registry.registeredHere());
    EXPECT_EQ(references(), 2);
    registry.unregister();
    EXPECT_EQ(references(), 1);
    registrar.unregisterFile(fontPath());
}

TEST_F(TajweedFontRegistryTest, NameSurvivesTheFileUntilUnregistered) {
    TajweedFontRegistry registry(fontPath(), registrar);
    ASSERT_TRUE(registry.fontName());
    // isAvailable looks at the file on disk, while the name and coverage rest on the registration
    // and outlive the file. After unregister the name has to be found again from the file, which
    // is gone.
    ASSERT_TRUE(QFile::remove(fontPath()));
    EXPECT_FALSE(registry.isAvailable());
    EXPECT_TRUE(registry.fontName());
    EXPECT_TRUE(registry.covers(u"بِسْمِ"_qs));
    registry.unregister();
    EXPECT_EQ(registry.fontName(), std::nullopt);
}

TEST_F(TajweedFontRegistryTest, CoversOnlyTextWhoseEveryScalarHasAGlyph) {
    TajweedFontRegistry registry(fontPath(), registrar);
    EXPECT_TRUE(registry.covers(u"ٱلرَّحْمَٰنِ"_qs));
    // A single scalar without a glyph makes the whole text uncovered.
    EXPECT_FALSE(registry.covers(u"بِسْ\u4E00مِ"_qs));
    // This character is one scalar but two UTF-16 units.
    EXPECT_FALSE(registry.covers(u"\U0001F600"_qs));
    registry.unregister();

    TajweedFontRegistry missing(dir.filePath(u"none.ttf"_qs), registrar);
    EXPECT_FALSE(missing.isAvailable());
    EXPECT_EQ(missing.fontName(), std::nullopt);
    EXPECT_FALSE(missing.covers(u"ب"_qs));

    // The file exists, so isAvailable is true, but it cannot be loaded as a font. A caller
    // therefore has to check fontName before relying on the font.
    QFile junk(dir.filePath(u"junk.ttf"_qs));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a font");
    junk.close();
    TajweedFontRegistry unusable(junk.fileName(), registrar);
    EXPECT_TRUE(unusable.isAvailable());
    EXPECT_EQ(unusable.fontName(), std::nullopt);
    EXPECT_FALSE(unusable.covers(u"ب"_qs));
}

using GlyphKey = std::tuple<quint32, int, int>;

// A multiset compares layouts whose glyphs are split into runs differently: order and grouping
// drop out, but a glyph drawn twice still counts twice.
std::multiset<GlyphKey> glyphsOf(const QList<QGlyphRun>& runs) {
    std::multiset<GlyphKey> glyphs;
    for (const QGlyphRun& run : runs) {
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            // Positions are rounded to 64ths of a pixel, so x = 1.5 becomes 96. This keeps small
            // floating-point differences from normally making the same glyph look different.
            glyphs.insert({indexes[i], qRound(positions[i].x() * 64), qRound(positions[i].y() * 64)});
        }
    }
    return glyphs;
}

TEST_F(TajweedFontRegistryTest, ColourRunsDrawExactlyTheGlyphsOfTheUncolouredWord) {
    TajweedFontRegistry registry(fontPath(), registrar);
    const std::optional<QString> name = registry.fontName();
    ASSERT_TRUE(name);
    const QFont font = MushafNamedFont::font(*name, 48, registrar);

    // "ٱلرَّحْمَٰنِ" in three colours: hamzat wasl, solar lam, madd over the mim and dagger alif.
    const TajweedWord word = tajweedWord(1, 1, 1, 3, u"ٱلرَّحْمَٰنِ"_qs,
                                         {{0, 1, TajweedSourceClass::hamWasl},
                                          {1, 2, TajweedSourceClass::laamShamsiyah},
                                          {6, 9, TajweedSourceClass::maddaNormal}});
    const std::vector<TajweedTextRun> runs = TajweedText::runs(word, false, TarviloColorToken::hlAyah);
    ASSERT_GE(runs.size(), 3u);
    const TajweedRunLayout coloured(runs, font);
    // The whole word as one run is the reference. Arabic letters change form with their
    // neighbours, so shaping each coloured run on its own could give other glyphs or positions
    // than this.
    const TajweedRunLayout plain({TajweedTextRun{word.text, TarviloColorToken::inkQuran, std::nullopt}},
                                 font);

    std::multiset<GlyphKey> drawn;
    for (std::size_t index = 0; index < runs.size(); ++index) {
        const std::multiset<GlyphKey> glyphs = glyphsOf(coloured.glyphRuns(index));
        // Glyphs are collected run by run. Equality with the plain word then shows that none is
        // missing, moved or claimed by two runs.
        drawn.insert(glyphs.begin(), glyphs.end());
    }
    EXPECT_FALSE(drawn.empty());
    EXPECT_EQ(drawn, glyphsOf(plain.glyphRuns()));
    EXPECT_EQ(coloured.size(), plain.size());

    // The extra 20 pixels leave a margin of 10 on each side, matching the drawing origin (10, 10).
    // Rounding up keeps a fractional last pixel inside the image.
    QImage image(QSize(qCeil(coloured.size().width()) + 20, qCeil(coloured.size().height()) + 20),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(TarviloTheme::light.color(TarviloColorToken::paper));
    {
        // The inner scope ends the painter before the image is written.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        coloured.draw(painter, QPointF(10, 10), TarviloTheme::light);
    }
    test::writeRender(image, u"tajweed-word-three-colours"_qs);
    registry.unregister();
}

TEST_F(TajweedFontRegistryTest, AWrappedLayoutBreaksOneShapingIntoLinesEndingAtTheRight) {
    TajweedFontRegistry registry(fontPath(), registrar);
    const std::optional<QString> name = registry.fontName();
    ASSERT_TRUE(name);
    const QFont font = MushafNamedFont::font(*name, 28, registrar);
    const QStringList words = u"بِسْمِ ٱللَّهِ ٱلرَّحْمَٰنِ ٱلرَّحِيمِ ٱلْحَمْدُ لِلَّهِ رَبِّ ٱلْعَٰلَمِينَ"_qs.split(u' ');
    std::vector<TajweedTextRun> runs;
    for (const QString& word : words) {
        // Spaces are runs of their own, so word n is run 2n. The loops below rely on this when
        // they step by 2 and when they take run 2 as the second word.
        if (!runs.empty()) {
            runs.push_back({u" "_qs, std::nullopt, TarviloColorToken::hlPlayAyah});
        }
        // The size is read before the push and is even here, so words 0, 2, 4 and 6 get the madd
        // colour and the others the ink.
        runs.push_back({word, runs.size() % 4 == 0 ? TarviloColorToken::tjMad : TarviloColorToken::inkQuran,
                        std::nullopt});
    }
    const TajweedRunLayout line(runs, font);
    // A line holds 1 / 2.5 = 0.4 of the text's width. Two lines hold only 0.8 of it, so at least
    // three are needed.
    const qreal width = line.size().width() / 2.5;
    constexpr qreal spacing = 10;
    const TajweedRunLayout wrapped(runs, font, width, spacing);
    ASSERT_GE(wrapped.lineCount(), 3);

    // Each word draws the glyphs it has on the single line (the spaces where lines break draw nothing).
    for (std::size_t index = 0; index < runs.size(); index += 2) {
        // Only glyph indexes are compared, not positions, because wrapping moves the words.
        const auto glyphs = [index](const TajweedRunLayout& layout) {
            std::multiset<quint32> all;
            for (const QGlyphRun& run : layout.glyphRuns(index)) {
                const QList<quint32> indexes = run.glyphIndexes();
                all.insert(indexes.begin(), indexes.end());
            }
            return all;
        };
        EXPECT_FALSE(glyphs(wrapped).empty());
        EXPECT_EQ(glyphs(wrapped), glyphs(line)) << "word " << index / 2;
    }

    // Lines end at the right edge, the spacing apart; the first word stands at the top right.
    const std::vector<QRectF> lines = wrapped.lineRects();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(wrapped.lineCount()));
    qreal height = 0;
    for (const QRectF& rect : lines) {
        EXPECT_NEAR(rect.right(), width, 1);
        // The expected top starts at 0 and moves to the previous bottom plus 10 for each further
        // line.
        EXPECT_NEAR(rect.top(), height, 0.01);
        height = rect.bottom() + spacing;
    }
    // The total height ends with the last line; no spacing is added after it.
    EXPECT_NEAR(wrapped.size().height(), lines.back().bottom(), 0.01);
    const QRectF first = wrapped.runRect(0);
    EXPECT_EQ(first.top(), 0);
    EXPECT_NEAR(first.right(), width, 1);
    // Run 2 is the second word, which lies further left because the text runs from right to left.
    EXPECT_GT(first.left(), wrapped.runRect(2).left());
    // A run drawn on a later line has its glyphs there too.
    const std::vector<QRectF> last = wrapped.runRects(runs.size() - 1);
    // One rectangle means that the last word is not split between two lines.
    ASSERT_EQ(last.size(), 1u);
    EXPECT_GT(last.front().top(), 0);
    for (const QGlyphRun& run : wrapped.glyphRuns(runs.size() - 1)) {
        for (const QPointF& position : run.positions()) {
            // Glyph positions lie on the baseline, below the top of their line. Positions without
            // the offset of the later line would end up above it.
            EXPECT_GT(position.y(), last.front().top());
        }
    }

    QImage image(QSize(qCeil(width) + 20, qCeil(wrapped.size().height()) + 20),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(TarviloTheme::light.color(TarviloColorToken::paper));
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        wrapped.draw(painter, QPointF(10, 10), TarviloTheme::light);
    }
    test::writeRender(image, u"tajweed-wrapped-lines"_qs);
    registry.unregister();
}

} // namespace

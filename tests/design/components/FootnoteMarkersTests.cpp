/*
 * Tests how footnote markers are found in a translation, how they are turned into small raised
 * labels, and how the divider above footnotes picks its colour. The same parsing is looked at as
 * segments and as ranges, which must agree with each other and with the input. The label tests
 * check the reported numbers first and then, by drawing the text, that the rise is visible.
 */
#include "design/components/FootnoteDivider.h"
#include "design/components/FootnoteMarkers.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

using Text = FootnoteMarkers::Text;
using Marker = FootnoteMarkers::Marker;

// Decoding as UTF-8 lets the table hold characters outside ASCII, such as the Arabic-Indic digit.
FootnoteMarkers::Segment text(const char* value) {
    return Text{QString::fromUtf8(value)};
}
FootnoteMarkers::Segment marker(const char* raw, const char* label) {
    return Marker{QString::fromUtf8(raw), QString::fromUtf8(label)};
}

TEST(FootnoteMarkersTest, SplitsTextIntoPiecesAndMarkers) {
    struct Case {
        const char* name;
        const char* input;
        std::vector<FootnoteMarkers::Segment> expected;
    };
    // A bracketed marker is ASCII digits, optionally followed by one space and one lower-case
    // letter; near misses such as [7a] or [ 1] stay text. A number closed only by a parenthesis
    // counts after a letter or a comma, as in Nya96) and b,2), but not in (1) or 2:255).
    const Case cases[] = {
        {"empty", "", {}},
        {"no markers", "Segala puji bagi Allah.", {text("Segala puji bagi Allah.")}},
        {"middle", "Tuhan[1] semesta", {text("Tuhan"), marker("[1]", "1"), text(" semesta")}},
        {"start", "[12]awal", {marker("[12]", "12"), text("awal")}},
        {"end", "akhir[3]", {text("akhir"), marker("[3]", "3")}},
        {"adjacent", "a[1][2]", {text("a"), marker("[1]", "1"), marker("[2]", "2")}},
        {"with letter", "kata[7 a].", {text("kata"), marker("[7 a]", "7 a"), text(".")}},
        {"capital letter", "x[7 A]", {text("x[7 A]")}},
        {"letter without space", "x[7a]", {text("x[7a]")}},
        {"two letters", "x[7 ab]", {text("x[7 ab]")}},
        {"no digits", "x[a] [] [ 1]", {text("x[a] [] [ 1]")}},
        {"Arabic-Indic digits", "x[\u0661]", {text("x[\u0661]")}},
        {"nested", "[[2]]", {text("["), marker("[2]", "2"), text("]")}},
        {"number written inline",
         "Kursi-Nya96) meliputi",
         {text("Kursi-Nya"), marker("96)", "96"), text(" meliputi")}},
        {"both forms",
         "a[1] b,2) c",
         {text("a"), marker("[1]", "1"), text(" b,"), marker("2)", "2"), text(" c")}},
        {"parenthesised number", "surah (1) dan 2:255)", {text("surah (1) dan 2:255)")}},
    };
    for (const Case& c : cases) {
        const QString input = QString::fromUtf8(c.input);
        const auto segments = FootnoteMarkers::segments(input);
        EXPECT_EQ(segments, c.expected) << c.name;
        QString joined;
        for (const FootnoteMarkers::Segment& segment : segments) {
            // raw gives back a marker as it was written, brackets included, so joining the
            // segments must restore the input without loss.
            joined += FootnoteMarkers::raw(segment);
        }
        EXPECT_EQ(joined, input) << c.name;

        // Cutting out every marker range leaves exactly the text pieces.
        QString rest = input;
        const auto ranges = FootnoteMarkers::markerRanges(input);
        // Going from the last range to the first keeps the earlier offsets valid. In a[1][2] the
        // range at 4 is cut before the one at 1, which leaves a.
        for (auto range = ranges.rbegin(); range != ranges.rend(); ++range) {
            rest.remove(range->start, range->length);
        }
        QString pieces;
        for (const FootnoteMarkers::Segment& segment : segments) {
            if (const auto* piece = std::get_if<Text>(&segment)) {
                pieces += piece->text;
            }
        }
        EXPECT_EQ(rest, pieces) << c.name;
    }
    // Ranges are a start and a length that include the brackets: [1] starts at 2 with length 3, [2
    // b] at 7 with length 5.
    EXPECT_EQ(FootnoteMarkers::markerRanges(QStringLiteral("ab[1] c[2 b]")),
              (std::vector<FootnoteMarkers::Range>{{2, 3}, {7, 5}}));
}

TEST(FootnoteMarkersTest, ShowsLabelsSmallAndRaisedWithoutBrackets) {
    const TarviloTextStyle style = TarviloTextStyle::body;
    const qreal scale = 1.5;
    const qreal size = style.spec().size * scale;
    const auto attributed = FootnoteMarkers::attributed(QStringLiteral("Ayat[12] ini[3 a]"), style, scale);
    EXPECT_EQ(attributed.text, QStringLiteral("Ayat12 ini3 a"));
    // The loop below indexes both lists with one counter, so their sizes are settled first.
    ASSERT_EQ(attributed.labels.size(), 2u);
    ASSERT_EQ(attributed.formats.size(), 2);
    EXPECT_EQ(attributed.labels[0].range, (FootnoteMarkers::Range{4, 2}));
    // Label ranges count in the shown text, not in the source. The second marker starts at 12 in
    // the source, but at 10 once the two brackets of the first are gone.
    EXPECT_EQ(attributed.labels[1].range, (FootnoteMarkers::Range{10, 3}));
    for (std::size_t index = 0; index < attributed.labels.size(); ++index) {
        const auto& label = attributed.labels[index];
        EXPECT_NEAR(label.fontSize, 0.7 * size, 1e-9);
        EXPECT_NEAR(label.rise, 0.35 * size, 1e-9);
        const auto& format = attributed.formats[static_cast<qsizetype>(index)];
        EXPECT_EQ(format.start, label.range.start);
        EXPECT_EQ(format.length, label.range.length);
        // Compared in pixels and more loosely than above, because the size has been through a
        // QFont.
        EXPECT_NEAR(TarviloTextStyle::pixelSizeOf(format.format.font()), 0.7 * size, 1e-6);
        EXPECT_EQ(format.format.font().family(), style.font(scale).family());
    }

    // Drawn, a label stands the rise higher than the same label without the rise.
    const auto labelInkTop = [&](QList<QTextLayout::FormatRange> formats) {
        QTextLayout layout(attributed.text, style.font(scale));
        layout.setFormats(formats);
        layout.beginLayout();
        // Wide enough to keep the text on one line, so both drawings differ in height only.
        layout.createLine().setLineWidth(1000);
        layout.endLayout();
        QImage image(600, 120, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setPen(Qt::black);
        layout.draw(&painter, QPointF(0, 40));
        painter.end();
        // Characters 4 and 5 are the label 12. Cutting out just their columns keeps the taller
        // letters of the word before it out of the search.
        const QRectF label = layout.glyphRuns(4, 2).first().boundingRect();
        const QImage strip = image.copy(QRectF(label.left(), 0, label.width(), image.height()).toRect());
        for (int y = 0; y < strip.height(); ++y) {
            for (int x = 0; x < strip.width(); ++x) {
                // Asking for more than half opacity skips the faint edge that antialiasing leaves.
                if (qAlpha(strip.pixel(x, y)) > 128) {
                    return y;
                }
            }
        }
        return -1;
    };
    // The copy keeps the small font and drops only the baseline offset, so the rise is the one
    // thing that differs.
    QList<QTextLayout::FormatRange> unraised = attributed.formats;
    for (auto& range : unraised) {
        range.format.setBaselineOffset(0);
    }
    // y grows downwards, so the raised label has the smaller value and is subtracted. Ink is found
    // in whole rows, hence the tolerance of 1.5.
    EXPECT_NEAR(labelInkTop(unraised) - labelInkTop(attributed.formats), 0.35 * size, 1.5);

    EXPECT_TRUE(FootnoteMarkers::attributed(QString(), style, 1).text.isEmpty());
    const auto plain = FootnoteMarkers::attributed(QStringLiteral("tanpa catatan"), style, 1);
    EXPECT_EQ(plain.text, QStringLiteral("tanpa catatan"));
    EXPECT_TRUE(plain.formats.isEmpty());
}

TEST(FootnoteMarkersTest, TakesTheLabelFontFromTheGivenFunction) {
    qreal asked = 0;
    const auto attributed = FootnoteMarkers::attributed(QStringLiteral("a[1]"), 20, [&](qreal size) {
        asked = size;
        return QFont(QStringLiteral("serif"));
    });
    // The function is asked for the label size, 0.7 * 20 = 14, and the rise is 0.35 * 20 = 7
    // whatever font it returns.
    EXPECT_NEAR(asked, 14, 1e-9);
    ASSERT_EQ(attributed.labels.size(), 1u);
    EXPECT_NEAR(attributed.labels[0].rise, 7, 1e-9);
}

TEST(FootnoteDividerTest, FollowsItsThemeUnlessFixed) {
    QWidget root;
    // Without a theme of its own, this divider takes the one set on root, while the other keeps
    // dark through both changes.
    auto* following = new FootnoteDivider(std::nullopt, &root);
    auto* fixed = new FootnoteDivider(TarviloTheme::dark, &root);
    TarviloTheme::set(root, TarviloTheme::sepia);
    // rgb() carries alpha in its top byte; the mask leaves only the colour.
    EXPECT_EQ(following->color().rgb() & 0xFFFFFFu, 0xD9CBAAu);
    EXPECT_EQ(fixed->color().rgb() & 0xFFFFFFu, 0x2E3230u);
    TarviloTheme::set(root, TarviloTheme::light);
    EXPECT_EQ(fixed->color().rgb() & 0xFFFFFFu, 0x2E3230u);

    EXPECT_EQ(following->sizeHint(), QSize(48, 9));
    following->resize(following->sizeHint());
    // The rule is 1 high with 4 above and 4 below, which makes up the height of 9.
    EXPECT_EQ(following->ruleRect(), QRectF(0, 4, 48, 1));
    // The divider is decoration, so assistive tools are told to pass over it.
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(following)->state().invisible);
}

} // namespace

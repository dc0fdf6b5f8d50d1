#include "playback/MenuBarPlayerScene.h"
#include "playback/MenuBarPlayerView.h"
#include "playback/PlayerArabicLayout.h"
#include "reader/tafsir/TopicAyahList.h"
#include "support/RealMushafEdition.h"

#include <QCoreApplication>
#include <QGlyphRun>
#include <QImage>
#include <QTextLayout>
#include <QtMath>
#include <gtest/gtest.h>
#include <memory>

using namespace tarvilo;

namespace {

/// The width the tray's player lays its Arabic text out in.
constexpr qreal kWidth =
    MenuBarPlayerScene::width - 2 * MenuBarPlayerScene::padding - 2 * MenuBarPlayerScene::arabicPadding;

const QFont& quranFont() {
    return PlayerScene::format(TarviloTextStyle::quranLabel).font;
}

/// `text` laid out all at once with one `QTextLayout`, as the tray's player once laid every text out.
std::unique_ptr<QTextLayout> wholeLayout(const QString& text) {
    auto layout = std::make_unique<QTextLayout>(text, quranFont());
    QTextOption option(Qt::AlignRight);
    option.setTextDirection(Qt::RightToLeft);
    option.setWrapMode(QTextOption::WordWrap);
    layout->setTextOption(option);
    const qreal pitch = MenuBarPlayerScene::arabicLineHeight();
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(kWidth);
        line.setPosition(QPointF(0, line.lineNumber() * pitch + (pitch - line.height()) / 2));
    }
    layout->endLayout();
    return layout;
}

/// Line `index` of `layout` as drawn: its characters, its place and height, and its glyphs where they go
/// (in any order: a text shaped in runs has more glyph runs than one shaped whole).
QStringList drawnLine(const QTextLayout& layout, int index) {
    const QTextLine line = layout.lineAt(index);
    QStringList glyphs;
    for (const QGlyphRun& run : line.glyphRuns()) {
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype glyph = 0; glyph < indexes.size(); ++glyph) {
            glyphs << QStringLiteral("%1@%2,%3")
                          .arg(indexes[glyph])
                          .arg(positions[glyph].x(), 0, 'f', 4)
                          .arg(positions[glyph].y(), 0, 'f', 4);
        }
    }
    glyphs.sort();
    glyphs.prepend(QStringLiteral("chars %1+%2 at %3,%4 height %5")
                       .arg(line.textStart())
                       .arg(line.textLength())
                       .arg(line.x())
                       .arg(line.y())
                       .arg(line.height()));
    return glyphs;
}

/// Words the font shapes differently next to others: pause marks after a space, kafs after final marks.
QString longSyntheticText() {
    QStringList words;
    for (int i = 0; i < 30; ++i) {
        words << u"وَلْيَكْتُبْ"_qs << u"بَيْنَكُمْ"_qs << u"ۚ"_qs << u"كَاتِبٌۢ"_qs << u"بِٱلْعَدْلِ"_qs << u"ۖ"_qs;
    }
    return words.join(u' ');
}

/// Ayahs of the real edition long enough to be shaped in runs (some with kafs after final marks and pause
/// marks between words), with the long text made up here.
std::vector<std::pair<QString, QString>> longTexts() {
    std::vector<std::pair<QString, QString>> texts{{u"made up"_qs, longSyntheticText()}};
    if (const test::RealMushafEdition* edition = test::RealMushafEdition::shared()) {
        for (const MushafAyahKey ayah : {MushafAyahKey{2, 102}, MushafAyahKey{2, 196}, MushafAyahKey{2, 282},
                                         MushafAyahKey{4, 12}, MushafAyahKey{5, 6}, MushafAyahKey{73, 20}}) {
            const std::optional<QString> text = TopicAyahList::arabicText(ayah, *edition->store());
            EXPECT_TRUE(text.has_value());
            texts.emplace_back(u"%1:%2"_qs.arg(ayah.surah).arg(ayah.ayah), text.value_or(QString()));
        }
    }
    return texts;
}

TEST(PlayerArabicLayoutTest, LaysOutTheLinesOfTheWholeTextAsFarAsAskedAndTheRestWhenCompleted) {
    const qreal pitch = MenuBarPlayerScene::arabicLineHeight();
    // The runs the player shapes, and a run at every word where one may begin.
    for (const auto& [name, text] : longTexts()) {
        for (const PlayerArabicLayout::Runs runs :
             {PlayerArabicLayout::Runs{}, PlayerArabicLayout::Runs{0, 1}}) {
            SCOPED_TRACE(name.toStdString() + " in runs of " + std::to_string(runs.length));
            const std::unique_ptr<QTextLayout> whole = wholeLayout(text);
            PlayerArabicLayout layout(text, quranFont(), kWidth, pitch, runs);
            layout.layOutTo(4 * pitch);
            // The lines whose tops lie within four pitches: a drawing clipped there reaches them all (lines
            // are taller than the pitch, and the top of the fifth shows at the foot of a four-line box).
            int reached = 0;
            while (reached < whole->lineCount() && whole->lineAt(reached).y() <= 4 * pitch) {
                ++reached;
            }
            EXPECT_GE(reached, 4);
            ASSERT_LT(reached, whole->lineCount());
            EXPECT_EQ(layout.laidOutLines(), reached);
            EXPECT_FALSE(layout.isComplete());
            for (int line = 0; line < layout.laidOutLines(); ++line) {
                EXPECT_EQ(drawnLine(layout.layout(), line), drawnLine(*whole, line)) << "line " << line;
            }
            EXPECT_EQ(layout.lineCount(), whole->lineCount());
            EXPECT_TRUE(layout.isComplete());
            for (int line = 0; line < whole->lineCount(); ++line) {
                EXPECT_EQ(drawnLine(layout.layout(), line), drawnLine(*whole, line)) << "line " << line;
            }
        }
    }
}

TEST(PlayerArabicLayoutTest, RunsBeginAfterASpaceOnALetterOtherThanKafAndHoldTheirLength) {
    const QString text = u"بِسْمِ ۚ ٱللَّهِ كَذَٰلِكَ ٱلرَّحْمَٰنِ ۖ ٱلرَّحِيمِ كَمَا قَالَ"_qs;
    EXPECT_TRUE(PlayerArabicLayout::runStarts(text, {text.size() + 1, 1}).isEmpty())
        << "a short text is one run";
    const QList<qsizetype> starts = PlayerArabicLayout::runStarts(text, {0, 1});
    QStringList runs;
    qsizetype from = 0;
    for (const qsizetype start : starts) {
        runs << text.mid(from, start - from);
        from = start;
    }
    runs << text.mid(from);
    EXPECT_EQ(runs,
              (QStringList{u"بِسْمِ ۚ "_qs, u"ٱللَّهِ كَذَٰلِكَ "_qs, u"ٱلرَّحْمَٰنِ ۖ "_qs, u"ٱلرَّحِيمِ كَمَا "_qs, u"قَالَ"_qs}));
    // Longer runs begin where runs may, each as soon as it holds its length.
    const QList<qsizetype> longer = PlayerArabicLayout::runStarts(text, {0, 20});
    EXPECT_FALSE(longer.isEmpty());
    qsizetype previous = 0;
    for (const qsizetype start : longer) {
        EXPECT_TRUE(starts.contains(start));
        EXPECT_GE(start - previous, 20);
        for (const qsizetype skipped : starts) {
            EXPECT_FALSE(skipped > previous && skipped < start && skipped - previous >= 20);
        }
        previous = start;
    }
}

QImage rendered(MenuBarPlayerView& view) {
    view.resize(view.sizeHint());
    QImage image(view.size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    view.render(&image);
    return image;
}

TEST(PlayerArabicLayoutTest, TheTrayPlayerPaintsALongAyahsLinesFirstAndItsScrollIndicatorOnceLaidOut) {
    const QString text = longSyntheticText();
    const int lines = wholeLayout(text)->lineCount();
    MenuBarPlayerView view;
    view.setContent(MenuBarPlayerContent{u"QS. Al-Baqarah: 282"_qs, u"Qari"_qs, text, 0.5, true, 48});
    ASSERT_TRUE(view.scene().arabic.has_value());
    ASSERT_FALSE(view.scene().arabic->lines->isComplete());
    const QImage first = rendered(view);

    QCoreApplication::sendPostedEvents(&view);
    ASSERT_TRUE(view.scene().arabic->lines->isComplete());
    const QImage laidOut = rendered(view);
    // The indicator runs along the box's trailing edge, 2 to 5 pixels past the text.
    const QRectF viewport = view.scene().arabic->viewport;
    const QRect indicator = QRect(QPoint(qFloor(viewport.right() + 2) * 2, qFloor(viewport.top()) * 2),
                                  QPoint(qCeil(viewport.right() + 5) * 2, qCeil(viewport.bottom()) * 2))
                                .adjusted(-1, -1, 1, 1);
    bool indicatorShows = false;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            if (indicator.contains(x, y)) {
                indicatorShows = indicatorShows || first.pixel(x, y) != laidOut.pixel(x, y);
            } else {
                ASSERT_EQ(first.pixel(x, y), laidOut.pixel(x, y)) << "at " << x << "," << y;
            }
        }
    }
    EXPECT_TRUE(indicatorShows);

    // Scrolling takes the text to its last line, the whole text's.
    const qreal pitch = MenuBarPlayerScene::arabicLineHeight();
    MenuBarPlayerView scrolled;
    scrolled.setContent(view.content());
    scrolled.scrollArabic(1e6);
    EXPECT_EQ(scrolled.arabicOffset(), (lines - MenuBarPlayerScene::arabicLines) * pitch);
    EXPECT_EQ(scrolled.scene().arabic->textHeight(), lines * pitch);
}

} // namespace

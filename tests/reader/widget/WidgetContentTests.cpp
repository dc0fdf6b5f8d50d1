/*
 * Checks widget layout at the level of scenes: which texts, shapes and glyph words a view
 * produces, in what order, where and in which colours. The first tests lay out the continue, daily
 * ayah and khatam views directly in a bare content area. Later ones go through `WidgetContent`,
 * which picks the view, theme, surface, inset and link from a snapshot and a day, and through the
 * widget that paints it. Echoing labels make the arguments visible in the text, while the label
 * test loads a real catalogue. Frames are compared with values worked out from sizes and spacings,
 * so most checks do not depend on exact font metrics.
 */
#include "platform/Localization.h"
#include "reader/mushaf/DirectoryMushafPageFontProvider.h"
#include "reader/mushaf/MushafPageFontRegistry.h"
#include "reader/widget/ContinueWidgetView.h"
#include "reader/widget/DailyAyahWidgetView.h"
#include "reader/widget/KhatamWidgetView.h"
#include "reader/widget/WidgetContent.h"
#include "reader/widget/WidgetContentView.h"
#include "reader/widget/WidgetStrings.h"
#include "support/RenderOutput.h"
#include "reader/widget/StaleFontProbe.h"
#include "support/TestFonts.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTranslator>
#include <gtest/gtest.h>
#include <limits>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

using ShapeRole = WidgetScene::ShapeRole;

/// Labels whose functions write their arguments into the text, so a test sees what the view passed.
WidgetLabels echoLabels() {
    WidgetLabels labels;
    labels.continueTitle = QStringLiteral("Continue");
    labels.continueFrom = [](const QString& name, qint64 page) {
        // The two-string form of `arg` fills both places in one pass, so a name that itself
        // contains %2 would not be altered by the page number.
        return QStringLiteral("from %1 page %2").arg(name, QString::number(page));
    };
    labels.juz = [](qint64 juz) { return QStringLiteral("juz %1").arg(juz); };
    labels.continueEmpty = QStringLiteral("Nothing read yet");
    labels.dailyTitle = QStringLiteral("Today");
    labels.dailyEmpty = QStringLiteral("No ayah today");
    labels.khatamTitle = [](qint64 khatam) { return QStringLiteral("khatam %1").arg(khatam); };
    labels.khatamPages = [](qint64 read, qint64 total) {
        return QStringLiteral("%1 of %2").arg(QString::number(read), QString::number(total));
    };
    labels.khatamEmpty = QStringLiteral("No khatam");
    return labels;
}

// Lists the texts in scene order. Comparing the whole list catches a missing text, an extra one
// and a wrong order at once.
QStringList texts(const WidgetScene& scene) {
    QStringList names;
    for (const WidgetScene::Text& text : scene.texts) {
        names.append(text.text());
    }
    return names;
}

// The hyphen in the surah name matters: the view is expected to replace it before it calls the
// label function. A null `juz` stands for a reading place whose juz line is left out.
WidgetSnapshot::LastRead lastRead(std::optional<qint64> juz) {
    WidgetSnapshot::LastRead read;
    read.page = 3;
    read.surah = 2;
    read.surahName = QStringLiteral("Al-Baqarah");
    read.surahNameArabic = QStringLiteral("البقرة");
    read.ayah = 6;
    read.juz = juz;
    return read;
}

// `words` stays empty, so this ayah resolves to plain Arabic unless a test adds words. `date` is
// the key that `WidgetContent` matches against its day. The translator is set but is not among the
// texts the tests expect; the attribution is.
WidgetSnapshot::DailyAyah sampleDailyAyah() {
    WidgetSnapshot::DailyAyah ayah;
    ayah.date = QStringLiteral("2024-01-01");
    ayah.surah = 112;
    ayah.ayah = 1;
    ayah.surahName = QStringLiteral("Al-Ikhlas");
    ayah.page = 2;
    ayah.arabicText = QStringLiteral("قُلْ هُوَ ٱللَّهُ أَحَدٌ");
    ayah.translation = QStringLiteral("Katakanlah (Muhammad), \"Dialah Allah, Yang Maha Esa.\"");
    ayah.translator = QStringLiteral("Kemenag");
    ayah.attribution = QStringLiteral("Terjemahan Kemenag");
    return ayah;
}

// These are content areas, with the inset already taken off: a widget 170 high leaves 170 - 2 × 12
// = 146.
const QSizeF kSmall(146, 146);
const QSizeF kMedium(340, 146);

TEST(ContinueWidgetViewTest, SummaryStandsAtTopAndBottom) {
    const WidgetLabels labels = echoLabels();
    // U+2011 is the non-breaking hyphen. The view swaps it in so that a line cannot break inside
    // the name.
    const QString hyphenated = QStringLiteral("Al") + QChar(0x2011) + QStringLiteral("Baqarah");
    struct Case {
        std::optional<qint64> juz;
        QStringList texts;
    };
    const Case cases[] = {
        {std::nullopt, {QStringLiteral("Continue"), QStringLiteral("البقرة"), "from " + hyphenated + " page 3"}},
        {7, {QStringLiteral("Continue"), QStringLiteral("البقرة"), "from " + hyphenated + " page 3",
             QStringLiteral("juz 7")}},
    };
    for (const Case& test : cases) {
        for (const QSizeF& size : {kSmall, kMedium}) {
            SCOPED_TRACE(test.juz.value_or(0));
            const WidgetScene scene = ContinueWidgetView{lastRead(test.juz), labels}.layout(size, TarviloTheme::light);
            EXPECT_EQ(texts(scene), test.texts);
            EXPECT_EQ(scene.text(WidgetScene::TextRole::juz) != nullptr, test.juz.has_value());
            const WidgetScene::Text* title = scene.text(WidgetScene::TextRole::title);
            const WidgetScene::Text* surah = scene.text(WidgetScene::TextRole::surahName);
            // The summary is pinned to both ends: title and surah name stack down from 0, and the
            // last line sits on the bottom edge whether or not a juz line follows the position.
            EXPECT_EQ(title->frame.top(), 0);
            EXPECT_DOUBLE_EQ(surah->frame.top(), title->frame.bottom() + ContinueWidgetView::spacing);
            EXPECT_EQ(surah->block.direction(), Qt::RightToLeft);
            EXPECT_EQ(surah->block.lineCount(), 1);
            // The last line ends at the bottom of the content.
            EXPECT_NEAR(scene.texts.back().frame.bottom(), size.height(), 0.01);
            EXPECT_EQ(title->color, TarviloTheme::light.color(TarviloColorToken::sageInk));
            EXPECT_EQ(surah->color, TarviloTheme::light.color(TarviloColorToken::inkQuran));
            EXPECT_EQ(scene.text(WidgetScene::TextRole::position)->style, TarviloTextStyle::bodyStrong);
        }
    }
}

TEST(ContinueWidgetViewTest, PassesTheNameWithNonBreakingHyphensAndThePageUnchanged) {
    QString name;
    qint64 page = 0;
    WidgetLabels labels = echoLabels();
    // The lambda records its arguments in locals captured by reference, which works because
    // `layout` calls it while they are still alive.
    labels.continueFrom = [&](const QString& surahName, qint64 pageNumber) {
        name = surahName;
        page = pageNumber;
        return surahName;
    };
    WidgetSnapshot::LastRead read = lastRead(std::nullopt);
    read.surahName = QStringLiteral("Ali-'Imran-x");
    read.page = 604;
    ContinueWidgetView{read, labels}.layout(kSmall, TarviloTheme::light);
    // Both hyphens are replaced and the apostrophe is left alone.
    EXPECT_EQ(name, QStringLiteral("Ali\u2011'Imran\u2011x"));
    EXPECT_EQ(page, 604);
}

TEST(ContinueWidgetViewTest, LongArabicNameShrinksToItsLimitBeforeItIsCut) {
    // The unscaled width is measured under a limit of 1000, far wider than the name. Deriving the
    // case widths from it keeps the test valid whichever Arabic font is installed.
    const qreal natural =
        WidgetScene::makeLine(WidgetScene::TextRole::surahName, QStringLiteral("البقرة"),
                              TarviloTextStyle::quranAyat, Qt::black, 1000, 1, Qt::RightToLeft)
            .frame.width();
    struct Case {
        QString name;
        qreal width;
        bool shrinks;
        bool cut;
    };
    // With 2 points to spare the name keeps its full size. At 80% of its width it has to shrink
    // but must remain whole, which holds only while the minimum scale is no higher than about 0.8.
    // Eight repetitions in 146 points reach the minimum scale and are still too long, so the text
    // is cut as well.
    const Case cases[] = {
        {QStringLiteral("البقرة"), natural + 2, false, false},
        {QStringLiteral("البقرة"), natural * 0.8, true, false},
        {QString(QStringLiteral("البقرة ")).repeated(8), 146, true, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.width);
        WidgetSnapshot::LastRead read = lastRead(std::nullopt);
        read.surahNameArabic = test.name;
        const WidgetScene scene =
            ContinueWidgetView{read, echoLabels()}.layout(QSizeF(test.width, 146), TarviloTheme::light);
        const WidgetScene::Text* surah = scene.text(WidgetScene::TextRole::surahName);
        EXPECT_EQ(surah->block.lineCount(), 1);
        // Rounding the limit up tolerates a frame that exceeds the width by a fraction of a point.
        EXPECT_LE(surah->frame.width(), std::ceil(test.width));
        EXPECT_GE(surah->scale, ContinueWidgetView::surahNameMinimumScale - 1e-9);
        EXPECT_EQ(surah->scale < 1, test.shrinks);
        EXPECT_EQ(surah->text() != test.name, test.cut);
        if (test.cut) {
            EXPECT_NEAR(surah->scale, ContinueWidgetView::surahNameMinimumScale, 1e-9);
            // The ellipsis character, or three dots in a font without it.
            EXPECT_TRUE(surah->text().endsWith(QChar(0x2026)) || surah->text().endsWith(QStringLiteral("...")))
                << surah->text().toStdString();
        }
    }
}

TEST(ContinueWidgetViewTest, EmptyTextIsCentredBelowTheTitle) {
    const WidgetScene scene = ContinueWidgetView{std::nullopt, echoLabels()}.layout(kSmall, TarviloTheme::dark);
    EXPECT_EQ(texts(scene), (QStringList{QStringLiteral("Continue"), QStringLiteral("Nothing read yet")}));
    const WidgetScene::Text* title = scene.text(WidgetScene::TextRole::title);
    const WidgetScene::Text* empty = scene.text(WidgetScene::TextRole::empty);
    // Equal spacers above and below, with the stack's spacing between every two children.
    const qreal above = empty->frame.top() - title->frame.bottom();
    const qreal below = kSmall.height() - empty->frame.bottom();
    // The column is title, spacer, empty text, spacer. With equal spacers s, the gap above is
    // spacing + s + spacing and the gap below is spacing + s, so they differ by exactly one
    // spacing.
    EXPECT_NEAR(above - below, ContinueWidgetView::spacing, 0.01);
    EXPECT_GT(above, ContinueWidgetView::spacing);
    EXPECT_EQ(empty->color, TarviloTheme::dark.color(TarviloColorToken::textMuted));
}

TEST(DailyAyahWidgetViewTest, TranslationStyleFollowsCompactness) {
    // Compactness changes the translation from body to caption; the attribution is a caption
    // either way.
    for (const bool compact : {true, false}) {
        const WidgetScene scene =
            DailyAyahWidgetView{sampleDailyAyah(), std::nullopt, echoLabels(), compact}.layout(
                kMedium, TarviloTheme::light);
        EXPECT_EQ(scene.text(WidgetScene::TextRole::translation)->style,
                  compact ? TarviloTextStyle::caption : TarviloTextStyle::body);
        EXPECT_EQ(scene.text(WidgetScene::TextRole::attribution)->style, TarviloTextStyle::caption);
    }
}

TEST(DailyAyahWidgetViewTest, ArabicFormChoosesTheTextDrawn) {
    const WidgetSnapshot::DailyAyah ayah = sampleDailyAyah();
    struct Case {
        std::optional<WidgetArabic> arabic;
        QString expected;
    };
    // An explicit text form replaces the ayah's own Arabic. With no form, or a glyph form that
    // holds no words, the view falls back to `arabicText`, so the Arabic line is never blank here.
    const Case cases[] = {
        {std::nullopt, ayah.arabicText},
        {WidgetArabic{WidgetArabic::Text{QStringLiteral("نص")}}, QStringLiteral("نص")},
        {WidgetArabic{WidgetArabic::Qpc{}}, ayah.arabicText},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.expected.toStdString());
        const WidgetScene scene =
            DailyAyahWidgetView{ayah, test.arabic, echoLabels(), true}.layout(kMedium, TarviloTheme::light);
        // The badge text comes second and joins the surah name and ayah number, as in "QS.
        // Al-Ikhlas: 1". The Arabic, translation and attribution follow in reading order.
        EXPECT_EQ(texts(scene), (QStringList{QStringLiteral("Today"), QStringLiteral("QS. Al-Ikhlas: 1"),
                                             test.expected, ayah.translation, ayah.attribution}));
        const WidgetScene::Text* arabic = scene.text(WidgetScene::TextRole::arabic);
        EXPECT_EQ(arabic->style, TarviloTextStyle::quranPage);
        EXPECT_EQ(arabic->block.direction(), Qt::RightToLeft);
        EXPECT_TRUE(scene.words.empty());
        // Title, badge and body in order from the top; the badge at the trailing edge.
        EXPECT_NEAR(scene.shape(ShapeRole::badge)->frame.right(), kMedium.width(), 0.01);
        EXPECT_LT(scene.shape(ShapeRole::badge)->frame.bottom(), arabic->frame.top());
        EXPECT_LT(arabic->frame.bottom(), scene.text(WidgetScene::TextRole::translation)->frame.top());
        EXPECT_LT(scene.text(WidgetScene::TextRole::translation)->frame.bottom(),
                  scene.text(WidgetScene::TextRole::attribution)->frame.top());
    }
}

TEST(DailyAyahWidgetViewTest, GlyphWordsFlowRightToLeftAtThePageSize) {
    const QString font = QStringLiteral("Page");
    const WidgetArabic arabic{WidgetArabic::Qpc{{{QStringLiteral("a"), font, QStringLiteral("قُلْ")},
                                                 {QStringLiteral("b"), font, QStringLiteral("هُوَ")},
                                                 {QStringLiteral("c"), font, QStringLiteral("ٱللَّهُ")}}}};
    // Boxes 40 wide: two fit on a line of 100, the third opens the next line.
    const PosterGlyphs boxes{[](const PosterArabicWord&, qreal size) { return PosterGlyphs::Metrics{40, size, size / 4}; },
                             {}};
    const WidgetScene scene = DailyAyahWidgetView{sampleDailyAyah(), arabic, echoLabels(), false}.layout(
        QSizeF(100, 358), TarviloTheme::sepia, Qt::LeftToRight, boxes);
    // An assertion rather than an expectation, since the loop below indexes three words.
    ASSERT_EQ(scene.words.size(), 3u);
    EXPECT_EQ(scene.text(WidgetScene::TextRole::arabic), nullptr);
    const qreal size = TarviloTextStyle(TarviloTextStyle::quranPage).spec().size;
    const qreal lineHeight = TarviloTextStyle(TarviloTextStyle::quranPage).spec().lineHeight;
    for (std::size_t index = 0; index < 3; ++index) {
        EXPECT_EQ(scene.words[index].word, std::get<WidgetArabic::Qpc>(arabic.value).words[index]);
        EXPECT_EQ(scene.words[index].size, size);
        EXPECT_EQ(scene.words[index].color, TarviloTheme::sepia.color(TarviloColorToken::inkQuran));
    }
    // Words 0 and 1 share the first line, with word 0 further right as Arabic reads. Word 2 is
    // alone on the second line: its centre lies one line height lower, because the boxes are
    // equally tall, and at 100 / 2 = 50 across, because lines are centred.
    EXPECT_GT(scene.words[0].frame.left(), scene.words[1].frame.left());
    EXPECT_DOUBLE_EQ(scene.words[2].frame.center().y() - scene.words[0].frame.center().y(), lineHeight);
    EXPECT_NEAR(scene.words[2].frame.center().x(), 50, 0.01);
    EXPECT_LT(scene.words[2].frame.bottom(), scene.text(WidgetScene::TextRole::translation)->frame.top());
    // Index 2 follows the title and the badge. Glyph strings mean nothing when read aloud, so the
    // spoken text joins the plain text of the words with spaces.
    EXPECT_EQ(scene.spokenTexts()[2], QStringLiteral("قُلْ هُوَ ٱللَّهُ"));
}

TEST(DailyAyahWidgetViewTest, WithoutAnAyahShowsOnlyTheTitleAndTheEmptyText) {
    const WidgetScene scene =
        DailyAyahWidgetView{std::nullopt, std::nullopt, echoLabels(), true}.layout(kMedium, TarviloTheme::light);
    EXPECT_EQ(texts(scene), (QStringList{QStringLiteral("Today"), QStringLiteral("No ayah today")}));
    EXPECT_TRUE(scene.shapes.empty());
    const WidgetScene::Text* empty = scene.text(WidgetScene::TextRole::empty);
    // Half the text's height is on both sides and cancels out. What remains is the gap above = the
    // gap below + one spacing, the same centring as in the continue widget.
    EXPECT_NEAR(empty->frame.center().y() - scene.text(WidgetScene::TextRole::title)->frame.bottom(),
                kMedium.height() - empty->frame.center().y() + DailyAyahWidgetView::spacing, 0.01);
}

TEST(KhatamWidgetViewTest, ShowsTheKhatamInProgress) {
    // The third value counts finished khatams, so 2 gives the title "khatam 3". 302 of 604 pages
    // is exactly 50%.
    const WidgetSnapshot::Khatam khatam{302, 604, 2};
    const WidgetScene scene =
        KhatamWidgetView{khatam, echoLabels(), QLocale::c()}.layout(kSmall, TarviloTheme::light);
    EXPECT_EQ(texts(scene), (QStringList{QStringLiteral("khatam 3"), QStringLiteral("50%"), QStringLiteral("302 of 604")}));
    const WidgetScene::Shape* track = scene.shape(ShapeRole::track);
    const WidgetScene::Shape* fill = scene.shape(ShapeRole::fill);
    ASSERT_TRUE(track && fill);
    // The bar is 4 high and stands on the bottom edge: 146 - 4 = 142. The track takes the full 146
    // and the fill half of it, 73.
    EXPECT_EQ(track->frame, QRectF(0, kSmall.height() - 4, kSmall.width(), 4));
    EXPECT_EQ(fill->frame, QRectF(0, kSmall.height() - 4, kSmall.width() / 2, 4));
    EXPECT_EQ(track->color, TarviloTheme::light.color(TarviloColorToken::border));
    EXPECT_EQ(fill->color, TarviloTheme::light.color(TarviloColorToken::sage));
    EXPECT_EQ(scene.text(WidgetScene::TextRole::percentage)->style, TarviloTextStyle::title);
    EXPECT_EQ(scene.text(WidgetScene::TextRole::title)->frame.top(), 0);
    EXPECT_NEAR(track->frame.top() - scene.text(WidgetScene::TextRole::pages)->frame.bottom(),
                KhatamWidgetView::spacing + KhatamWidgetView::barTopPadding, 0.01);
}

TEST(KhatamWidgetViewTest, PercentageRoundsDownAndTheBarStaysInside) {
    struct Case {
        WidgetSnapshot::Khatam khatam;
        QString percent;
        qreal fill;
    };
    // A total of 0 must give 0% rather than a division by zero, and values below 0 or above the
    // total are clamped. 603 of 604 is 99.8% and must not round up to 100. 29 of 100 catches
    // floating-point truncation, since 0.29 * 100 falls just under 29 in doubles. In the last
    // case, multiplying the pages by 100 would overflow qint64; the text still has to say 99%,
    // while the bar's ratio rounds to 1.
    const Case cases[] = {
        {{0, 0, 0}, QStringLiteral("0%"), 0},
        {{5, 0, 0}, QStringLiteral("0%"), 0},
        {{29, 100, 0}, QStringLiteral("29%"), 0.29},
        {{603, 604, 0}, QStringLiteral("99%"), 603.0 / 604},
        {{604, 604, 1}, QStringLiteral("100%"), 1},
        {{700, 604, 1}, QStringLiteral("100%"), 1},
        {{-3, 604, 0}, QStringLiteral("0%"), 0},
        {{std::numeric_limits<qint64>::max() - 1, std::numeric_limits<qint64>::max(), 0}, QStringLiteral("99%"), 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.khatam.readPages);
        EXPECT_EQ(KhatamWidgetView::percentage(test.khatam, QLocale::c()), test.percent);
        const WidgetScene scene =
            KhatamWidgetView{test.khatam, echoLabels(), QLocale::c()}.layout(kSmall, TarviloTheme::light);
        const WidgetScene::Shape* fill = scene.shape(ShapeRole::fill);
        // With no progress the scene may hold no fill shape at all, which counts as width 0.
        EXPECT_NEAR(fill ? fill->frame.width() : 0, kSmall.width() * test.fill, 0.01);
    }
    // The expected string is built from the locale itself, so digits and percent sign have to
    // follow the locale instead of being fixed Western characters.
    EXPECT_EQ(KhatamWidgetView::percentage({1, 2, 0}, QLocale(QLocale::Arabic, QLocale::Egypt)),
              QLocale(QLocale::Arabic, QLocale::Egypt).toString(50) + QLocale(QLocale::Arabic, QLocale::Egypt).percent());
}

TEST(KhatamWidgetViewTest, WithoutProgressShowsOnlyTheEmptyTextCentred) {
    const WidgetScene scene = KhatamWidgetView{std::nullopt, echoLabels(), QLocale::c()}.layout(kSmall, TarviloTheme::light);
    EXPECT_EQ(texts(scene), QStringList{QStringLiteral("No khatam")});
    EXPECT_TRUE(scene.shapes.empty());
    const QRectF empty = scene.text(WidgetScene::TextRole::empty)->frame;
    // This widget shows no title when empty, so the gaps above and below are equal, without the
    // extra spacing seen in the other two.
    EXPECT_NEAR(empty.top(), kSmall.height() - empty.bottom(), 0.01);
}

// A snapshot in which each kind of widget has something to show. The khatam stands at 151 of 604,
// which is 25%, and the single daily ayah is dated 2024-01-01, so a test has to set that day to
// see it.
WidgetSnapshot themedSnapshot(std::optional<ReadingTheme> theme) {
    WidgetSnapshot shown;
    shown.theme = theme;
    shown.lastRead = lastRead(30);
    shown.khatam = WidgetSnapshot::Khatam{151, 604, 0};
    shown.dailyAyahs = {sampleDailyAyah()};
    return shown;
}

TEST(WidgetContentTest, DrawsTheSurfaceInTheResolvedThemeAndInsetsTheContent) {
    struct Case {
        WidgetKind kind;
        WidgetFamily family;
        std::optional<ReadingTheme> theme;
        TarviloColorScheme scheme;
        TarviloTheme expected;
        TarviloColorToken surface;
    };
    const Case cases[] = {
        {WidgetKind::continueReading, WidgetFamily::small, ReadingTheme::sepia, TarviloColorScheme::dark,
         TarviloTheme::sepia, TarviloColorToken::paper},
        {WidgetKind::continueReading, WidgetFamily::medium, std::nullopt, TarviloColorScheme::dark,
         TarviloTheme::dark, TarviloColorToken::paper},
        {WidgetKind::dailyAyah, WidgetFamily::large, std::nullopt, TarviloColorScheme::light, TarviloTheme::light,
         TarviloColorToken::cream},
        {WidgetKind::khatam, WidgetFamily::small, ReadingTheme::dark, TarviloColorScheme::light, TarviloTheme::dark,
         TarviloColorToken::sageSoft},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.kind.rawValue().toStdString());
        WidgetContent content;
        content.kind = test.kind;
        content.family = test.family;
        content.snapshot = themedSnapshot(test.theme);
        content.day = QStringLiteral("2024-01-01");
        content.colorScheme = test.scheme;
        content.labels = echoLabels();
        content.locale = QLocale::c();
        EXPECT_EQ(content.theme(), test.expected);
        const WidgetScene scene = content.layout();
        EXPECT_EQ(scene.size, test.family.size());
        ASSERT_FALSE(scene.shapes.empty());
        // The first shape is the background and covers the whole widget, inset included. The loop
        // over shapes therefore starts at 1.
        EXPECT_EQ(scene.shapes.front().frame, QRectF(QPointF(0, 0), test.family.size()));
        EXPECT_EQ(scene.shapes.front().color, test.expected.color(test.surface));
        const QRectF inner = QRectF(QPointF(0, 0), test.family.size()).adjusted(12, 12, -12, -12);
        // Starts at the widget's height and drops to the highest frame found. The final check
        // needs it to equal 12, so content must begin exactly at the inset, not merely stay within
        // it.
        qreal top = test.family.size().height();
        for (const WidgetScene::Text& text : scene.texts) {
            EXPECT_TRUE(inner.adjusted(-0.01, -0.01, 0.01, 0.01).contains(text.frame)) << text.text().toStdString();
            top = std::min(top, text.frame.top());
        }
        for (std::size_t index = 1; index < scene.shapes.size(); ++index) {
            EXPECT_TRUE(inner.adjusted(-0.01, -0.01, 0.01, 0.01).contains(scene.shapes[index].frame)) << index;
            top = std::min(top, scene.shapes[index].frame.top());
        }
        EXPECT_NEAR(top, 12, 0.01);
    }
}

TEST(WidgetContentTest, LinksToTheReadingPlaceOnlyWhenThereIsOne) {
    WidgetSnapshot withoutLastRead = themedSnapshot(std::nullopt);
    withoutLastRead.lastRead.reset();
    struct Case {
        WidgetKind kind;
        std::optional<WidgetSnapshot> snapshot;
        QString day;
        std::optional<WidgetLink> link;
    };
    // The continue and khatam widgets both depend on `lastRead`: khatam progress alone gives no
    // link. The daily widget ignores it and links to its ayah, but only if the snapshot has one
    // for the given day.
    const Case cases[] = {
        {WidgetKind::continueReading, themedSnapshot(std::nullopt), {}, WidgetLink::continueReading()},
        {WidgetKind::khatam, themedSnapshot(std::nullopt), {}, WidgetLink::continueReading()},
        {WidgetKind::continueReading, withoutLastRead, {}, std::nullopt},
        {WidgetKind::khatam, withoutLastRead, {}, std::nullopt},
        {WidgetKind::khatam, std::nullopt, {}, std::nullopt},
        {WidgetKind::dailyAyah, withoutLastRead, QStringLiteral("2024-01-01"), WidgetLink::ayah(112, 1)},
        {WidgetKind::dailyAyah, themedSnapshot(std::nullopt), QStringLiteral("2024-01-02"), std::nullopt},
        {WidgetKind::dailyAyah, std::nullopt, QStringLiteral("2024-01-01"), std::nullopt},
    };
    for (const Case& test : cases) {
        WidgetContent content;
        content.kind = test.kind;
        content.snapshot = test.snapshot;
        content.day = test.day;
        EXPECT_EQ(content.link(), test.link) << test.kind.rawValue().toStdString() << " " << test.day.toStdString();
    }
}

TEST(WidgetContentTest, DailyWidgetShowsTheAyahOfItsDayInGlyphWordsWhenTheFontsHoldThem) {
    QTemporaryDir folder;
    ASSERT_TRUE(TestFonts::copyPageFonts(folder.path()));
    MushafPageFontRegistry fonts{std::make_shared<DirectoryMushafPageFontProvider>(folder.path()), 2, {}};
    // Skipping leaves the test immediately, so the fonts are unregistered first; otherwise they
    // could affect tests that run later.
    if (const QString reason = staleFontReason(fonts, 2); !reason.isEmpty()) {
        fonts.unregisterAll();
        GTEST_SKIP() << reason.toStdString();
    }
    WidgetSnapshot shown = themedSnapshot(std::nullopt);
    shown.dailyAyahs[0].words = {{2, QStringLiteral("\uFB51"), QStringLiteral("قُلْ")},
                                 {2, QStringLiteral("\uFB52\uFB53"), QStringLiteral("هُوَ")}};
    WidgetContent content;
    content.kind = WidgetKind::dailyAyah;
    content.family = WidgetFamily::medium;
    content.snapshot = shown;
    content.labels = echoLabels();
    // `content` holds a plain pointer, so the registry has to outlive its use here.
    content.fonts = &fonts;

    // The same content is laid out again after each change of day or fonts, and the new values
    // take effect without rebuilding it. No ayah carries this date, so the empty text appears.
    content.day = QStringLiteral("2024-01-02");
    EXPECT_EQ(content.layout().text(WidgetScene::TextRole::empty)->text(), QStringLiteral("No ayah today"));

    content.day = QStringLiteral("2024-01-01");
    const WidgetScene scene = content.layout();
    ASSERT_EQ(scene.words.size(), 2u);
    EXPECT_EQ(scene.words[0].word.fontName, TestFonts::pagePostScriptName(2));
    // Caption style shows that the medium family uses the compact form.
    EXPECT_EQ(scene.text(WidgetScene::TextRole::translation)->style, TarviloTextStyle::caption);
    EXPECT_GT(scene.words[0].frame.width(), 0);

    // Without a registry the glyph words cannot be drawn, and the same ayah appears as plain
    // Arabic text.
    content.fonts = nullptr;
    EXPECT_EQ(content.layout().text(WidgetScene::TextRole::arabic)->text(), shown.dailyAyahs[0].arabicText);
    fonts.unregisterAll();
}

/// Installs one catalogue for the scope of a test.
class CatalogueScope {
public:
    explicit CatalogueScope(const QString& language) {
        // A constructor cannot use ASSERT_TRUE, which returns a value-less result, so a failed
        // load is reported and the test carries on.
        EXPECT_TRUE(translator.load(Localization::cataloguePath(language)));
        QCoreApplication::installTranslator(&translator);
    }
    // Runs on early returns too, so a failed ASSERT does not leave the language installed for
    // later tests.
    ~CatalogueScope() { QCoreApplication::removeTranslator(&translator); }

private:
    QTranslator translator;
};

TEST(WidgetStringsTest, UnavailableReplacesTheEmptyTextsOnly) {
    CatalogueScope english(QStringLiteral("en"));
    const WidgetLabels available = WidgetStrings::labels(false);
    const WidgetLabels unavailable = WidgetStrings::labels(true);
    const QString text = qtTrId("widget.unavailable");
    // qtTrId returns the id itself when no translation is found. Without this check, an unloaded
    // catalogue would let the comparisons below match bare ids.
    ASSERT_NE(text, QStringLiteral("widget.unavailable"));
    EXPECT_EQ(unavailable.continueEmpty, text);
    EXPECT_EQ(unavailable.dailyEmpty, text);
    EXPECT_EQ(unavailable.khatamEmpty, text);
    for (const QString& empty : {available.continueEmpty, available.dailyEmpty, available.khatamEmpty}) {
        EXPECT_NE(empty, text);
        EXPECT_FALSE(empty.isEmpty());
    }
    EXPECT_EQ(unavailable.continueTitle, available.continueTitle);
    EXPECT_EQ(unavailable.dailyTitle, available.dailyTitle);
    // Arguments go in once and in order; a name that looks like a placeholder stays as it is.
    EXPECT_EQ(available.continueFrom(QStringLiteral("%2-%1"), 12), QStringLiteral("%2-%1 · p. 12"));
    EXPECT_EQ(available.khatamPages(3, 604), QStringLiteral("3 of 604 pages"));
    EXPECT_EQ(available.khatamTitle(2), QStringLiteral("Khatam 2"));
    EXPECT_EQ(available.juz(30), QStringLiteral("Juz 30"));
    // A name or description that begins with "widget." would be an id that found no translation.
    for (const WidgetKind kind : WidgetKind::allCases()) {
        EXPECT_FALSE(WidgetStrings::displayName(kind).startsWith(QStringLiteral("widget.")));
        EXPECT_FALSE(WidgetStrings::description(kind).startsWith(QStringLiteral("widget.")));
    }
}

TEST(WidgetContentViewTest, PaintsItsContentAndNamesItsTexts) {
    WidgetContent content;
    content.kind = WidgetKind::khatam;
    content.snapshot = themedSnapshot(ReadingTheme::dark);
    content.labels = echoLabels();
    content.locale = QLocale::c();
    WidgetContentView view(content);
    EXPECT_EQ(view.sizeHint(), QSize(170, 170));
    view.resize(view.sizeHint());
    // The first text becomes the accessible name and the rest form the description, one per line.
    // No khatam is finished, so the title counts 0 + 1, and 151 of 604 gives 25%.
    EXPECT_EQ(view.accessibleName(), QStringLiteral("khatam 1"));
    EXPECT_EQ(view.accessibleDescription(), QStringLiteral("25%\n151 of 604"));
    const QColor surface = TarviloTheme::dark.color(TarviloColorToken::sageSoft);
    const QImage image = renderWidget(view, Qt::magenta);
    EXPECT_EQ(image.pixelColor(1, 1), surface);
    const QRect ink = inkBounds(image, surface);
    // The inset is 12, so both checks leave one pixel of slack. QRect's bottom is inclusive: the
    // last content row is 157, and 158 is still accepted.
    EXPECT_GE(ink.left(), 11);
    EXPECT_LE(ink.bottom(), 170 - 12);
}

TEST(WidgetContentTest, RightToLeftInterfaceMirrorsTheContent) {
    WidgetContent content;
    content.kind = WidgetKind::khatam;
    content.snapshot = themedSnapshot(std::nullopt);
    content.labels = echoLabels();
    content.layoutDirection = Qt::RightToLeft;
    const WidgetScene scene = content.layout();
    EXPECT_EQ(scene.text(WidgetScene::TextRole::title)->block.direction(), Qt::RightToLeft);
    // The bar fills from the right, so at 25% its right edge meets the inset at 158. Unmirrored,
    // it would end at 12 + 146 / 4 = 48.5.
    EXPECT_NEAR(scene.shape(ShapeRole::fill)->frame.right(), 170 - 12, 0.01);
}

} // namespace

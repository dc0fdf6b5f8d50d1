/*
 * Checks two decisions made before a widget is drawn: which theme applies, and whether the daily
 * ayah appears as page-font glyph words or as plain Arabic text. The fixture copies test fonts
 * into a temporary folder and points a registry at it. Each variant of the ayah then goes through
 * `WidgetArabic::resolve`, and the result is compared as a whole value. The stale-font probe has
 * to come first, because a leftover font engine would make the glyph comparison meaningless.
 */
#include "reader/mushaf/DirectoryMushafPageFontProvider.h"
#include "reader/mushaf/MushafPageFontRegistry.h"
#include "reader/widget/WidgetArabic.h"
#include "reader/widget/WidgetTheme.h"
#include "reader/widget/StaleFontProbe.h"
#include "support/TestFonts.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

TEST(WidgetThemeTest, ImposesOnlySepiaAndDark) {
    struct Case {
        std::optional<ReadingTheme> theme;
        TarviloColorScheme scheme;
        TarviloTheme expected;
    };
    // A stored light theme behaves like no theme at all: with a dark scheme it still gives dark.
    // Sepia and dark win over the scheme.
    const Case cases[] = {
        {std::nullopt, TarviloColorScheme::light, TarviloTheme::light},
        {std::nullopt, TarviloColorScheme::dark, TarviloTheme::dark},
        {ReadingTheme::light, TarviloColorScheme::dark, TarviloTheme::dark},
        {ReadingTheme::light, TarviloColorScheme::light, TarviloTheme::light},
        {ReadingTheme::sepia, TarviloColorScheme::dark, TarviloTheme::sepia},
        {ReadingTheme::sepia, TarviloColorScheme::light, TarviloTheme::sepia},
        {ReadingTheme::dark, TarviloColorScheme::light, TarviloTheme::dark},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(WidgetTheme::resolve(test.theme, test.scheme), test.expected)
            << (test.theme ? test.theme->rawValue().toStdString() : "none");
    }
}

class WidgetArabicTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(TestFonts::copyPageFonts(folder.path())); }
    // TearDown runs before the members are destroyed, so the fonts are withdrawn while their
    // folder still exists.
    void TearDown() override { fonts.unregisterAll(); }

    static WidgetSnapshot::DailyAyah ayah(std::vector<WidgetSnapshot::DailyAyah::Word> words) {
        WidgetSnapshot::DailyAyah daily;
        daily.arabicText = QStringLiteral("قُلْ هُوَ ٱللَّهُ");
        daily.words = std::move(words);
        return daily;
    }

    QTemporaryDir folder;
    // Declared after `folder` because its initializer reads the folder's path.
    MushafPageFontRegistry fonts{std::make_shared<DirectoryMushafPageFontProvider>(folder.path()), 2, {}};
};

TEST_F(WidgetArabicTest, DrawsGlyphWordsOnlyWhenEveryWordHasItsGlyphs) {
    if (const QString reason = staleFontReason(fonts, 2); !reason.isEmpty()) {
        GTEST_SKIP() << reason.toStdString();
    }
    const WidgetArabic plain{WidgetArabic::Text{QStringLiteral("قُلْ هُوَ ٱللَّهُ")}};
    const std::vector<WidgetSnapshot::DailyAyah::Word> good{
        {2, QStringLiteral("\uFB51"), QStringLiteral("قُلْ")},
        {2, QStringLiteral("\uFB52\uFB53"), QStringLiteral("هُوَ")},
        {2, QStringLiteral("\uFB54"), QStringLiteral("ٱللَّهُ")}};
    const QString name = TestFonts::pagePostScriptName(2);
    const WidgetArabic glyphs{WidgetArabic::Qpc{{{QStringLiteral("\uFB51"), name, QStringLiteral("قُلْ")},
                                                 {QStringLiteral("\uFB52\uFB53"), name, QStringLiteral("هُوَ")},
                                                 {QStringLiteral("\uFB54"), name, QStringLiteral("ٱللَّهُ")}}}};
    EXPECT_EQ(WidgetArabic::resolve(ayah(good), &fonts), glyphs);
    EXPECT_EQ(WidgetArabic::resolve(ayah(good), nullptr), plain);
    EXPECT_EQ(WidgetArabic::resolve(ayah({}), &fonts), plain);

    // One bad glyph is enough: the first two words stay valid, yet the whole ayah falls back to
    // plain text, so the two forms do not mix.
    std::vector<WidgetSnapshot::DailyAyah::Word> missingGlyph = good;
    missingGlyph[2].glyph = QStringLiteral("\uFB60");
    EXPECT_EQ(WidgetArabic::resolve(ayah(missingGlyph), &fonts), plain);

    std::vector<WidgetSnapshot::DailyAyah::Word> noFont = good;
    for (auto& word : noFont) {
        word.page = 9;
    }
    EXPECT_EQ(WidgetArabic::resolve(ayah(noFont), &fonts), plain);
}

} // namespace

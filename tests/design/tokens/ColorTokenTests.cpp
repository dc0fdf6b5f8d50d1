/*
 * Pins down the colour tables: what each token is called, its place in the order and its value in
 * the light, sepia and dark themes. A token gives a plain number per theme, and a theme turns that
 * number into an opaque colour. Bookmark folders own no colours but resolve to one of the tokens,
 * which may be another one in another theme. A changed colour, name or order therefore has to be
 * changed here as well.
 */
#include "design/TarviloTheme.h"
#include "design/TarviloThemeID.h"
#include "design/tokens/TarviloBookmarkFolderToken.h"
#include "design/tokens/TarviloColorToken.h"

#include <gtest/gtest.h>
#include <iterator>
#include <set>

using namespace tarvilo;

namespace {

TEST(ColorTokenTest, EveryTokenHasAnOpaqueColourInEveryThemeAndItsOwnRawValue) {
    const auto& tokens = TarviloColorToken::allCases();
    // A new token has to raise this count and also needs a row in the table of the next test.
    ASSERT_EQ(tokens.size(), 35u);
    std::set<QString> rawValues;
    for (std::size_t index = 0; index < tokens.size(); ++index) {
        const TarviloColorToken token = tokens[index];
        // The index of a token is its position in the list, so tokens cannot be reordered without
        // changing their indices.
        EXPECT_EQ(token.index(), index);
        EXPECT_EQ(TarviloColorToken::fromRawValue(token.rawValue()), token) << token.rawValue().toStdString();
        rawValues.insert(token.rawValue());
        for (const TarviloThemeID theme : TarviloThemeID::allCases()) {
            // The number is 0xRRGGBB with an empty top byte. The alpha does not come from the
            // table but is set to 255 in the colour, as the next checks show.
            EXPECT_EQ(token.hex(theme) >> 24, 0u);
            const QColor color = TarviloTheme(theme).color(token);
            EXPECT_EQ(color.alpha(), 255);
            EXPECT_EQ(color.spec(), QColor::Rgb);
            // The alpha byte of rgb() would make the two sides differ, so it is masked off before
            // comparing.
            EXPECT_EQ(color.rgb() & 0xFFFFFFu, token.hex(theme));
        }
    }
    // A set drops duplicates, so equal sizes mean that no two tokens share a raw value.
    EXPECT_EQ(rawValues.size(), tokens.size());
    EXPECT_EQ(tokens.front(), TarviloColorToken::desk);
    EXPECT_EQ(tokens.back(), TarviloColorToken::tjLainnya);
}

TEST(ColorTokenTest, HoldsTheWholeTableInCaseOrder) {
    struct Case {
        TarviloColorToken token;
        const char* rawValue;
        std::uint32_t light, sepia, dark;
    };
    // Rows stand in the order of allCases() and are compared by position, so a row in the wrong
    // place fails even if its colours are right. The three numbers are light, sepia and dark.
    const Case cases[] = {
        {TarviloColorToken::desk, "desk", 0xE8E4DB, 0xE3D8C2, 0x0E100F},
        {TarviloColorToken::paper, "paper", 0xFDF8EA, 0xF5E9CF, 0x1A1C1B},
        {TarviloColorToken::paperRaised, "paper-raised", 0xFFFDF6, 0xFBF3E0, 0x222524},
        {TarviloColorToken::cream, "cream", 0xF6F3EA, 0xF1E6CF, 0x2A2E2C},
        {TarviloColorToken::band, "band", 0xD9E3CF, 0xE4D5B0, 0x222A25},
        {TarviloColorToken::frame, "frame", 0x7A5A2E, 0x7A5A2E, 0x8C7448},
        {TarviloColorToken::gold, "gold", 0xB08D57, 0xA88650, 0x8C7448},
        {TarviloColorToken::inkQuran, "ink-quran", 0x141210, 0x2A2016, 0xE6E1D6},
        {TarviloColorToken::text, "text", 0x1C1A16, 0x2A2016, 0xE8E4DA},
        {TarviloColorToken::textMuted, "text-muted", 0x6F6A60, 0x6E6048, 0x9EA19F},
        {TarviloColorToken::border, "border", 0xE2D9C4, 0xD9CBAA, 0x2E3230},
        {TarviloColorToken::borderSoft, "border-soft", 0xEDE5D3, 0xE6D9BC, 0x262A28},
        {TarviloColorToken::sage, "sage", 0x5E7B64, 0x5E7B64, 0x5E7B64},
        {TarviloColorToken::sageInk, "sage-ink", 0x3A5240, 0x3A5240, 0x9FC2A5},
        {TarviloColorToken::sageSoft, "sage-soft", 0xEEF3EC, 0xE8EAD8, 0x25332B},
        {TarviloColorToken::onSage, "on-sage", 0xF6F3EA, 0xF6F3EA, 0xF6F3EA},
        {TarviloColorToken::yellow, "yellow", 0xFCD53B, 0xFCD53B, 0xFCD53B},
        {TarviloColorToken::onYellow, "on-yellow", 0x1C1A16, 0x1C1A16, 0x1C1A16},
        {TarviloColorToken::hlWord, "hl-word", 0xF3D88A, 0xEBCB78, 0x5C4A1E},
        {TarviloColorToken::hlAyah, "hl-ayah", 0xEFE3BF, 0xE8D6A8, 0x3A3424},
        {TarviloColorToken::hlPlayAyah, "hl-play-ayah", 0xE9EFE2, 0xE3E3CC, 0x2C3A33},
        {TarviloColorToken::ribbon, "ribbon", 0x9A3B2E, 0x9A3B2E, 0xB5513F},
        {TarviloColorToken::toolbar, "toolbar", 0x1E1C18, 0x1E1C18, 0x0B0C0B},
        {TarviloColorToken::onToolbar, "on-toolbar", 0xF4EFE4, 0xF4EFE4, 0xF4EFE4},
        {TarviloColorToken::night, "night", 0x24302A, 0x24302A, 0x24302A},
        {TarviloColorToken::tjIzhar, "tj-izhar", 0x0B7285, 0x0B7285, 0x4FC3D6},
        {TarviloColorToken::tjIdgham, "tj-idgham", 0x7A4FD0, 0x784DCC, 0xB79CF0},
        {TarviloColorToken::tjIkhfa, "tj-ikhfa", 0x15803D, 0x147839, 0x4ADE80},
        {TarviloColorToken::tjIqlab, "tj-iqlab", 0x7C2D12, 0x7C2D12, 0xF0A07A},
        {TarviloColorToken::tjMim, "tj-mim", 0xAE5C09, 0x9E5408, 0xF2A64E},
        {TarviloColorToken::tjGhunnah, "tj-ghunnah", 0xBE185D, 0xBE185D, 0xF472B6},
        {TarviloColorToken::tjMad, "tj-mad", 0xC0362C, 0xBE352C, 0xF28B82},
        {TarviloColorToken::tjQalqalah, "tj-qalqalah", 0x1D4ED8, 0x1D4ED8, 0x7FA6FF},
        {TarviloColorToken::tjAlifLam, "tj-alif-lam", 0x57534E, 0x57534E, 0xB5B0AA},
        {TarviloColorToken::tjLainnya, "tj-lainnya", 0x78716C, 0x6D6762, 0xA39E98},
    };
    const auto& tokens = TarviloColorToken::allCases();
    // This must stop the test on a mismatch, because the loop uses one index for both lists and
    // could otherwise read past the end of the shorter one.
    ASSERT_EQ(tokens.size(), std::size(cases));
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        const Case& c = cases[index];
        SCOPED_TRACE(c.rawValue);
        EXPECT_EQ(tokens[index], c.token);
        // The raw value is spelled with hyphens and so differs from the name in code: paperRaised
        // becomes "paper-raised".
        EXPECT_EQ(c.token.rawValue(), QLatin1String(c.rawValue));
        EXPECT_EQ(c.token.hex(TarviloThemeID::light), c.light);
        EXPECT_EQ(c.token.hex(TarviloThemeID::sepia), c.sepia);
        EXPECT_EQ(c.token.hex(TarviloThemeID::dark), c.dark);
    }
    // The light cream equals on-sage, yet both keep their own entries.
    EXPECT_EQ(TarviloColorToken(TarviloColorToken::cream).hex(TarviloThemeID::light),
              TarviloColorToken(TarviloColorToken::onSage).hex(TarviloThemeID::light));
}

TEST(ColorTokenTest, ConvertsToExactSRGBFractions) {
    // The light sage ink is 0x3A5240, which is 58, 82 and 64 in decimal. QColor keeps 16 bits per
    // channel and widens a byte by 257, and 58 × 257 / 65535 is the same as 58 / 255, so nothing
    // is lost on the way.
    const QColor color = TarviloTheme::light.color(TarviloColorToken::sageInk);
    EXPECT_FLOAT_EQ(color.redF(), 58 / 255.0f);
    EXPECT_FLOAT_EQ(color.greenF(), 82 / 255.0f);
    EXPECT_FLOAT_EQ(color.blueF(), 64 / 255.0f);
    EXPECT_FLOAT_EQ(color.alphaF(), 1.0f);
}

TEST(ColorTokenTest, ParsesRawValuesExactly) {
    struct Case {
        const char* raw;
        std::optional<TarviloColorToken> expected;
    };
    // The text has to match to the letter: an underscore, a missing hyphen or a capital gives no
    // token, and so does an empty text. Nothing is corrected or replaced by a default.
    const Case cases[] = {
        {"sage-soft", TarviloColorToken::sageSoft},
        {"hl-play-ayah", TarviloColorToken::hlPlayAyah},
        {"sage_soft", std::nullopt},
        {"sagesoft", std::nullopt},
        {"Sage-soft", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TarviloColorToken::fromRawValue(QString::fromLatin1(c.raw)), c.expected) << c.raw;
    }
}

TEST(BookmarkFolderTokenTest, ResolvesToATokenPerTheme) {
    using Folder = TarviloBookmarkFolderToken;
    struct Case {
        Folder folder;
        TarviloThemeID theme;
        TarviloColorToken token;
        std::uint32_t hex;
    };
    // The review folder shows why the theme matters: it takes the ribbon in light and sepia but
    // tjMad in dark, where its colour is 0xF28B82 and not the dark ribbon's 0xB5513F. The numbers
    // are those of the token table, such as 0x9FC2A5 for the dark sage ink.
    const Case cases[] = {
        {Folder::bookmarkFolderMemorization, TarviloThemeID::dark, TarviloColorToken::sageInk, 0x9FC2A5},
        {Folder::bookmarkFolderReflection, TarviloThemeID::light, TarviloColorToken::frame, 0x7A5A2E},
        {Folder::bookmarkFolderReview, TarviloThemeID::light, TarviloColorToken::ribbon, 0x9A3B2E},
        {Folder::bookmarkFolderReview, TarviloThemeID::sepia, TarviloColorToken::ribbon, 0x9A3B2E},
        {Folder::bookmarkFolderReview, TarviloThemeID::dark, TarviloColorToken::tjMad, 0xF28B82},
        {Folder::bookmarkFolderCustom, TarviloThemeID::sepia, TarviloColorToken::textMuted, 0x6E6048},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.folder.resolved(c.theme), c.token) << c.folder.rawValue().toStdString();
        EXPECT_EQ(c.folder.hex(c.theme), c.hex) << c.folder.rawValue().toStdString();
        // Three ways lead to a folder's colour: its token, its number and the theme. They have to
        // agree, or the same folder would look different depending on which one a caller uses.
        EXPECT_EQ(TarviloTheme(c.theme).color(c.folder), TarviloTheme(c.theme).color(c.token));
    }
    EXPECT_EQ(Folder::fromRawValue(QStringLiteral("bookmark-folder-custom")), Folder::bookmarkFolderCustom);
    EXPECT_EQ(Folder::allCases().size(), 4u);
}

TEST(ThemeIDTest, ListsParsesAndDescribesTheThemes) {
    // Comparing whole vectors fixes the order too, so code that lists the themes shows light first
    // and dark last.
    const std::vector<TarviloThemeID> expected{TarviloThemeID::light, TarviloThemeID::sepia,
                                               TarviloThemeID::dark};
    EXPECT_EQ(TarviloThemeID::allCases(), expected);
    EXPECT_EQ(TarviloThemeID::fromRawValue(QStringLiteral("sepia")), TarviloThemeID::sepia);
    // Parsing respects case here as well, and a failure gives an empty optional instead of some
    // standard theme.
    EXPECT_EQ(TarviloThemeID::fromRawValue(QStringLiteral("Light")), std::nullopt);
    // The display name is a separate text for the reader, not the raw value: the light theme
    // parses from "light" but shows as "Kertas".
    EXPECT_EQ(TarviloThemeID(TarviloThemeID::light).displayName(), QStringLiteral("Kertas"));
    EXPECT_EQ(TarviloThemeID(TarviloThemeID::dark).displayName(), QStringLiteral("Malam"));
    // There are more themes than colour schemes, so sepia counts as light.
    EXPECT_EQ(TarviloThemeID(TarviloThemeID::sepia).colorScheme(), TarviloColorScheme::light);
    EXPECT_EQ(TarviloThemeID(TarviloThemeID::dark).colorScheme(), TarviloColorScheme::dark);
    EXPECT_EQ(TarviloTheme::sepia.id, TarviloThemeID::sepia);
    // Sepia and light share a colour scheme but must still compare as different themes.
    EXPECT_NE(TarviloTheme::sepia, TarviloTheme::light);
}

} // namespace

#include "design/TarviloTheme.h"
#include "design/TarviloThemeID.h"
#include "design/tokens/TarviloBookmarkFolderToken.h"
#include "design/tokens/TarviloColorToken.h"

#include <gtest/gtest.h>
#include <set>

using namespace tarvilo;

namespace {

TEST(ColorTokenTest, EveryTokenHasAnOpaqueColourInEveryThemeAndItsOwnRawValue) {
    const auto& tokens = TarviloColorToken::allCases();
    ASSERT_EQ(tokens.size(), 35u);
    std::set<QString> rawValues;
    for (std::size_t index = 0; index < tokens.size(); ++index) {
        const TarviloColorToken token = tokens[index];
        EXPECT_EQ(token.index(), index);
        EXPECT_EQ(TarviloColorToken::fromRawValue(token.rawValue()), token) << token.rawValue().toStdString();
        rawValues.insert(token.rawValue());
        for (const TarviloThemeID theme : TarviloThemeID::allCases()) {
            EXPECT_EQ(token.hex(theme) >> 24, 0u);
            const QColor color = TarviloTheme(theme).color(token);
            EXPECT_EQ(color.alpha(), 255);
            EXPECT_EQ(color.spec(), QColor::Rgb);
            EXPECT_EQ(color.rgb() & 0xFFFFFFu, token.hex(theme));
        }
    }
    EXPECT_EQ(rawValues.size(), tokens.size());
    EXPECT_EQ(tokens.front(), TarviloColorToken::desk);
    EXPECT_EQ(tokens.back(), TarviloColorToken::tjLainnya);
}

TEST(ColorTokenTest, HoldsTheTableColours) {
    struct Case {
        TarviloColorToken token;
        std::uint32_t light, sepia, dark;
    };
    const Case cases[] = {
        {TarviloColorToken::desk, 0xE8E4DB, 0xE3D8C2, 0x0E100F},
        {TarviloColorToken::sageInk, 0x3A5240, 0x3A5240, 0x9FC2A5},
        {TarviloColorToken::onSage, 0xF6F3EA, 0xF6F3EA, 0xF6F3EA},
        {TarviloColorToken::hlAyah, 0xEFE3BF, 0xE8D6A8, 0x3A3424},
        {TarviloColorToken::toolbar, 0x1E1C18, 0x1E1C18, 0x0B0C0B},
        {TarviloColorToken::tjIdgham, 0x7A4FD0, 0x784DCC, 0xB79CF0},
        {TarviloColorToken::tjLainnya, 0x78716C, 0x6D6762, 0xA39E98},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.token.hex(TarviloThemeID::light), c.light) << c.token.rawValue().toStdString();
        EXPECT_EQ(c.token.hex(TarviloThemeID::sepia), c.sepia) << c.token.rawValue().toStdString();
        EXPECT_EQ(c.token.hex(TarviloThemeID::dark), c.dark) << c.token.rawValue().toStdString();
    }
    // The light cream equals on-sage, yet both keep their own entries.
    EXPECT_EQ(TarviloColorToken(TarviloColorToken::cream).hex(TarviloThemeID::light),
              TarviloColorToken(TarviloColorToken::onSage).hex(TarviloThemeID::light));
}

TEST(ColorTokenTest, ConvertsToExactSRGBFractions) {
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
        EXPECT_EQ(TarviloTheme(c.theme).color(c.folder), TarviloTheme(c.theme).color(c.token));
    }
    EXPECT_EQ(Folder::fromRawValue(QStringLiteral("bookmark-folder-custom")), Folder::bookmarkFolderCustom);
    EXPECT_EQ(Folder::allCases().size(), 4u);
}

TEST(ThemeIDTest, ListsParsesAndDescribesTheThemes) {
    const std::vector<TarviloThemeID> expected{TarviloThemeID::light, TarviloThemeID::sepia,
                                               TarviloThemeID::dark};
    EXPECT_EQ(TarviloThemeID::allCases(), expected);
    EXPECT_EQ(TarviloThemeID::fromRawValue(QStringLiteral("sepia")), TarviloThemeID::sepia);
    EXPECT_EQ(TarviloThemeID::fromRawValue(QStringLiteral("Light")), std::nullopt);
    EXPECT_EQ(TarviloThemeID(TarviloThemeID::light).displayName(), QStringLiteral("Kertas"));
    EXPECT_EQ(TarviloThemeID(TarviloThemeID::dark).displayName(), QStringLiteral("Malam"));
    EXPECT_EQ(TarviloThemeID(TarviloThemeID::sepia).colorScheme(), TarviloColorScheme::light);
    EXPECT_EQ(TarviloThemeID(TarviloThemeID::dark).colorScheme(), TarviloColorScheme::dark);
    EXPECT_EQ(TarviloTheme::sepia.id, TarviloThemeID::sepia);
    EXPECT_NE(TarviloTheme::sepia, TarviloTheme::light);
}

} // namespace

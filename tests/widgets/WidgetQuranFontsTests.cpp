/*
 * Checks that the widgets' page font registry is made only from a resource folder that holds the
 * built-in mushaf edition, and that it then takes its fonts from that edition's own Fonts folder.
 */
#include "data/mushaf/MushafDataLocation.h"
#include "host/WidgetQuranFonts.h"
#include "reader/mushaf/DirectoryMushafPageFontProvider.h"
#include "reader/mushaf/MushafPageFontRegistry.h"
#include "support/MushafDataFixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

TEST(WidgetQuranFontsTest, RegistryServesTheBuiltInEditionsFontsOnlyWhenItIsInstalled) {
    EXPECT_EQ(WidgetQuranFonts::make(std::nullopt), nullptr);
    const QTemporaryDir resources;
    EXPECT_EQ(WidgetQuranFonts::make(resources.path()), nullptr) << "no built-in edition";

    const MushafDataLocation bundled{MushafDataLocation::bundledRoot(resources.path()), false,
                                     MushafLayoutEdition::required};
    // The edition goes in only after the null check above, so the same folder gives null before
    // and a registry after.
    test::installEdition(bundled, true);
    const std::unique_ptr<MushafPageFontRegistry> registry = WidgetQuranFonts::make(resources.path());
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(registry->capacity(), 2);
    EXPECT_TRUE(registry->pinnedPages().empty());
    // The cast gives null for another provider type, so the assertion has to pass before the
    // directory is read.
    const auto* provider = dynamic_cast<const DirectoryMushafPageFontProvider*>(&registry->provider());
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(QDir::cleanPath(provider->directory), QDir(bundled.editionRoot()).filePath(QStringLiteral("Fonts")));
    EXPECT_EQ(registry->fontName(1), std::nullopt) << "a page without its font file";
}

} // namespace

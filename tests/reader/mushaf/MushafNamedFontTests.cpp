/*
 * Registers the regular and the bold face of one family and checks that asking for either
 * PostScript name gives that very face. The name is read back from the raw font Qt resolved, so a
 * match on the family with the wrong weight would show.
 */
#include "platform/QtFontRegistrar.h"
#include "reader/mushaf/MushafNamedFont.h"

#include <QFontInfo>
#include <QRawFont>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

TEST(MushafNamedFontTest, ResolvesAPostScriptNameToItsOwnFaceWithoutMerging) {
    const QString folder = QStringLiteral(TARVILO_SOURCE_DIR "/kit/design/fonts/");
    QtFontRegistrar registrar;
    for (const char* file : {"PlusJakartaSans-Regular.ttf", "PlusJakartaSans-Bold.ttf"}) {
        ASSERT_TRUE(registrar.registerFile(folder + QLatin1String(file)));
    }
    for (const QString& name :
         {QStringLiteral("PlusJakartaSans-Bold"), QStringLiteral("PlusJakartaSans-Regular")}) {
        SCOPED_TRACE(name.toStdString());
        const QFont font = MushafNamedFont::font(name, 40, registrar);
        EXPECT_EQ(font.pixelSize(), 40);
        // Masked before comparing, because the style strategy can carry other flags besides this
        // one.
        EXPECT_EQ(font.styleStrategy() & QFont::NoFontMerging, QFont::NoFontMerging);
        EXPECT_EQ(MushafNamedFont::postScriptName(QRawFont::fromFont(font)), name);
    }
    // A name nobody registered is taken as a family, and Qt draws some other font in its place.
    const QFont unknown = MushafNamedFont::font(QStringLiteral("NoSuchFont-Regular"), 12, registrar);
    EXPECT_NE(MushafNamedFont::postScriptName(QRawFont::fromFont(unknown)),
              QStringLiteral("NoSuchFont-Regular"));
    // A default QRawFont holds no font, so there is no name to read and the answer is empty.
    EXPECT_TRUE(MushafNamedFont::postScriptName(QRawFont()).isEmpty());

    registrar.unregisterFile(folder + QStringLiteral("PlusJakartaSans-Regular.ttf"));
    registrar.unregisterFile(folder + QStringLiteral("PlusJakartaSans-Bold.ttf"));
}

} // namespace

/*
 * Checks how QULSourceFiles turns an export folder and a layout edition into seven paths, and how
 * roles() lists them as pairs of key and path. The first test spells out one edition's paths, then
 * holds the editions of allCases() against it. Only strings are compared, so the folder need not
 * exist.
 */
#include "data/mushaf/QULSourceFiles.h"

#include <gtest/gtest.h>

using namespace tarvilo;

TEST(QULSourceFilesTest, AnExportFolderNamesEachEditionsFilesAndTheSharedOnes) {
    const QString folder = u"/no/such/export"_qs;
    const QULSourceFiles madinah(folder, MushafLayoutEdition::madinah1405);
    EXPECT_EQ(madinah.layoutDatabase(), u"/no/such/export/layout-1405h-v1/qpc-v1-15-lines.db"_qs);
    EXPECT_EQ(madinah.glyphCodes(), u"/no/such/export/qpc-v1-glyphs-wbw/qpc-v1-glyph-codes-wbw.json"_qs);
    EXPECT_EQ(madinah.uthmani(), u"/no/such/export/uthmani-wbw/uthmani.json"_qs);
    EXPECT_EQ(madinah.ayahMetadata(), u"/no/such/export/meta-ayah/quran-metadata-ayah.json"_qs);
    EXPECT_EQ(madinah.juzMetadata(), u"/no/such/export/meta-juz/quran-metadata-juz.json"_qs);
    EXPECT_EQ(madinah.hizbMetadata(), u"/no/such/export/meta-hizb/quran-metadata-hizb.json"_qs);
    EXPECT_EQ(madinah.surahNames(), u"/no/such/export/meta-surah-names/quran-metadata-surah-name.json"_qs);

    for (const MushafLayoutEdition& edition : MushafLayoutEdition::allCases()) {
        const QULSourceFiles files(folder, edition);
        EXPECT_EQ(files.layoutDatabase(), folder + u'/' + edition.layoutPath());
        EXPECT_EQ(files.glyphCodes(), folder + u'/' + edition.glyphCodesPath());
        const auto roles = files.roles();
        const auto shared = madinah.roles();
        // The comparison below skips two roles and gives std::equal no end for the second list, so
        // a wrong size must stop the test here.
        ASSERT_EQ(roles.size(), 7u);
        EXPECT_TRUE(std::equal(roles.begin() + 2, roles.end(), shared.begin() + 2))
            << edition.rawValue().toStdString();
    }
}

TEST(QULSourceFilesTest, RolesPairEachKeyWithItsFieldInFixedOrder) {
    // Seven different letters, so that two swapped arguments or fields would show.
    const QULSourceFiles files(u"l"_qs, u"g"_qs, u"u"_qs, u"a"_qs, u"j"_qs, u"h"_qs, u"s"_qs);
    const std::vector<std::pair<QString, QString>> expected = {
        {u"layout"_qs, u"l"_qs},        {u"glyph_codes"_qs, u"g"_qs},  {u"uthmani"_qs, u"u"_qs},
        {u"ayah_metadata"_qs, u"a"_qs}, {u"juz_metadata"_qs, u"j"_qs}, {u"hizb_metadata"_qs, u"h"_qs},
        {u"surah_names"_qs, u"s"_qs},
    };
    EXPECT_EQ(files.roles(), expected);
}

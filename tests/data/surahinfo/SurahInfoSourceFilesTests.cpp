/*
 * Checks which surah information files are found below an export directory, and how language codes
 * map to languages. Files are created one at a time, and the list is built again after each.
 */
#include "data/surahinfo/SurahInfoSourceFiles.h"
#include "support/MushafDataFixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

using Entries = std::vector<std::pair<SurahInfoLanguage, QString>>;

TEST(SurahInfoSourceFilesTest, ListsThePresentFilesIndonesianFirst) {
    QTemporaryDir dir;
    const QDir root(dir.path());
    EXPECT_TRUE(SurahInfoSourceFiles(dir.path()).entries().empty());

    test::writeTestFile(root.filePath(u"surah-info-en/surah-info-en.json"_qs));
    const QString english = root.filePath(SurahInfoSourceFiles::englishPath);
    // With only the English file present, the Indonesian path is empty rather than a path to
    // nothing.
    EXPECT_EQ(SurahInfoSourceFiles(dir.path()), SurahInfoSourceFiles(std::nullopt, english));

    test::writeTestFile(root.filePath(u"surah-info-id/surah-info-id.json"_qs));
    const QString indonesian = root.filePath(SurahInfoSourceFiles::indonesianPath);
    // Indonesian leads although its file was written second, so the order is fixed and not that of
    // creation.
    EXPECT_EQ(SurahInfoSourceFiles(dir.path()).entries(),
              (Entries{{SurahInfoLanguage::indonesian, indonesian}, {SurahInfoLanguage::english, english}}));
}

TEST(SurahInfoLanguageTest, RawValuesAndThePreferredLanguage) {
    EXPECT_EQ(SurahInfoLanguage(SurahInfoLanguage::indonesian).rawValue(), u"id"_qs);
    EXPECT_EQ(SurahInfoLanguage::fromRawValue(u"en"_qs), SurahInfoLanguage::english);
    // Codes match by exact case.
    EXPECT_EQ(SurahInfoLanguage::fromRawValue(u"EN"_qs), std::nullopt);
    EXPECT_EQ(SurahInfoLanguage::preferred(u"id"_qs), SurahInfoLanguage::indonesian);
    // A language without its own introductions falls back to English.
    EXPECT_EQ(SurahInfoLanguage::preferred(u"ar"_qs), SurahInfoLanguage::english);
}

} // namespace

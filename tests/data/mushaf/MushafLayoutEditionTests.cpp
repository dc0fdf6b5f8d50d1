#include "data/mushaf/MushafLayoutEdition.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>

using namespace tarvilo;

namespace {

using Edition = MushafLayoutEdition;

void writeFile(const QDir& root, const QString& relativePath) {
    const QString path = root.filePath(relativePath);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

TEST(MushafLayoutEditionTest, EachEditionNamesItsExportFilesFontsAndFolder) {
    struct Case {
        Edition edition;
        const char* raw;
        const char* layout;
        const char* glyphCodes;
        Edition::FontSource fontSource;
        std::optional<QString> folder;
        std::optional<QString> singleFont;
        bool bundled;
    };
    const Case cases[] = {
        {Edition::madinah1405, "madinah1405", "layout-1405h-v1/qpc-v1-15-lines.db",
         "qpc-v1-glyphs-wbw/qpc-v1-glyph-codes-wbw.json",
         Edition::PerPageFont{QStringLiteral("font-qpc-v1/x")}, std::nullopt, std::nullopt, true},
        {Edition::madinah1441, "madinah1441", "layout-1441h-v4/qpc-v4-tajweed-15-lines.db",
         "qpc-v4-glyphs-wbw/qpc-v4.json", Edition::PerPageFont{QStringLiteral("font-qpc-v4")},
         QStringLiteral("madinah1441"), std::nullopt, false},
        {Edition::indopak15, "indopak15", "layout-indopak-15-kfgqpc/qpc-nastaleeq-15-lines.db",
         "qpc-nastaleeq-wbw/qpc-nastaleeq.json",
         Edition::SingleFont{QStringLiteral("font-kfgqpc-nastaleeq/KFGQPCNastaleeq-Regular.ttf")},
         QStringLiteral("indopak15"), QStringLiteral("KFGQPCNastaleeq-Regular.ttf"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(c.edition.rawValue(), QLatin1String(c.raw));
        EXPECT_EQ(Edition::fromRawValue(QLatin1String(c.raw)), c.edition);
        EXPECT_EQ(c.edition.layoutPath(), QLatin1String(c.layout));
        EXPECT_EQ(c.edition.glyphCodesPath(), QLatin1String(c.glyphCodes));
        EXPECT_TRUE(c.edition.fontSource() == c.fontSource);
        EXPECT_EQ(c.edition.storageFolderName(), c.folder);
        EXPECT_EQ(c.edition.singleFontFileName(), c.singleFont);
        EXPECT_EQ(c.edition.isBundled(), c.bundled);
    }
    EXPECT_EQ(Edition::allCases(),
              (std::vector<Edition>{Edition::madinah1405, Edition::madinah1441, Edition::indopak15}));
    EXPECT_EQ(Edition(Edition::required), Edition::madinah1405);
}

TEST(MushafLayoutEditionTest, RawValuesMatchExactlyOnly) {
    for (const QString& raw : {QStringLiteral("Madinah1405"), QStringLiteral("madinah1405 "),
                               QStringLiteral(""), QStringLiteral("INDOPAK15"), QStringLiteral("editions")}) {
        EXPECT_EQ(Edition::fromRawValue(raw), std::nullopt) << raw.toStdString();
    }
}

TEST(MushafLayoutEditionTest, JsonRoundTripsAndRejectsEverythingElse) {
    QJsonArray encoded;
    for (const Edition edition : Edition::allCases()) {
        encoded.append(edition.toJson());
    }
    const QJsonArray reread = QJsonDocument::fromJson(QJsonDocument(encoded).toJson()).array();
    ASSERT_EQ(reread.size(), 3);
    for (qsizetype i = 0; i < reread.size(); ++i) {
        EXPECT_EQ(Edition::fromJson(reread.at(i)), Edition::allCases()[size_t(i)]);
    }
    for (const QJsonValue& value : {QJsonValue(QStringLiteral("madinah")), QJsonValue(1405), QJsonValue(),
                                    QJsonValue(QJsonArray{QStringLiteral("madinah1405")})}) {
        EXPECT_EQ(Edition::fromJson(value), std::nullopt);
    }
}

TEST(MushafLayoutEditionTest, EditionsHashAndCompareByCase) {
    const std::set<Edition> ordered{Edition::indopak15, Edition::madinah1405, Edition::indopak15};
    EXPECT_EQ(ordered.size(), 2u);
    QHash<Edition, int> hashed{{Edition::madinah1441, 1}, {Edition::madinah1441, 2}};
    EXPECT_EQ(hashed.size(), 1);
    EXPECT_NE(Edition(Edition::madinah1405), Edition::madinah1441);
}

TEST(MushafLayoutEditionTest, AvailableListsEditionsWithBothFilesInFixedOrder) {
    QTemporaryDir dir;
    const QDir root(dir.path());
    EXPECT_TRUE(Edition::available(root.filePath(QStringLiteral("missing"))).empty());
    EXPECT_TRUE(Edition::available(dir.path()).empty());

    // Only the layout of 1441 and every other file that is not a layout or glyph file.
    writeFile(root, Edition(Edition::madinah1441).layoutPath());
    writeFile(root, QStringLiteral("font-qpc-v4/p1.ttf"));
    EXPECT_TRUE(Edition::available(dir.path()).empty());

    // A folder where a file should be does not count.
    ASSERT_TRUE(root.mkpath(Edition(Edition::indopak15).layoutPath()));
    writeFile(root, Edition(Edition::indopak15).glyphCodesPath());
    EXPECT_TRUE(Edition::available(dir.path()).empty());

    writeFile(root, Edition(Edition::madinah1441).glyphCodesPath());
    EXPECT_EQ(Edition::available(dir.path()), std::vector<Edition>{Edition::madinah1441});

    // Written last, listed first.
    writeFile(root, Edition(Edition::madinah1405).glyphCodesPath());
    writeFile(root, Edition(Edition::madinah1405).layoutPath());
    EXPECT_EQ(Edition::available(dir.path()),
              (std::vector<Edition>{Edition::madinah1405, Edition::madinah1441}));
}

} // namespace

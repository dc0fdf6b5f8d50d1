#include "data/download/MushafEditionPackage.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <limits>

using namespace tarvilo;

namespace {

using Package = MushafEditionPackage;

TEST(MushafEditionPackageTest, OnlyTheDownloadableEditionHasAPackage) {
    EXPECT_EQ(Package::package(MushafLayoutEdition::madinah1405), std::nullopt);
    EXPECT_EQ(Package::package(MushafLayoutEdition::indopak15), std::nullopt);
    const auto package = Package::package(MushafLayoutEdition::madinah1441);
    ASSERT_TRUE(package.has_value());
    EXPECT_EQ(*package, Package::madinah1441());
    EXPECT_EQ(package->edition, MushafLayoutEdition::madinah1441);
}

TEST(MushafEditionPackageTest, ArchivesUnpackIntoTheEditionsExportLayout) {
    const Package& package = Package::madinah1441();
    const MushafLayoutEdition edition = MushafLayoutEdition::madinah1441;
    ASSERT_EQ(package.archives.size(), 3u);
    struct Expected {
        QString fileName;
        QString path;
        qint64 byteCount;
        QString
            file; // folder + "/" + entry, or the folder alone for the page fonts, as the edition names them
        qint64 uncompressedBytes;
    };
    const Expected expected[] = {
        {"layout.zip", "/qul-exports/mushaf-layout/1748288079-a96tc-qpc-v4-tajweed-15-lines.db.zip", 99'376,
         edition.layoutPath(), 241'664},
        {"glyphs.zip", "/qul-exports/quran-script/1748433334-i11ov-qpc-v4.json.zip", 1'133'859,
         edition.glyphCodesPath(), 7'824'904},
        {"fonts.zip", "/qul-exports/font/1767686342-7vf4o-ttf.zip", 68'739'219,
         std::get<MushafLayoutEdition::PerPageFont>(edition.fontSource()).folder, 166'986'908},
    };
    const QRegularExpression digest(QStringLiteral("^[0-9a-f]{32}$"));
    for (size_t i = 0; i < 3; ++i) {
        const Package::Archive& archive = package.archives[i];
        SCOPED_TRACE(archive.fileName.toStdString());
        EXPECT_EQ(archive.fileName, expected[i].fileName);
        EXPECT_EQ(archive.url.scheme(), QStringLiteral("https"));
        EXPECT_EQ(archive.url.path(), expected[i].path);
        EXPECT_EQ(archive.byteCount, expected[i].byteCount);
        EXPECT_EQ(archive.uncompressedBytes, expected[i].uncompressedBytes);
        EXPECT_TRUE(digest.match(archive.md5).hasMatch()) << archive.md5.toStdString();
        if (archive.entries.size() == 1)
            EXPECT_EQ(archive.folder + QLatin1Char('/') + *archive.entries.begin(), expected[i].file);
        else
            EXPECT_EQ(archive.folder, expected[i].file);
    }
}

TEST(MushafEditionPackageTest, FontArchiveHoldsExactlyTheSixHundredFourPageFonts) {
    const auto& fonts = Package::madinah1441().archives[2].entries;
    EXPECT_EQ(fonts.size(), 604u);
    EXPECT_TRUE(fonts.contains(QStringLiteral("p1.ttf")));
    EXPECT_TRUE(fonts.contains(QStringLiteral("p604.ttf")));
    EXPECT_FALSE(fonts.contains(QStringLiteral("p605.ttf")));
    for (const QString& name : fonts) {
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^p[1-9][0-9]{0,2}\\.ttf$")).match(name).hasMatch())
            << name.toStdString();
    }
}

TEST(MushafEditionPackageTest, TotalsAndRequiredFreeSpace) {
    const Package& package = Package::madinah1441();
    EXPECT_EQ(package.downloadBytes(), 69'972'454);
    EXPECT_EQ(package.uncompressedBytes(), 175'053'476);

    struct Case {
        qint64 alreadyDownloaded;
        qint64 required;
    };
    const Case cases[] = {
        {0, 487'188'270},
        {99'376, 487'088'894},
        {69'972'454, 417'215'816},
        {69'972'455, 417'215'816},
        {std::numeric_limits<qint64>::max(), 417'215'816},
        {-5, 487'188'270},
        {std::numeric_limits<qint64>::min(), 487'188'270},
    };
    for (const Case& c : cases)
        EXPECT_EQ(package.requiredFreeBytes(c.alreadyDownloaded), c.required) << c.alreadyDownloaded;

    const Package empty(MushafLayoutEdition::madinah1441, {});
    EXPECT_EQ(empty.downloadBytes(), 0);
    EXPECT_EQ(empty.uncompressedBytes(), 0);
    EXPECT_EQ(empty.requiredFreeBytes(0), Package::freeSpaceMargin);
}

TEST(MushafEditionPackageTest, DigestsAreStoredInLowerCaseAndArchiveOrderMatters) {
    const auto archive = [](const QString& name, const QString& md5) {
        return Package::Archive(name, QUrl(QStringLiteral("http://127.0.0.1/x.zip")), md5, 10,
                                QStringLiteral("folder"), {QStringLiteral("a.txt")}, 20);
    };
    const auto upper = archive(QStringLiteral("a.zip"), QStringLiteral("0123456789ABCDEF0123456789ABCDEF"));
    const auto lower = archive(QStringLiteral("a.zip"), QStringLiteral("0123456789abcdef0123456789abcdef"));
    EXPECT_EQ(upper.md5, QStringLiteral("0123456789abcdef0123456789abcdef"));
    EXPECT_EQ(upper, lower);

    const auto other = archive(QStringLiteral("b.zip"), lower.md5);
    EXPECT_NE(other, lower);
    EXPECT_EQ(Package(MushafLayoutEdition::madinah1441, {lower, other}),
              Package(MushafLayoutEdition::madinah1441, {upper, other}));
    EXPECT_NE(Package(MushafLayoutEdition::madinah1441, {lower, other}),
              Package(MushafLayoutEdition::madinah1441, {other, lower}));
}

TEST(MushafEditionPackageTest, ArchiveHostIsReplaceableAndKeepsThePaths) {
    struct Case {
        QString host;
        QString firstUrl;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8123",
         "http://127.0.0.1:8123/qul-exports/mushaf-layout/1748288079-a96tc-qpc-v4-tajweed-15-lines.db.zip"},
        {"http://127.0.0.1:8123/mirror/", "http://127.0.0.1:8123/mirror/qul-exports/mushaf-layout/"
                                          "1748288079-a96tc-qpc-v4-tajweed-15-lines.db.zip"},
    };
    for (const Case& c : cases) {
        const Package local = Package::madinah1441(QUrl(c.host));
        EXPECT_EQ(local.archives[0].url.toString(), c.firstUrl);
        ASSERT_EQ(local.archives.size(), Package::madinah1441().archives.size());
        for (size_t i = 0; i < local.archives.size(); ++i) {
            EXPECT_EQ(local.archives[i].url.host(), QStringLiteral("127.0.0.1"));
            EXPECT_TRUE(local.archives[i].url.path().endsWith(Package::madinah1441().archives[i].url.path()));
            EXPECT_EQ(local.archives[i].md5, Package::madinah1441().archives[i].md5);
        }
        EXPECT_EQ(Package::package(MushafLayoutEdition::madinah1441, QUrl(c.host)), local);
    }
    EXPECT_EQ(Package::package(MushafLayoutEdition::indopak15, QUrl(QStringLiteral("http://127.0.0.1"))),
              std::nullopt);
}

} // namespace

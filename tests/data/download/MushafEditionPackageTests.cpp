/*
 * Checks the fixed table of archives that makes up a downloadable edition: addresses, sizes,
 * digests, entries and the totals derived from them. The package is built by combining that table
 * with an archive source, which supplies the base address and one digest per archive. Without a
 * source the table stays the same, but URLs are relative, digests are empty and the package is not
 * downloadable. Most tests pass a made-up source, so they do not depend on how the build was
 * configured; nothing is fetched.
 */
#include "data/download/MushafEditionPackage.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <limits>

using namespace tarvilo;

namespace {

using Package = MushafEditionPackage;

/// An archive source on `base` with made-up archive digests: archive n's digest is the digit n repeated.
MushafArchiveSource sourceOn(const QString& base) {
    MushafArchiveSource source;
    source.base = QUrl(base);
    // Each value has 32 characters, the length of an MD5 in hex. A different digit per archive
    // exposes a digest given to the wrong archive.
    source.archiveDigests = {{QStringLiteral("layout.zip"), QString(32, QLatin1Char('1'))},
                             {QStringLiteral("glyphs.zip"), QString(32, QLatin1Char('2'))},
                             {QStringLiteral("fonts.zip"), QString(32, QLatin1Char('3'))}};
    return source;
}

TEST(MushafEditionPackageTest, OnlyTheDownloadableEditionHasAPackage) {
    EXPECT_EQ(Package::package(MushafLayoutEdition::madinah1405), std::nullopt);
    EXPECT_EQ(Package::package(MushafLayoutEdition::indopak15), std::nullopt);
    const auto package = Package::package(MushafLayoutEdition::madinah1441);
    ASSERT_TRUE(package.has_value());
    EXPECT_EQ(package->edition, MushafLayoutEdition::madinah1441);
    EXPECT_EQ(package->archives.size(), 3u);
}

TEST(MushafEditionPackageTest, ArchivesUnpackIntoTheEditionsExportLayout) {
    const Package package = Package::madinah1441(sourceOn(QStringLiteral("https://127.0.0.1:8443")));
    const MushafLayoutEdition edition = MushafLayoutEdition::madinah1441;
    // Fatal, because the loops below index three archives.
    ASSERT_EQ(package.archives.size(), 3u);
    struct Expected {
        QString fileName;
        QString path;
        qint64 byteCount;
        // Taken from the edition rather than typed out, so the test fails if an archive would
        // unpack somewhere other than where the edition looks for its files.
        QString
            file; // folder + "/" + entry, or the folder alone for the page fonts, as the edition names them
        qint64 uncompressedBytes;
        QChar digest;
    };
    // Rows are in the package's archive order, since the loops pair them by index.
    const Expected expected[] = {
        {"layout.zip", "/qul-exports/mushaf-layout/1748288079-a96tc-qpc-v4-tajweed-15-lines.db.zip", 99'376,
         edition.layoutPath(), 241'664, QLatin1Char('1')},
        {"glyphs.zip", "/qul-exports/quran-script/1748433334-i11ov-qpc-v4.json.zip", 1'133'859,
         edition.glyphCodesPath(), 7'824'904, QLatin1Char('2')},
        {"fonts.zip", "/qul-exports/font/1767686342-7vf4o-ttf.zip", 68'739'219,
         std::get<MushafLayoutEdition::PerPageFont>(edition.fontSource()).folder, 166'986'908,
         QLatin1Char('3')},
    };
    for (size_t i = 0; i < 3; ++i) {
        const Package::Archive& archive = package.archives[i];
        SCOPED_TRACE(archive.fileName.toStdString());
        EXPECT_EQ(archive.fileName, expected[i].fileName);
        EXPECT_EQ(archive.url.toString(), QStringLiteral("https://127.0.0.1:8443") + expected[i].path);
        EXPECT_EQ(archive.byteCount, expected[i].byteCount);
        EXPECT_EQ(archive.uncompressedBytes, expected[i].uncompressedBytes);
        EXPECT_EQ(archive.md5, QString(32, expected[i].digest));
        // The layout and glyph archives hold one file each, so the full path can be compared. The
        // font archive holds many, so only its folder is.
        if (archive.entries.size() == 1)
            EXPECT_EQ(archive.folder + QLatin1Char('/') + *archive.entries.begin(), expected[i].file);
        else
            EXPECT_EQ(archive.folder, expected[i].file);
    }
    EXPECT_TRUE(package.isDownloadable());

    // Without a source the table is the same, but nothing says where from or what digest: it cannot be
    // fetched.
    const Package sourceless = Package::madinah1441(std::nullopt);
    EXPECT_FALSE(sourceless.isDownloadable());
    for (size_t i = 0; i < 3; ++i) {
        // With no base the URL is just the path, for example one that starts with
        // /qul-exports/font/ and has no scheme or host.
        EXPECT_EQ(sourceless.archives[i].url.toString(), expected[i].path);
        EXPECT_TRUE(sourceless.archives[i].md5.isEmpty());
        EXPECT_EQ(sourceless.archives[i].entries, package.archives[i].entries);
    }
}

TEST(MushafEditionPackageTest, ThisBuildsPackageIsDownloadableExactlyWhenTheBuildNamesASource) {
    // What the build was configured with (TARVILO_QUL_ARCHIVE_*), not the source made from it.
    const MushafArchiveSource::Settings settings = MushafArchiveSource::buildSettings();
    const Package& package = Package::madinah1441();
    // Holds for either kind of build. With an empty base the package is not downloadable, and each
    // digest is empty and each URL relative; with a base all three turn round. A build that names
    // a base but lacks an archive's digest fails here.
    EXPECT_EQ(package.isDownloadable(), !settings.base.isEmpty());
    for (const Package::Archive& archive : package.archives) {
        EXPECT_EQ(archive.md5.isEmpty(), settings.base.isEmpty()) << archive.fileName.toStdString();
        EXPECT_EQ(archive.url.isRelative(), settings.base.isEmpty()) << archive.url.toString().toStdString();
    }
}

TEST(MushafEditionPackageTest, FontArchiveHoldsExactlyTheSixHundredFourPageFonts) {
    // Index 2 is fonts.zip, the last of the three archives.
    const auto& fonts = Package::madinah1441().archives[2].entries;
    EXPECT_EQ(fonts.size(), 604u);
    EXPECT_TRUE(fonts.contains(QStringLiteral("p1.ttf")));
    EXPECT_TRUE(fonts.contains(QStringLiteral("p604.ttf")));
    EXPECT_FALSE(fonts.contains(QStringLiteral("p605.ttf")));
    for (const QString& name : fonts) {
        // Allows p1 to p999 without leading zeros, so p001.ttf would fail. The pattern alone would
        // accept p605.ttf, which is why that name is checked separately above.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^p[1-9][0-9]{0,2}\\.ttf$")).match(name).hasMatch())
            << name.toStdString();
    }
}

TEST(MushafEditionPackageTest, TotalsAndRequiredFreeSpace) {
    const Package& package = Package::madinah1441();
    // The sum of the three archives: 99,376 + 1,133,859 + 68,739,219. The unpacked total is
    // 241,664 + 7,824,904 + 166,986,908.
    EXPECT_EQ(package.downloadBytes(), 69'972'454);
    EXPECT_EQ(package.uncompressedBytes(), 175'053'476);

    struct Case {
        qint64 alreadyDownloaded;
        qint64 required;
    };
    // Each byte already downloaded lowers the need by one: 487,188,270 - 99,376 = 487,088,894, and
    // with all 69,972,454 present 417,215,816 remains. Counts outside that range are clamped: one
    // byte too many or the largest qint64 gives the same as a full download, and negative counts
    // the same as 0. The two extreme values also show that the subtraction does not overflow.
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

    // With no archives both totals are 0, so only the fixed margin is left.
    const Package empty(MushafLayoutEdition::madinah1441, {});
    EXPECT_EQ(empty.downloadBytes(), 0);
    EXPECT_EQ(empty.uncompressedBytes(), 0);
    EXPECT_EQ(empty.requiredFreeBytes(0), Package::freeSpaceMargin);
}

TEST(MushafEditionPackageTest, DigestsAreStoredInLowerCaseAndArchiveOrderMatters) {
    // Everything but the name and digest is held constant, so a difference between two archives
    // can only come from those.
    const auto archive = [](const QString& name, const QString& md5) {
        return Package::Archive(name, QUrl(QStringLiteral("http://127.0.0.1/x.zip")), md5, 10,
                                QStringLiteral("folder"), {QStringLiteral("a.txt")}, 20);
    };
    const auto upper = archive(QStringLiteral("a.zip"), QStringLiteral("0123456789ABCDEF0123456789ABCDEF"));
    const auto lower = archive(QStringLiteral("a.zip"), QStringLiteral("0123456789abcdef0123456789abcdef"));
    // The constructor lowers the case, so two spellings of one digest compare equal, both as
    // archives and inside a package.
    EXPECT_EQ(upper.md5, QStringLiteral("0123456789abcdef0123456789abcdef"));
    EXPECT_EQ(upper, lower);

    // Same digest as lower, so only the file name can make the two unequal.
    const auto other = archive(QStringLiteral("b.zip"), lower.md5);
    EXPECT_NE(other, lower);
    EXPECT_EQ(Package(MushafLayoutEdition::madinah1441, {lower, other}),
              Package(MushafLayoutEdition::madinah1441, {upper, other}));
    // The same two archives in another order make a different package; code that picks an archive
    // by index relies on that order.
    EXPECT_NE(Package(MushafLayoutEdition::madinah1441, {lower, other}),
              Package(MushafLayoutEdition::madinah1441, {other, lower}));
}

TEST(MushafEditionPackageTest, TheSourceBaseMayCarryALeadingPath) {
    struct Case {
        QString base;
        QString firstUrl;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8123",
         "http://127.0.0.1:8123/qul-exports/mushaf-layout/1748288079-a96tc-qpc-v4-tajweed-15-lines.db.zip"},
        {"http://127.0.0.1:8123/mirror/", "http://127.0.0.1:8123/mirror/qul-exports/mushaf-layout/"
                                          "1748288079-a96tc-qpc-v4-tajweed-15-lines.db.zip"},
    };
    // The second base ends in a slash and the archive paths begin with one, yet the result has a
    // single slash. The /mirror part must survive too: resolving an absolute path against the base
    // by the usual URL rules would drop it.
    for (const Case& c : cases) {
        const Package local = Package::madinah1441(sourceOn(c.base));
        EXPECT_EQ(local.archives[0].url.toString(), c.firstUrl);
        for (const Package::Archive& archive : local.archives) {
            EXPECT_EQ(archive.url.host(), QStringLiteral("127.0.0.1"));
        }
    }
    // A source without one archive's digest leaves that archive unfetchable, and so the package.
    MushafArchiveSource partial = sourceOn(QStringLiteral("https://127.0.0.1"));
    // The other two archives keep their digests, so this shows that one missing digest is enough
    // to block the whole package.
    partial.archiveDigests.erase(QStringLiteral("fonts.zip"));
    EXPECT_FALSE(Package::madinah1441(partial).isDownloadable());
}

} // namespace

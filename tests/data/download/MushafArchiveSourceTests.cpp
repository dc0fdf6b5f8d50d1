/*
 * Checks how download settings, given as text, become an archive source. No settings give no
 * source, whole ones give a source, and partial or malformed ones throw an error that names the
 * reason. The helpers build a complete set of settings from the edition's own list of archive
 * entries, and the failure cases then spoil one thing at a time. The last test merges a source's
 * file digests into an existing allowlist and applies the same rules to the settings this build
 * carries.
 */
#include "data/download/MushafArchiveSource.h"
#include "data/download/MushafEditionPackage.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <functional>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

const QString kDigest = QStringLiteral("0123456789abcdef0123456789abcdef");

/// The allowlist entries of every file the edition's archives unpack, each with `kDigest`.
std::map<QString, QString> unpackedFiles() {
    std::map<QString, QString> files;
    for (const MushafEditionPackage::Archive& archive :
         MushafEditionPackage::madinah1441(std::nullopt).archives) {
        for (const QString& entry : archive.entries) {
            files[archive.folder + QLatin1Char('/') + entry] = kDigest;
        }
    }
    return files;
}

// Writes the JSON form that the settings carry: a version of 1 and an object that maps a path to
// its digest.
QByteArray allowlistDocument(const std::map<QString, QString>& files) {
    QJsonObject entries;
    for (const auto& [path, digest] : files) {
        entries.insert(path, digest);
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("version"), 1}, {QStringLiteral("files"), entries}})
        .toJson(QJsonDocument::Compact);
}

/// Settings that name a whole source on a loopback host.
MushafArchiveSource::Settings wholeSettings() {
    MushafArchiveSource::Settings settings;
    settings.base = QStringLiteral("https://127.0.0.1:8443/mirror");
    settings.layoutMD5 = QStringLiteral("11111111111111111111111111111111");
    settings.glyphsMD5 = QStringLiteral("22222222222222222222222222222222");
    // The capital A at the end is deliberate: the source must hold the digest in lower case, which
    // the first test compares.
    settings.fontsMD5 = QStringLiteral("3333333333333333333333333333333A");
    settings.allowlist = allowlistDocument(unpackedFiles());
    return settings;
}

TEST(MushafArchiveSourceTest, NoSettingsNameNoSourceAndWholeOnesNameOne) {
    // Empty settings are a valid choice and give no source without an exception, unlike partly
    // filled ones.
    EXPECT_EQ(MushafArchiveSource::fromSettings({}), std::nullopt);

    const std::optional<MushafArchiveSource> source = MushafArchiveSource::fromSettings(wholeSettings());
    ASSERT_TRUE(source);
    EXPECT_EQ(source->base, QUrl(QStringLiteral("https://127.0.0.1:8443/mirror")));
    EXPECT_EQ(source->archiveDigests.at(QStringLiteral("fonts.zip")),
              QStringLiteral("3333333333333333333333333333333a"));
    EXPECT_EQ(source->unpackedDigests, unpackedFiles());
    EXPECT_EQ(source->unpackedDigests.size(), 606u);
    EXPECT_TRUE(MushafEditionPackage::madinah1441(source).isDownloadable());

    // Plain http is accepted on a loopback host only.
    MushafArchiveSource::Settings local = wholeSettings();
    local.base = QStringLiteral("http://localhost:8080");
    EXPECT_TRUE(MushafArchiveSource::fromSettings(local));
}

TEST(MushafArchiveSourceTest, PartlyGivenOrMalformedSettingsNeverMakeASource) {
    struct Case {
        const char* name;
        std::function<void(MushafArchiveSource::Settings&)> change;
        /// A word the reason must name.
        QString reason;
    };
    const Case cases[] = {
        {"base only",
         [](auto& s) {
             // Resetting everything first leaves the base as the only setting given.
             s = {};
             s.base = QStringLiteral("https://qul.example");
         },
         u"none of them"_qs},
        {"no base", [](auto& s) { s.base.clear(); }, u"none of them"_qs},
        {"no fonts digest", [](auto& s) { s.fontsMD5.clear(); }, u"none of them"_qs},
        {"no allowlist", [](auto& s) { s.allowlist.clear(); }, u"none of them"_qs},
        {"plain http elsewhere", [](auto& s) { s.base = QStringLiteral("http://qul.example"); },
         u"TARVILO_QUL_ARCHIVE_BASE"_qs},
        {"another scheme", [](auto& s) { s.base = QStringLiteral("ftp://127.0.0.1"); },
         u"TARVILO_QUL_ARCHIVE_BASE"_qs},
        {"a query", [](auto& s) { s.base = QStringLiteral("https://qul.example/?a=1"); },
         u"TARVILO_QUL_ARCHIVE_BASE"_qs},
        {"a user", [](auto& s) { s.base = QStringLiteral("https://me@qul.example"); },
         u"TARVILO_QUL_ARCHIVE_BASE"_qs},
        {"no host", [](auto& s) { s.base = QStringLiteral("https:///path"); },
         u"TARVILO_QUL_ARCHIVE_BASE"_qs},
        {"short digest", [](auto& s) { s.layoutMD5 = QStringLiteral("1234"); }, u"layout.zip"_qs},
        {"digest of letters", [](auto& s) { s.glyphsMD5 = QString(32, QLatin1Char('g')); }, u"glyphs.zip"_qs},
        {"allowlist not JSON", [](auto& s) { s.allowlist = "not json"; }, u"no allowlist document"_qs},
        {"allowlist without a font",
         [](auto& s) {
             std::map<QString, QString> files = unpackedFiles();
             // The allowlist has to name exactly the files the archives unpack. One missing file
             // is refused here, and one file too many, p605.ttf, in the last case.
             files.erase(QStringLiteral("font-qpc-v4/p604.ttf"));
             s.allowlist = allowlistDocument(files);
         },
         u"font-qpc-v4/p604.ttf"_qs},
        {"allowlist with a bad digest",
         [](auto& s) {
             std::map<QString, QString> files = unpackedFiles();
             // The path is present but its digest is not 32 hexadecimal digits, so the entry
             // itself is at fault.
             files[QStringLiteral("qpc-v4-glyphs-wbw/qpc-v4.json")] = QStringLiteral("x");
             s.allowlist = allowlistDocument(files);
         },
         u"qpc-v4-glyphs-wbw/qpc-v4.json"_qs},
        {"allowlist admitting another file",
         [](auto& s) {
             std::map<QString, QString> files = unpackedFiles();
             files[QStringLiteral("font-qpc-v4/p605.ttf")] = kDigest;
             s.allowlist = allowlistDocument(files);
         },
         u"font-qpc-v4/p605.ttf"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from whole settings in each round means that only the change made by the case
        // can be the cause of the refusal.
        MushafArchiveSource::Settings settings = wholeSettings();
        c.change(settings);
        try {
            MushafArchiveSource::fromSettings(settings);
            // Reached when no exception came, even if the result was empty: bad settings must be
            // reported and not treated as absent.
            ADD_FAILURE() << "made a source";
        } catch (const MushafArchiveSource::Invalid& invalid) {
            EXPECT_TRUE(invalid.message.contains(c.reason)) << invalid.what();
        }
    }
}

TEST(MushafArchiveSourceTest, TheSourcesFilesJoinTheAllowlistAndThisBuildNamesWhatItWasGiven) {
    const MushafArchiveSource source = *MushafArchiveSource::fromSettings(wholeSettings());
    // One of these two paths also belongs to the source. The union is therefore 606 + 2 - 1 = 607
    // files, and for the shared p1.ttf the source's digest wins over the one here.
    const QULSourceAllowlist base({{QStringLiteral("meta-juz/juz.json"), QString(32, QLatin1Char('a'))},
                                   {QStringLiteral("font-qpc-v4/p1.ttf"), QString(32, QLatin1Char('b'))}});
    const QULSourceAllowlist joined = source.allowlist(base);
    EXPECT_EQ(joined.files().size(), 607u);
    EXPECT_EQ(joined.files().at(QStringLiteral("meta-juz/juz.json")), QString(32, QLatin1Char('a')));
    EXPECT_EQ(joined.files().at(QStringLiteral("font-qpc-v4/p1.ttf")), kDigest);

    // The configuration lets through only settings the program takes: whole ones that make a source, or
    // none at all. (The program would quietly offer no download for settings it refuses.)
    const MushafArchiveSource::Settings built = MushafArchiveSource::buildSettings();
    std::optional<MushafArchiveSource> fromBuild;
    EXPECT_NO_THROW(fromBuild = MushafArchiveSource::fromSettings(built));
    // Whole settings include a base, and settings without one pass only if the others are empty
    // too, so the base alone tells which outcome to expect.
    EXPECT_EQ(fromBuild.has_value(), !built.base.isEmpty());
}

} // namespace

/*
 * Fixes what each mushaf edition is called and where its files lie, and how editions are parsed,
 * compared and detected in an export folder. Raw names and JSON must convert back to the same
 * edition, and near misses must give no value. Detection is tested on real files added step by
 * step to one folder, so each expectation there depends on the writes before it.
 */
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

// Creates missing parent folders first, since opening a QFile for writing does not. A failed
// ASSERT returns from this helper only, so the calling test records the failure and goes on. The
// file is closed when the QFile goes out of scope, so it is on disk on return.
void writeEditionFile(const QDir& root, const QString& relativePath) {
    const QString path = root.filePath(relativePath);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

TEST(MushafLayoutEditionTest, EachEditionNamesItsExportFilesFontsAndFolder) {
    struct Case {
        MushafLayoutEdition edition;
        const char* raw;
        const char* layout;
        const char* glyphCodes;
        MushafLayoutEdition::FontSource fontSource;
        // No value for madinah1405, which has no folder name of its own; the other two use their
        // raw name.
        std::optional<QString> folder;
        // Just the last part of the path in a SingleFont:
        // "font-kfgqpc-nastaleeq/KFGQPCNastaleeq-Regular.ttf" gives "KFGQPCNastaleeq-Regular.ttf".
        // Editions with a font per page have no value.
        std::optional<QString> singleFont;
        bool bundled;
    };
    const Case cases[] = {
        {MushafLayoutEdition::madinah1405, "madinah1405", "layout-1405h-v1/qpc-v1-15-lines.db",
         "qpc-v1-glyphs-wbw/qpc-v1-glyph-codes-wbw.json",
         MushafLayoutEdition::PerPageFont{QStringLiteral("font-qpc-v1/x")}, std::nullopt, std::nullopt, true},
        {MushafLayoutEdition::madinah1441, "madinah1441", "layout-1441h-v4/qpc-v4-tajweed-15-lines.db",
         "qpc-v4-glyphs-wbw/qpc-v4.json", MushafLayoutEdition::PerPageFont{QStringLiteral("font-qpc-v4")},
         QStringLiteral("madinah1441"), std::nullopt, false},
        {MushafLayoutEdition::indopak15, "indopak15", "layout-indopak-15-kfgqpc/qpc-nastaleeq-15-lines.db",
         "qpc-nastaleeq-wbw/qpc-nastaleeq.json",
         MushafLayoutEdition::SingleFont{QStringLiteral("font-kfgqpc-nastaleeq/KFGQPCNastaleeq-Regular.ttf")},
         QStringLiteral("indopak15"), QStringLiteral("KFGQPCNastaleeq-Regular.ttf"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(c.edition.rawValue(), QLatin1String(c.raw));
        // The reverse direction, so a raw name cannot change in one conversion alone.
        EXPECT_EQ(MushafLayoutEdition::fromRawValue(QLatin1String(c.raw)), c.edition);
        EXPECT_EQ(c.edition.layoutPath(), QLatin1String(c.layout));
        EXPECT_EQ(c.edition.glyphCodesPath(), QLatin1String(c.glyphCodes));
        EXPECT_TRUE(c.edition.fontSource() == c.fontSource);
        EXPECT_EQ(c.edition.storageFolderName(), c.folder);
        EXPECT_EQ(c.edition.singleFontFileName(), c.singleFont);
        EXPECT_EQ(c.edition.isBundled(), c.bundled);
    }
    // The order counts too, as vectors compare element by element.
    EXPECT_EQ(
        MushafLayoutEdition::allCases(),
        (std::vector<MushafLayoutEdition>{MushafLayoutEdition::madinah1405, MushafLayoutEdition::madinah1441,
                                          MushafLayoutEdition::indopak15}));
    EXPECT_EQ(MushafLayoutEdition(MushafLayoutEdition::required), MushafLayoutEdition::madinah1405);
}

// Parsing neither folds case nor trims: "Madinah1405" and "madinah1405 " with its trailing space
// are both refused.
TEST(MushafLayoutEditionTest, RawValuesMatchExactlyOnly) {
    for (const QString& raw : {QStringLiteral("Madinah1405"), QStringLiteral("madinah1405 "),
                               QStringLiteral(""), QStringLiteral("INDOPAK15"), QStringLiteral("editions")}) {
        EXPECT_EQ(MushafLayoutEdition::fromRawValue(raw), std::nullopt) << raw.toStdString();
    }
}

TEST(MushafLayoutEditionTest, JsonRoundTripsAndRejectsEverythingElse) {
    QJsonArray encoded;
    for (const MushafLayoutEdition edition : MushafLayoutEdition::allCases()) {
        encoded.append(edition.toJson());
    }
    // Goes through JSON text and back, so the values are tested as they would be read from a file
    // and not just in memory.
    const QJsonArray reread = QJsonDocument::fromJson(QJsonDocument(encoded).toJson()).array();
    // Stops the test on a wrong size, which keeps the index into allCases below within range.
    ASSERT_EQ(reread.size(), 3);
    for (qsizetype i = 0; i < reread.size(); ++i) {
        EXPECT_EQ(MushafLayoutEdition::fromJson(reread.at(i)), MushafLayoutEdition::allCases()[size_t(i)]);
    }
    // An unknown name, a number, null and an array around a valid name. The number 1405 is not
    // matched to madinah1405, and the array is not unwrapped.
    for (const QJsonValue& value : {QJsonValue(QStringLiteral("madinah")), QJsonValue(1405), QJsonValue(),
                                    QJsonValue(QJsonArray{QStringLiteral("madinah1405")})}) {
        EXPECT_EQ(MushafLayoutEdition::fromJson(value), std::nullopt);
    }
}

TEST(MushafLayoutEditionTest, EditionsHashAndCompareByCase) {
    // indopak15 is given twice, so two entries remain. The set relies on the ordering of editions
    // to spot the repeat.
    const std::set<MushafLayoutEdition> ordered{
        MushafLayoutEdition::indopak15, MushafLayoutEdition::madinah1405, MushafLayoutEdition::indopak15};
    EXPECT_EQ(ordered.size(), 2u);
    // Uses the hash and equality instead: two entries with the same key leave one.
    QHash<MushafLayoutEdition, int> hashed{{MushafLayoutEdition::madinah1441, 1},
                                           {MushafLayoutEdition::madinah1441, 2}};
    EXPECT_EQ(hashed.size(), 1);
    EXPECT_NE(MushafLayoutEdition(MushafLayoutEdition::madinah1405), MushafLayoutEdition::madinah1441);
}

// An edition is listed once both its layout and its glyph codes exist as files.
TEST(MushafLayoutEditionTest, AvailableListsEditionsWithBothFilesInFixedOrder) {
    QTemporaryDir dir;
    const QDir root(dir.path());
    // A folder that does not exist gives an empty list, the same as an empty folder.
    EXPECT_TRUE(MushafLayoutEdition::available(root.filePath(QStringLiteral("missing"))).empty());
    EXPECT_TRUE(MushafLayoutEdition::available(dir.path()).empty());

    // Only the layout of 1441 and every other file that is not a layout or glyph file.
    writeEditionFile(root, MushafLayoutEdition(MushafLayoutEdition::madinah1441).layoutPath());
    // A font file does not make up for the missing glyph codes.
    writeEditionFile(root, QStringLiteral("font-qpc-v4/p1.ttf"));
    EXPECT_TRUE(MushafLayoutEdition::available(dir.path()).empty());

    // A folder where a file should be does not count.
    ASSERT_TRUE(root.mkpath(MushafLayoutEdition(MushafLayoutEdition::indopak15).layoutPath()));
    // indopak15 now lacks nothing but a real layout file. The folder in its place stays for the
    // rest of the test, which is why the lists below leave this edition out.
    writeEditionFile(root, MushafLayoutEdition(MushafLayoutEdition::indopak15).glyphCodesPath());
    EXPECT_TRUE(MushafLayoutEdition::available(dir.path()).empty());

    // Completes madinah1441, whose layout was written earlier.
    writeEditionFile(root, MushafLayoutEdition(MushafLayoutEdition::madinah1441).glyphCodesPath());
    EXPECT_EQ(MushafLayoutEdition::available(dir.path()),
              std::vector<MushafLayoutEdition>{MushafLayoutEdition::madinah1441});

    // Written last, listed first.
    writeEditionFile(root, MushafLayoutEdition(MushafLayoutEdition::madinah1405).glyphCodesPath());
    writeEditionFile(root, MushafLayoutEdition(MushafLayoutEdition::madinah1405).layoutPath());
    EXPECT_EQ(MushafLayoutEdition::available(dir.path()),
              (std::vector<MushafLayoutEdition>{MushafLayoutEdition::madinah1405,
                                                MushafLayoutEdition::madinah1441}));
}

} // namespace

/*
 * Checks the list of known source files and their MD5 digests, from decoding its JSON to holding a
 * folder against it. The fixture builds small export folders in a temporary directory. usedFiles
 * picks the files of a folder that matter, and verify compares just those with the list, throwing
 * a Rejection that separates wrong digests from files it does not know. The last test applies the
 * embedded list to a real export, if one is configured.
 */
#include "data/mushaf/QULSourceAllowlist.h"
#include "data/mushaf/VarozaVnstallError.h"
#include "support/MushafDataFixtures.h"
#include "support/TestPaths.h"
#include "support/TestText.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

using Files = std::map<QString, QString>;
using Paths = std::vector<QString>;

class QULSourceAllowlistTest : public ::testing::Test {
protected:
    QString path(const QString& relative) const { return QDir(dir.path()).filePath(relative); }
    // The default content serves tests where only the presence of a file counts.
    void write(const QString& relative, const QByteArray& bytes = QByteArrayLiteral("x")) const {
        test::writeTestFile(path(relative), bytes);
    }
    QTemporaryDir dir;
};

// fromJson and load treat the same bad document differently: the first throws a DecodingError, the
// second falls back to an empty list, as it also does for a missing file.
TEST_F(QULSourceAllowlistTest, DecodesDocumentsAndLoadsTheEmptyListForAnythingElse) {
    const QString upper = u"0123456789ABCDEF0123456789ABCDEF"_qs;
    struct Case {
        const char* name;
        QByteArray json;
        std::optional<Files> files; // none: decoding throws
    };
    // Digests are stored in lower case whatever the document uses, and unknown members are
    // ignored. The version has to be a whole number, but its value is not restricted: -1 passes,
    // while 1.5 and "1" do not.
    const Case cases[] = {
        {"upper-case digest, further members",
         R"({"version": 3, "files": {"meta-juz/quran-metadata-juz.json": ")" + upper.toLatin1() +
             R"("}, "note": "x"})",
         Files{{u"meta-juz/quran-metadata-juz.json"_qs, upper.toLower()}}},
        {"empty files", R"({"version": -1, "files": {}})", Files{}},
        {"version missing", R"({"files": {}})", std::nullopt},
        {"version as text", R"({"version": "1", "files": {}})", std::nullopt},
        {"version with a fraction", R"({"version": 1.5, "files": {}})", std::nullopt},
        {"files missing", R"({"version": 1})", std::nullopt},
        {"files as array", R"({"version": 1, "files": []})", std::nullopt},
        {"digest as number", R"({"version": 1, "files": {"a": 1}})", std::nullopt},
        {"not JSON", "version 1", std::nullopt},
        {"array document", "[]", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(u"list.json"_qs, c.json);
        if (c.files) {
            EXPECT_EQ(QULSourceAllowlist::fromJson(c.json).files(), *c.files);
            EXPECT_EQ(QULSourceAllowlist::load(path(u"list.json"_qs)), QULSourceAllowlist(*c.files));
        } else {
            EXPECT_THROW(QULSourceAllowlist::fromJson(c.json), QULSourceAllowlist::DecodingError);
            EXPECT_TRUE(QULSourceAllowlist::load(path(u"list.json"_qs)).files().empty());
        }
    }
    EXPECT_TRUE(QULSourceAllowlist::load(path(u"missing.json"_qs)).files().empty());
}

TEST_F(QULSourceAllowlistTest, UsedFilesNamesOnlyTheReadableSourceFilesOfAFolder) {
    // These are all expected back. Among them are a font with a leading dot in its name and one
    // font folder whose files lie directly in it, where the default edition's lie one folder
    // deeper.
    const Paths sources = {
        // Default edition text and its per-page fonts (upper-case extension counts).
        u"layout-1405h-v1/qpc-v1-15-lines.db"_qs,
        u"meta-juz/quran-metadata-juz.json"_qs,
        u"font-qpc-v1/x/p1.TTF"_qs,
        u"font-qpc-v1/x/p2.ttf"_qs,
        u"font-qpc-v1/x/.p3.ttf"_qs,
        // Another edition's font folder and the single font.
        u"font-qpc-v4/p9.ttf"_qs,
        u"font-kfgqpc-nastaleeq/KFGQPCNastaleeq-Regular.ttf"_qs,
        u"surah-info-en/surah-info-en.json"_qs,
        u"morphology-word-stem/word-stem.db"_qs,
        u"tajweed-qpc-hafs-wbw/qpc-hafs-tajweed.json"_qs,
        u"font-qpc-hafs/UthmanicHafs_V22.ttf"_qs,
        u"tafsir-id-tevrani/id-tafsir-tevrani.db"_qs,
        u"ayah-theme/ayah-themes.db"_qs,
        u"recitation-qari-b-murattal/segments.json"_qs,
        u"recitation-qari-b-murattal/a.zip"_qs,
    };
    for (const QString& source : sources) {
        write(source);
    }
    // Near misses of the files above: p4 lies one folder too deep and p5 one too high, b.zip comes
    // after a.zip, and surah-info-en.json has the right name in the wrong folder.
    const Paths ignored = {
        u"notes.txt"_qs,
        u"font-qpc-v1/x/readme.txt"_qs,
        u"font-qpc-v1/x/extra/p4.ttf"_qs,
        u"font-qpc-v1/p5.ttf"_qs,
        u"recitation-qari-b-murattal/b.zip"_qs,      // only the first archive by name
        u"recitation-unknown-reciter/surah.json"_qs, // not a built-in reciter
        u"tafsir-id-other/other.db"_qs,
        u"surah-info-id/surah-info-en.json"_qs,
    };
    for (const QString& other : ignored) {
        write(other);
    }
    // A folder named like a font is no file.
    ASSERT_TRUE(QDir().mkpath(path(u"font-qpc-v1/x/p6.ttf"_qs)));

    Paths expected = sources;
    // usedFiles returns its paths sorted, whatever order the folder lists them in.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(QULSourceAllowlist::usedFiles(dir.path()), expected);
    // A slash at the end of the folder must not change the relative paths, since these are the
    // keys looked up in the list.
    EXPECT_EQ(QULSourceAllowlist::usedFiles(dir.path() + QLatin1Char('/')), expected);
    EXPECT_TRUE(QULSourceAllowlist::usedFiles(path(u"missing"_qs)).empty());
}

TEST_F(QULSourceAllowlistTest, VerifyReportsMismatchedAndUnknownSourceFiles) {
    write(u"meta-juz/quran-metadata-juz.json"_qs, "juz");
    write(u"meta-hizb/quran-metadata-hizb.json"_qs, "hizb");
    write(u"font-qpc-v1/x/p1.ttf"_qs, "p1");
    write(u"font-qpc-v1/x/p2.ttf"_qs, "p2");
    write(u"notes.txt"_qs, "not a source file");
    // Of the four source files written, juz matches although its digest is given in upper case, p1
    // has a wrong digest, p2 matches and hizb is not listed. The surah names file is listed but
    // absent from the folder, which is no fault.
    const QULSourceAllowlist list(Files{
        {u"meta-juz/quran-metadata-juz.json"_qs, md5Of("juz").toUpper()},
        {u"font-qpc-v1/x/p1.ttf"_qs, md5Of("something else")},
        {u"font-qpc-v1/x/p2.ttf"_qs, md5Of("p2")},
        {u"meta-surah-names/quran-metadata-surah-name.json"_qs, md5Of("absent files are not reported")},
    });
    int asked = 0;
    try {
        // The callback counts its calls and returns false each time, so the check runs to the end.
        list.verify(dir.path(), [&asked] { return ++asked < 0; });
        ADD_FAILURE() << "no rejection";
    } catch (const QULSourceAllowlist::Rejection& rejection) {
        EXPECT_EQ(rejection, QULSourceAllowlist::Rejection({u"font-qpc-v1/x/p1.ttf"_qs},
                                                           {u"meta-hizb/quran-metadata-hizb.json"_qs}));
    }
    // Asked once for each of the four source files; notes.txt is not one and costs no call.
    EXPECT_EQ(asked, 4);

    // Once the files match, the folder passes.
    write(u"font-qpc-v1/x/p1.ttf"_qs, "something else");
    // A file the list does not know is enough for a rejection, so hizb has to go as well as p1
    // being corrected.
    QFile::remove(path(u"meta-hizb/quran-metadata-hizb.json"_qs));
    EXPECT_NO_THROW(list.verify(dir.path(), [] { return false; }));

    // The empty list knows nothing.
    try {
        QULSourceAllowlist().verify(dir.path(), [] { return false; });
        ADD_FAILURE() << "no rejection";
    } catch (const QULSourceAllowlist::Rejection& rejection) {
        // Without an entry there is no digest to differ from, so every used file is unknown and
        // none is mismatched.
        EXPECT_TRUE(rejection.mismatched.empty());
        EXPECT_EQ(rejection.unknown, QULSourceAllowlist::usedFiles(dir.path()));
    }
}

TEST_F(QULSourceAllowlistTest, VerifyStopsAtCancellationAndAsksNothingOfAFolderWithoutSourceFiles) {
    write(u"meta-juz/quran-metadata-juz.json"_qs);
    try {
        // The file would be rejected as unknown under an empty list, but the cancellation comes
        // first and is reported as its own error.
        QULSourceAllowlist().verify(dir.path(), [] { return true; });
        ADD_FAILURE() << "not cancelled";
    } catch (const VarozaVnstallError& error) {
        EXPECT_EQ(error, VarozaVnstallError::cancelled());
    }

    QTemporaryDir empty;
    test::writeTestFile(QDir(empty.path()).filePath(u"notes.txt"_qs));
    bool asked = false;
    // The callback would cancel if it were called, so a question asked here shows up both as an
    // exception and in the flag.
    EXPECT_NO_THROW(QULSourceAllowlist().verify(empty.path(), [&asked] { return asked = true; }));
    EXPECT_FALSE(asked);
}

TEST(QULSourceAllowlistRejectionTest, FilesJoinsBothListsSorted) {
    // The first list holds the mismatched files and the second the unknown ones. Neither the join
    // nor the second list is in order, so files() has to sort.
    const QULSourceAllowlist::Rejection rejection({u"b"_qs, u"d"_qs}, {u"c"_qs, u"a"_qs});
    EXPECT_EQ(rejection.files(), (Paths{u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs}));
}

TEST(QULSourceAllowlistBundledTest, TheEmbeddedListAcceptsTheRealExport) {
    const QULSourceAllowlist& bundled = QULSourceAllowlist::bundled();
    // Each call returns the same object, so the list is not built again for every caller.
    EXPECT_EQ(&bundled, &QULSourceAllowlist::bundled());
    ASSERT_FALSE(bundled.files().empty());
    // The digests have the 32 characters of an MD5 sum in hexadecimal and are in lower case. This
    // part needs no export, so it runs even where the rest is skipped.
    for (const auto& [relative, digest] : bundled.files()) {
        EXPECT_EQ(digest.size(), 32) << relative.toStdString();
        EXPECT_EQ(digest, digest.toLower()) << relative.toStdString();
    }
    const QString folder = test::qulExportFolder();
    if (folder.isEmpty()) {
        GTEST_SKIP() << "TARVILO_QUL_EXPORT does not name a QUL export folder";
    }
    const Paths used = QULSourceAllowlist::usedFiles(folder);
    EXPECT_EQ(used.size(), 612u); // seven text files, 604 page fonts, the tajweed font
    // Accepting the folder means that each of the 612 used files is listed and has the digest the
    // list gives, so a change to either side shows up here.
    EXPECT_NO_THROW(bundled.verify(folder, [] { return false; }));
}

} // namespace

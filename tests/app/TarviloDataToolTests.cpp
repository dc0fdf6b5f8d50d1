/*
 * Runs the built tarvilo-data program as a child process against exports written into temporary
 * folders, and judges it by exit code, printed text and the data root it leaves. A test first
 * writes an export, then an allowlist for the files as they stand at that moment, then calls
 * `runTool`; a file changed after that second step no longer matches the list. The text of a
 * `ToolRun` is taken apart by `phases` and `printedTimes`, while the data root is read through the
 * resolver, the stores or a byte-by-byte snapshot. Many tests run the tool twice on one root,
 * since the second run must recognise what the first installed.
 */
#include "data/mushaf/MushafDataResolver.h"
#include "data/mushaf/MushafDataStatus.h"
#include "data/mushaf/SQLiteMushafStore.h"
#include "data/storage/SQLiteConnection.h"
#include "support/EditionExportFixtures.h"
#include "support/FullExportFolder.h"
#include "support/MushafDataFixtures.h"
#include "support/QULExportBuilder.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

struct ToolRun {
    // Stays -1 for a run that did not end normally, which matches none of the codes 0, 1 and 2 the
    // tests expect.
    int exitCode = -1;
    QString out;
    QString err;
};

// Blocks until the tool ends, allowing 10 seconds for the start and 5 minutes for the run. The
// checks in here are not fatal, so the caller still gets a `ToolRun` after a failure and its own
// checks add the context.
ToolRun runTool(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(TARVILO_BINARY_DIR "/tools/tarvilo-data"), arguments);
    EXPECT_TRUE(process.waitForStarted(10000)) << process.errorString().toStdString();
    EXPECT_TRUE(process.waitForFinished(300000));
    // QProcess gives a meaningful exit code only after a normal exit, so a crash is turned into -1
    // rather than passing on whatever number is there.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

/// The small default-edition export written into "export" of `dir`, and an allowlist accepting it beside it.
struct AcceptedExport {
    QString folder;
    QString allowlist;
};
// The export has to be complete before the list is made from it. Both paths lie inside `dir`, so
// the caller must keep that object alive as long as it uses them.
AcceptedExport writeAcceptedExport(const QTemporaryDir& dir) {
    AcceptedExport written{dir.filePath(u"export"_qs), dir.filePath(u"allowlist.json"_qs)};
    test::writeDefaultEditionExport(written.folder);
    test::writeAllowlistFor(written.folder, written.allowlist);
    return written;
}

/// Fills "MushafData" in a resource folder from `exportFolder` and checks that a resolver offers it as the
/// built-in default edition with `pages` pages.
void expectToolFillsBuiltInData(const QString& exportFolder, qint64 pages, const QStringList& options = {}) {
    // This folder is removed when the helper returns, so both runs and the opened store have to
    // stay within this one call.
    QTemporaryDir resources;
    const QString dataRoot = QDir(resources.path()).filePath(u"MushafData"_qs);
    // Options go before the two positional arguments, as in the tool's usage line: with an
    // allowlist the call reads `--allowlist FILE EXPORT_FOLDER DATA_ROOT`.
    const ToolRun first = runTool(options + QStringList{exportFolder, dataRoot});
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    EXPECT_TRUE(first.out.contains(u"checking the export"_qs)) << first.out.toStdString();
    EXPECT_TRUE(first.out.contains(u"finishing"_qs)) << first.out.toStdString();
    EXPECT_TRUE(first.out.contains(u"installed madinah1405"_qs)) << first.out.toStdString();

    // No other location is passed besides the bundled one, so a store that opens can only come
    // from the folder the tool has just filled.
    const MushafDataResolver resolver(std::nullopt, MushafDataLocation::bundled(resources.path()), false);
    const std::optional<MushafDataResolver::OpenedStore> opened =
        resolver.openStore(MushafLayoutEdition::madinah1405);
    // Fatal, because the next lines dereference the optional.
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->origin, MushafDataOrigin::bundled);
    // Ties the two sides together: the folder name given to the tool must be the one `bundled`
    // derives from the resource folder.
    EXPECT_EQ(opened->location.root, dataRoot);
    EXPECT_TRUE(opened->store->isReadOnly());
    EXPECT_EQ(opened->store->pageCount(), pages);

    // The same arguments again must find nothing to do. The resolver's store is still open at this
    // point, so the tool also has to cope with a reader on the database.
    const ToolRun second = runTool(options + QStringList{exportFolder, dataRoot});
    EXPECT_EQ(second.exitCode, 0) << second.err.toStdString();
    EXPECT_TRUE(second.out.contains(u"already current"_qs)) << second.out.toStdString();
}

TEST(TarviloDataToolTest, FillsADataRootThatTheResolverOffersAsBuiltInData) {
    QTemporaryDir exportDir;
    // The binding takes the members in the order `AcceptedExport` declares them, so reordering
    // those two strings would silently swap the paths here.
    const auto [folder, allowlist] = writeAcceptedExport(exportDir);
    expectToolFillsBuiltInData(folder, 2, {u"--allowlist"_qs, allowlist});
}

/// The phases a run printed ("[   12 ms] checking the export" gives "checking the export"), in order.
QStringList phases(const QString& out) {
    // With the multiline option `^` and `$` match at each line, so one pass over the whole output
    // finds every stamped line. Lines without a stamp, such as the closing result, are left out.
    static const QRegularExpression step(u"^\\[ *\\d+ ms\\] (.+)$"_qs, QRegularExpression::MultilineOption);
    QStringList found;
    for (QRegularExpressionMatchIterator it = step.globalMatch(out); it.hasNext();) {
        found.append(it.next().captured(1));
    }
    return found;
}

// "checking the export" is counted over the whole output; the other phases are compared only with
// the one printed before them. The verified mode checks the export at two levels, and the second
// check must not show up as a phase of its own.
TEST(TarviloDataToolTest, EachPhaseIsPrintedOnceInEveryMode) {
    QTemporaryDir dir;
    const auto [folder, allowlist] = writeAcceptedExport(dir);
    struct Case {
        const char* name;
        QStringList options;
    };
    const Case cases[] = {
        {"default edition", {}},
        // The whole folder is checked first, then the edition's installer checks what it installs.
        {"verified", {u"--verified"_qs}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own root named after it. With a shared one the second case would find
        // the first one's installation and print other phases.
        const QString root = dir.filePath(QString::fromLatin1(c.name));
        const ToolRun run =
            runTool(QStringList{u"--allowlist"_qs, allowlist} + c.options + QStringList{folder, root});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QStringList printed = phases(run.out);
        // Fatal, because `front()` and `back()` need at least one element.
        ASSERT_FALSE(printed.isEmpty()) << run.out.toStdString();
        EXPECT_EQ(printed.front(), u"checking the export"_qs);
        EXPECT_EQ(printed.count(u"checking the export"_qs), 1) << run.out.toStdString();
        EXPECT_EQ(printed.back(), u"finishing"_qs);
        for (qsizetype i = 1; i < printed.size(); ++i) {
            EXPECT_NE(printed[i], printed[i - 1]) << run.out.toStdString();
        }
    }
}

/// The times a run printed: each phase's stamp, then the whole run's time its last line gives.
std::vector<qint64> printedTimes(const QString& out) {
    // Captures the number instead of the text: "[   12 ms] finishing" gives 12.
    static const QRegularExpression stamp(u"^\\[ *(\\d+) ms\\] "_qs, QRegularExpression::MultilineOption);
    // The last line comes in two forms: one ending in "(34 ms)" fills the first group, and "done
    // in 34 ms into ..." fills the second. There is no multiline option, as the pattern is applied
    // to a single line.
    static const QRegularExpression total(u"(?:\\((\\d+) ms\\)|done in (\\d+) ms into .*)$"_qs);
    std::vector<qint64> times;
    for (QRegularExpressionMatchIterator it = stamp.globalMatch(out); it.hasNext();) {
        times.push_back(it.next().captured(1).toLongLong());
    }
    // Without the trim, the newline that ends the output would leave an empty last piece and the
    // total would not be found. A split of an empty text still gives one piece, so `last()` is
    // valid even when nothing was printed.
    const QStringList lines = out.trimmed().split(u'\n');
    const QRegularExpressionMatch last = total.match(lines.last());
    // When the last line carries no time nothing is added, and the list is one entry short of the
    // count the caller asks for.
    if (last.hasMatch()) {
        // A group that took no part in the match gives an empty string, which tells which of the
        // two forms was found.
        times.push_back((last.captured(1).isEmpty() ? last.captured(2) : last.captured(1)).toLongLong());
    }
    return times;
}

TEST(TarviloDataToolTest, TheTimesCountOnFromTheStartToTheLastLine) {
    QTemporaryDir dir;
    const auto [folder, allowlist] = writeAcceptedExport(dir);
    for (const QStringList& options : {QStringList{}, QStringList{u"--verified"_qs}}) {
        SCOPED_TRACE(options.join(u' ').toStdString());
        // The number of options, 0 or 1, makes the roots "root0" and "root1", so that the verified
        // mode also starts with a fresh install.
        const QString root = dir.filePath(u"root"_qs + QString::number(options.size()));
        // A fresh install, then the run that finds it current.
        for (int run = 0; run < 2; ++run) {
            const ToolRun done =
                runTool(QStringList{u"--allowlist"_qs, allowlist} + options + QStringList{folder, root});
            ASSERT_EQ(done.exitCode, 0) << done.err.toStdString();
            // A run with three phases must give four times. Checking the count first keeps a
            // missing total from passing as a sorted list.
            const std::vector<qint64> times = printedTimes(done.out);
            // The phases' stamps and then the last line's whole time, which no stamp passes.
            ASSERT_EQ(static_cast<qsizetype>(times.size()), phases(done.out).size() + 1)
                << done.out.toStdString();
            // Equal neighbours count as sorted, so phases within the same millisecond pass: 5, 5,
            // 9 is accepted and 5, 4, 9 is not.
            EXPECT_TRUE(std::is_sorted(times.begin(), times.end())) << done.out.toStdString();
        }
    }
}

// Two exit codes are told apart: 2 when the arguments or the paths they name cannot be used, 1
// when an export was found but refused.
TEST(TarviloDataToolTest, FailsWithAReasonOnStandardError) {
    QTemporaryDir dir;
    // Writes a complete export and takes one file out of it. It runs while the table of cases is
    // built, so the folders exist before the first run. The removal itself is checked, since a
    // wrong path would leave the export whole and the case would test nothing.
    const auto exportWithout = [&dir](const QString& name, const QString& relative) {
        const QString folder = dir.filePath(name);
        test::writeDefaultEditionExport(folder);
        EXPECT_TRUE(QFile::remove(QDir(folder).filePath(relative)));
        return folder;
    };
    // The list is made from a complete copy, so it still names the files that the cases below
    // remove from theirs.
    const QString allowlist = dir.filePath(u"allowlist.json"_qs);
    test::writeDefaultEditionExport(dir.filePath(u"complete"_qs));
    test::writeAllowlistFor(dir.filePath(u"complete"_qs), allowlist);
    // Shared by all the cases: each of them must fail, so the root has to stay without an
    // `install.json` throughout the loop.
    const QString root = dir.filePath(u"root"_qs);
    struct Case {
        const char* name;
        QStringList arguments;
        int exitCode;
        QString message;
    };
    const Case cases[] = {
        {"no arguments",
         {},
         2,
         u"usage: tarvilo-data [--allowlist FILE] [--verified] EXPORT_FOLDER DATA_ROOT"_qs},
        {"unreadable allowlist",
         {u"--allowlist"_qs, dir.filePath(u"missing.json"_qs), dir.path(), root},
         2,
         u"the allowlist cannot be read"_qs},
        {"missing export folder", {dir.filePath(u"missing"_qs), root}, 2, u"does not exist"_qs},
        {"missing text file",
         {u"--allowlist"_qs, allowlist, exportWithout(u"no-juz"_qs, u"meta-juz/quran-metadata-juz.json"_qs),
          root},
         1,
         u"lacks required files: quran-metadata-juz.json"_qs},
        {"missing page font",
         {u"--allowlist"_qs, allowlist, exportWithout(u"no-font"_qs, u"font-qpc-v1/x/p2.ttf"_qs), root},
         1,
         u"lacks the fonts of pages 2"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun run = runTool(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        // Looks for part of the text only, because the message may also hold paths of the
        // temporary folder, which differ from run to run.
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(QDir(root).filePath(u"install.json"_qs)));
    }
}

/// Every file below `folder` with its bytes (folders with empty bytes), hidden ones included.
std::map<QString, QByteArray> snapshot(const QString& folder) {
    // Keyed by relative path and sorted, so two snapshots compare equal whatever order the
    // directory iterator delivers.
    std::map<QString, QByteArray> files;
    // Hidden and system entries are included so that a leftover temporary file also counts as a
    // change. Only names and bytes are compared, not times or permissions.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        files[QDir(folder).relativeFilePath(path)] =
            it.fileInfo().isDir() || !file.open(QIODevice::ReadOnly) ? QByteArray() : file.readAll();
    }
    return files;
}

// One good edition is installed once and its bytes are kept. Each case then damages its own copy
// of the export and runs the tool on that same root, which must come out unchanged every time.
TEST(TarviloDataToolTest, RefusesDamagedExportsLeavingTheInstalledEditionAsItWas) {
    QTemporaryDir dir;
    const QString good = dir.filePath(u"good"_qs);
    test::writeDefaultEditionExport(good);
    const QString goodAllowlist = dir.filePath(u"good-allowlist.json"_qs);
    test::writeAllowlistFor(good, goodAllowlist);
    const QString root = dir.filePath(u"root"_qs);
    // Fatal, because without an installed edition the later comparisons would hold for a root that
    // never had anything to lose.
    ASSERT_EQ(runTool({u"--allowlist"_qs, goodAllowlist, good, root}).exitCode, 0);
    const auto before = snapshot(root);

    const QString layout = u"layout-1405h-v1/qpc-v1-15-lines.db"_qs;
    const QString font = u"font-qpc-v1/x/p1.ttf"_qs;
    // These factories return functions that run only later, in the loop. The inner lambda
    // therefore captures by copy: the parameters of the outer one are gone by then.
    const auto sql = [&](const QString& script) {
        return [=](const QString& folder) {
            test::QULExportBuilder::executeSql(QDir(folder).filePath(layout), script);
        };
    };
    const auto bytes = [](const QString& relative, const QByteArray& content) {
        return [=](const QString& folder) { test::writeTestFile(QDir(folder).filePath(relative), content); };
    };
    // Replaces one member of the row with key "1" and leaves the rest of the file valid. `member`
    // is kept as a plain pointer, so it has to be a string literal or something else that lives as
    // long.
    const auto editSection = [](const QString& relative, const char* member, const QJsonValue& value) {
        return [=](const QString& folder) {
            test::QULExportBuilder::editRow(QDir(folder).filePath(relative), u"1"_qs, [&](QJsonObject& row) {
                row[QString::fromLatin1(member)] = value;
            });
        };
    };
    // The text to replace must be present; otherwise a change in the fixtures would leave the file
    // undamaged without notice. The file is closed before it is written again under the same path.
    const auto replaceText = [](const QString& relative, const QByteArray& from, const QByteArray& to) {
        return [=](const QString& folder) {
            const QString path = QDir(folder).filePath(relative);
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            QByteArray text = file.readAll();
            ASSERT_TRUE(text.contains(from)) << text.left(300).toStdString();
            file.close();
            test::writeTestFile(path, text.replace(from, to));
        };
    };
    // The file goes first, because `QFile::link` does not replace an existing entry.
    const auto linkTo = [](const QString& relative, const QString& target) {
        return [=](const QString& folder) {
            const QString path = QDir(folder).filePath(relative);
            QFile::remove(path);
            QFile::link(target, path);
        };
    };
    struct Case {
        const char* name;
        std::function<void(const QString&)> damage;
        /// The export is checked against the good export's list; otherwise against one that accepts the
        /// damaged files, so that the checks behind the allowlist show.
        bool goodList;
        QString message;
    };
    // The view takes the place of the table `pages`, and its recursion has no end condition.
    // Reading its rows would not finish, so the tool has to refuse it from the schema, which is
    // what the expected message shows.
    const QString recursive =
        u"ALTER TABLE pages RENAME TO stored_pages; CREATE VIEW pages AS WITH RECURSIVE r(n) AS (SELECT 1 "
        "UNION ALL SELECT n + 1 FROM r) SELECT n AS page_number, 1 AS line_number, 'ayah' AS line_type, 0 AS "
        "is_centered, 1 AS first_word_id, 1 AS last_word_id, NULL AS surah_number FROM r"_qs;
    const auto swapWordIds = [](const QString& folder) {
        // The first two words trade ids in both word files: in id order they no longer read in order.
        for (const QString& file : {QULSourceFiles(folder, MushafLayoutEdition::madinah1405).glyphCodes(),
                                    QULSourceFiles(folder, MushafLayoutEdition::madinah1405).uthmani()}) {
            // Both rows carry id 2 for a moment; the second edit completes the swap. That works
            // because rows are found by location and not by id. Both word files get the same swap,
            // so they still agree with each other and only the order is wrong.
            test::QULExportBuilder::editRow(file, u"1:1:1"_qs, [](QJsonObject& row) { row[u"id"_qs] = 2; });
            test::QULExportBuilder::editRow(file, u"1:1:2"_qs, [](QJsonObject& row) { row[u"id"_qs] = 1; });
        }
    };
    // A layout the reader cannot show, with the fonts its pages name, so that only the layout is at fault.
    const auto layoutWithFonts = [&](const QString& script, std::vector<int> pages) {
        // The page numbers here are those after the script has run: for page -7 the font is
        // written as "p-7.ttf", matching what the changed layout asks for.
        return [=](const QString& folder) {
            test::QULExportBuilder::executeSql(QDir(folder).filePath(layout), script);
            for (const int page : pages) {
                test::writeTestFile(QDir(folder).filePath(u"font-qpc-v1/x/p%1.ttf"_qs.arg(page)),
                                    test::samplePageFont(page));
            }
        };
    };
    const Case cases[] = {
        {"page -7", layoutWithFonts(u"UPDATE pages SET page_number = -7 WHERE page_number = 1"_qs, {-7}),
         false, u"halaman tata letak tidak bersambung dari 1: halaman -7 setelah 0"_qs},
        {"a gap between the pages",
         layoutWithFonts(u"UPDATE pages SET page_number = 3 WHERE page_number = 2"_qs, {3}), false,
         u"halaman tata letak tidak bersambung dari 1: halaman 3 setelah 1"_qs},
        {"line 16", sql(u"UPDATE pages SET line_number = 16 WHERE page_number = 1 AND line_number = 1"_qs),
         false, u"baris 1:16 di luar 1-15"_qs},
        {"thousands of extra lines on page 1",
         sql(u"INSERT INTO pages SELECT 1, 15 + n, 'surah_name', 1, NULL, NULL, 1 FROM (WITH RECURSIVE r(n) "
             u"AS "
             "(SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < 5000) SELECT n FROM r)"_qs),
         false, u"halaman 1 memuat lebih dari 15 baris"_qs},
        {"word ids out of order", swapWordIds, false, u"id kata 2 (1:1:1) tidak mengikuti urutan lokasi"_qs},
        {"8 GiB sparse font",
         [&](const QString& folder) {
             // Growing a file with `resize` writes no data, so on a file system with sparse files
             // this takes hardly any space. 8 GiB are 8589934592 bytes, more than an `int` holds,
             // hence the `LL`. The expected message is about the size and not about different
             // content, so the size has to be looked at first.
             QFile file(QDir(folder).filePath(font));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             ASSERT_TRUE(file.resize(8LL * 1024 * 1024 * 1024));
         },
         true, u"p1.ttf: berkas lebih besar dari batas"_qs},
        {"random font", bytes(font, QByteArray(300, '\x5a')), true,
         u"differs from the accepted file: font-qpc-v1/x/p1.ttf"_qs},
        {"empty font", bytes(font, {}), true, u"differs from the accepted file: font-qpc-v1/x/p1.ttf"_qs},
        {"unknown extra font", bytes(u"font-qpc-v1/x/p3.ttf"_qs, "font"), true,
         u"not an accepted file: font-qpc-v1/x/p3.ttf"_qs},
        {"font linked to a system file", linkTo(font, u"/etc/passwd"_qs), true,
         u"p1.ttf: tautan simbolik tidak diikuti"_qs},
        {"glyph codes linked to a good copy",
         linkTo(u"qpc-v1-glyphs-wbw/qpc-v1-glyph-codes-wbw.json"_qs,
                QDir(good).filePath(u"qpc-v1-glyphs-wbw/qpc-v1-glyph-codes-wbw.json"_qs)),
         true, u"qpc-v1-glyph-codes-wbw.json: tautan simbolik tidak diikuti"_qs},
        {"oversized sparse font",
         [&](const QString& folder) {
             // Here the list is made from the oversized file and accepts it, so the size limit has
             // to hold on its own. 40 MiB are 41943040 bytes, which still fits an `int`.
             QFile file(QDir(folder).filePath(font));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             ASSERT_TRUE(file.resize(40 * 1024 * 1024));
         },
         false, u"berkas lebih besar dari batas"_qs},
        {"no surahs", bytes(QULSourceFiles::surahNamesPath, "{}"), false, u"metadata surah kosong"_qs},
        {"no juz", bytes(QULSourceFiles::juzMetadataPath, "{}"), false, u"metadata juz kosong"_qs},
        {"juz number 2^63-1",
         replaceText(QULSourceFiles::juzMetadataPath, "\"juz_number\":1",
                     "\"juz_number\":9223372036854775807"),
         false, u"nomor juz 9223372036854775807 di luar 1-30"_qs},
        {"reversed ayah range",
         editSection(QULSourceFiles::juzMetadataPath, "verse_mapping", QJsonObject{{u"1"_qs, u"9-1"_qs}}),
         false, u"rentang ayat juz 1 surah 1 tidak valid: 9-1"_qs},
        {"recursive pages view", sql(recursive), false,
         u"qpc-v1-15-lines.db: skema memuat view \"pages\" yang tidak diterima"_qs},
        {"info view", sql(u"DROP TABLE info; CREATE VIEW info AS SELECT zeroblob(900000000) AS name"_qs),
         false, u"qpc-v1-15-lines.db: skema memuat view \"info\" yang tidak diterima"_qs},
        {"oversized stored name",
         sql(u"UPDATE info SET name = (SELECT group_concat('x', '') FROM (WITH RECURSIVE r(n) AS (SELECT 1 "
             "UNION ALL SELECT n + 1 FROM r WHERE n < 2000000) SELECT n FROM r))"_qs),
         false, u"too big"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's name becomes a folder and a file name, so names must be unique and without
        // slashes.
        const QString folder = dir.filePath(QString::fromLatin1(c.name));
        test::writeDefaultEditionExport(folder);
        c.damage(folder);
        const QString allowlist = dir.filePath(QString::fromLatin1(c.name) + u".json"_qs);
        // Has to come after the damage, so that the list describes the damaged files. For the
        // other cases this path is not written and not used.
        if (!c.goodList) {
            test::writeAllowlistFor(folder, allowlist);
        }
        const ToolRun run =
            runTool({u"--allowlist"_qs, c.goodList ? goodAllowlist : allowlist, folder, root});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        // All cases compare with the one snapshot from before the loop, so a change made by one of
        // them also fails those that follow.
        EXPECT_EQ(snapshot(root), before);
    }
}

/// The rows of every column of the table "ayah" of the database at `path`, read as the reader reads them.
std::vector<QString> allAyahRows(const QString& path) {
    // Walks the whole table but keeps only the first column. A page that cannot be read ends the
    // query with a `SQLiteStoreError`, which the damage helper below relies on.
    SQLiteConnection connection(path, true);
    return connection.query(u"SELECT * FROM ayah"_qs, {}, [](const SQLiteRow& row) { return row.string(0); });
}

TEST(TarviloDataToolTest, ADamagedInstalledDatabaseIsInstalledAgainFromTheExport) {
    QTemporaryDir dir;
    const auto [folder, allowlist] = writeAcceptedExport(dir);
    // One page overwritten inside the file, which keeps its length and header: the ayahs on it no longer
    // read.
    const auto overwritePage = [](const std::function<qint64(const QString&)>& pageOf) {
        return [pageOf](const QString& database) {
            // The argument is evaluated first, so the page is looked up while the database is
            // still whole.
            test::overwriteDatabasePage(database, pageOf(database));
            // Proves that the damage took effect. If the rows could still be read, the reinstall
            // checked later would show nothing.
            try {
                allAyahRows(database);
                ADD_FAILURE() << "the ayahs still read";
            } catch (const SQLiteStoreError& error) {
                EXPECT_TRUE(error.message.contains(u"malformed"_qs)) << error.message.toStdString();
            }
        };
    };
    struct Case {
        const char* name;
        std::function<void(const QString& database)> damage;
        /// How the location's status tells the damage; empty when only a check of the whole file finds it.
        QString reason;
    };
    // The damages go from obvious to hidden. The first four are visible in the location's status:
    // no database at all, a short file, a journal beside it and the first page, where SQLite keeps
    // its schema. The last one hits the root page of the table `ayah`, so the file opens normally
    // and only reading those rows fails.
    const Case cases[] = {
        {"random bytes",
         [](const QString& database) { test::writeTestFile(database, test::noiseBytes(64 * 1024)); },
         u"bukan berkas database SQLite"_qs},
        {"cut to 4 KiB", [](const QString& database) { ASSERT_TRUE(QFile::resize(database, 4096)); },
         u"terpotong"_qs},
        {"a stray journal",
         [](const QString& database) { test::writeTestFile(database + u"-journal"_qs, "stale"); },
         u"mushaf.sqlite-journal tertinggal"_qs},
        {"the schema page overwritten", overwritePage([](const QString&) { return qint64(1); }),
         u"mushaf.sqlite rusak: "_qs},
        {"a page of ayahs overwritten",
         overwritePage([](const QString& database) { return test::rootPageOf(database, u"ayah"_qs); }),
         QString()},
    };
    for (const Case& c : cases) {
        for (const QString& mode : {QString(), u"--verified"_qs}) {
            SCOPED_TRACE(std::string(c.name) + " " + mode.toStdString());
            // Each pairing of case and mode gets its own root, for example "random bytes" and
            // "random bytes--verified".
            const QString root = dir.filePath(QString::fromLatin1(c.name) + mode);
            QStringList arguments{u"--allowlist"_qs, allowlist, folder, root};
            // The default mode is the absence of the option; passing the empty string would hand
            // the tool an additional, empty argument.
            if (!mode.isEmpty()) {
                arguments.prepend(mode);
            }
            // The order matters from here on: install, damage, read the status, run again. The
            // status has to be read before the second run, which repairs what it describes.
            ASSERT_EQ(runTool(arguments).exitCode, 0);
            const MushafDataLocation location{root, false, MushafLayoutEdition::madinah1405};
            c.damage(location.databaseURL());
            // Damage is reported exactly when the case names a reason. For the overwritten ayah
            // page the status must report none, which shows that the tool finds it by a deeper
            // check.
            EXPECT_EQ(damageOf(location.status()).isEmpty(), c.reason.isEmpty());
            EXPECT_TRUE(damageOf(location.status()).contains(c.reason));

            const ToolRun again = runTool(arguments);
            EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
            // Only damage known from the status has to be announced. For the hidden kind the proof
            // is the "installed" line below, where an unnoticed fault would give "already
            // current".
            if (!c.reason.isEmpty()) {
                EXPECT_TRUE(again.out.contains(u"is damaged ("_qs)) << again.out.toStdString();
            }
            // The two modes word the same result differently.
            EXPECT_TRUE(again.out.contains(mode.isEmpty() ? u"installed madinah1405: 2 pages"_qs
                                                          : u"madinah1405: installed: 2 pages"_qs))
                << again.out.toStdString();
            EXPECT_TRUE(isInstalled(location.status()));
            // Whole and readable, also where the application only reads.
            EXPECT_EQ(SQLiteConnection(location.databaseURL(), true)
                          .query(u"PRAGMA integrity_check"_qs, {},
                                 [](const SQLiteRow& row) { return row.string(0); }),
                      std::vector<QString>{u"ok"_qs});
            EXPECT_EQ(allAyahRows(location.databaseURL()).size(), 12U);
            EXPECT_EQ(SQLiteMushafStore(location.databaseURL(), true).summary(),
                      (VarozaVmportSummary{2, 12, 77, 16, 2, 1, 2}));
            // SQLite looks for a rollback journal under this name when it opens the database, so a
            // stale one must not outlive the reinstall.
            EXPECT_FALSE(QFileInfo::exists(location.databaseURL() + u"-journal"_qs));
            // A third run finds nothing left to do, so the repair was complete and is not repeated
            // on every start.
            EXPECT_TRUE(runTool(arguments).out.contains(u"already current"_qs));
        }
    }
}

TEST(TarviloDataToolTest, APathThatIsNotUtf8IsRefusedNotReplaced) {
    QTemporaryDir dir;
    const auto [folder, allowlist] = writeAcceptedExport(dir);
    // The data root's last name ends in the byte 0xff, which is no UTF-8; the shell passes it as it is.
    QProcess process;
    // A QString holds Unicode text and cannot carry the lone byte through QProcess, so the shell
    // builds the argument. After `-c` and the script the first value is `$0`, the tool, followed
    // by the list, the export and the start of the root's name, to which `printf` adds octal 377,
    // that is 0xff. `exec` replaces the shell, so the exit code is the tool's own.
    process.start(u"/bin/sh"_qs,
                  {u"-c"_qs, u"exec \"$0\" --allowlist \"$1\" \"$2\" \"$3$(printf '\\377')\""_qs,
                   QStringLiteral(TARVILO_BINARY_DIR "/tools/tarvilo-data"), allowlist, folder,
                   dir.filePath(u"root-"_qs)});
    ASSERT_TRUE(process.waitForFinished(300000));
    EXPECT_EQ(process.exitCode(), 2);
    EXPECT_TRUE(QString::fromUtf8(process.readAllStandardError())
                    .contains(u"the data root path is not valid UTF-8: "_qs));
    // No folder may appear at all, neither under the raw name nor under one where the byte was
    // replaced by another character.
    EXPECT_TRUE(QDir(dir.path()).entryList({u"root-*"_qs}, QDir::AllEntries).isEmpty());
}

/// Runs the verified mode twice into "MushafData" of a resource folder and checks that a resolver offers the
/// default edition as built-in data. Answers both runs' standard output.
std::pair<QString, QString> expectVerifiedModeFillsBuiltInData(const QString& exportFolder, qint64 pages,
                                                               const QStringList& options = {}) {
    // The function returns a value, so the fatal ASSERT macros cannot be used here; a failed check
    // lets it run on to the end.
    QTemporaryDir resources;
    const QString dataRoot = QDir(resources.path()).filePath(u"MushafData"_qs);
    const QStringList arguments = options + QStringList{u"--verified"_qs, exportFolder, dataRoot};
    const ToolRun first = runTool(arguments);
    EXPECT_EQ(first.exitCode, 0) << first.err.toStdString();
    // Each step is stamped with the time since the start, right-aligned; the first step is the export's
    // check.
    static const QRegularExpression firstStep(u"^\\[ {0,4}\\d+ ms\\] checking the export\n"_qs);
    EXPECT_TRUE(firstStep.match(first.out).hasMatch()) << first.out.toStdString();
    const QStringList printed = phases(first.out);
    for (qsizetype i = 1; i < printed.size(); ++i) {
        EXPECT_NE(printed[i], printed[i - 1]) << first.out.toStdString();
    }
    EXPECT_TRUE(first.out.contains(u"madinah1405: installed: %1 pages"_qs.arg(pages)))
        << first.out.toStdString();

    const MushafDataResolver resolver(std::nullopt, MushafDataLocation::bundled(resources.path()), false);
    const std::optional<MushafDataResolver::OpenedStore> opened =
        resolver.openStore(MushafLayoutEdition::madinah1405);
    // The order of the conditions guards the access: when nothing was opened, the later parts are
    // not evaluated.
    EXPECT_TRUE(opened && opened->origin == MushafDataOrigin::bundled && opened->store->pageCount() == pages);

    const ToolRun second = runTool(arguments);
    EXPECT_EQ(second.exitCode, 0) << second.err.toStdString();
    EXPECT_TRUE(second.out.contains(u"madinah1405: already current"_qs)) << second.out.toStdString();
    return {first.out, second.out};
}

TEST(TarviloDataToolTest, VerifiedModeInstallsEverythingTheExportHolds) {
    QTemporaryDir dir;
    const test::FullExportFolder exportFolder(dir.filePath(u"export"_qs));
    const QString allowlist = dir.filePath(u"allowlist.json"_qs);
    // Written while the export is untouched; the last part of this test depends on the list
    // keeping this state.
    test::writeAllowlistFor(exportFolder.path(), allowlist);

    const auto [first, second] =
        expectVerifiedModeFillsBuiltInData(exportFolder.path(), 2, {u"--allowlist"_qs, allowlist});
    for (const QString& line :
         {u"madinah1441: installed: 3 pages"_qs, u"indopak15: installed: 3 pages"_qs,
          u"surah information: imported (Indonesian, English)"_qs,
          u"content in the root: surah information (surah-info.sqlite), tafsir (tafsir.sqlite), recitation "
          "timing (recitation.sqlite), tajweed (tajweed.sqlite), morphology (morphology.sqlite), tajweed "
          "font "
          "(TajweedFonts/UthmanicHafs_V22.ttf)"_qs}) {
        EXPECT_TRUE(first.contains(line)) << line.toStdString() << "\n" << first.toStdString();
    }
    EXPECT_TRUE(second.contains(u"indopak15: already current"_qs)) << second.toStdString();
    EXPECT_TRUE(second.contains(u"surah information: already current"_qs)) << second.toStdString();

    // A changed source file: refused with the file named, nothing written.
    exportFolder.overwrite(u"font-qpc-hafs/UthmanicHafs_V22.ttf"_qs, test::FullExportFolder::tajweedFont(1));
    // A new path that nothing has created. That it is still missing afterwards shows the refusal
    // comes before the tool makes even the folder.
    const QString root = dir.filePath(u"root"_qs);
    const ToolRun refused =
        runTool({u"--allowlist"_qs, allowlist, u"--verified"_qs, exportFolder.path(), root});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(u"files not accepted: font-qpc-hafs/UthmanicHafs_V22.ttf"_qs))
        << refused.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(root));
}

TEST(TarviloDataToolTest, VerifiedModeFillsBuiltInDataFromTheRealExport) {
    // An empty path means no real export is set up on this machine; the test is then skipped and
    // not failed.
    const QString folder = test::qulExportFolder();
    if (folder.isEmpty()) {
        GTEST_SKIP() << "TARVILO_QUL_EXPORT does not name a QUL export folder";
    }
    // No allowlist is passed, unlike in the tests with generated exports, so the files must be
    // accepted by what the tool uses without that option.
    const auto [first, second] = expectVerifiedModeFillsBuiltInData(folder, 604);
    // These lines describe what the export lacks, so both the installing run and the one that
    // finds everything current must print them.
    for (const QString& line : {u"no further editions in the export"_qs, u"surah information: no source"_qs,
                                u"content in the root: none"_qs}) {
        EXPECT_TRUE(first.contains(line)) << line.toStdString() << "\n" << first.toStdString();
        EXPECT_TRUE(second.contains(line)) << line.toStdString() << "\n" << second.toStdString();
    }
}

} // namespace

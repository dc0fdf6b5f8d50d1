/*
 * Runs the importer against a real export and a real SQLite store, and skips itself where no
 * export folder is configured. One test imports the default edition untouched, pins known counts,
 * pages and words, and then imports it again to see that nothing is redone. The other copies the
 * export, damages the copy near its end and expects the import to fail and leave the store empty.
 * Both build the store first and hand it to the importer, then look at the results through that
 * same store.
 */
#include "data/mushaf/SQLiteMushafStore.h"
#include "data/mushaf/VarozaVmportError.h"
#include "data/mushaf/VarozaVmporter.h"
#include "data/storage/SQLiteStoreError.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>

using namespace tarvilo;

namespace {

// Lines without words, such as surah headers, add nothing.
int countWords(const MushafPage& page) {
    int words = 0;
    for (const MushafLine& line : page.lines) {
        words += static_cast<int>(line.words.size());
    }
    return words;
}

TEST(QULRealExportTest, TheDefaultEditionImportsWholeAndReadsAsAReaderNeedsIt) {
    const QString folder = test::qulExportFolder();
    if (folder.isEmpty()) {
        GTEST_SKIP() << "TARVILO_QUL_EXPORT does not name a QUL export folder";
    }
    QTemporaryDir dir;
    auto store = std::make_shared<SQLiteMushafStore>(dir.filePath(u"mushaf.sqlite"_qs), false);
    VarozaVmporter importer(store);
    const QULSourceFiles files(folder, MushafLayoutEdition::madinah1405);

    QElapsedTimer timer;
    timer.start();
    const VarozaVmportResult result = importer.importQUL(files, false, QDateTime::currentDateTimeUtc());
    const qint64 elapsed = timer.elapsed();
    // The time goes to the test report and the console only; no limit is set on it, so a slow
    // machine does not fail the test.
    RecordProperty("import_ms", static_cast<int>(elapsed));
    std::cout << "[ import   ] real export imported in " << elapsed << " ms\n";

    // These figures fit the single checks below: 114 surahs, 604 pages, 30 juz and 60 hizb, while
    // 83668 is also the id of the last word on the last page.
    const VarozaVmportSummary expected{114, 6236, 83668, 9046, 604, 30, 60};
    EXPECT_EQ(result, VarozaVmportResult::imported(expected));
    EXPECT_EQ(store->summary(), expected);
    EXPECT_EQ(store->pageCount(), 604);

    const std::optional<MushafPage> first = store->page(1);
    ASSERT_TRUE(first);
    // Page 1 has 8 lines while the last page has 15, so the number of lines is not the same for
    // every page.
    ASSERT_EQ(first->lines.size(), 8u);
    EXPECT_EQ(first->lines[0].type, MushafLineType::surahName);
    EXPECT_EQ(first->lines[0].surahNumber, 1);
    EXPECT_EQ(first->lines[1].words.front().text, u"بِسْمِ"_qs);
    EXPECT_EQ(countWords(*first), 36);
    EXPECT_EQ(first->lines[7].words.back().location, u"1:7:10"_qs);

    const std::optional<MushafPage> last = store->page(604);
    ASSERT_TRUE(last);
    ASSERT_EQ(last->lines.size(), 15u);
    std::vector<qint64> headers;
    for (const MushafLine& line : last->lines) {
        if (line.type == MushafLineType::surahName) {
            headers.push_back(line.lineNumber);
            EXPECT_TRUE(line.words.empty());
        }
    }
    EXPECT_EQ(headers, (std::vector<qint64>{1, 5, 10}));
    EXPECT_EQ(last->lines[9].surahNumber, 114);
    EXPECT_EQ(last->lines[14].words.back().id, 83668);
    EXPECT_EQ(last->lines[14].words.back().location, u"114:6:4"_qs);
    // A page past the end is an empty optional, not an error.
    EXPECT_FALSE(store->page(605));

    EXPECT_EQ(store->pageNumber(2, 255), 42);
    const std::optional<MushafAyah> kursi = store->ayah(2, 255);
    ASSERT_TRUE(kursi);
    EXPECT_EQ(kursi->words.front().id, 5436);
    EXPECT_EQ(kursi->words.front().location, u"2:255:1"_qs);
    EXPECT_EQ(store->surahs().size(), 114u);
    EXPECT_EQ(store->surah(114)->nameSimple, u"An-Nas"_qs);
    EXPECT_EQ(store->allJuz().size(), 30u);
    EXPECT_EQ(store->juz(30)->firstVerseKey, u"78:1"_qs);
    EXPECT_EQ(store->allHizb().size(), 60u);

    // The same files a second time must be recognised as already imported.
    timer.restart();
    EXPECT_TRUE(importer.importQUL(files, false, QDateTime::currentDateTimeUtc()).isAlreadyCurrent());
    std::cout << "[ import   ] unchanged export skipped in " << timer.elapsed() << " ms\n";
}

// The real export's files of the default edition copied into `folder`, each where the export has it.
QULSourceFiles copiedExport(const QString& from, const QString& folder) {
    const QULSourceFiles source(from, MushafLayoutEdition::madinah1405);
    const QULSourceFiles copy(folder, MushafLayoutEdition::madinah1405);
    const std::vector<std::pair<QString, QString>> sourceRoles = source.roles();
    const std::vector<std::pair<QString, QString>> copyRoles = copy.roles();
    // Both lists come from the same edition, so the same index names the same file in either
    // folder.
    for (std::size_t index = 0; index < sourceRoles.size(); ++index) {
        const QString& target = copyRoles[index].second;
        // QFile::copy neither creates folders nor replaces an existing file, so each target's
        // folder has to be made first.
        EXPECT_TRUE(QDir().mkpath(QFileInfo(target).absolutePath()));
        EXPECT_TRUE(QFile::copy(sourceRoles[index].second, target)) << target.toStdString();
        // A copy takes over the permissions of its source, so a read-only export would otherwise
        // keep replaceOnce from writing.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
    return copy;
}

// Replaces the one place of `before` in the file with `after`.
void replaceOnce(const QString& path, const QByteArray& before, const QByteArray& after) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    const qsizetype at = bytes.indexOf(before);
    ASSERT_GE(at, 0) << before.toStdString();
    // A second match would leave it unclear which place gets damaged, so it fails the test before
    // anything is written. These ASSERTs end only this function; the calling test carries on,
    // already marked as failed.
    ASSERT_EQ(bytes.indexOf(before, at + 1), -1) << before.toStdString();
    bytes.replace(at, before.size(), after);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

TEST(QULRealExportTest, AFileThatFailsLateFailsTheImportAfterItsFirstWordsWereWrittenAndKeepsNothing) {
    const QString folder = test::qulExportFolder();
    if (folder.isEmpty()) {
        GTEST_SKIP() << "TARVILO_QUL_EXPORT does not name a QUL export folder";
    }
    // Each damage lies in the last words of the export, so that all the words before it are handed to the
    // store while the rest is read: the import still fails as reading it first would have, and the store
    // keeps nothing of it.
    struct Case {
        const char* name;
        std::function<void(const QULSourceFiles&)> damage;
        // None means that the failure has to come from the store, as an SQLiteStoreError, and not
        // from the importer.
        std::optional<VarozaVmportError> expected;
    };
    // Starts the row of word 114:6:3, the last but one of the export. The same text has to occur
    // exactly once in the uthmani file and in the glyph code file, since the last case replaces it
    // in both.
    const QByteArray lastButOne = R"({"id":83667,"surah":"114")";
    const Case cases[] = {
        {"a text written as a number",
         [&](const QULSourceFiles& f) { replaceOnce(f.uthmani(), lastButOne, R"({"id":83667,"surah":114)"); },
         VarozaVmportError::malformed(u"uthmani.json: baris \"114:6:3\", \"surah\" bukan teks"_qs)},
        {"an id the other word file does not give",
         [&](const QULSourceFiles& f) {
             // Only this file changes, so its id 83600 no longer agrees with the 83667 that the
             // glyph code file still gives for the same word.
             replaceOnce(f.uthmani(), lastButOne, R"({"id":83600,"surah":"114")");
         },
         VarozaVmportError::inconsistent(u"id atau lokasi kata tidak cocok: 114:6:3"_qs)},
        {"a word file cut short",
         [&](const QULSourceFiles& f) { replaceOnce(f.uthmani(), R"("text":"٦"}})", R"("text":"٦"})"); },
         VarozaVmportError::malformed(u"uthmani.json: "_qs)},
        // Both files agree on an id given twice: only the store's key refuses it, and that failure is the
        // import's.
        {"an id given to two words",
         [&](const QULSourceFiles& f) {
             replaceOnce(f.uthmani(), lastButOne, R"({"id":83666,"surah":"114")");
             replaceOnce(f.glyphCodes(), lastButOne, R"({"id":83666,"surah":"114")");
         },
         std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        QTemporaryDir dir;
        // A fresh copy and a fresh store for each case, so that one damage or a partial import
        // cannot show up in the next.
        const QULSourceFiles files = copiedExport(folder, dir.filePath(u"export"_qs));
        test.damage(files);
        auto store = std::make_shared<SQLiteMushafStore>(dir.filePath(u"mushaf.sqlite"_qs), false);
        VarozaVmporter importer(store);
        try {
            importer.importQUL(files, false, QDateTime::currentDateTimeUtc());
            ADD_FAILURE() << "the import did not fail";
        } catch (const VarozaVmportError& error) {
            ASSERT_TRUE(test.expected) << error.detail.toStdString();
            EXPECT_EQ(error.kind, test.expected->kind);
            // Compared as a prefix, because the file cut short pins only the file's name and not
            // the wording after it.
            EXPECT_TRUE(error.detail.startsWith(test.expected->detail)) << error.detail.toStdString();
        } catch (const SQLiteStoreError& error) {
            EXPECT_FALSE(test.expected) << error.message.toStdString();
            EXPECT_TRUE(error.message.contains(u"word.id"_qs)) << error.message.toStdString();
        }
        // With neither sources nor counts left, the words written before the failure are gone as
        // well, and a later import cannot take this one for finished.
        EXPECT_TRUE(store->sources().empty());
        EXPECT_EQ(store->summary(), VarozaVmportSummary{});
    }
}

} // namespace

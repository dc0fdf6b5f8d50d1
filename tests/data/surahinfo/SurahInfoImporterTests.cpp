/*
 * Runs the importer on export files written to a temporary directory and checks its result, the
 * rows in a real SQLite store and the error for each refused file. The fixture holds the
 * directory, the store, the importer and a fixed time; a test writes files, imports and then reads
 * the store. Languages are committed one after the other, Indonesian first, so an error in the
 * English file leaves the Indonesian import in place.
 */
#include "data/mushaf/VarozaVmportError.h"
#include "data/storage/SQLiteConnection.h"
#include "data/surahinfo/SQLiteSurahInfoStore.h"
#include "data/surahinfo/SurahInfoImporter.h"
#include "support/ContentExportBuilder.h"

#include <QDir>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTimeZone>
#include <functional>
#include <gtest/gtest.h>

using namespace tarvilo;
using test::ContentExportBuilder;

namespace {

class SurahInfoImporterTest : public testing::Test {
protected:
    // Members are initialised in the order they are declared, so dir must stay above store, whose
    // path it supplies, and store above importer. Destruction runs the other way round, so the
    // directory is removed last.
    SurahInfoImporterTest()
        : store(std::make_shared<SQLiteSurahInfoStore>(dir.filePath(u"surah-info.sqlite"_qs), false)),
          importer(store) {}

    QString exportPath(const QString& relative) const {
        return QDir(dir.filePath(u"export"_qs)).filePath(relative);
    }
    // Built anew for each import, so that files written since the last one are found.
    SurahInfoSourceFiles files() const { return SurahInfoSourceFiles(dir.filePath(u"export"_qs)); }
    // Overwrites both files with valid content, which also undoes the edits of an earlier case.
    void writeBoth(int count = 3) {
        ContentExportBuilder::writeJson(exportPath(SurahInfoSourceFiles::indonesianPath),
                                        ContentExportBuilder::surahInfo(count, u"id"_qs));
        ContentExportBuilder::writeJson(exportPath(SurahInfoSourceFiles::englishPath),
                                        ContentExportBuilder::surahInfo(count, u"en"_qs));
    }
    SurahInfoImportResult import(bool force = false) { return importer.importQUL(files(), force, now); }

    QTemporaryDir dir;
    std::shared_ptr<SQLiteSurahInfoStore> store;
    SurahInfoImporter importer;
    // Fixed, so no result depends on the clock.
    QDateTime now = QDateTime(QDate(2024, 3, 1), QTime(12, 0), QTimeZone::utc());
};

// The order counts, since results are compared as vectors: Indonesian is imported first.
const std::vector<SurahInfoLanguage> kBoth{SurahInfoLanguage::indonesian, SurahInfoLanguage::english};

TEST_F(SurahInfoImporterTest, ImportsChangedLanguagesOnly) {
    EXPECT_EQ(import(), SurahInfoImportResult::noSource());
    writeBoth();
    EXPECT_EQ(import(), SurahInfoImportResult::imported(kBoth));
    EXPECT_EQ(store->count(SurahInfoLanguage::english), 3);
    const std::optional<SurahInfoEntry> entry = store->entry(SurahInfoLanguage::indonesian, 2);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->name, u"Surah 2 (id)"_qs);
    EXPECT_EQ(entry->text, u"<h2>Intro</h2><p>Surah <b>2</b></p>"_qs);
    EXPECT_EQ(store->sources().size(), 2u);
    // The source list does not follow the order of import: English comes first although it was
    // imported second.
    EXPECT_EQ(store->sources().front().fileName, u"surah-info-en.json"_qs);

    // Nothing was written since the last import, so both languages are skipped; the force flag on
    // the next call imports them all the same.
    EXPECT_EQ(import(), SurahInfoImportResult::alreadyCurrent());
    EXPECT_EQ(import(true), SurahInfoImportResult::imported(kBoth));

    // Row 1 loses its short_text and row 2 gets a JSON null, the two ways in which the text may be
    // absent. Both are accepted and read back as empty. Values taken from a QJsonObject are
    // copies, so each changed row has to be inserted again.
    QJsonObject english = ContentExportBuilder::surahInfo(1, u"en"_qs);
    QJsonObject row = english.value(u"1"_qs).toObject();
    row.remove(u"short_text"_qs);
    english.insert(u"1"_qs, row);
    QJsonObject second = ContentExportBuilder::surahInfo(2, u"en"_qs).value(u"2"_qs).toObject();
    second.insert(u"short_text"_qs, QJsonValue::Null);
    english.insert(u"2"_qs, second);
    ContentExportBuilder::writeJson(exportPath(SurahInfoSourceFiles::englishPath), english);
    EXPECT_EQ(import(), SurahInfoImportResult::imported({SurahInfoLanguage::english}));
    // The file now has two rows where it had three, and the count follows it: an import replaces
    // the language and does not merge, so surah 3 is gone.
    EXPECT_EQ(store->count(SurahInfoLanguage::english), 2);
    EXPECT_EQ(store->entry(SurahInfoLanguage::english, 1)->shortText, u""_qs);
    EXPECT_EQ(store->entry(SurahInfoLanguage::english, 2)->shortText, u""_qs);
    EXPECT_EQ(store->count(SurahInfoLanguage::indonesian), 3);
}

TEST_F(SurahInfoImporterTest, NoFileLeavesTheStoreUncalledAndAnUnreadableFileIsNamed) {
    // A read-only store without tables fails at any call, so reaching it would throw.
    const QString empty = dir.filePath(u"empty.sqlite"_qs);
    { SQLiteConnection create(empty, false); }
    SurahInfoImporter untouched(std::make_shared<SQLiteSurahInfoStore>(empty, true));
    // Even a forced import returns before it asks the store when there is no file.
    EXPECT_EQ(untouched.importQUL(files(), true, now), SurahInfoImportResult::noSource());

    writeBoth();
    // Paths given directly are kept even if nothing exists there, unlike those found by looking in
    // a directory. That lets the test name a missing file.
    const SurahInfoSourceFiles gone(exportPath(u"surah-info-id/gone.json"_qs),
                                    exportPath(SurahInfoSourceFiles::englishPath));
    try {
        importer.importQUL(gone, false, now);
        ADD_FAILURE() << "a file that cannot be read must fail";
    } catch (const VarozaVmportError& error) {
        // The error carries the bare file name, not the whole path.
        EXPECT_EQ(error, VarozaVmportError::unreadableFile(u"gone.json"_qs));
    }
    // The English file is valid, but the Indonesian one comes first and its error ends the import
    // before anything is stored.
    EXPECT_TRUE(store->sources().empty());
}

TEST_F(SurahInfoImporterTest, RefusedFilesNameTheFileAndTheRow) {
    using Kind = VarozaVmportError::Kind;
    // Wraps an edit of one row as an edit of the whole object. It captures by copy because the
    // returned function outlives this call, and it puts the row back because value() returned a
    // copy.
    const auto editRow = [](const char16_t* key, std::function<void(QJsonObject&)> edit) {
        return [=](QJsonObject& rows) {
            QJsonObject row = rows.value(QString::fromUtf16(key)).toObject();
            edit(row);
            rows.insert(QString::fromUtf16(key), row);
        };
    };
    struct Case {
        std::function<void(QJsonObject&)> edit;
        Kind kind;
        QString detail;
    };
    // A value of the wrong JSON type is malformed, and so is 1.5 where a whole number is needed.
    // Values of the right type that contradict each other, or a text of nothing but white space,
    // are inconsistent. Key and surah_number are compared as text: "03" is refused for surah 3
    // although the numbers are equal.
    const Case cases[] = {
        {editRow(u"2", [](QJsonObject& row) { row.insert(u"surah_number"_qs, 3); }), Kind::inconsistent,
         u"surah-info-en.json: kunci 2 tidak cocok dengan surah_number 3"_qs},
        {[](QJsonObject& rows) { rows.insert(u"115"_qs, ContentExportBuilder::surahInfo(1).value(u"1"_qs)); },
         Kind::inconsistent, u"surah-info-en.json: kunci 115 tidak cocok dengan surah_number 1"_qs},
        {[](QJsonObject& rows) { rows.insert(u"abc"_qs, ContentExportBuilder::surahInfo(1).value(u"1"_qs)); },
         Kind::inconsistent, u"surah-info-en.json: kunci abc tidak cocok dengan surah_number 1"_qs},
        // Two keys for one surah: only the plain decimal form counts.
        {[](QJsonObject& rows) { rows.insert(u"03"_qs, rows.value(u"3"_qs)); }, Kind::inconsistent,
         u"surah-info-en.json: kunci 03 tidak cocok dengan surah_number 3"_qs},
        {editRow(u"1", [](QJsonObject& row) { row.insert(u"text"_qs, u" \n\t "_qs); }), Kind::inconsistent,
         u"surah-info-en.json: teks surah 1 kosong"_qs},
        {editRow(u"1", [](QJsonObject& row) { row.insert(u"surah_number"_qs, 1.5); }), Kind::malformed,
         u"surah-info-en.json: baris 1: surah_number bukan bilangan bulat"_qs},
        {editRow(u"3", [](QJsonObject& row) { row.remove(u"surah_name"_qs); }), Kind::malformed,
         u"surah-info-en.json: baris 3: surah_name bukan teks"_qs},
        {editRow(u"1", [](QJsonObject& row) { row.insert(u"short_text"_qs, 5); }), Kind::malformed,
         u"surah-info-en.json: baris 1: short_text bukan teks"_qs},
        {[](QJsonObject& rows) { rows.insert(u"1"_qs, QJsonArray{}); }, Kind::malformed,
         u"surah-info-en.json: baris 1 bukan objek"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detail.toStdString());
        // Both files start out valid, then the edited English one replaces its file, so each case
        // has exactly one fault. The import is forced because the Indonesian file has the same
        // content as in the case before.
        writeBoth();
        QJsonObject english = ContentExportBuilder::surahInfo(3, u"en"_qs);
        c.edit(english);
        ContentExportBuilder::writeJson(exportPath(SurahInfoSourceFiles::englishPath), english);
        try {
            import(true);
            ADD_FAILURE() << "the import must fail";
        } catch (const VarozaVmportError& error) {
            EXPECT_EQ(error, VarozaVmportError(c.kind, c.detail)) << error.what();
        }
        // The Indonesian file came first and stays committed.
        EXPECT_EQ(store->count(SurahInfoLanguage::indonesian), 3);
    }
    // The object breaks off after its first key, so the JSON itself cannot be parsed.
    ContentExportBuilder::writeBytes(exportPath(SurahInfoSourceFiles::englishPath), "{\"1\": ");
    try {
        import(true);
        ADD_FAILURE() << "broken JSON must fail";
    } catch (const VarozaVmportError& error) {
        EXPECT_EQ(error.kind, Kind::malformed);
        // Only the file name in front is checked; the wording after it is left open.
        EXPECT_TRUE(error.detail.startsWith(u"surah-info-en.json: "_qs)) << error.what();
    }
    // Valid JSON, but an array where an object keyed by surah is expected.
    ContentExportBuilder::writeBytes(exportPath(SurahInfoSourceFiles::englishPath), "[1]");
    EXPECT_THROW(import(true), VarozaVmportError);
}

} // namespace

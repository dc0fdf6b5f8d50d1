/*
 * Builds export files in a temporary folder, runs the tafsir importer on them and reads the
 * results back from a SQLite store in the same folder. The first tests go through the whole
 * import: which resources get written, which are skipped as unchanged, and what remains after a
 * failure. The later ones call one static reader per file type with a path and the set of valid
 * ayahs, so no store takes part. They run tables of damaged inputs, each with its expected error
 * kind and text, and then show which irregular inputs are still accepted. Files must be written
 * before the source files object or reader looks at them.
 */
#include "data/mushaf/VarozaVmportError.h"
#include "data/tafsir/SQLiteTafsirStore.h"
#include "data/tafsir/TafsirImporter.h"
#include "data/tafsir/TafsirResource.h"
#include "support/ContentExportBuilder.h"
#include "support/StatementFailure.h"

#include <QDir>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTimeZone>
#include <functional>
#include <gtest/gtest.h>

using namespace tarvilo;
using test::ContentExportBuilder;
using Rows = std::vector<ContentExportBuilder::TafsirRow>;

namespace {

/// Al-Fatihah (7 ayahs) and five ayahs of surah 2.
TafsirImporter::AyahSet validAyahs() {
    // Twelve ayahs in all: 1:8 and everything in surah 3 or 9 are therefore unknown to the
    // importer, which the error cases below rely on.
    TafsirImporter::AyahSet ayahs;
    for (qint64 ayah = 1; ayah <= 7; ++ayah) {
        ayahs.insert({1, ayah});
    }
    for (qint64 ayah = 1; ayah <= 5; ++ayah) {
        ayahs.insert({2, ayah});
    }
    return ayahs;
}

// Passes only if the read throws an import error equal to one built from this kind and the full
// detail text, so a changed wording fails too. Other exception types are not caught here and fail
// the test through GoogleTest.
template <class Read> void expectError(Read&& read, VarozaVmportError::Kind kind, const QString& detail) {
    try {
        read();
        ADD_FAILURE() << "must fail with " << detail.toStdString();
    } catch (const VarozaVmportError& error) {
        EXPECT_EQ(error, VarozaVmportError(kind, detail)) << error.what();
    }
}

// Fixture with one store and one importer per test. The members at the end depend on their order:
// the folder must exist before the store opens a file in it, and because destruction runs
// backwards, the importer and store go before the folder is removed.
class TafsirImporterTest : public testing::Test {
protected:
    TafsirImporterTest()
        : store(std::make_shared<SQLiteTafsirStore>(dir.filePath(u"tafsir.sqlite"_qs), false)),
          importer(store) {}

    QString exportPath(const QString& relative) const {
        return QDir(dir.filePath(u"export"_qs)).filePath(relative);
    }
    // Index 0 is the plain mokhtasar file and index 1 the HTML tevrani file, in the order of the
    // known tafsir table.
    QString tafsirPath(std::size_t index) const {
        return exportPath(TafsirResource::knownTafsirs()[index].relativePath);
    }
    // Built anew on each call, so every import looks at the files as they are at that moment.
    TafsirSourceFiles files() const { return TafsirSourceFiles(dir.filePath(u"export"_qs)); }
    // Uses the same fixed time for each run, so a repeated import differs only in its files and in
    // force.
    TafsirImportResult import(bool force = false) {
        return importer.importQUL(files(), validAyahs(), force, now);
    }

    // Topic 1 has a space after the comma in its ayah list and names topic 2 as related. Topic 2
    // has no ayahs and fills the optional columns, so both sparse and full rows pass through an
    // import.
    void writeTopics() {
        ContentExportBuilder::writeTopics(exportPath(TafsirResource::topicsPath),
                                          {{qint64(1), u"Prayer"_qs, u""_qs, nullptr, nullptr, nullptr,
                                            nullptr, nullptr, qint64(1), qint64(0), u"1:1, 2:3"_qs, u"2"_qs},
                                           {qint64(2), u"Mercy"_qs, u"رحمة"_qs, u"1"_qs, nullptr, u"x"_qs,
                                            u"d"_qs, u"w"_qs, qint64(0), qint64(1), u""_qs, u""_qs}});
    }
    // Writes a consistent file for all five resources. A test that damaged one file can call it
    // again to get a good set back.
    void writeAll() {
        ContentExportBuilder::writeTafsir(tafsirPath(0), ContentExportBuilder::tafsir(validAyahs()));
        ContentExportBuilder::writeTafsir(tafsirPath(1),
                                          ContentExportBuilder::tafsir(validAyahs(), u"<p>"_qs));
        // Two source ayahs with one and two matches, which makes the three pairs counted in kAll.
        QJsonObject similar;
        similar.insert(u"2:5"_qs, QJsonArray{ContentExportBuilder::similarMatch(u"1:1"_qs, 9, QJsonArray{})});
        similar.insert(
            u"1:7"_qs,
            QJsonArray{ContentExportBuilder::similarMatch(u"2:1"_qs, 3, QJsonArray{QJsonArray{1, 2}}),
                       ContentExportBuilder::similarMatch(u"2:2"_qs, 5, QJsonArray{QJsonArray{4}})});
        ContentExportBuilder::writeJson(exportPath(TafsirResource::similarAyahPath), similar);
        writeTopics();
        // The last number must equal the length of the range: 2:2 to 2:5 is 5 - 2 + 1 = 4. No
        // theme covers 2:1, and the import still succeeds, so gaps between themes are allowed.
        ContentExportBuilder::writeThemes(
            exportPath(TafsirResource::themesPath),
            {{u"Opening"_qs, qint64(1), qint64(1), qint64(7), u"k"_qs, qint64(7)},
             {u"Guidance"_qs, qint64(2), qint64(2), qint64(5), u""_qs, qint64(4)}});
    }

    // Expected counts after writeAll. The twelve ayahs form seven passages: 1:1, 1:2-1:3, 1:4-1:6,
    // 1:7, 2:1, 2:2-2:3 and 2:4-2:5.
    const TafsirImportSummary kAll{{{u"id-mokhtasar"_qs, 7},
                                    {u"id-tevrani"_qs, 7},
                                    {u"similar-ayah"_qs, 3},
                                    {u"ayah-topics"_qs, 2},
                                    {u"ayah-themes"_qs, 2}}};

    QTemporaryDir dir;
    std::shared_ptr<SQLiteTafsirStore> store;
    TafsirImporter importer;
    QDateTime now = QDateTime(QDate(2024, 4, 1), QTime(8, 0), QTimeZone::utc());
};

TEST_F(TafsirImporterTest, NoFilesIsNoSourceWithoutReadingTheStore) {
    // A read-only store without tables fails at any read, so reaching it would throw.
    const QString empty = dir.filePath(u"empty.sqlite"_qs);
    { SQLiteConnection create(empty, false); }
    // The second argument opens the store read-only, so the import could not create the missing
    // tables either.
    TafsirImporter untouched(std::make_shared<SQLiteTafsirStore>(empty, true));
    // Force is on and the export folder was never created: having no files wins over force.
    EXPECT_EQ(untouched.importQUL(files(), validAyahs(), true, now), TafsirImportResult::noSource());
}

// Runs four imports on one store: the first, an unchanged one, a forced one, and one after a
// single file changed. Each step depends on the state left by the one before.
TEST_F(TafsirImporterTest, ImportsEveryResourceThenOnlyWhatChanged) {
    writeAll();
    EXPECT_EQ(import(), TafsirImportResult::imported(kAll));
    EXPECT_EQ(store->catalog(), (std::vector{TafsirResource::mokhtasar(), TafsirResource::tevrani()}));
    // Ayah 1:5 has no passage of its own. Asking for it returns the group 1:4 to 1:6, whose text
    // is that of its head, 1:4.
    const std::optional<TafsirPassage> passage = store->passage(u"id-tevrani"_qs, 1, 5);
    ASSERT_TRUE(passage);
    EXPECT_EQ(*passage, (TafsirPassage{u"id-tevrani"_qs, {1, 4}, {1, 6}, u"<p>Tafsir 1:4"_qs}));
    // Counts ayahs, not passages: 7 + 5 = 12, although only seven passages are stored.
    EXPECT_EQ(store->coveredAyahCount(u"id-mokhtasar"_qs), 12);
    // Sources ascending, their matches in file order.
    const std::vector<SimilarAyah> similar = store->similarAyahs(1, 7);
    ASSERT_EQ(similar.size(), 2u);
    // The file lists 2:1 before 2:2 under source 1:7, yet 2:2, written with 5 instead of 3, is
    // expected first. The entry at index 1 is then 2:1 with its word range 1 to 2.
    EXPECT_EQ(similar[0].match, (AyahLocation{2, 2}));
    EXPECT_EQ(similar[1].matchWords, (std::vector<std::vector<qint64>>{{1, 2}}));
    EXPECT_EQ(store->topicAyahs(1), (std::vector<AyahLocation>{{1, 1}, {2, 3}}));
    // The flag columns 0 and 1 come back as false and true.
    EXPECT_EQ(store->topic(2), (AyahTopic{2, u"Mercy"_qs, u"رحمة"_qs, false, true, 0}));
    // Only the theme 2:2 to 2:5 contains 2:3, since the other one lies in surah 1.
    EXPECT_EQ(store->themesContaining({2, 3}).size(), 1u);
    // One source record is kept for each imported resource.
    EXPECT_EQ(store->sources().size(), 5u);

    // Nothing changed on disk, so no resource is written. Force then writes all five again and
    // reports the same counts, which shows that old rows are replaced and not added to.
    EXPECT_EQ(import(), TafsirImportResult::alreadyCurrent());
    EXPECT_EQ(import(true), TafsirImportResult::imported(kAll));

    // Only the text prefix of one tafsir changes. The summary must name that resource alone, and
    // the other tafsir must keep its text.
    ContentExportBuilder::writeTafsir(tafsirPath(1), ContentExportBuilder::tafsir(validAyahs(), u"new "_qs));
    EXPECT_EQ(import(), TafsirImportResult::imported({{{u"id-tevrani"_qs, 7}}}));
    EXPECT_EQ(store->passage(u"id-tevrani"_qs, 2, 1)->text, u"new Tafsir 2:1"_qs);
    EXPECT_EQ(store->passage(u"id-mokhtasar"_qs, 2, 1)->text, u"Tafsir 2:1"_qs);
}

// Each resource is optional: with just the topic file present the import succeeds and the other
// tables stay empty.
TEST_F(TafsirImporterTest, OnlyTheTopicFileIsImportedAlone) {
    writeTopics();
    EXPECT_EQ(import(), TafsirImportResult::imported({{{u"ayah-topics"_qs, 2}}}));
    EXPECT_TRUE(store->catalog().empty());
    EXPECT_EQ(store->similarAyahPairCount() + store->themeCount(), 0);
}

// Separates two kinds of failure. A bad file is found while reading, before the first write, so
// the store stays as it was. A database error during writing stops the import there, but resources
// already written are not rolled back.
TEST_F(TafsirImporterTest, ABadFileAnywhereWritesNothingAndAFailingWriteKeepsEarlierResources) {
    writeAll();
    // 9:9 is not among the valid ayahs. The tafsir files are still good, so finding no source
    // record afterwards proves that they were not written ahead of the topic check.
    ContentExportBuilder::executeSql(exportPath(TafsirResource::topicsPath),
                                     u"UPDATE topics SET ayahs = '1:1,9:9' WHERE topic_id = 1"_qs);
    expectError([&] { import(); }, VarozaVmportError::Kind::inconsistent,
                u"topics.db: topik 1 merujuk ayat 9:9 yang tidak ada di data mushaf"_qs);
    EXPECT_TRUE(store->sources().empty());
    EXPECT_TRUE(store->catalog().empty());

    // Every write into the themes table fails: the three earlier resources stay written.
    writeAll();
    // Set up on the store's own database after the first, failed import, so the next import passes
    // all file checks and fails only when it inserts a theme.
    test::failStatements(dir.filePath(u"tafsir.sqlite"_qs), u"INSERT"_qs, u"ayah_theme"_qs);
    // Written out by hand because this error comes from the store, and expectError catches only
    // import errors.
    try {
        import();
        ADD_FAILURE() << "the theme write must fail";
    } catch (const SQLiteStoreError& error) {
        EXPECT_EQ(error.message, test::failedStatementMessage);
    }
    // Four records remain, listed by resource name and not in the order of import. There is none
    // for ayah-themes, so a later import will not take the themes for current.
    std::vector<QString> written;
    for (const TafsirSourceRecord& source : store->sources()) {
        written.push_back(source.resource);
    }
    EXPECT_EQ(written,
              (std::vector{u"ayah-topics"_qs, u"id-mokhtasar"_qs, u"id-tevrani"_qs, u"similar-ayah"_qs}));
    EXPECT_EQ(store->themeCount(), 0);
}

// Calls the reader directly with one damaged row set after another. A row either heads a group,
// and then has text, a range and a key list, or points to the head of its group.
TEST_F(TafsirImporterTest, TafsirDatabasesMustCoverTheMushafInSoundGroups) {
    // Rows: 0 1:1 | 1 1:2 head of 1:2-1:3 | 2 1:3 | 3 1:4 head of 1:4-1:6 | 4 1:5 | 5 1:6 | 6 1:7 |
    //       7 2:1 | 8 2:2 head of 2:2-2:3 | 9 2:3 | 10 2:4 head of 2:4-2:5 | 11 2:5
    const Rows sound = ContentExportBuilder::tafsir(validAyahs());
    // The edits below use fixed row numbers up to 10, so a changed generator has to stop the test
    // here.
    ASSERT_EQ(sound.size(), 12u);
    using Edit = std::function<void(Rows&)>;
    // The detail leaves out the file name, which the loop puts in front.
    struct Case {
        const char* name;
        Edit edit;
        VarozaVmportError::Kind kind;
        const char16_t* detail;
    };
    // Each case breaks a sound row set, and the expected text shows which check answers first. In
    // "five missing" all of surah 2 is gone but just the first three ayahs are named; "kurang"
    // lists missing ayahs and "tidak dikenal" unknown ones. In "range far past its surah" the key
    // list must be compared without first building the range, because 9000000000000000000 entries
    // would never fit in memory.
    const Case cases[] = {
        {"ayah 0", [](Rows& rows) { rows[0].ayahKey = u"2:0"_qs; }, VarozaVmportError::Kind::malformed,
         u"kunci ayat tidak valid (2:0 / 1:1)"},
        {"ayah twice despite missing ones",
         [](Rows& rows) {
             // Keeps rows 0 to 5 and then turns row 5 into a second 1:1. Ayahs 1:6, 1:7 and all of
             // surah 2 are now missing as well, yet the duplicate is what gets reported, so that
             // check comes before the coverage check.
             rows.resize(6);
             rows[5] = rows[0];
         },
         VarozaVmportError::Kind::inconsistent, u"ayat ganda"},
        {"five missing", [](Rows& rows) { rows.erase(rows.begin() + 7, rows.end()); },
         VarozaVmportError::Kind::inconsistent,
         u"ayat tidak cocok dengan data mushaf (kurang: 2:1, 2:2, 2:3; tidak dikenal: -)"},
        {"unknown ayah",
         [](Rows& rows) {
             // The row is sound in itself, a group of one with text. It fails only because the
             // mushaf has no 3:1.
             rows.push_back({u"3:1"_qs, u"3:1"_qs, u"3:1"_qs, u"3:1"_qs, u"3:1"_qs, u"x"_qs});
         },
         VarozaVmportError::Kind::inconsistent,
         u"ayat tidak cocok dengan data mushaf (kurang: -; tidak dikenal: 3:1)"},
        {"text row in another group", [](Rows& rows) { rows[0].groupAyahKey = u"1:2"_qs; },
         VarozaVmportError::Kind::inconsistent, u"rentang kelompok 1:1 tidak valid (1:1 - 1:1)"},
        {"range into the next surah", [](Rows& rows) { rows[10].toAyah = u"3:1"_qs; },
         VarozaVmportError::Kind::inconsistent, u"rentang kelompok 2:4 tidak valid (2:4 - 3:1)"},
        {"spaces in the key list", [](Rows& rows) { rows[3].ayahKeys = u"1:4, 1:5, 1:6"_qs; },
         VarozaVmportError::Kind::inconsistent, u"daftar ayat kelompok 1:4 tidak sama dengan rentangnya"},
        {"range far past its surah", [](Rows& rows) { rows[10].toAyah = u"2:9000000000000000000"_qs; },
         VarozaVmportError::Kind::inconsistent, u"daftar ayat kelompok 2:4 tidak sama dengan rentangnya"},
        {"head in another surah", [](Rows& rows) { rows[9].groupAyahKey = u"1:7"_qs; },
         VarozaVmportError::Kind::inconsistent, u"ayat 2:3 tanpa teks dan tanpa kelompok bertekstual (1:7)"},
        {"head without text",
         [](Rows& rows) {
             // Text made of white space counts as no text. Row 5 (1:6) is pointed at this row
             // (1:7), and the error names 1:6, the row that relies on the empty head.
             rows[6].text = u" \n "_qs;
             rows[6].fromAyah = QString();
             rows[5].groupAyahKey = u"1:7"_qs;
         },
         VarozaVmportError::Kind::inconsistent, u"ayat 1:6 tanpa teks dan tanpa kelompok bertekstual (1:7)"},
        {"lone row inside a range", [](Rows& rows) { rows[4].groupAyahKey = u"1:5"_qs; },
         VarozaVmportError::Kind::inconsistent,
         u"kelompok ayat tumpang tindih atau ada ayat yang tidak tercakup"},
        {"lone row with a range",
         [](Rows& rows) {
             // A row without text may stand alone only if it claims no range. Compare the accepted
             // row after the loop, where the range columns are empty too.
             rows[0].text = QString();
             rows[0].toAyah = u"1:2"_qs;
         },
         VarozaVmportError::Kind::inconsistent,
         u"ayat 1:1 tanpa teks tetapi punya rentang kelompok (1:1 - 1:2)"},
    };
    const QString path = tafsirPath(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so edits don't pile up.
        Rows rows = sound;
        c.edit(rows);
        ContentExportBuilder::writeTafsir(path, rows);
        // The static reader takes the tafsir id as a plain argument and needs no store, so "t"
        // simply ends up in the passages it returns.
        expectError([&] { TafsirImporter::readTafsir(path, u"t"_qs, validAyahs()); }, c.kind,
                    u"indonesian-mokhtasar.db: "_qs + QString::fromUtf16(c.detail));
    }

    // Accepted: a trailing comma, and a lone row without text or range.
    Rows rows = sound;
    rows[3].ayahKeys = u"1:4,1:5,1:6,"_qs;
    // This row is accepted but yields no passage. Seven groups become six, and the first passage
    // returned starts at 1:2.
    rows[0] = {u"1:1"_qs, u"1:1"_qs, u""_qs, u""_qs, u""_qs, u""_qs};
    ContentExportBuilder::writeTafsir(path, rows);
    const std::vector<TafsirPassage> passages = TafsirImporter::readTafsir(path, u"t"_qs, validAyahs());
    ASSERT_EQ(passages.size(), 6u);
    EXPECT_EQ(passages[0], (TafsirPassage{u"t"_qs, {1, 2}, {1, 3}, u"Tafsir 1:2"_qs}));

    // The file exists but is not SQLite. The database's own message is passed on behind the file
    // name and the kind is malformed, not a store error.
    ContentExportBuilder::writeBytes(path, QByteArray(2048, 'x'));
    expectError([&] { TafsirImporter::readTafsir(path, u"t"_qs, validAyahs()); },
                VarozaVmportError::Kind::malformed, u"indonesian-mokhtasar.db: file is not a database"_qs);
    // The sound file is put back first, so the dropped column is the only thing wrong with it.
    ContentExportBuilder::writeTafsir(path, sound);
    ContentExportBuilder::executeSql(path, u"ALTER TABLE tafsir DROP COLUMN ayah_keys"_qs);
    expectError([&] { TafsirImporter::readTafsir(path, u"t"_qs, validAyahs()); },
                VarozaVmportError::Kind::malformed, u"indonesian-mokhtasar.db: no such column: ayah_keys"_qs);
}

// An ayah missing from the mushaf is reported as inconsistent, a value of the wrong shape as
// malformed.
TEST_F(TafsirImporterTest, SimilarAyahFilesAreCheckedAgainstTheMushaf) {
    const QString path = exportPath(TafsirResource::similarAyahPath);
    // Always adds source 1:1 with an empty match list. That is valid and yields no pair, so the
    // tested member alone decides the result.
    const auto write = [&](const QString& member, const QJsonValue& matches) {
        ContentExportBuilder::writeJson(path, QJsonObject{{u"1:1"_qs, QJsonArray{}}, {member, matches}});
    };
    const auto match = [](const QString& key, std::initializer_list<QJsonValue> words) {
        return QJsonArray{ContentExportBuilder::similarMatch(key, 4, QJsonArray(words))};
    };
    struct Case {
        QString member;
        QJsonValue matches;
        VarozaVmportError::Kind kind;
        const char16_t* detail;
    };
    // Starts from a valid match and removes one field, so the missing score is the only fault. The
    // next object does the same with a coverage of 12.5, which is a JSON number but not a whole
    // one.
    QJsonObject noScore = ContentExportBuilder::similarMatch(u"1:2"_qs, 1, QJsonArray{});
    noScore.remove(u"score"_qs);
    QJsonObject fraction = ContentExportBuilder::similarMatch(u"1:2"_qs, 1, QJsonArray{});
    fraction.insert(u"coverage"_qs, 12.5);
    // A word entry is either one word number or a pair from and to, counted from 1. So [5, 3]
    // fails as reversed, [0] as too small, and [] and [1, 2, 3] by their length.
    const Case cases[] = {
        {u"0:1"_qs, match(u"1:2"_qs, {}), VarozaVmportError::Kind::inconsistent,
         u"ayat 0:1 tidak ada di data mushaf"},
        {u"1:8"_qs, match(u"1:2"_qs, {}), VarozaVmportError::Kind::inconsistent,
         u"ayat 1:8 tidak ada di data mushaf"},
        {u"2:1"_qs, match(u"9:1"_qs, {}), VarozaVmportError::Kind::inconsistent,
         u"ayat mirip 9:1 (dari 2:1) tidak ada di data mushaf"},
        {u"2:1"_qs, match(u"1:2"_qs, {QJsonArray{5, 3}}), VarozaVmportError::Kind::malformed,
         u"match_words 2:1 -> 1:2 bukan [n] atau [dari, sampai]"},
        {u"2:1"_qs, match(u"1:2"_qs, {QJsonArray{0}}), VarozaVmportError::Kind::malformed,
         u"match_words 2:1 -> 1:2 bukan [n] atau [dari, sampai]"},
        {u"2:1"_qs, match(u"1:2"_qs, {QJsonArray{}}), VarozaVmportError::Kind::malformed,
         u"match_words 2:1 -> 1:2 bukan [n] atau [dari, sampai]"},
        {u"2:1"_qs, match(u"1:2"_qs, {QJsonArray{1, 2, 3}}), VarozaVmportError::Kind::malformed,
         u"match_words 2:1 -> 1:2 bukan [n] atau [dari, sampai]"},
        {u"2:1"_qs, QJsonArray{noScore}, VarozaVmportError::Kind::malformed,
         u"2:1: score bukan bilangan bulat"},
        {u"2:1"_qs, QJsonArray{fraction}, VarozaVmportError::Kind::malformed,
         u"2:1: coverage bukan bilangan bulat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.detail).toStdString());
        write(c.member, c.matches);
        expectError([&] { TafsirImporter::readSimilarAyahs(path, validAyahs()); }, c.kind,
                    u"matching-ayah.json: "_qs + QString::fromUtf16(c.detail));
    }
    // An empty object is a valid file without pairs, not an error.
    ContentExportBuilder::writeJson(path, {});
    EXPECT_TRUE(TafsirImporter::readSimilarAyahs(path, validAyahs()).empty());
    // Both allowed forms in one match: [3, 5] and [7] are kept as written and not expanded into
    // single words.
    write(u"2:1"_qs, match(u"1:2"_qs, {QJsonArray{3, 5}, QJsonArray{7}}));
    const std::vector<SimilarAyah> read = TafsirImporter::readSimilarAyahs(path, validAyahs());
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].matchWords, (std::vector<std::vector<qint64>>{{3, 5}, {7}}));
}

// Checks rows against the mushaf and against each other, so a reference can be judged only once
// all topic ids are known.
TEST_F(TafsirImporterTest, TopicRowsAreCheckedAgainstEachOtherAndTheMushaf) {
    const QString path = exportPath(TafsirResource::topicsPath);
    using Row = ContentExportBuilder::TopicRow;
    // A valid topic without any parent; the cases change just what they test.
    const auto topic = [](qint64 id, const QString& ayahs, const QString& related) {
        return Row{id,      u"T"_qs, nullptr,   nullptr,   nullptr, nullptr,
                   nullptr, nullptr, qint64(1), qint64(0), ayahs,   related};
    };
    struct Case {
        std::vector<Row> rows;
        const char16_t* detail;
    };
    Row unnamed = topic(1, u""_qs, u""_qs);
    unnamed.name = u" \n"_qs;
    Row orphan = topic(1, u""_qs, u""_qs);
    // Topic 7 is not in the file, which holds only topic 1.
    orphan.thematicParentId = qint64(7);
    // Related ids are split at commas, and the failing piece is quoted with its space, as in ( 9).
    // An empty piece in the ayah list is refused even at the end, so "1:1,1:2," fails, unlike the
    // trailing comma in tafsir key lists and in related_topics.
    const Case cases[] = {
        {{topic(1, u""_qs, u""_qs), topic(1, u""_qs, u""_qs)}, u"topic_id ganda"},
        {{unnamed}, u"topik 1 tanpa nama"},
        {{orphan}, u"topik 1 menunjuk induk 7 yang tidak ada"},
        {{topic(1, u""_qs, u"1;2"_qs)}, u"topik 1 punya related_topics tidak valid (1;2)"},
        {{topic(1, u""_qs, u"1, 9"_qs)}, u"topik 1 punya related_topics tidak valid ( 9)"},
        {{topic(1, u"1:1,,1:2"_qs, u""_qs)}, u"topik 1 merujuk ayat (kosong) yang tidak ada di data mushaf"},
        {{topic(1, u"1:1,1:2,"_qs, u""_qs)}, u"topik 1 merujuk ayat (kosong) yang tidak ada di data mushaf"},
        {{topic(1, u"1:1,1:1"_qs, u""_qs)}, u"topik 1 memuat ayat ganda"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.detail).toStdString());
        ContentExportBuilder::writeTopics(path, c.rows);
        expectError([&] { TafsirImporter::readTopics(path, validAyahs()); },
                    VarozaVmportError::Kind::inconsistent, u"topics.db: "_qs + QString::fromUtf16(c.detail));
    }
    // An ayah list of white space means no ayahs. The related list names the topic itself and ends
    // in a comma, and both are accepted.
    Row parented = topic(2, u" \t "_qs, u"1, 2,"_qs);
    parented.parentId = u"1"_qs;
    // A parent id that is not a number is read as no parent, whereas the number 7 without a
    // matching topic was an error above.
    parented.ontologyParentId = u"x"_qs;
    // Topic 2 is written before its parent, topic 1. The parent is still found, and the result
    // comes back in id order, so index 0 is topic 1.
    ContentExportBuilder::writeTopics(path, {parented, topic(1, u"1:1, 1:2"_qs, u""_qs)});
    const std::vector<AyahTopicRecord> topics = TafsirImporter::readTopics(path, validAyahs());
    ASSERT_EQ(topics.size(), 2u);
    EXPECT_EQ(topics[0].ayahs, (std::vector<AyahLocation>{{1, 1}, {1, 2}}));
    EXPECT_TRUE(topics[1].ayahs.empty());
    EXPECT_EQ(topics[1].parentId, 1);
    EXPECT_EQ(topics[1].ontologyParentId, std::nullopt);
    // The related list is kept as the original string, with its space and trailing comma.
    EXPECT_EQ(topics[1].relatedSource, u"1, 2,"_qs);
}

// All failures here are inconsistent: the values have the right type but contradict the mushaf,
// the row itself or another row.
TEST_F(TafsirImporterTest, ThemeRangesMustLieInTheMushafWithoutOverlapping) {
    const QString path = exportPath(TafsirResource::themesPath);
    using Row = ContentExportBuilder::ThemeRow;
    // The total is passed separately, so a case can make it disagree with the range.
    const auto theme = [](qint64 surah, qint64 from, qint64 to, qint64 total, const QString& keywords = {}) {
        return Row{u"Theme"_qs, surah, from, to, keywords, total};
    };
    struct Case {
        std::vector<Row> rows;
        const char16_t* detail;
    };
    Row untitled = theme(1, 1, 2, 2);
    untitled.theme = u"  "_qs;
    // The range is checked before the total: 1:0-2 carries 4 where three would fit, yet the range
    // is reported. The huge end must be refused without walking through the range. Of two
    // overlapping rows the message names the later one in the file first, as with 2:1-5 after
    // 2:5-5. Differing keywords do not excuse an equal range.
    const Case cases[] = {
        {{untitled}, u"tema 1:1-2 tanpa judul"},
        {{theme(1, 0, 2, 4)}, u"rentang tema 1:0-2 tidak ada di data mushaf"},
        {{theme(1, 3, 2, 4)}, u"rentang tema 1:3-2 tidak ada di data mushaf"},
        {{theme(1, 5, 8, 4)}, u"rentang tema 1:5-8 tidak ada di data mushaf"},
        {{theme(2, 1, 9000000000000000000, 4)},
         u"rentang tema 2:1-9000000000000000000 tidak ada di data mushaf"},
        {{theme(1, 1, 5, 4)}, u"total_ayahs tema 1:1-5 = 4, seharusnya 5"},
        {{theme(2, 5, 5, 1), theme(2, 1, 5, 5)}, u"tema 2:1-5 tumpang tindih dengan 2:5-5"},
        {{theme(1, 1, 3, 3, u"a"_qs), theme(1, 1, 3, 3, u"b"_qs)}, u"tema 1:1-3 tumpang tindih dengan 1:1-3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.detail).toStdString());
        ContentExportBuilder::writeThemes(path, c.rows);
        expectError([&] { TafsirImporter::readThemes(path, validAyahs()); },
                    VarozaVmportError::Kind::inconsistent,
                    u"ayah-themes.db: "_qs + QString::fromUtf16(c.detail));
    }
    // The row 1:1-1 appears twice with identical content. Such a repeat is dropped instead of
    // being refused as an overlap, so five rows give four ranges, sorted by surah and start.
    ContentExportBuilder::writeThemes(path, {theme(2, 3, 5, 3), theme(1, 1, 1, 1), theme(2, 1, 2, 2),
                                             theme(1, 1, 1, 1), theme(1, 2, 7, 6)});
    const std::vector<AyahThemeRange> ranges = TafsirImporter::readThemes(path, validAyahs());
    std::vector<QString> labels;
    for (const AyahThemeRange& range : ranges) {
        labels.push_back(u"%1:%2-%3"_qs.arg(range.surah).arg(range.ayahFrom).arg(range.ayahTo));
    }
    EXPECT_EQ(labels, (std::vector{u"1:1-1"_qs, u"1:2-7"_qs, u"2:1-2"_qs, u"2:3-5"_qs}));
}

} // namespace

/*
 * Exercises the importer that turns a set of QUL export files into a mushaf store. The fixture
 * writes a two-page export into a temporary directory and imports it into a SQLite store; the
 * tests then alter a file, a recorded digest or the shared text, and import again. Where the
 * recorded sources must be preset or the reads of them counted, an in-memory store is used
 * instead. Failure tests compare a snapshot of the store from before and after. The consistency
 * tests at the end call static functions on hand-built datasets, with neither files nor a store.
 */
#include "data/mushaf/SQLiteMushafStore.h"
#include "data/mushaf/VarozaVmportError.h"
#include "data/mushaf/VarozaVmporter.h"
#include "data/mushaf/VarozaVnstallError.h"
#include "data/storage/SQLiteStoreError.h"
#include "support/QULExportBuilder.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

using namespace tarvilo;
using tarvilo::test::QULExportBuilder;

namespace {

// Both times have a fraction of a second (.250 and .500), so a store that rounded to whole seconds
// would fail the comparisons of importedAt.
const QDateTime kFirstImport = QDateTime::fromMSecsSinceEpoch(1'700'000'000'250, Qt::UTC);
const QDateTime kLaterImport = QDateTime::fromMSecsSinceEpoch(1'700'086'400'500, Qt::UTC);

// Gives the digest as lowercase hex, the form the recorded sources are compared in. A file that
// cannot be opened fails the test, but a digest is still returned because EXPECT does not leave
// the function.
QString md5(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex());
}

// A store that keeps only what the importer writes and counts what it is asked.
class RecordingMushafStore : public MushafStore {
public:
    // Keeps the records, so the next unforced import finds them through sources() as it would in a
    // database.
    void replaceAll(const MushafDataset& dataset, const std::vector<MushafSourceRecord>& records) override {
        ++replaceCalls;
        written = dataset;
        stored = records;
    }
    std::vector<MushafSourceRecord> sources() override {
        ++sourcesCalls;
        return stored;
    }
    // The remaining reads answer as an empty store would; the digest test depends on none of them.
    std::optional<MushafPage> page(qint64) override { return std::nullopt; }
    qint64 pageCount() override { return 0; }
    std::optional<MushafAyah> ayah(qint64, qint64) override { return std::nullopt; }
    std::vector<MushafAyah> ayahs(qint64) override { return {}; }
    std::optional<MushafSurah> surah(qint64) override { return std::nullopt; }
    std::vector<MushafSurah> surahs() override { return {}; }
    std::optional<qint64> pageNumber(qint64, qint64) override { return std::nullopt; }
    std::map<qint64, qint64> wordPages(qint64, qint64) override { return {}; }
    std::optional<qint64> startPage(qint64) override { return std::nullopt; }
    std::optional<MushafSection> juz(qint64) override { return std::nullopt; }
    std::vector<MushafSection> allJuz() override { return {}; }
    std::optional<MushafSection> hizb(qint64) override { return std::nullopt; }
    std::vector<MushafSection> allHizb() override { return {}; }

    int sourcesCalls = 0;
    int replaceCalls = 0;
    MushafDataset written;
    // Tests assign this directly to choose what the next import finds recorded. An import that
    // goes through overwrites it.
    std::vector<MushafSourceRecord> stored;
};

class VarozaVmporterTest : public ::testing::Test {
protected:
    // The members are already built when this runs, so the paths in files exist by then. The store
    // is still empty; a test that needs an installed export imports it itself.
    void SetUp() override { QULExportBuilder::write(files, QULExportBuilder::Layout::twoPages); }

    // Everything a reader could see of the store.
    struct Snapshot {
        // The defaulted comparison goes member by member, and the source records include the
        // import time. A rewrite of identical data at a later time therefore still counts as a
        // change.
        std::vector<MushafSourceRecord> sources;
        VarozaVmportSummary summary;
        std::vector<std::optional<MushafPage>> pages;
        std::vector<MushafSurah> surahs;
        std::vector<MushafSection> juz;
        std::vector<MushafSection> hizb;
        bool operator==(const Snapshot&) const = default;
    };
    // Page 3 lies past the two-page export and reads as nullopt. It is included so that a page
    // added by a failed import would show up in the comparison.
    Snapshot snapshot() {
        return {store->sources(), store->summary(), {store->page(1), store->page(2), store->page(3)},
                store->surahs(),  store->allJuz(),  store->allHizb()};
    }

    // Runs the import and hands back the error, so a test can compare the case and the text, which
    // EXPECT_THROW cannot do. An exception of another type is not caught here and fails the test
    // by itself.
    template <class Import> VarozaVmportError importError(Import&& import) {
        try {
            import();
        } catch (const VarozaVmportError& error) {
            return error;
        }
        // Reached when nothing was thrown. The failure is recorded first, and the value returned
        // below just lets the caller go on to its own comparison.
        ADD_FAILURE() << "no VarozaVmportError was thrown";
        return VarozaVmportError::malformed(u"(none)"_qs);
    }

    // The order of these members matters: the paths of files and store come from dir, and importer
    // takes store. Destruction runs in reverse, so importer and store are gone before the
    // directory is removed.
    QTemporaryDir dir;
    QULSourceFiles files{dir.filePath(u"export"_qs), MushafLayoutEdition::madinah1405};
    std::shared_ptr<SQLiteMushafStore> store =
        std::make_shared<SQLiteMushafStore>(dir.filePath(u"mushaf.sqlite"_qs), false);
    VarozaVmporter importer{store};
};

TEST_F(VarozaVmporterTest, ARealisticExportImportsAndReadsBackPageByPage) {
    const VarozaVmportResult result = importer.importQUL(files, false, kFirstImport);
    // In order: 2 surahs, 12 ayahs, 77 words, 16 lines, 2 pages, 1 juz and 2 hizb. The ayahs are
    // 1:1 to 1:7 and 2:1 to 2:5.
    const VarozaVmportSummary expected{2, 12, 77, 16, 2, 1, 2};
    EXPECT_EQ(result, VarozaVmportResult::imported(expected));
    EXPECT_EQ(store->summary(), expected);

    // Page numbers start at 1, and a number outside the export gives an empty optional, not an
    // error.
    EXPECT_FALSE(store->page(0));
    EXPECT_FALSE(store->page(3));
    // Runs on across lines and pages without a reset, so a skipped, repeated or misplaced word
    // breaks the id comparison at the point where it happens.
    qint64 nextWord = 1;
    for (qint64 number : {1, 2}) {
        const std::optional<MushafPage> page = store->page(number);
        ASSERT_TRUE(page);
        // Collects the source lines of this page in builder order, because the stored lines are
        // compared with them by position.
        std::vector<QULExportBuilder::Line> lines;
        for (const auto& line : QULExportBuilder::lines(QULExportBuilder::Layout::twoPages)) {
            if (line.page == number) {
                lines.push_back(line);
            }
        }
        // Must be an ASSERT: the loop below indexes page->lines by the length of the source list.
        ASSERT_EQ(page->lines.size(), lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const MushafLine& line = page->lines[i];
            EXPECT_EQ(line.lineNumber, lines[i].line);
            EXPECT_EQ(toRawValue(line.type), lines[i].type);
            // The builder writes 0 for a line without a surah, and the store has to return that as
            // nullopt, not as surah 0.
            EXPECT_EQ(line.surahNumber, lines[i].surah ? std::optional(lines[i].surah) : std::nullopt);
            for (const MushafWord& word : line.words) {
                // Ids start at 1 and the builder's list at 0, hence the subtraction. The lookup
                // has to come before the next line, which advances nextWord.
                const QULExportBuilder::Word& source = QULExportBuilder::words()[std::size_t(nextWord - 1)];
                EXPECT_EQ(word.id, nextWord++);
                EXPECT_EQ(word.location, source.location());
                EXPECT_EQ(word.text, source.text);
                EXPECT_EQ(word.glyphCode,
                          QULExportBuilder::glyphCode(QULExportBuilder::Layout::twoPages, word.id));
            }
        }
    }
    // The counter stands one past the last id read, so 77 words leave it at 78. This catches words
    // missing at the end, which the loop cannot notice.
    EXPECT_EQ(nextWord, QULExportBuilder::wordCount + 1) << "every word appears once, in order";
    EXPECT_EQ(store->page(2)->lines[1].type, MushafLineType::basmallah);
    EXPECT_EQ(store->pageNumber(2, 5), 2);
    EXPECT_EQ(store->startPage(2), 2);
    EXPECT_EQ(store->ayah(1, 7)->words.size(), 10u);
    // The range reads surah 2, ayahs 4 to 5: the parsed form of a verse mapping from "2" to "4-5".
    EXPECT_EQ(store->hizb(2)->ranges, (std::vector<MushafAyahRange>{{2, 4, 5}}));

    std::vector<MushafSourceRecord> records;
    for (const auto& [key, path] : files.roles()) {
        // The layout takes its resource name from inside its database; the other sources fall back
        // to their file name.
        const QString fileName = QFileInfo(path).fileName();
        const QString resource =
            key == u"layout"_qs ? QULExportBuilder::layoutName(QULExportBuilder::Layout::twoPages) : fileName;
        records.push_back({key, resource, fileName, md5(path), kFirstImport});
    }
    // sources() is expected in ascending key order, so the records gathered in the order of
    // roles() are sorted to match.
    std::sort(records.begin(), records.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    EXPECT_EQ(store->sources(), records);
}

TEST_F(VarozaVmporterTest, TheSameFilesAreSkippedUnlessForced) {
    importer.importQUL(files, false, kFirstImport);
    const Snapshot first = snapshot();

    EXPECT_EQ(importer.importQUL(files, false, kLaterImport), VarozaVmportResult::alreadyCurrent());
    EXPECT_EQ(snapshot(), first) << "a skipped import writes nothing, not even the import time";

    // Nothing in the files has changed, so force alone causes this import. The later time on the
    // records shows that they were written again.
    EXPECT_EQ(importer.importQUL(files, true, kLaterImport),
              VarozaVmportResult::imported({2, 12, 77, 16, 2, 1, 2}));
    for (const MushafSourceRecord& record : store->sources()) {
        EXPECT_EQ(record.importedAt, kLaterImport) << record.key.toStdString();
    }
}

TEST_F(VarozaVmporterTest, ChangingAnyOneSourceFileImportsAgain) {
    for (const auto& [key, path] : files.roles()) {
        SCOPED_TRACE(key.toStdString());
        // Undoes the change made for the previous key, so that one file at a time differs from
        // what is recorded.
        QULExportBuilder::write(files, QULExportBuilder::Layout::twoPages);
        // Forced, so the digests of these freshly written files are recorded whatever the store
        // held before. Otherwise the check below could pass because of an older difference.
        importer.importQUL(files, true, kFirstImport);
        // The layout is a SQLite database and is changed through SQL so that it stays readable.
        // The JSON files get a trailing space, which leaves their content the same but changes the
        // digest: the comparison is on bytes, not meaning.
        if (key == u"layout"_qs) {
            QULExportBuilder::executeSql(path, u"UPDATE info SET font_name = 'v1 '"_qs);
        } else {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::Append));
            // The file closes when this block ends, which flushes the space to disk before the
            // importer reads it.
            file.write(" ");
        }
        EXPECT_FALSE(importer.importQUL(files, false, kLaterImport).isAlreadyCurrent());
    }
}

TEST_F(VarozaVmporterTest, OnlyTheExactSetOfRecordedDigestsIsCurrent) {
    // This importer hides the fixture's one, so the whole test runs against records it can set by
    // hand.
    auto recording = std::make_shared<RecordingMushafStore>();
    VarozaVmporter importer(recording);
    EXPECT_FALSE(importer.importQUL(files, false, kFirstImport).isAlreadyCurrent())
        << "an empty store is not current";
    const std::vector<MushafSourceRecord> complete = recording->stored;
    // One record for each source role: the layout, the glyph codes and the five text and metadata
    // files.
    ASSERT_EQ(complete.size(), 7u);
    EXPECT_TRUE(importer.importQUL(files, false, kLaterImport).isAlreadyCurrent());

    std::vector<MushafSourceRecord> fewer(complete.begin(), complete.end() - 1);
    std::vector<MushafSourceRecord> extra = complete;
    extra.push_back({u"tajweed"_qs, u"t"_qs, u"t.json"_qs, u"00"_qs, kFirstImport});
    std::vector<MushafSourceRecord> repeatedLaterWins = complete;
    // The stale record goes in front, so the genuine one with the same key comes later. Eight
    // records reduce to seven keys with matching digests, and the import counts as current. The
    // other order would leave the stale digest in force.
    repeatedLaterWins.insert(repeatedLaterWins.begin(), {complete[2].key, {}, {}, u"stale"_qs, kFirstImport});
    struct Case {
        const char* name;
        std::vector<MushafSourceRecord> stored;
        bool current;
    };
    const Case cases[] = {
        {"one key fewer", fewer, false},
        {"an extra key", extra, false},
        {"a repeated key whose later record matches", repeatedLaterWins, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to be set anew for each case: one that is not current imports, and that replaces the
        // stored records with a complete set.
        recording->stored = c.stored;
        EXPECT_EQ(importer.importQUL(files, false, kLaterImport).isAlreadyCurrent(), c.current);
    }

    // Counted here because the cases above have already read the sources several times; just the
    // difference across the forced import matters.
    const int asked = recording->sourcesCalls;
    EXPECT_FALSE(importer.importQUL(files, true, kLaterImport).isAlreadyCurrent());
    EXPECT_EQ(recording->sourcesCalls, asked) << "a forced import does not read the recorded sources";
}

// Each case writes a fresh export, applies one kind of damage and imports at a later time. It
// passes if the expected error comes out and the snapshot still equals the one from the first,
// good import, down to the import time.
TEST_F(VarozaVmporterTest, DamagedExportsFailWithTheirErrorAndLeaveTheStoreAsItWas) {
    importer.importQUL(files, false, kFirstImport);
    const Snapshot before = snapshot();

    using Damage = std::function<void(const QULSourceFiles&)>;
    const auto layoutRow = [](const char16_t* assignments) -> Damage {
        return [=](const QULSourceFiles& f) {
            QULExportBuilder::executeSql(f.layoutDatabase(),
                                         u"UPDATE pages SET "_qs + QString::fromUtf16(assignments) +
                                             u" WHERE page_number = 2 AND line_number = 4"_qs);
        };
    };
    // The whole error is compared, case and text, unless prefixOnly is set.
    struct Case {
        const char* name;
        Damage damage;
        VarozaVmportError expected;
        bool prefixOnly = false; // the detail starts with the expected text (a parser's own wording follows)
    };
    // insert() replaces a member that is already there, so the row keeps its other values and
    // differs in this one alone.
    const auto set = [](const char16_t* member, QJsonValue value) {
        return [=](QJsonObject& r) { r.insert(QString::fromUtf16(member), value); };
    };
    // The file is picked by a pointer to its getter and resolved when the damage runs, against the
    // files passed in then. As with layoutRow, the key must be a literal because the closure
    // stores its pointer.
    const auto json = [](const QString& (QULSourceFiles::*file)() const, const char16_t* key,
                         std::function<void(QJsonObject&)> edit) -> Damage {
        return [=](const QULSourceFiles& f) {
            QULExportBuilder::editRow((f.*file)(), QString::fromUtf16(key), edit);
        };
    };
    // Word ids run from 1 to 77, so 78 is the first unknown one. The line before 2:4 ends at word
    // 44, so starting at 39 repeats 39 to 44, six words, one more than allowed. In the repeated
    // surah case the keys "+2" and "2" are different JSON members but the same number; "+2" sorts
    // first, so the error names the second, "2 4-5". The juz number 2^63-1 still fits in qint64
    // and is refused by the range check, not as an unreadable number.
    const Case cases[] = {
        {"missing Uthmani file", [](const QULSourceFiles& f) { QFile::remove(f.uthmani()); },
         VarozaVmportError::unreadableFile(u"uthmani.json"_qs)},
        {"missing layout database", [](const QULSourceFiles& f) { QFile::remove(f.layoutDatabase()); },
         VarozaVmportError::unreadableFile(u"qpc-v1-15-lines.db"_qs)},
        {"unknown line type", layoutRow(u"line_type = 'ayat'"),
         VarozaVmportError::malformed(u"baris layout tidak dikenal: 2:4 ayat"_qs)},
        {"reversed word range", layoutRow(u"first_word_id = 51, last_word_id = 45"),
         VarozaVmportError::inconsistent(u"rentang kata baris 2:4 tidak valid"_qs)},
        {"word range past the last word", layoutRow(u"last_word_id = 78"),
         VarozaVmportError::inconsistent(u"rentang kata baris 2:4 tidak valid"_qs)},
        {"overlap of six words", layoutRow(u"first_word_id = 39"),
         VarozaVmportError::inconsistent(
             u"rentang kata baris 2:4 mundur atau tumpang tindih terlalu banyak"_qs)},
        {"ayah line without a last word", layoutRow(u"last_word_id = NULL"),
         VarozaVmportError::inconsistent(u"baris ayah 2:4 tanpa rentang kata"_qs)},
        {"surah written 01", json(&QULSourceFiles::glyphCodes, u"1:1:1", set(u"surah", u"01"_qs)),
         VarozaVmportError::inconsistent(u"id atau lokasi kata tidak cocok: 1:1:1"_qs)},
        {"glyph and Uthmani files hold other words",
         [](const QULSourceFiles& f) {
             // The word stays in the Uthmani file, so the two key sets differ by one, and the
             // error is about the keys, not about an id.
             QULExportBuilder::editJson(f.glyphCodes(), [](QJsonObject& rows) { rows.remove(u"2:5:9"_qs); });
         },
         VarozaVmportError::inconsistent(u"kunci kata glyph dan uthmani tidak sama"_qs)},
        {"glyph and Uthmani ids disagree", json(&QULSourceFiles::uthmani, u"2:5:9", set(u"id", 99)),
         VarozaVmportError::inconsistent(u"id atau lokasi kata tidak cocok: 2:5:9"_qs)},
        {"verse mapping with one number",
         json(&QULSourceFiles::hizbMetadata, u"2", set(u"verse_mapping", QJsonObject{{u"2"_qs, u"4"_qs}})),
         VarozaVmportError::malformed(u"verse_mapping: 2 4"_qs)},
        {"verse mapping naming one surah twice",
         json(&QULSourceFiles::hizbMetadata, u"2",
              set(u"verse_mapping", QJsonObject{{u"+2"_qs, u"1-3"_qs}, {u"2"_qs, u"4-5"_qs}})),
         VarozaVmportError::malformed(u"verse_mapping: 2 4-5"_qs)},
        {"juz without a number",
         json(&QULSourceFiles::juzMetadata, u"1", set(u"juz_number", QJsonValue::Null)),
         VarozaVmportError::malformed(u"nomor juz/hizb hilang"_qs)},
        {"null where a number must be",
         json(&QULSourceFiles::ayahMetadata, u"3", set(u"ayah_number", QJsonValue::Null)),
         VarozaVmportError::malformed(
             u"quran-metadata-ayah.json: baris \"3\", \"ayah_number\" bernilai null"_qs)},
        {"number written as text", json(&QULSourceFiles::surahNames, u"1", set(u"verses_count", u"7"_qs)),
         VarozaVmportError::malformed(
             u"quran-metadata-surah-name.json: baris \"1\", \"verses_count\" bukan bilangan bulat"_qs)},
        {"fractional id", json(&QULSourceFiles::glyphCodes, u"1:2:1", set(u"id", 6.5)),
         VarozaVmportError::malformed(
             u"qpc-v1-glyph-codes-wbw.json: baris \"1:2:1\", \"id\" bukan bilangan bulat"_qs)},
        {"text written as a number", json(&QULSourceFiles::uthmani, u"1:2:1", set(u"surah", 1)),
         VarozaVmportError::malformed(u"uthmani.json: baris \"1:2:1\", \"surah\" bukan teks"_qs)},
        {"flag written as a number", json(&QULSourceFiles::surahNames, u"2", set(u"bismillah_pre", 1)),
         VarozaVmportError::malformed(
             u"quran-metadata-surah-name.json: baris \"2\", \"bismillah_pre\" bukan boolean"_qs)},
        {"missing member",
         json(&QULSourceFiles::juzMetadata, u"1", [](QJsonObject& r) { r.remove(u"verses_count"_qs); }),
         VarozaVmportError::malformed(
             u"quran-metadata-juz.json: baris \"1\", \"verses_count\" tidak ada"_qs)},
        {"not JSON",
         [](const QULSourceFiles& f) { QULExportBuilder::writeBytes(f.juzMetadata(), "{\"1\": {"); },
         VarozaVmportError::malformed(u"quran-metadata-juz.json: "_qs), true},
        {"no surahs", [](const QULSourceFiles& f) { QULExportBuilder::writeBytes(f.surahNames(), "{}"); },
         VarozaVmportError::inconsistent(u"metadata surah kosong"_qs)},
        {"no juz", [](const QULSourceFiles& f) { QULExportBuilder::writeBytes(f.juzMetadata(), "{}"); },
         VarozaVmportError::inconsistent(u"metadata juz kosong"_qs)},
        {"no hizb", [](const QULSourceFiles& f) { QULExportBuilder::writeBytes(f.hizbMetadata(), "{}"); },
         VarozaVmportError::inconsistent(u"metadata hizb kosong"_qs)},
        {"juz number 2^63-1",
         json(&QULSourceFiles::juzMetadata, u"1",
              set(u"juz_number", QJsonValue(std::numeric_limits<qint64>::max()))),
         VarozaVmportError::inconsistent(u"nomor juz 9223372036854775807 di luar 1-30"_qs)},
        {"hizb number 61", json(&QULSourceFiles::hizbMetadata, u"2", set(u"hizb_number", 61)),
         VarozaVmportError::inconsistent(u"nomor hizb 61 di luar 1-60"_qs)},
        {"reversed ayah range",
         json(&QULSourceFiles::juzMetadata, u"1", set(u"verse_mapping", QJsonObject{{u"1"_qs, u"9-1"_qs}})),
         VarozaVmportError::inconsistent(u"rentang ayat juz 1 surah 1 tidak valid: 9-1"_qs)},
        {"ayah range of surah 115",
         json(&QULSourceFiles::hizbMetadata, u"1",
              set(u"verse_mapping", QJsonObject{{u"115"_qs, u"1-3"_qs}})),
         VarozaVmportError::inconsistent(u"rentang ayat hizb 1 surah 115 tidak valid: 1-3"_qs)},
        {"surah 115", json(&QULSourceFiles::surahNames, u"2", set(u"id", 115)),
         VarozaVmportError::inconsistent(u"nomor surah 115 di luar 1-114"_qs)},
        {"ayah 0", json(&QULSourceFiles::ayahMetadata, u"1", set(u"ayah_number", 0)),
         VarozaVmportError::inconsistent(u"ayat 1:0 di luar jangkauan"_qs)},
        {"glyph codes behind a link",
         [](const QULSourceFiles& f) {
             // QFile::rename does not overwrite an existing target, so a leftover file of that
             // name is removed first. The old path then leads through the link to the generated
             // content, so the refusal rests on the link itself and not on what the file holds.
             const QString moved = f.glyphCodes() + u".real"_qs;
             QFile::remove(moved);
             QFile::rename(f.glyphCodes(), moved);
             QFile::link(moved, f.glyphCodes());
         },
         VarozaVmportError::malformed(u"qpc-v1-glyph-codes-wbw.json: tautan simbolik tidak diikuti"_qs)},
        {"pages as a view",
         [](const QULSourceFiles& f) {
             // The view offers the same rows under the same name, so a plain SELECT would still
             // work. The error has to come from looking at the schema.
             QULExportBuilder::executeSql(
                 f.layoutDatabase(),
                 u"ALTER TABLE pages RENAME TO stored; CREATE VIEW pages AS SELECT * FROM stored"_qs);
         },
         VarozaVmportError::malformed(
             u"qpc-v1-15-lines.db: skema memuat view \"pages\" yang tidak diterima"_qs)},
        {"word of an ayah missing from the metadata",
         [](const QULSourceFiles& f) {
             // Row 12 is ayah 2:5, the last of the 7 + 5 ayahs. Its words are still in the word
             // files, and the first of them, 2:5:1, is the one reported.
             QULExportBuilder::editJson(f.ayahMetadata(), [](QJsonObject& rows) { rows.remove(u"12"_qs); });
         },
         VarozaVmportError::inconsistent(u"kata 2:5:1 tanpa ayat di metadata"_qs)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the path deletes the link and not its target, so the export written next can be
        // an ordinary file again.
        QFile::remove(files.glyphCodes()); // a link left by an earlier case
        QULExportBuilder::write(files, QULExportBuilder::Layout::twoPages);
        c.damage(files);
        // Not forced, so the damage has to be noticed on the normal path, where an import may also
        // be skipped as current.
        const VarozaVmportError error = importError([&] { importer.importQUL(files, false, kLaterImport); });
        // The parser's message is not fixed here, so the case is compared exactly and the text by
        // its start. The size check makes sure that something follows the file name.
        if (c.prefixOnly) {
            EXPECT_EQ(error.kind, c.expected.kind);
            EXPECT_TRUE(error.detail.startsWith(c.expected.detail)) << error.detail.toStdString();
            EXPECT_GT(error.detail.size(), c.expected.detail.size());
        } else {
            EXPECT_EQ(error, c.expected)
                << error.detail.toStdString() << " / " << c.expected.detail.toStdString();
        }
        // Checked after each case and not once at the end, so the trace names the damage that
        // changed the store.
        EXPECT_EQ(snapshot(), before);
    }

    // Failures of the layout database and of the write itself are the store's errors; the write is undone.
    const std::vector<std::function<void()>> storeFailures = {
        [&] { QULExportBuilder::executeSql(files.layoutDatabase(), u"DROP TABLE info"_qs); },
        // A stored value longer than the engine may read from an untrusted layout.
        [&] {
            // hex() writes two characters per byte, so 600,000 zero bytes become a name of
            // 1,200,000 characters.
            QULExportBuilder::executeSql(files.layoutDatabase(),
                                         u"UPDATE info SET name = hex(zeroblob(600000))"_qs);
        },
        [&] {
            // Row 12 is ayah 2:5, so two ayahs now share the key 2:4 while their numbers stay
            // distinct. The importer's own checks let this through, and the conflict appears
            // during the write, which makes this the case that tests the rollback.
            QULExportBuilder::editRow(files.ayahMetadata(), u"12"_qs,
                                      [](QJsonObject& row) { row.insert(u"verse_key"_qs, u"2:4"_qs); });
        },
    };
    for (const auto& damage : storeFailures) {
        QFile::remove(files.glyphCodes());
        QULExportBuilder::write(files, QULExportBuilder::Layout::twoPages);
        damage();
        // The store's error reaches the caller under its own type and is not turned into a
        // VarozaVmportError.
        EXPECT_THROW(importer.importQUL(files, false, kLaterImport), SQLiteStoreError);
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(VarozaVmporterTest, ACancelledImportStopsInsideTheLayoutQuery) {
    QULExportBuilder::write(files, QULExportBuilder::Layout::twoPages);
    // Enough rows that the query runs long enough to be asked.
    QULExportBuilder::executeSql(
        files.layoutDatabase(),
        u"INSERT INTO pages (page_number, line_number, line_type) WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL "
        "SELECT n + 1 FROM r WHERE n < 20000) SELECT 900, n, 'ayah' FROM r"_qs);
    // Nothing has been imported in this test, so this is the snapshot of an empty store, and it
    // must still be empty afterwards.
    const Snapshot before = snapshot();
    // The callback answers false twice and true on the third call, which cancels the import. The
    // added ayah rows have no word range, so a query that ran to its end would lead to a
    // VarozaVmportError; the other type shows that the import stopped earlier. The count proves
    // that the callback was asked that often.
    int asked = 0;
    EXPECT_THROW(importer.importQUL(files, false, kLaterImport, [&asked] { return ++asked > 2; }),
                 VarozaVnstallError);
    EXPECT_GT(asked, 2);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(VarozaVmporterTest, ASecondEditionImportsWithTheSharedTextOfAnInstalledOne) {
    importer.importQUL(files, false, kFirstImport);
    const MushafSharedText shared = store->sharedText();
    // Shares the export directory with the first edition but has its own layout and glyph files.
    const QULSourceFiles indopak(dir.filePath(u"export"_qs), MushafLayoutEdition::indopak15);
    QULExportBuilder::writeEdition(indopak, QULExportBuilder::Layout::threePages);

    auto second = std::make_shared<SQLiteMushafStore>(dir.filePath(u"indopak.sqlite"_qs), false);
    VarozaVmporter secondImporter(second);
    // Compared with the first edition just the lines (11 for 16) and pages (3 for 2) differ;
    // surahs, ayahs, words, juz and hizb come with the shared text.
    EXPECT_EQ(
        secondImporter.importQUL(indopak.layoutDatabase(), indopak.glyphCodes(), shared, false, kLaterImport),
        VarozaVmportResult::imported({2, 12, 77, 11, 3, 1, 2}));
    const std::optional<MushafPage> last = second->page(3);
    ASSERT_TRUE(last);
    ASSERT_EQ(last->lines.size(), 2u);
    // The last word, id 77, is the ayah number closing 2:5, written as the Arabic-Indic digit 5.
    // Its text comes from the shared data and its glyph code from the new edition's own file.
    EXPECT_EQ(last->lines[1].words.back().text, u"٥"_qs);
    EXPECT_EQ(last->lines[1].words.back().glyphCode,
              QULExportBuilder::glyphCode(QULExportBuilder::Layout::threePages, 77));
    EXPECT_EQ(second->surahs(), store->surahs());

    // Keyed for lookup by role. Seven distinct keys must remain: two from this edition's files and
    // five carried over.
    std::map<QString, MushafSourceRecord> records;
    for (const MushafSourceRecord& record : second->sources()) {
        records[record.key] = record;
        EXPECT_EQ(record.importedAt, kLaterImport) << record.key.toStdString();
    }
    ASSERT_EQ(records.size(), 7u);
    EXPECT_EQ(records[u"layout"_qs].resource,
              QULExportBuilder::layoutName(QULExportBuilder::Layout::threePages));
    EXPECT_EQ(records[u"layout"_qs].fileName, u"qpc-nastaleeq-15-lines.db"_qs);
    EXPECT_EQ(records[u"glyph_codes"_qs].resource, u"qpc-nastaleeq.json"_qs);
    EXPECT_EQ(records[u"glyph_codes"_qs].md5, md5(indopak.glyphCodes()));
    // The import time is left out because the carried records take the time of this import, not
    // that of the first. A missing key would make operator[] add an empty record, which then fails
    // the comparison.
    for (const MushafSourceRecord& record : shared.sources) {
        const MushafSourceRecord& copied = records[record.key];
        EXPECT_EQ(std::tuple(copied.resource, copied.fileName, copied.md5),
                  std::tuple(record.resource, record.fileName, record.md5));
    }

    EXPECT_TRUE(
        secondImporter.importQUL(indopak.layoutDatabase(), indopak.glyphCodes(), shared, false, kLaterImport)
            .isAlreadyCurrent());
    MushafSharedText otherText = shared;
    // No file has changed here. The digest that came with the shared text is itself compared with
    // the stored one, so a different text makes the edition out of date.
    otherText.sources[0].md5 = u"0123456789abcdef0123456789abcdef"_qs;
    EXPECT_FALSE(
        secondImporter
            .importQUL(indopak.layoutDatabase(), indopak.glyphCodes(), otherText, false, kLaterImport)
            .isAlreadyCurrent());
}

TEST_F(VarozaVmporterTest, ASharedTextMustCarryExactlyTheFiveSharedSources) {
    importer.importQUL(files, false, kFirstImport);
    const MushafSharedText shared = store->sharedText();
    ASSERT_EQ(shared.sources.size(), 5u);

    // Three ways to miss the required set: a source too few, an added layout record, which belongs
    // to the edition and not to the shared text, and a source given twice. The last one still has
    // five distinct keys, so the number of records counts as well.
    MushafSharedText four = shared;
    four.sources.pop_back();
    MushafSharedText six = shared;
    six.sources.push_back({u"layout"_qs, u"x"_qs, u"x.db"_qs, u"00"_qs, kFirstImport});
    MushafSharedText repeated = shared;
    repeated.sources.push_back(shared.sources.front());
    const VarozaVmportError incomplete =
        VarozaVmportError::inconsistent(u"jejak sumber teks bersama tidak lengkap"_qs);
    for (const MushafSharedText* text : {&four, &six, &repeated}) {
        // Refused before any file is read: these files do not exist.
        EXPECT_EQ(importError([&] {
                      importer.importQUL(dir.filePath(u"none.db"_qs), dir.filePath(u"none.json"_qs), *text,
                                         true, kLaterImport);
                  }),
                  incomplete);
    }
    // With a complete set the import gets as far as the files. The glyph codes exist, so the
    // missing layout is what gets reported, by its file name without the directory.
    EXPECT_EQ(importError([&] {
                  importer.importQUL(dir.filePath(u"none.db"_qs), files.glyphCodes(), shared, true,
                                     kLaterImport);
              }),
              VarozaVmportError::unreadableFile(u"none.db"_qs));
}

// An ayah line needs both ends, in order and naming known words. Taken by page and then line, each
// ayah line must start and end later than the one before it, and may repeat at most five of its
// words.
TEST(VarozaVmporterConsistencyTest, AyahLinesMustWalkForwardThroughExistingWords) {
    const auto ayahLine = [](qint64 page, qint64 line, std::optional<qint64> first,
                             std::optional<qint64> last) {
        return MushafLine{page, line, MushafLineType::ayah, false, std::nullopt, first, last, {}};
    };
    // A surah name line has no word range. It is passed over, so the ayah lines on either side of
    // it are compared with each other.
    const auto header = [](qint64 page, qint64 line) {
        return MushafLine{page, line, MushafLineType::surahName, true, 1, std::nullopt, std::nullopt, {}};
    };
    struct Case {
        const char* name;
        std::vector<MushafLine> lines;
        QString failure; // empty: consistent
    };
    // The error names the later line of the offending pair, here 1:3 after 1:2.
    const QString tooFar = u"rentang kata baris 1:3 mundur atau tumpang tindih terlalu banyak"_qs;
    const Case cases[] = {
        {"overlap of five words", {ayahLine(1, 2, 10, 20), ayahLine(1, 3, 16, 25)}, {}},
        {"overlap of six words", {ayahLine(1, 2, 10, 20), ayahLine(1, 3, 15, 25)}, tooFar},
        {"gap", {ayahLine(1, 2, 10, 20), ayahLine(1, 3, 30, 40)}, {}},
        {"same first word", {ayahLine(1, 2, 10, 20), ayahLine(1, 3, 10, 25)}, tooFar},
        {"same last word", {ayahLine(1, 2, 10, 20), ayahLine(1, 3, 18, 20)}, tooFar},
        {"backwards", {ayahLine(1, 2, 30, 40), ayahLine(1, 3, 10, 20)}, tooFar},
        {"headers between ayah lines", {ayahLine(1, 1, 10, 20), header(1, 2), ayahLine(1, 3, 21, 25)}, {}},
        {"given out of order", {ayahLine(2, 1, 31, 40), ayahLine(1, 9, 21, 30), ayahLine(1, 3, 10, 20)}, {}},
        {"out of order and backwards", {ayahLine(1, 3, 10, 20), ayahLine(1, 2, 21, 30)}, tooFar},
        {"no last word", {ayahLine(3, 7, 10, std::nullopt)}, u"baris ayah 3:7 tanpa rentang kata"_qs},
        {"no first word", {ayahLine(3, 7, std::nullopt, 10)}, u"baris ayah 3:7 tanpa rentang kata"_qs},
        {"reversed", {ayahLine(1, 2, 20, 10)}, u"rentang kata baris 1:2 tidak valid"_qs},
        {"unknown word", {ayahLine(1, 2, 10, 41)}, u"rentang kata baris 1:2 tidak valid"_qs},
        {"first line starting at word 0",
         {ayahLine(1, 2, 0, 12)},
         u"rentang kata baris 1:2 mundur atau tumpang tindih terlalu banyak"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MushafDataset dataset;
        dataset.ayahs.push_back({1, 1, 1, u"1:1"_qs, 40, {}, {}});
        // Word 0 has to exist here. Otherwise the line from 0 to 12 would be refused for an
        // unknown word, and the case could not show that even the first line may not start at 0.
        for (qint64 id : {qint64(-40), qint64(0)}) {
            dataset.words.push_back({id, 1, 1, id, {}, {}, {}});
        }
        // Ends at 40, which makes 41 in the "unknown word" case the first id past the end.
        for (qint64 id = 10; id <= 40; ++id) {
            dataset.words.push_back({id, 1, 1, id, {}, {}, {}});
        }
        dataset.lines = c.lines;
        try {
            VarozaVmporter::checkConsistency(dataset);
            // Reached when nothing was thrown, which is right just for the cases with an empty
            // failure text. If such a case does throw, the comparison in the handler fails, since
            // the error carries a text.
            EXPECT_TRUE(c.failure.isEmpty()) << "expected " << c.failure.toStdString();
        } catch (const VarozaVmportError& error) {
            EXPECT_EQ(error, VarozaVmportError::inconsistent(c.failure));
        }
    }
}

TEST(VarozaVmporterConsistencyTest, WordsNeedTheirAyahAndPagesCountDistinctNumbers) {
    MushafDataset dataset;
    // Ayah 2:255 is present and 2:256 is not, so the first word passes and the second is the one
    // reported. The dataset has no lines, which leaves the check on words to fail.
    dataset.ayahs.push_back({1, 2, 255, u"2:255"_qs, 1, {}, {}});
    dataset.words.push_back({1, 2, 255, 1, u"2:255:1"_qs, {}, {}});
    dataset.words.push_back({2, 2, 256, 3, u"2:256:3"_qs, {}, {}});
    try {
        VarozaVmporter::checkConsistency(dataset);
        ADD_FAILURE();
    } catch (const VarozaVmportError& error) {
        EXPECT_EQ(error, VarozaVmportError::inconsistent(u"kata 2:256:3 tanpa ayat di metadata"_qs));
    }

    MushafDataset lines;
    for (qint64 i = 0; i < 45; ++i) {
        lines.lines.push_back({1 + i % 3, 1 + i / 3, MushafLineType::basmallah, true, {}, {}, {}, {}});
    }
    EXPECT_EQ(VarozaVmporter::summary(lines), (VarozaVmportSummary{0, 0, 0, 45, 3, 0, 0}));
}

} // namespace

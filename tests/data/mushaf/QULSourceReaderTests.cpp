/*
 * Tests QULSourceReader, which turns a layout database and six JSON files into a MushafDataset, or
 * throws an error that names what is wrong. The fixture writes a complete two-page export to a
 * temporary folder before each test; the tests then read it as it is, or rearrange or damage some
 * of it first. Three ways of reading are covered: the full read, the read that joins an edition's
 * own two files with a shared text, and readWords, which hands over words and parts while it is
 * still reading. Import errors are compared with their detail text, so a changed wording fails
 * here too.
 */
#include "data/mushaf/QULSourceReader.h"
#include "data/mushaf/VarozaVmportError.h"
#include "data/storage/SQLiteStoreError.h"
#include "support/QULExportBuilder.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>

using namespace tarvilo;
using tarvilo::test::QULExportBuilder;

namespace {

class QULSourceReaderTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so this export lies in a folder of its own and the
    // damage done by one test cannot reach the next.
    void SetUp() override { QULExportBuilder::write(files, QULExportBuilder::Layout::twoPages); }

    // The error that `read` throws; fails the test when it throws nothing.
    template <class Read> VarozaVmportError importError(Read&& read) {
        // Only VarozaVmportError is caught. Another exception, such as an SQLiteStoreError from a
        // statement, passes through and fails the test as an uncaught one, so tests that expect it
        // need their own try block.
        try {
            read();
        } catch (const VarozaVmportError& error) {
            return error;
        }
        ADD_FAILURE() << "no VarozaVmportError was thrown";
        // ADD_FAILURE records the failure and goes on, so an error must still be returned. Its
        // detail equals none of those expected in these tests.
        return VarozaVmportError::malformed(u"(none)"_qs);
    }

    // The whole export's shared text, as an installed edition would give it.
    MushafSharedText sharedText() {
        const MushafDataset dataset = QULSourceReader::read(files).dataset;
        // The two members given as {} start empty. The loop then fills the words with location, id
        // and text but no glyph code, because that comes from the other edition's own file.
        MushafSharedText shared{dataset.surahs, dataset.ayahs, {}, dataset.juz, dataset.hizb, {}};
        for (const MushafWord& word : dataset.words) {
            shared.words.push_back({word.location, word.id, word.text});
        }
        return shared;
    }

    // The assignments go into the SQL as they stand, so text values need their own quotes. The row
    // is found by its page and line number: once a call has changed either, a second call matches
    // nothing, and the export has to be written anew first.
    void setLayoutRow(const QString& assignments) {
        QULExportBuilder::executeSql(files.layoutDatabase(),
                                     u"UPDATE pages SET "_qs + assignments +
                                         u" WHERE page_number = 2 AND line_number = 4"_qs);
    }

    QTemporaryDir dir;
    // Members are initialised in the order of their declaration, so dir must stay above files,
    // which takes its path.
    QULSourceFiles files{dir.path(), MushafLayoutEdition::madinah1405};
};

TEST_F(QULSourceReaderTest, AWholeExportBecomesTheDataset) {
    const QULParsed parsed = QULSourceReader::read(files);
    const MushafDataset& dataset = parsed.dataset;
    EXPECT_EQ(parsed.layoutName, QULExportBuilder::layoutName(QULExportBuilder::Layout::twoPages));

    ASSERT_EQ(dataset.words.size(), std::size_t(QULExportBuilder::wordCount));
    // The expected word is put together from the builder's own table. Of its fields only the glyph
    // code depends on the layout, so it is asked for by layout and id.
    for (std::size_t i = 0; i < dataset.words.size(); ++i) {
        const QULExportBuilder::Word& expected = QULExportBuilder::words()[i];
        const MushafWord word{
            expected.id,         expected.surah,
            expected.ayah,       expected.position,
            expected.location(), QULExportBuilder::glyphCode(QULExportBuilder::Layout::twoPages, expected.id),
            expected.text};
        EXPECT_EQ(dataset.words[i], word) << i;
    }
    // One word is also written out by hand, as a comparison with the builder's table alone would
    // miss a mistake in the table. Its text holds a space and must come through neither split nor
    // trimmed.
    EXPECT_EQ(dataset.words[41].location, u"2:2:4"_qs);
    EXPECT_EQ(dataset.words[41].text, u"رَيْبَ ۛ"_qs);

    // Surah 1 has 7 ayahs and surah 2 has 5 here, which makes 12. Index 8 is therefore id 9, the
    // second ayah of surah 2. Its list of words stays empty, since the words stand in
    // dataset.words.
    ASSERT_EQ(dataset.ayahs.size(), 12u);
    EXPECT_EQ(dataset.ayahs[8],
              (MushafAyah{9, 2, 2, u"2:2"_qs, 7, QULExportBuilder::ayahWords(2, 2).join(u' '), {}}));
    for (std::size_t i = 0; i < dataset.ayahs.size(); ++i) {
        EXPECT_EQ(dataset.ayahs[i].id, qint64(i) + 1) << "ayahs come by id";
    }

    const std::vector<MushafSurah> surahs = {
        {1, u"الفاتحة"_qs, u"Al-Fatihah"_qs, u"Al-Fātiĥah"_qs, 5, u"makkah"_qs, 7, false},
        {2, u"البقرة"_qs, u"Al-Baqarah"_qs, u"Al-Baqarah"_qs, 87, u"madinah"_qs, 5, true},
    };
    EXPECT_EQ(dataset.surahs, surahs);

    ASSERT_EQ(dataset.lines.size(), 16u);
    // Word ids stored as empty text read as absent.
    EXPECT_EQ(dataset.lines[0], (MushafLine{1, 1, MushafLineType::surahName, true, 1, {}, {}, {}}));
    EXPECT_EQ(dataset.lines[1], (MushafLine{1, 2, MushafLineType::ayah, true, {}, 1, 5, {}}));
    EXPECT_EQ(dataset.lines[9], (MushafLine{2, 2, MushafLineType::basmallah, true, {}, {}, {}, {}}));
    EXPECT_EQ(dataset.lines[15], (MushafLine{2, 8, MushafLineType::ayah, true, {}, 75, 77, {}}));

    // The second number of a section counts its ayahs, and both ends of a range belong to it. Hizb
    // 1 holds 7 ayahs of surah 1 and 3 of surah 2, which makes 10; hizb 2 holds the other 2, and
    // the juz all 12.
    const std::vector<MushafSection> juz = {
        {1, 12, u"1:1"_qs, u"2:5"_qs, {{1, 1, 7}, {2, 1, 5}}},
    };
    const std::vector<MushafSection> hizb = {
        {1, 10, u"1:1"_qs, u"2:3"_qs, {{1, 1, 7}, {2, 1, 3}}},
        {2, 2, u"2:4"_qs, u"2:5"_qs, {{2, 4, 5}}},
    };
    EXPECT_EQ(dataset.juz, juz);
    EXPECT_EQ(dataset.hizb, hizb);
}

// Writes the rows of a JSON file again in reverse order, under names chosen by `rename`.
void reverseRows(const QString& path, const std::function<QString(const QString&)>& rename) {
    QFile file(path);
    // A fatal assertion needs a function returning void and leaves only that function; the calling
    // test would go on with the file unchanged.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject rows = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    // The text is put together by hand because a QJsonObject keeps its members sorted by key and
    // would undo the reversal.
    QByteArray json = "{";
    const QStringList keys = rows.keys();
    for (auto key = keys.crbegin(); key != keys.crend(); ++key) {
        // Each row is written as an object with one member and then loses its outer braces:
        // {"a":1} becomes "a":1. The size is above 1 once a row follows the opening brace, so the
        // first row gets no comma before it.
        json += (json.size() > 1 ? "," : "") + QJsonDocument(QJsonObject{{rename(*key), rows.value(*key)}})
                                                   .toJson(QJsonDocument::Compact)
                                                   .mid(1)
                                                   .chopped(1);
    }
    QULExportBuilder::writeBytes(path, json + "}");
}

TEST_F(QULSourceReaderTest, RowsMayComeInAnyOrderUnderAnyName) {
    const MushafDataset expected = QULSourceReader::read(files).dataset;
    const auto same = [](const QString& key) { return key; };
    // The word rows are reordered but keep their keys, since these are matched with the keys of
    // the glyph codes, which stay as they are. Ayah and surah rows can take new names because no
    // other file refers to theirs.
    reverseRows(files.uthmani(), same);
    reverseRows(files.ayahMetadata(), [](const QString& key) { return u"ayah-"_qs + key; });
    reverseRows(files.surahNames(), [](const QString& key) { return u"s"_qs + key; });
    reverseRows(files.hizbMetadata(), same);
    EXPECT_EQ(QULSourceReader::read(files).dataset, expected);
}

TEST_F(QULSourceReaderTest, WordsAreToldOfAsReadAndAWordChangedAfterIsSaid) {
    // Word files long enough to be told of in several runs while the Uthmani file is read: one ayah of
    // `count` words, the Uthmani file naming them in order, maybe naming the first again at its end.
    const int count = 1500;
    // The rows are written as text for two reasons: a QJsonObject would sort 1:1:10 before 1:1:2,
    // and it could not hold the same key twice. One shape serves both word files, with only the
    // text prefix differing.
    const auto wordRows = [&](const char* textPrefix, const QByteArray& extra) {
        QByteArray json = "{";
        for (int word = 1; word <= count; ++word) {
            const QByteArray number = QByteArray::number(word);
            json += QByteArray(word > 1 ? "," : "") + "\"1:1:" + number + "\":{\"id\":" + number +
                    ",\"surah\":\"1\",\"ayah\":\"1\",\"word\":\"" + number +
                    "\",\"location\":\"1:1:" + number + "\",\"text\":\"" + textPrefix + number + "\"}";
        }
        return json + extra + "}";
    };
    // The same key, id and location as the first word, so that only the text changes when the word
    // is named again.
    const QByteArray again =
        R"(,"1:1:1":{"id":1,"surah":"1","ayah":"1","word":"1","location":"1:1:1","text":"again"})";
    const auto load = [](const QString& path, qint64 maxBytes) {
        return QULSourceBytes::read(path, maxBytes);
    };
    for (const bool repeated : {false, true}) {
        SCOPED_TRACE(repeated ? "the first word named again" : "each word named once");
        QULExportBuilder::writeBytes(files.glyphCodes(), wordRows("g", {}));
        QULExportBuilder::writeBytes(files.uthmani(), wordRows("u", repeated ? again : QByteArray()));
        MushafWordTable told;
        int runs = 0;
        const QULParsedWords parsed = QULSourceReader::readWords(
            files, load, {}, [&](const MushafWordTable& words, std::size_t from, std::size_t to) {
                ++runs;
                // Runs must join without a gap or an overlap: each starts at the count of words
                // taken so far.
                EXPECT_EQ(from, told.size());
                // The words are copied within the call, as the reader may still change one it has
                // already told of; the repeated word shows this.
                for (std::size_t index = from; index < to; ++index) {
                    told.append(words.numbers(index), words.location(index), words.glyphCode(index),
                                words.text(index));
                }
            });
        ASSERT_EQ(parsed.words.size(), static_cast<std::size_t>(count));
        // With a single run the joins between runs would go untested.
        EXPECT_GT(runs, 1);
        // This flag tells the caller whether the words it took along the way are still the final
        // ones. In the second round word 0 was handed over as u1 but ends as "again", so the flag
        // must be false and the caller cannot keep what it took.
        EXPECT_EQ(parsed.handedWordsKept, !repeated);
        // When a key comes twice, the last naming wins in the result.
        EXPECT_EQ(parsed.words.text(0), repeated ? "again" : "u1");
        // What was told is every word as the first naming left it.
        ASSERT_EQ(told.size(), parsed.words.size());
        EXPECT_EQ(told.text(0), "u1");
        // Index 0 is left out because the handed copy and the result differ there in the second
        // round.
        for (std::size_t index = 1; index < told.size(); ++index) {
            EXPECT_EQ(told.word(index), parsed.words.word(index));
        }
    }
}

TEST_F(QULSourceReaderTest, TheMetadataAndTheLayoutAreToldOfOnceAsReadWithTheValuesReturned) {
    const auto load = [](const QString& path, qint64 maxBytes) {
        return QULSourceBytes::read(path, maxBytes);
    };
    // The metadata part comes on the reader's second thread.
    std::mutex lock;
    std::vector<MushafWordFeed::Part> told;
    const auto tell = [&](MushafWordFeed::Part part) {
        const std::lock_guard guard(lock);
        told.push_back(std::move(part));
    };
    const QULParsedWords parsed = QULSourceReader::readWords(files, load, {}, {}, tell);
    ASSERT_EQ(told.size(), 2U);
    // The two parts come from different threads, so their order of arrival is not fixed. Sorting
    // by kind makes the indexes below dependable.
    std::sort(told.begin(), told.end(), [](const auto& a, const auto& b) { return a.kind < b.kind; });
    // Only the four metadata lists are filled, so the comparison also fails if the part carries
    // words or lines as well.
    MushafDataset metadata;
    metadata.surahs = parsed.dataset.surahs;
    metadata.ayahs = parsed.dataset.ayahs;
    metadata.juz = parsed.dataset.juz;
    metadata.hizb = parsed.dataset.hizb;
    EXPECT_EQ(told[0].kind, MushafWordFeed::Part::Kind::metadata);
    EXPECT_EQ(told[0].dataset, metadata);
    MushafDataset layout;
    layout.lines = parsed.dataset.lines;
    EXPECT_EQ(told[1].kind, MushafWordFeed::Part::Kind::layout);
    EXPECT_EQ(told[1].dataset, layout);
    // Two empty lists would have compared equal above; this shows that there were lines to hand
    // over.
    EXPECT_FALSE(layout.lines.empty());

    // Told of while the words are read, the metadata does not make a read whose words fail succeed; the
    // layout is not read then.
    QULExportBuilder::writeBytes(files.uthmani(), "{\"1\": ");
    // Without this the two parts of the first read would still be counted below.
    told.clear();
    EXPECT_THROW(QULSourceReader::readWords(files, load, {}, {}, tell), VarozaVmportError);
    ASSERT_EQ(told.size(), 1U);
    EXPECT_EQ(told[0].kind, MushafWordFeed::Part::Kind::metadata);
}

TEST_F(QULSourceReaderTest, AnEditionsOwnFilesCombineWithASharedText) {
    // Taken from the first edition's files. The second edition below supplies only its layout and
    // glyph codes, and the rest must come out equal to this.
    const MushafSharedText shared = sharedText();
    const QULSourceFiles indopak(dir.path(), MushafLayoutEdition::indopak15);
    QULExportBuilder::writeEdition(indopak, QULExportBuilder::Layout::threePages);

    const QULParsed parsed = QULSourceReader::read(indopak.layoutDatabase(), indopak.glyphCodes(), shared);
    EXPECT_EQ(parsed.layoutName, QULExportBuilder::layoutName(QULExportBuilder::Layout::threePages));
    const MushafDataset& dataset = parsed.dataset;
    EXPECT_EQ(dataset.surahs, shared.surahs);
    EXPECT_EQ(dataset.ayahs, shared.ayahs);
    EXPECT_EQ(dataset.juz, shared.juz);
    EXPECT_EQ(dataset.hizb, shared.hizb);
    ASSERT_EQ(dataset.words.size(), std::size_t(QULExportBuilder::wordCount));
    // Index 69 is word 70. Its text comes from the shared text and its glyph code from the second
    // edition's own file, so this one word shows both sources joined.
    EXPECT_EQ(dataset.words[69].text, u"عَلَىٰ"_qs);
    EXPECT_EQ(dataset.words[69].glyphCode,
              QULExportBuilder::glyphCode(QULExportBuilder::Layout::threePages, 70));
    // Lines come by page and then by line: index 5 opens page 2, and index 10 is the second line
    // of page 3 and the last of all.
    ASSERT_EQ(dataset.lines.size(), 11u);
    // NULL word ids read as absent too.
    EXPECT_EQ(dataset.lines[10], (MushafLine{3, 2, MushafLineType::ayah, false, {}, 72, 77, {}}));
    EXPECT_EQ(dataset.lines[5], (MushafLine{2, 1, MushafLineType::surahName, true, 2, {}, {}, {}}));
}

TEST_F(QULSourceReaderTest, SharedWordsMustMatchTheGlyphCodesOneToOne) {
    const QULSourceFiles indopak(dir.path(), MushafLayoutEdition::indopak15);
    QULExportBuilder::writeEdition(indopak, QULExportBuilder::Layout::threePages);
    const auto read = [&](const MushafSharedText& shared) {
        QULSourceReader::read(indopak.layoutDatabase(), indopak.glyphCodes(), shared);
    };
    // Expected when the word keys of the glyph codes and of the shared text are not the same set,
    // whether a word is repeated or missing.
    const VarozaVmportError keys =
        VarozaVmportError::inconsistent(u"kunci kata glyph dan teks bersama tidak sama"_qs);

    MushafSharedText repeated = sharedText();
    repeated.words.push_back(repeated.words.front()); // every location is still there once more
    EXPECT_EQ(importError([&] { read(repeated); }), keys);

    MushafSharedText missing = sharedText();
    missing.words.pop_back();
    EXPECT_EQ(importError([&] { read(missing); }), keys);

    MushafSharedText otherId = sharedText();
    // Index 4 is word 1:1:5. Its location is unchanged, so the key sets still agree and the error
    // comes from comparing the ids, naming the word.
    otherId.words[4].id = 500;
    EXPECT_EQ(importError([&] { read(otherId); }),
              VarozaVmportError::inconsistent(u"id atau lokasi kata tidak cocok: 1:1:5"_qs));
}

TEST_F(QULSourceReaderTest, LayoutRowsAreReadLeniently) {
    QULExportBuilder::executeSql(files.layoutDatabase(), uR"(
        DELETE FROM info;
        UPDATE pages SET is_centered = 2 WHERE page_number = 1 AND line_number = 2;
        UPDATE pages SET is_centered = NULL WHERE page_number = 1 AND line_number = 3;
        UPDATE pages SET is_centered = '1' WHERE page_number = 2 AND line_number = 3;
        UPDATE pages SET is_centered = 0 WHERE page_number = 2 AND line_number = 4;
        UPDATE pages SET page_number = '2' WHERE page_number = 2 AND line_number = 5;
        -- Stored out of order: rows come back by page and line all the same.
        CREATE TABLE copy AS SELECT * FROM pages ORDER BY page_number DESC, line_number DESC;
        DELETE FROM pages; INSERT INTO pages SELECT * FROM copy; DROP TABLE copy;
    )"_qs);
    const QULParsed parsed = QULSourceReader::read(files);
    // An info table without rows only leaves the name empty. A missing info table is an error, as
    // a later test shows.
    EXPECT_EQ(parsed.layoutName, QString());
    const auto& lines = parsed.dataset.lines;
    ASSERT_EQ(lines.size(), 16u);
    // Each pair of page and line must be greater than the one before it, which rules out repeated
    // places as well as a wrong order.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_LT(std::pair(lines[i - 1].pageNumber, lines[i - 1].lineNumber),
                  std::pair(lines[i].pageNumber, lines[i].lineNumber));
    }
    // By 8 lines a page, indexes 1, 2, 10, 11 and 12 are the places 1:2, 1:3, 2:3, 2:4 and 2:5
    // changed above. Of the values tried for is_centered, the text '1' reads as centred, while 2,
    // NULL and 0 do not.
    EXPECT_FALSE(lines[1].isCentered);
    EXPECT_FALSE(lines[2].isCentered);
    EXPECT_TRUE(lines[10].isCentered);
    EXPECT_FALSE(lines[11].isCentered);
    EXPECT_EQ(lines[12].pageNumber, 2);

    QULExportBuilder::executeSql(files.layoutDatabase(), u"DELETE FROM pages"_qs);
    EXPECT_TRUE(QULSourceReader::read(files).dataset.lines.empty());
}

TEST_F(QULSourceReaderTest, UnknownLayoutRowsNameTheirPlaceAndType) {
    struct Case {
        const char16_t* assignments;
        const char16_t* detail;
    };
    // The detail gives page, line and type as stored. A NULL leaves its place empty, so a missing
    // type ends the text with a space and a missing line gives "2: ayah". The type is matched
    // exactly: another case or another separator is enough to refuse the row.
    const Case cases[] = {
        {u"line_type = 'Ayah'", u"baris layout tidak dikenal: 2:4 Ayah"},
        {u"line_type = 'surah-name'", u"baris layout tidak dikenal: 2:4 surah-name"},
        {u"line_type = 'surahName'", u"baris layout tidak dikenal: 2:4 surahName"},
        {u"line_type = NULL", u"baris layout tidak dikenal: 2:4 "},
        {u"line_number = NULL", u"baris layout tidak dikenal: 2: ayah"},
        {u"page_number = 'two'", u"baris layout tidak dikenal: two:4 ayah"},
        {u"page_number = -1, line_number = 3, line_type = 'x'", u"baris layout tidak dikenal: -1:3 x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.assignments).toStdString());
        // Written anew for each case, since the damage would pile up and a row whose page or line
        // was changed could no longer be found.
        QULExportBuilder::write(files, QULExportBuilder::Layout::twoPages);
        setLayoutRow(QString::fromUtf16(c.assignments));
        // An otherwise fine row of unknown type is still refused, wherever it sorts.
        EXPECT_EQ(importError([&] { QULSourceReader::read(files); }),
                  VarozaVmportError::malformed(QString::fromUtf16(c.detail)));
    }
    QULExportBuilder::write(files, QULExportBuilder::Layout::twoPages);
    QULExportBuilder::executeSql(files.layoutDatabase(),
                                 u"UPDATE pages SET page_number = NULL, line_number = 3 "
                                 "WHERE page_number = 1 AND line_number = 2"_qs);
    EXPECT_EQ(importError([&] { QULSourceReader::read(files); }),
              VarozaVmportError::malformed(u"baris layout tidak dikenal: :3 ayah"_qs));
}

TEST_F(QULSourceReaderTest, LayoutDatabasesThatCannotBeReadFailBeforeAnythingIsCreated) {
    // SQLite can create a missing database when it opens one, so the check after the read makes
    // sure that the failed read left no empty file behind.
    QFile::remove(files.layoutDatabase());
    EXPECT_EQ(importError([&] { QULSourceReader::read(files); }),
              VarozaVmportError::unreadableFile(u"qpc-v1-15-lines.db"_qs));
    EXPECT_FALSE(QFile::exists(files.layoutDatabase()));

    QULExportBuilder::write(files, QULExportBuilder::Layout::twoPages);
    QULExportBuilder::executeSql(files.layoutDatabase(), u"DROP TABLE info"_qs);
    // The file is a sound database that lacks a table, so the engine's own error arrives instead
    // of an import error, and importError cannot be used.
    try {
        QULSourceReader::read(files);
        ADD_FAILURE() << "a layout without info must fail";
    } catch (const SQLiteStoreError& error) {
        EXPECT_EQ(error.kind, SQLiteStoreError::Kind::statement);
        EXPECT_EQ(error.message, u"no such table: info"_qs);
    }

    // These bytes lack the SQLite header. The engine's message is then wrapped in an import error
    // that begins with the file name.
    QULExportBuilder::writeBytes(files.layoutDatabase(), QByteArray(4096, 'x'));
    EXPECT_EQ(importError([&] { QULSourceReader::read(files); }),
              VarozaVmportError::malformed(u"qpc-v1-15-lines.db: file is not a database"_qs));
}

TEST_F(QULSourceReaderTest, OfSeveralBrokenFilesTheFirstInReadingOrderIsReported) {
    // The metadata files are read beside the word files and the layout; what is reported is still what
    // reading them one after another would report first.
    enum File { glyphs, uthmani, ayahs, surahs, layout, juz, hizb };
    const auto pathOf = [this](File file) {
        switch (file) {
        case glyphs:
            return files.glyphCodes();
        case uthmani:
            return files.uthmani();
        case ayahs:
            return files.ayahMetadata();
        case surahs:
            return files.surahNames();
        case layout:
            return files.layoutDatabase();
        case juz:
            return files.juzMetadata();
        case hizb:
            return files.hizbMetadata();
        }
        return QString();
    };
    const auto errorWithBroken = [&](const std::vector<File>& broken) {
        QULExportBuilder::write(files, QULExportBuilder::Layout::twoPages);
        for (const File file : broken) {
            // A cut-off object breaks the JSON files, while the layout gets bytes that are not a
            // database.
            QULExportBuilder::writeBytes(pathOf(file), file == layout ? QByteArray(4096, 'x') : "{\"1\": ");
        }
        return importError([&] { QULSourceReader::read(files); });
    };
    const std::vector<File> cases[] = {
        {uthmani, ayahs},  {hizb, glyphs},
        {ayahs, layout},   {surahs, juz},
        {layout, juz},     {hizb, layout},
        {juz, hizb},       {glyphs, uthmani, ayahs, surahs, layout, juz, hizb},
        {uthmani, layout}, {glyphs, layout},
    };
    for (const std::vector<File>& broken : cases) {
        const File first = *std::min_element(broken.begin(), broken.end());
        SCOPED_TRACE(QFileInfo(pathOf(first)).fileName().toStdString());
        // The first file broken alone gives the expected error, so no message needs to be written
        // out. For hizb and glyphs together that file is glyphs, however the case lists them.
        const VarozaVmportError alone = errorWithBroken({first});
        EXPECT_TRUE(alone.detail.startsWith(QFileInfo(pathOf(first)).fileName())) << alone.what();
        EXPECT_EQ(errorWithBroken(broken), alone);
    }
}

TEST_F(QULSourceReaderTest, AnOutsideSchemaIsNotTrustedToRunFunctions) {
    // A view in the file that calls a function not marked harmless must not run while the file is read: the
    // reader reads only stored tables, and the schema is not trusted anyway.
    QULExportBuilder::executeSql(files.layoutDatabase(), uR"(
        ALTER TABLE pages RENAME TO raw_pages;
        CREATE VIEW pages AS SELECT page_number, line_number, line_type, is_centered, first_word_id,
            last_word_id, surah_number, fts3_tokenizer('simple') AS tokenizer FROM raw_pages;
    )"_qs);
    try {
        QULSourceReader::read(files);
        ADD_FAILURE() << "an untrusted view must not run";
    } catch (const VarozaVmportError& error) {
        EXPECT_EQ(error, VarozaVmportError::malformed(
                             u"qpc-v1-15-lines.db: skema memuat view \"pages\" yang tidak diterima"_qs));
    }
}

TEST_F(QULSourceReaderTest, VerseMappingsReadAsASurahAndTwoAyahNumbers) {
    struct Case {
        const char16_t* surah;
        const char16_t* range;
        std::optional<MushafAyahRange> expected; // none: malformed "verse_mapping: <surah> <range>"
    };
    // The ranges fit one rule: the text is cut at its dashes, pieces that are not numbers are
    // passed over, and exactly two numbers must be left. So "x-1-7" and "1--7" give 1 and 7, while
    // "5" has one number and "1-7-9" three. The order of the two is not checked: "7-1" is kept as
    // it is. A surah may carry a plus sign but no leading space.
    const Case cases[] = {
        {u"2", u"1-7", MushafAyahRange{2, 1, 7}},
        {u"2", u"-1-7", MushafAyahRange{2, 1, 7}},
        {u"2", u"x-1-7", MushafAyahRange{2, 1, 7}},
        {u"+2", u"7-1", MushafAyahRange{2, 7, 1}},
        {u"2", u"5", std::nullopt},
        {u"2", u"1-7-9", std::nullopt},
        {u"2", u"", std::nullopt},
        {u"two", u"1-7", std::nullopt},
        {u"2", u"1--7", MushafAyahRange{2, 1, 7}},
        {u" 2", u"1-7", std::nullopt},
    };
    for (const Case& c : cases) {
        const QString surah = QString::fromUtf16(c.surah);
        const QString range = QString::fromUtf16(c.range);
        SCOPED_TRACE((surah + u' ' + range).toStdString());
        QULExportBuilder::editRow(files.hizbMetadata(), u"2"_qs, [&](QJsonObject& row) {
            // Inserting replaces the mapping of the case before, so the export need not be written
            // again.
            row.insert(u"verse_mapping"_qs, QJsonObject{{surah, range}});
        });
        if (c.expected) {
            EXPECT_EQ(QULSourceReader::read(files).dataset.hizb[1].ranges, std::vector{*c.expected});
        } else {
            EXPECT_EQ(importError([&] { QULSourceReader::read(files); }),
                      VarozaVmportError::malformed(u"verse_mapping: "_qs + surah + u' ' + range));
        }
    }
}

TEST_F(QULSourceReaderTest, AVerseMappingNamingOneSurahTwiceIsMalformed) {
    struct Case {
        const char* name;
        QJsonObject mapping;
        // A member renamed in the written text, since a JSON object built in code cannot repeat a name.
        QByteArray renamedFrom, renamedTo;
    };
    // The first case becomes a true repetition once 777 is renamed in the file. In the second the
    // names differ as text, but both read as the number 2.
    const Case cases[] = {
        {"repeated member", {{u"2"_qs, u"1-3"_qs}, {u"777"_qs, u"4-5"_qs}}, "\"777\"", "\"2\""},
        {"two spellings of one number", {{u"+2"_qs, u"1-3"_qs}, {u"2"_qs, u"4-5"_qs}}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QULExportBuilder::editRow(files.hizbMetadata(), u"2"_qs,
                                  [&](QJsonObject& row) { row.insert(u"verse_mapping"_qs, c.mapping); });
        if (!c.renamedFrom.isEmpty()) {
            QFile file(files.hizbMetadata());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            QByteArray text = file.readAll();
            file.close();
            // The renamed text must occur once, or the replacement would change some other part of
            // the file too.
            ASSERT_EQ(text.count(c.renamedFrom), 1);
            QULExportBuilder::writeBytes(files.hizbMetadata(), text.replace(c.renamedFrom, c.renamedTo));
        }
        // The later member is the one reported. "2" sorts before "777" and "+2" before "2", so 4-5
        // is written last in both cases.
        EXPECT_EQ(importError([&] { QULSourceReader::read(files); }),
                  VarozaVmportError::malformed(u"verse_mapping: 2 4-5"_qs));
    }
}

TEST_F(QULSourceReaderTest, SectionsAreNumberedByJuzThenHizbAndSorted) {
    QULExportBuilder::editJson(files.hizbMetadata(), [](QJsonObject& rows) {
        QJsonObject second = rows.value(u"2"_qs).toObject();
        // Without a juz number this row falls back on its hizb number, 2.
        second.insert(u"juz_number"_qs, QJsonValue::Null); // null counts as absent
        second.insert(u"verse_mapping"_qs, QJsonObject{{u"3"_qs, u"1-2"_qs}, {u"2"_qs, u"4-5"_qs}});
        QJsonObject first = rows.value(u"1"_qs).toObject();
        // This row carries both numbers and the juz number goes first, so it becomes section 1,
        // not 3.
        first.insert(u"hizb_number"_qs, 3);
        first.insert(u"juz_number"_qs, 1);
        // Under these names section 2 stands before section 1 in the file, so the order below must
        // come from sorting.
        rows = QJsonObject{{u"a"_qs, second}, {u"b"_qs, first}};
    });
    const std::vector<MushafSection> hizb = QULSourceReader::read(files).dataset.hizb;
    ASSERT_EQ(hizb.size(), 2u);
    EXPECT_EQ(hizb[0].number, 1);
    EXPECT_EQ(hizb[1].number, 2);
    EXPECT_EQ(hizb[1].ranges, (std::vector<MushafAyahRange>{{2, 4, 5}, {3, 1, 2}}));

    // With neither number left the row cannot be placed, and the read fails rather than make one
    // up.
    QULExportBuilder::editRow(files.juzMetadata(), u"1"_qs,
                              [](QJsonObject& row) { row.remove(u"juz_number"_qs); });
    EXPECT_EQ(importError([&] { QULSourceReader::read(files); }),
              VarozaVmportError::malformed(u"nomor juz/hizb hilang"_qs));
}

TEST_F(QULSourceReaderTest, EmptyFilesGiveEmptyLists) {
    for (const QString& path : {files.glyphCodes(), files.uthmani(), files.ayahMetadata(), files.surahNames(),
                                files.juzMetadata(), files.hizbMetadata()}) {
        QULExportBuilder::writeBytes(path, "{}");
    }
    const MushafDataset dataset = QULSourceReader::read(files).dataset;
    EXPECT_TRUE(dataset.words.empty());
    EXPECT_TRUE(dataset.ayahs.empty());
    EXPECT_TRUE(dataset.surahs.empty());
    EXPECT_TRUE(dataset.juz.empty());
    EXPECT_TRUE(dataset.hizb.empty());
    // The lines still name word ids although there are no words, so reading does not check the
    // ranges against the words.
    EXPECT_EQ(dataset.lines.size(), 16u);
}

TEST_F(QULSourceReaderTest, WordRecordsMustAgreeAndRebuildTheirLocation) {
    using Edit = std::function<void(const QULSourceFiles&)>;
    const auto edit = [](bool glyphs, const char16_t* key, const char16_t* member, QJsonValue value) -> Edit {
        // Captured by value, because the returned function runs after this call has ended. The
        // pointers stay valid as they point to string literals.
        return [=](const QULSourceFiles& f) {
            QULExportBuilder::editRow(glyphs ? f.glyphCodes() : f.uthmani(), QString::fromUtf16(key),
                                      [&](QJsonObject& r) { r.insert(QString::fromUtf16(member), value); });
        };
    };
    const auto rename = [](bool glyphs, const char16_t* from, const char16_t* to) -> Edit {
        return [=](const QULSourceFiles& f) {
            QULExportBuilder::editJson(glyphs ? f.glyphCodes() : f.uthmani(), [&](QJsonObject& rows) {
                // The row moves to another key with its content unchanged, so key and location
                // then disagree.
                rows.insert(QString::fromUtf16(to), rows.take(QString::fromUtf16(from)));
            });
        };
    };
    struct Case {
        const char* name;
        Edit damage;
        VarozaVmportError expected;
    };
    const auto mismatch = [](const char16_t* location) {
        return VarozaVmportError::inconsistent(u"id atau lokasi kata tidak cocok: "_qs +
                                               QString::fromUtf16(location));
    };
    const VarozaVmportError keys =
        VarozaVmportError::inconsistent(u"kunci kata glyph dan uthmani tidak sama"_qs);
    const Case cases[] = {
        {"uthmani surah written 01", edit(false, u"1:2:1", u"surah", u"01"_qs), mismatch(u"1:2:1")},
        {"ids differ", edit(false, u"2:5:9", u"id", 78), mismatch(u"2:5:9")},
        {"glyph location differs", edit(true, u"1:7:3", u"location", u"1:7:4"_qs), mismatch(u"1:7:3")},
        {"uthmani location differs", edit(false, u"1:7:3", u"location", u"1:7:03"_qs), mismatch(u"1:7:3")},
        {"word is not a number",
         [&](const QULSourceFiles& f) {
             // Both files get the same wrong value, so they agree with each other and only
             // rebuilding the location from its numbers can fail.
             edit(true, u"1:3:2", u"word", u"two"_qs)(f);
             edit(false, u"1:3:2", u"word", u"two"_qs)(f);
         },
         mismatch(u"1:3:2")},
        {"member named 001:1:1",
         [&](const QULSourceFiles& f) {
             // Key, surah and location are changed alike in both files and match as text. The
             // numbers, however, rebuild to 1:1:1, which is not 001:1:1.
             for (bool glyphs : {true, false}) {
                 rename(glyphs, u"1:1:1", u"001:1:1")(f);
                 edit(glyphs, u"001:1:1", u"surah", u"001"_qs)(f);
                 edit(glyphs, u"001:1:1", u"location", u"001:1:1"_qs)(f);
             }
         },
         mismatch(u"001:1:1")},
        {"uthmani lacks a word",
         [](const QULSourceFiles& f) {
             QULExportBuilder::editJson(f.uthmani(), [](QJsonObject& rows) { rows.remove(u"2:1:2"_qs); });
         },
         keys},
        {"glyph codes name another word", rename(true, u"2:1:2", u"2:1:3"), keys},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QULExportBuilder::write(files, QULExportBuilder::Layout::twoPages);
        c.damage(files);
        EXPECT_EQ(importError([&] { QULSourceReader::read(files); }), c.expected);
    }
}

} // namespace

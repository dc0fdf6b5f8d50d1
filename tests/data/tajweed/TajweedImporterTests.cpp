/*
 * Runs small JSON exports through the importer into an SQLite store in a temporary folder, then
 * checks both the returned result and what the store holds afterwards. The fixture supplies the
 * store, a table from word location to word id and a fixed time; a test writes an export folder
 * and hands its paths to the run helper. Normal outcomes come back as a result value, while
 * refused input and store failures arrive as exceptions. Several tests import twice, because the
 * second run depends on the digest and revision that the first one left in the store.
 */
#include "data/mushaf/VarozaVmportError.h"
#include "data/tajweed/SQLiteTajweedStore.h"
#include "data/tajweed/TajweedImporter.h"
#include "support/TajweedFixtures.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace tarvilo;
using tarvilo::test::TajweedExportBuilder;

namespace {

// Members are destroyed in reverse order, so the store is released before the temporary folder
// that holds its database is removed. Keep dir declared ahead of store.
class TajweedImporterTest : public testing::Test {
protected:
    void SetUp() override {
        store = std::make_shared<SQLiteTajweedStore>(dir.filePath(u"tajweed.sqlite"_qs), false);
        // Ids 1 to 4 belong to 1:1:1 to 1:1:4. The standard export has no 1:1:4, which leaves that
        // location free for tests that need one more known word.
        for (qint64 id = 1; id <= 4; ++id) {
            wordIds.insert(u"1:1:%1"_qs.arg(id), id);
        }
        // The id 9 does not follow on from 4, so a word id worked out by counting words instead of
        // looking up the location would be noticed.
        wordIds.insert(u"1:2:1"_qs, 9);
    }

    static TajweedExportBuilder exportFile() {
        TajweedExportBuilder builder;
        // The word of the second verse is added ahead of the first verse's words. Three of the
        // four words carry rules, with 1 + 2 + 2 = 5 spans between them; 1:1:2 is plain text.
        builder.word(u"1:2:1"_qs, u"<rule class=ghunnah>نّ</rule>ا"_qs)
            .word(u"1:1:1"_qs, u"<rule class=ham_wasl>ٱ</rule>ل<rule class=laam_shamsiyah>ر</rule>"_qs)
            .word(u"1:1:2"_qs, u"بِسْمِ"_qs)
            .word(u"1:1:3"_qs, u"<rule class=madda_normal>ا</rule><rule class=madda_normal>و</rule>"_qs);
        return builder;
    }

    TajweedImportResult run(const TajweedSourceFiles& files, bool force = false) {
        // A new importer is built for each call, so whatever one run knows about an earlier one
        // must come from the store.
        return TajweedImporter(store).importQUL(files, wordIds, force, now);
    }

    QString exportFolder() const { return dir.filePath(u"export"_qs); }

    QTemporaryDir dir;
    std::shared_ptr<SQLiteTajweedStore> store;
    QHash<QString, qint64> wordIds;
    const QDateTime now{QDate(2025, 1, 2), QTime(3, 4, 5), QTimeZone::utc()};
};

TEST_F(TajweedImporterTest, ImportsAndSummarises) {
    const TajweedSourceFiles files = exportFile().write(exportFolder());
    // Four words, three of them with at least one span, five spans, then the spans per class. The
    // two madda_normal spans sit on the same word and are both counted.
    const TajweedImportSummary expected{
        4,
        3,
        5,
        {{u"ghunnah"_qs, 1}, {u"ham_wasl"_qs, 1}, {u"laam_shamsiyah"_qs, 1}, {u"madda_normal"_qs, 2}}};
    EXPECT_EQ(run(files), TajweedImportResult::imported(expected));

    const std::optional<TajweedSourceRecord> source = store->source();
    ASSERT_TRUE(source);
    EXPECT_EQ(source->fileName, u"qpc-hafs-tajweed.json"_qs);
    QFile file(files.words);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The digest is taken over the raw bytes of the words file and kept as lowercase hex, so a
    // change of layout alone would also give another digest.
    EXPECT_EQ(source->md5,
              QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex()));
    EXPECT_EQ(source->importedAt, now);
    // This is the revision a run records. The next test stores 1 in its place to make the same
    // file count as outdated.
    EXPECT_EQ(store->importRevision(), 2);

    const std::optional<TajweedWord> word = store->word(qint64(1));
    ASSERT_TRUE(word);
    EXPECT_EQ(word->text, u"ٱلر"_qs);
    // Ranges are half open and count from the start of the plain text: the first letter is 0 to 1,
    // the unmarked second letter is skipped, and the third is 2 to 3.
    EXPECT_EQ(word->spans,
              (std::vector<TajweedSpan>{{u"1:1:1"_qs, 0, 1, TajweedSourceClass::hamWasl},
                                        {u"1:1:1"_qs, 2, 3, TajweedSourceClass::laamShamsiyah}}));
    EXPECT_EQ(store->word(qint64(9))->location, u"1:2:1"_qs);
    // A word without rules is still stored, with an empty span list, rather than left out.
    EXPECT_TRUE(store->word(qint64(2))->spans.empty());
}

TEST_F(TajweedImporterTest, UnchangedFileIsCurrentUnlessForcedOrRevisionDiffers) {
    const TajweedSourceFiles files = exportFile().write(exportFolder());
    const TajweedImportResult first = run(files);
    ASSERT_TRUE(first.summary());
    EXPECT_EQ(run(files), TajweedImportResult::alreadyCurrent());
    // Force gets past the digest and revision check, and importing the same file again gives the
    // same summary as the first time.
    EXPECT_EQ(run(files, true), first);

    // Another revision with the same digest imports again.
    const std::optional<TajweedSourceRecord> source = store->source();
    // Empties the store but keeps the source record, so the digest still matches and just the
    // revision, 1 instead of 2, differs. The four words counted below therefore prove a real
    // import.
    store->replaceAll(TajweedDataset{}, *source, 1);
    EXPECT_EQ(run(files), first);
    EXPECT_EQ(store->wordCount(), 4);

    // A changed file imports again.
    const TajweedSourceFiles changed =
        TajweedExportBuilder().word(u"1:1:4"_qs, u"x"_qs).write(exportFolder());
    // The new export replaces the old one in the same folder. Its single word has no rules, hence
    // one word, no tagged words, no spans and an empty class table.
    EXPECT_EQ(run(changed), TajweedImportResult::imported(TajweedImportSummary{1, 0, 0, {}}));
}

TEST_F(TajweedImporterTest, MissingFileIsNoSource) {
    // Nothing has been written to the export folder. A missing file is an ordinary result, not an
    // exception, and leaves no source record behind.
    EXPECT_EQ(run(TajweedSourceFiles(exportFolder())), TajweedImportResult::noSource());
    EXPECT_EQ(store->source(), std::nullopt);
}

TEST_F(TajweedImporterTest, RefusedFilesWriteNothing) {
    struct Case {
        const char* name;
        QByteArray json;
        VarozaVmportError error;
    };
    const QString file = u"qpc-hafs-tajweed.json: "_qs;
    // Puts the three strings into the JSON unescaped, so a text passed here must not contain
    // quotes or backslashes.
    const auto entry = [](const char* key, const char* location, const QString& text) {
        return QByteArray("\"") + key + "\":{\"location\":\"" + location + "\",\"text\":\"" + text.toUtf8() +
               "\"}";
    };
    // None of these seven locations is in the id table. The expected message gives the full count
    // but lists five in text order, where 1:10:1 comes before 1:1:1:1 because '0' sorts before
    // ':'. That leaves out 2:1:1 and x:1:1.
    TajweedExportBuilder seven;
    for (const char* key : {"1:1:9", "1:10:1", "1:2:9", "x:1:1", "1:1", "2:1:1", "1:1:1:1"}) {
        seven.word(QString::fromLatin1(key), u"a"_qs);
    }
    // An error with an empty detail stands for a message that is not compared word for word. The
    // markup error names the word but not the file, unlike the other errors found while reading
    // entries.
    const Case cases[] = {
        {"not json", "{\"1:1:1\":", VarozaVmportError::malformed({})},
        {"array", "[]", VarozaVmportError::malformed(file + u"isi bukan objek JSON"_qs)},
        {"value not an object", "{\"1:1:1\":3}",
         VarozaVmportError::malformed(file + u"nilai kunci 1:1:1 bukan objek"_qs)},
        {"no text", "{\"1:1:1\":{\"location\":\"1:1:1\"}}",
         VarozaVmportError::malformed(file + u"kunci 1:1:1: anggota \"text\" tidak ada"_qs)},
        {"location a number", "{\"1:1:1\":{\"location\":1,\"text\":\"a\"}}",
         VarozaVmportError::malformed(file + u"kunci 1:1:1: anggota \"location\" bukan teks"_qs)},
        {"key and location differ", "{" + entry("1:1:1", "1:1:2", u"a"_qs) + "}",
         VarozaVmportError::inconsistent(file + u"kunci 1:1:1 berbeda dari location 1:1:2"_qs)},
        {"bad markup", "{" + entry("1:1:2", "1:1:2", u"<b>"_qs) + "}",
         VarozaVmportError::malformed(u"tajwid 1:1:2: tag tak dikenal di posisi 0"_qs)},
        {"unknown class", "{" + entry("1:1:3", "1:1:3", u"<rule class=izhar>a</rule>"_qs) + "}",
         VarozaVmportError::inconsistent(file + u"kelas tajwid tidak dikenal 'izhar' (kata 1:1:3)"_qs)},
        {"seven unknown locations", seven.json(),
         VarozaVmportError::inconsistent(
             u"7 lokasi kata tajwid tidak ada di data kata (contoh: 1:1, 1:10:1, 1:1:1:1, 1:1:9, 1:2:9)"_qs)},
        // Keys are visited in text order: the first failing key decides.
        {"first failure wins",
         "{" + entry("1:1:3", "1:1:3", u"<b>"_qs) + "," + entry("1:1:2", "1:1:9", u"a"_qs) + "}",
         VarozaVmportError::inconsistent(file + u"kunci 1:1:2 berbeda dari location 1:1:9"_qs)},
    };
    // A good import comes first, so that a refused file has earlier content it could damage.
    run(exportFile().write(exportFolder()));
    const std::optional<TajweedSourceRecord> before = store->source();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TajweedSourceFiles files = TajweedExportBuilder::writeBytes(exportFolder(), c.json);
        try {
            // Forced, so that an "already current" answer can never take the place of the refusal.
            run(files, true);
            ADD_FAILURE() << "imported";
        } catch (const VarozaVmportError& error) {
            // For text that is not JSON, the check covers the error kind and the file name at the
            // start of the message, and leaves the rest of the wording open.
            if (c.error.detail.isEmpty()) {
                EXPECT_EQ(error.kind, VarozaVmportError::Kind::malformed);
                EXPECT_TRUE(error.detail.startsWith(file)) << error.what();
            } else {
                EXPECT_EQ(error, c.error) << error.detail.toStdString();
            }
        }
        // The record holds the digest of the last imported file, so it would change if a refused
        // file had been recorded.
        EXPECT_EQ(store->source(), before);
        EXPECT_EQ(store->wordCount(), 4);
    }
}

TEST_F(TajweedImporterTest, StoreFailureWhileWritingKeepsTheOldContent) {
    run(exportFile().write(exportFolder()));
    // Two locations on one word id break the word table's key inside the transaction.
    wordIds.insert(u"1:1:4"_qs, 1);
    // The added word changes the digest, so this run reaches the store without force. The file
    // itself is valid; the clash comes from the id table, where 1:1:4 now shares id 1 with 1:1:1.
    const TajweedSourceFiles files = exportFile().word(u"1:1:4"_qs, u"z"_qs).write(exportFolder());
    EXPECT_THROW(run(files), SQLiteStoreError);
    // The failed write is undone as a whole: the four earlier words are back, including the text
    // of the word whose id clashed.
    EXPECT_EQ(store->wordCount(), 4);
    EXPECT_EQ(store->word(qint64(1))->text, u"ٱلر"_qs);
}

} // namespace

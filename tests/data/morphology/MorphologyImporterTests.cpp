/*
 * Runs the morphology importer on small generated export files and checks what reaches the SQLite
 * store. An import reads three files, for roots, lemmas and stems, ties each word location to an
 * id from a word map, and replaces the store's content together with a record of each source file.
 * Those records decide whether a later import can be skipped. Failure tests first import an intact
 * sample, then damage the files or the map and check that the earlier content is still there.
 */
#include "data/morphology/MorphologyImporter.h"
#include "data/morphology/SQLiteMorphologyStore.h"
#include "data/mushaf/VarozaVmportError.h"
#include "data/storage/FileDigest.h"
#include "support/MorphologyExportBuilder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <functional>
#include <gtest/gtest.h>

using namespace tarvilo;
using test::MorphologyExportBuilder;
using Damage = MorphologyExportBuilder::Damage;

namespace {

// The values are positional, so they must follow the field order of the summary. They describe the
// unmodified sample export and change whenever the sample does.
const MorphologyImportSummary kSampleMorphologySummary{3, 4, 2, 7, 6, 6, 3};

class MorphologyImporterTest : public testing::Test {
protected:
    MorphologyImporterTest()
        : files(dir.filePath(u"export"_qs)),
          store(std::make_shared<SQLiteMorphologyStore>(dir.filePath(u"morphology.sqlite"_qs), false)),
          importer(store) {}

    // Runs the importer at the fixture's current time. Unless a test passes its own map, each
    // location in the sample has a word id.
    MorphologyImportResult
    import(bool force = false,
           const QHash<QString, qint64>& wordIds = MorphologyExportBuilder::sampleWordIds()) {
        return importer.importQUL(files, wordIds, force, now);
    }

    // Declared first because the constructor builds the export and store paths from it, and so
    // that it is destroyed last, after the importer and the store have let go of the database.
    QTemporaryDir dir;
    MorphologySourceFiles files;
    std::shared_ptr<SQLiteMorphologyStore> store;
    MorphologyImporter importer;
    // A fixed time makes the recorded import time comparable. Tests move it forward to tell a
    // second import from the first.
    QDateTime now = QDateTime(QDate(2024, 6, 1), QTime(9, 30), QTimeZone::utc());
};

TEST_F(MorphologyImporterTest, ImportsTheSampleThenIsCurrentUntilForced) {
    MorphologyExportBuilder::sample().write(files);
    EXPECT_EQ(import(), MorphologyImportResult::imported(kSampleMorphologySummary));

    // Entities in ascending id (text ids count as numbers), counts read as integers or absent.
    std::vector<qint64> rootIds;
    for (const MorphologyRoot& root : store->allRoots()) {
        rootIds.push_back(root.id);
    }
    EXPECT_EQ(rootIds, (std::vector<qint64>{1, 2, 3}));
    // The two missing counts come back as absent, not as zero.
    EXPECT_EQ(store->root(3), (MorphologyRoot{3, u"ق و ل"_qs, u"q w l"_qs, std::nullopt, std::nullopt}));
    EXPECT_EQ(store->lemma(12), (MorphologyLemma{12, u"عَلِمَ"_qs, u"علم"_qs, 2, std::nullopt}));
    EXPECT_TRUE(store->lemma(13));
    // A word with a root only keeps two absent ids.
    const std::optional<WordMorphology> rootOnly = store->morphologyOfWordLocation(u"1:2:3"_qs);
    ASSERT_TRUE(rootOnly);
    EXPECT_EQ(rootOnly->wordId, 7);
    EXPECT_EQ(rootOnly->root->id, 2);
    EXPECT_FALSE(rootOnly->lemma);
    EXPECT_FALSE(rootOnly->stem);
    const std::optional<WordMorphology> first = store->morphologyOfWordId(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->location, u"1:1:1"_qs);
    EXPECT_EQ(first->stem->id, 20);
    EXPECT_EQ(store->wordsWithStem(21), (std::vector{MorphologyWordRef{2, 1, 1, 2, u"1:1:2"_qs}}));
    EXPECT_FALSE(store->morphologyOfWordLocation(u"1:2:4"_qs));

    std::vector<MorphologySourceRecord> expected;
    // The store lists its sources as lemma, root, stem, so the expected records are built in that
    // order. Each holds the bare file name, the MD5 of the file and the import time.
    for (const auto& [kind, path] :
         {std::pair(MorphologyKind::lemma, files.lemma), std::pair(MorphologyKind::root, files.root),
          std::pair(MorphologyKind::stem, files.stem)}) {
        expected.push_back({kind, QFileInfo(path).fileName(), FileDigest::md5(path), now});
    }
    EXPECT_EQ(store->sources(), expected);
    EXPECT_EQ(expected[1].fileName, u"word-root.db"_qs);

    // The files have not changed since the records were written, so nothing is imported.
    EXPECT_EQ(import(), MorphologyImportResult::alreadyCurrent());
    // Without the shift, a forced import that left the old records in place would look the same as
    // one that rewrote them.
    now = now.addSecs(60);
    EXPECT_EQ(import(true), MorphologyImportResult::imported(kSampleMorphologySummary));
    EXPECT_EQ(store->sources().front().importedAt, now);
}

TEST_F(MorphologyImporterTest, AStoreLackingOneKindIsImportedAgain) {
    MorphologyExportBuilder::sample().write(files);
    ASSERT_TRUE(import().summary());
    std::vector<MorphologySourceRecord> twoKinds = store->sources();
    // Drops the stem record, the last of the three. The two that remain still match their files,
    // so only the missing kind can trigger the import.
    twoKinds.pop_back();
    store->replaceAll(MorphologyDataset{}, twoKinds);
    EXPECT_EQ(import(), MorphologyImportResult::imported(kSampleMorphologySummary));
    EXPECT_EQ(store->sources().size(), 3u);
}

TEST_F(MorphologyImporterTest, NoReadableFileIsNoSource) {
    // With none of the files present the result is a plain value, not an exception, and forcing
    // makes no difference. If just some are missing, the import throws instead.
    EXPECT_EQ(import(true), MorphologyImportResult::noSource());
    EXPECT_TRUE(store->sources().empty());
}

TEST_F(MorphologyImporterTest, ReferencesAreExactlyThreeDecimalIntegers) {
    EXPECT_EQ(MorphologyImporter::reference(u"2:255:3"_qs, 9),
              (MorphologyWordRef{9, 2, 255, 3, u"2:255:3"_qs}));
    // Signs and leading zeros pass at this level: "03" gives 3 and "-1" is not checked for range.
    // The reference keeps the location text exactly as given.
    EXPECT_EQ(MorphologyImporter::reference(u"+2:-1:03"_qs, 4),
              (MorphologyWordRef{4, 2, -1, 3, u"+2:-1:03"_qs}));
    // The refused forms are too few or too many pieces, an empty piece, a letter, a space inside a
    // piece, an empty text and a number beyond 64 bits.
    for (const QString& location : {u"2:255"_qs, u"2:255:3:1"_qs, u"2::3"_qs, u"2:x:3"_qs, u"2: 5:3"_qs,
                                    u""_qs, u"2:255:99999999999999999999"_qs}) {
        EXPECT_FALSE(MorphologyImporter::reference(location, 1)) << location.toStdString();
    }
}

// Each case damages the sample export or the word map and must fail with exactly this error, leaving the
// store's content and source records as the previous import wrote them.
TEST_F(MorphologyImporterTest, RefusedImportsNameTheCaseAndLeaveTheStoreAsItWas) {
    using Edit = std::function<void(MorphologyExportBuilder&, QHash<QString, qint64>&)>;
    // The returned lambda outlives this call, so it has to capture kind and damage by value.
    const auto damaged = [](MorphologyKind kind, Damage damage) -> Edit {
        return
            [=](MorphologyExportBuilder& builder, QHash<QString, qint64>&) { builder.damage(kind, damage); };
    };
    // Puts the given location on the first root link of the sample. All other links stay valid,
    // which is why these cases report exactly one location.
    const auto rootLocation = [](const QString& location) -> Edit {
        return [=](MorphologyExportBuilder& builder, QHash<QString, qint64>& wordIds) {
            builder.root.links.front().location = location;
            // Malformed keys are in the word map, so they fail for their form alone.
            wordIds.insert(u"2:255"_qs, 100);
            wordIds.insert(u"2:255:3:1"_qs, 101);
            wordIds.insert(u"2::3"_qs, 102);
            wordIds.insert(u"2:x:3"_qs, 103);
        };
    };
    using Kind = VarozaVmportError::Kind;
    using MK = MorphologyKind;
    // The kind and the complete detail text are both compared, so a change of wording in the
    // importer needs the same change here.
    struct Case {
        const char* name;
        Edit edit;
        Kind kind;
        QString detail;
    };
    // Malformed stands for files, tables, columns or ids that cannot be read. Inconsistent stands
    // for readable data that contradicts itself, such as a duplicate id, or that does not fit the
    // word map. The first link points at word 1:1:1, which several messages name. "1:01:1" has
    // three valid numbers but is looked up by its text, which the map does not hold. With an empty
    // map all 7 locations are missing, and the message lists only the first five.
    const Case cases[] = {
        {"not a database", damaged(MK::root, Damage::notADatabase), Kind::malformed,
         u"word-root.db: file is not a database"_qs},
        {"no roots table", damaged(MK::root, Damage::missingEntityTable), Kind::malformed,
         u"word-root.db: no such table: roots"_qs},
        {"no stem_words table", damaged(MK::stem, Damage::missingLinkTable), Kind::malformed,
         u"word-stem.db: no such table: stem_words"_qs},
        {"missing column", damaged(MK::lemma, Damage::missingColumn), Kind::malformed,
         u"word-lemma.db: no such column: uniq_words_count"_qs},
        {"text root id", damaged(MK::root, Damage::nonNumericId), Kind::malformed,
         u"word-root.db: id root bukan angka"_qs},
        {"null lemma id", damaged(MK::lemma, Damage::nullId), Kind::malformed,
         u"word-lemma.db: id lemmas bukan angka"_qs},
        {"real stem id", damaged(MK::stem, Damage::realId), Kind::malformed,
         u"word-stem.db: id stems bukan angka"_qs},
        {"root id beyond 64 bits", damaged(MK::root, Damage::hugeId), Kind::malformed,
         u"word-root.db: id root bukan angka"_qs},
        {"duplicate root id", damaged(MK::root, Damage::duplicateId), Kind::inconsistent,
         u"word-root.db: id root ganda"_qs},
        {"duplicate lemma id", damaged(MK::lemma, Damage::duplicateId), Kind::inconsistent,
         u"word-lemma.db: id lemmas ganda"_qs},
        {"dangling root link", damaged(MK::root, Damage::danglingLink), Kind::inconsistent,
         u"word-root.db: root_words merujuk id 999 yang tidak ada (kata 1:1:1)"_qs},
        {"stem link without id", damaged(MK::stem, Damage::nullLink), Kind::inconsistent,
         u"word-stem.db: stem_words merujuk id kosong yang tidak ada (kata 1:1:1)"_qs},
        {"location twice", damaged(MK::lemma, Damage::locationTwice), Kind::inconsistent,
         u"word-lemma.db: kata 1:1:1 punya lebih dari satu entri di lemma_words"_qs},
        {"two pieces", rootLocation(u"2:255"_qs), Kind::inconsistent,
         u"1 lokasi kata morfologi tidak ada di data kata (contoh: 2:255)"_qs},
        {"four pieces", rootLocation(u"2:255:3:1"_qs), Kind::inconsistent,
         u"1 lokasi kata morfologi tidak ada di data kata (contoh: 2:255:3:1)"_qs},
        {"empty piece", rootLocation(u"2::3"_qs), Kind::inconsistent,
         u"1 lokasi kata morfologi tidak ada di data kata (contoh: 2::3)"_qs},
        {"letter", damaged(MK::root, Damage::malformedLocation), Kind::inconsistent,
         u"1 lokasi kata morfologi tidak ada di data kata (contoh: 2:x:3)"_qs},
        {"leading zero", rootLocation(u"1:01:1"_qs), Kind::inconsistent,
         u"1 lokasi kata morfologi tidak ada di data kata (contoh: 1:01:1)"_qs},
        {"empty word map", [](MorphologyExportBuilder&, QHash<QString, qint64>& wordIds) { wordIds.clear(); },
         Kind::inconsistent,
         u"7 lokasi kata morfologi tidak ada di data kata (contoh: 1:1:1, 1:1:2, 1:1:3, 1:1:4, 1:2:1)"_qs},
        {"text order",
         [](MorphologyExportBuilder& builder, QHash<QString, qint64>& wordIds) {
             // Stem 20 exists in the sample, so the link is valid and only its location is
             // unknown. The examples are sorted as text: "1:10:1" comes before "1:2:1" because '1'
             // sorts before '2', though verse 10 follows verse 2.
             builder.stem.links.push_back({qint64(20), u"1:10:1"_qs});
             wordIds.remove(u"1:2:1"_qs);
             wordIds.remove(u"1:2:2"_qs);
         },
         Kind::inconsistent,
         u"3 lokasi kata morfologi tidak ada di data kata (contoh: 1:10:1, 1:2:1, 1:2:2)"_qs},
    };

    // The intact import gives the store content that every refused import below has to leave
    // alone.
    MorphologyExportBuilder::sample().write(files);
    ASSERT_EQ(import(), MorphologyImportResult::imported(kSampleMorphologySummary));
    const std::vector<MorphologySourceRecord> sources = store->sources();
    const std::vector<MorphologyRoot> roots = store->allRoots();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Builder and word map start fresh for each case, so the damage of one case cannot cause
        // the error of the next.
        MorphologyExportBuilder builder = MorphologyExportBuilder::sample();
        QHash<QString, qint64> wordIds = MorphologyExportBuilder::sampleWordIds();
        c.edit(builder, wordIds);
        builder.write(files);
        // The import is forced because a case such as the empty word map changes nothing in the
        // export, and could otherwise end as already current without reaching the check.
        try {
            import(true, wordIds);
            ADD_FAILURE() << "the import must fail";
        } catch (const VarozaVmportError& error) {
            EXPECT_EQ(error, VarozaVmportError(c.kind, c.detail)) << error.what();
        }
        // Sources, roots and stem links are checked after each case, so a partial write is pinned
        // to the case that caused it.
        EXPECT_EQ(store->sources(), sources);
        EXPECT_EQ(store->allRoots(), roots);
        EXPECT_EQ(store->linkedWordCount(MorphologyKind::stem), kSampleMorphologySummary.stemLinks);
    }
}

TEST_F(MorphologyImporterTest, MissingFilesAreNamedInKindOrder) {
    MorphologyExportBuilder::sample().write(files);
    QFile::remove(files.lemma);
    QFile::remove(files.stem);
    try {
        import();
        ADD_FAILURE() << "two missing files must fail";
    } catch (const VarozaVmportError& error) {
        // Both missing files are reported in one error, so a user need not fix them one at a time.
        EXPECT_EQ(error, VarozaVmportError::unreadableFile(u"word-lemma.db, word-stem.db"_qs));
    }
    // Writes the full export again, so that only the root file is missing in the second half.
    MorphologyExportBuilder::sample().write(files);
    QFile::remove(files.root);
    EXPECT_THROW(
        {
            try {
                import();
            } catch (const VarozaVmportError& error) {
                EXPECT_EQ(error, VarozaVmportError::unreadableFile(u"word-root.db"_qs));
                // Thrown again so that the surrounding EXPECT_THROW sees it. The inner handler
                // alone would pass silently if the import did not fail at all.
                throw;
            }
        },
        VarozaVmportError);
    EXPECT_TRUE(store->sources().empty());
}

TEST_F(MorphologyImporterTest, AnOutsideSchemaIsNotTrustedToRunFunctions) {
    MorphologyExportBuilder::sample().write(files);
    // The view takes the table's name and offers the same columns, so a query for the roots would
    // find all it asks for and call the function while reading. The connection is a temporary and
    // closes before the import opens the file.
    SQLiteConnection(files.root, false)
        .execute(u"ALTER TABLE roots RENAME TO raw_roots;"
                 "CREATE VIEW roots AS SELECT id, arabic_trilateral, english_trilateral, words_count, "
                 "fts3_tokenizer('simple') AS uniq_words_count FROM raw_roots;"_qs);
    try {
        import();
        ADD_FAILURE() << "an untrusted view must not run";
    } catch (const VarozaVmportError& error) {
        EXPECT_EQ(error.kind, VarozaVmportError::Kind::malformed);
        EXPECT_TRUE(error.detail.startsWith(u"word-root.db: "_qs)) << error.what();
        // The message names the view, which shows that the schema was refused for containing it
        // and not because the function call failed.
        EXPECT_TRUE(error.detail.contains(u"skema memuat view \"roots\" yang tidak diterima"_qs))
            << error.what();
    }
}

TEST_F(MorphologyImporterTest, AStoreFailureWhileWritingIsRethrownAndKeepsTheOldContent) {
    MorphologyExportBuilder::sample().write(files);
    ASSERT_TRUE(import().summary());
    const std::vector<MorphologySourceRecord> sources = store->sources();
    // Two locations resolving to one word id break the store's key.
    QHash<QString, qint64> wordIds = MorphologyExportBuilder::sampleWordIds();
    // Word id 1 already belongs to 1:1:1. The export and the map pass the importer's own checks,
    // so the conflict first appears when the store writes.
    wordIds.insert(u"1:2:3"_qs, 1);
    // The store's error type comes through unchanged; it is not turned into the error used for bad
    // source files.
    EXPECT_THROW(import(true, wordIds), SQLiteStoreError);
    EXPECT_EQ(store->sources(), sources);
    // The earlier id 7 is still in place, so the failed replacement was undone as a whole.
    EXPECT_EQ(store->morphologyOfWordLocation(u"1:2:3"_qs)->wordId, 7);
}

} // namespace

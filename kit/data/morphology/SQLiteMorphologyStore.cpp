/*
 * Keeps the morphology in five SQLite tables behind one connection that the queries share.
 * replaceAll rewrites the tables in a single transaction, while the reading methods run their
 * queries inside `connection_.locked`. A word lookup reads the word's row first and then follows
 * its ids through root, lemma and stem; word lists go through words, and counts through countOf,
 * with the column or table chosen by kind. SQL text and row mappers are matched by column
 * position, so they must be changed together.
 */
#include "data/morphology/SQLiteMorphologyStore.h"

#include "data/storage/SecondsSince1970.h"

#include <QTimeZone>
#include <cmath>

namespace tarvilo {

namespace {

// Serves both the SELECTs and the INSERT for roots. Its order must match the indexes in
// rootFromRow and the value list in replaceAll.
const QString kRootColumns =
    QStringLiteral("id, arabic_trilateral, english_trilateral, words_count, uniq_words_count");
// Shared by the lemma and stem tables, which have the same columns, and read by entityFromRow.
const QString kEntityColumns = QStringLiteral("id, text, text_clean, words_count, uniq_words_count");
// The prefix requires that the query name word_morphology as `w`.
const QString kWordRefColumns = QStringLiteral("w.word_id, w.location, w.surah, w.ayah, w.position");

MorphologyRoot rootFromRow(const SQLiteRow& row) {
    return MorphologyRoot{row.int64(0), row.string(1), row.string(2), row.optionalInt(3), row.optionalInt(4)};
}

// Fits a type whose first five fields are id, two texts and two optional counts in this order, as
// in MorphologyLemma and MorphologyStem.
template <class Entity> Entity entityFromRow(const SQLiteRow& row) {
    return Entity{row.int64(0), row.string(1), row.string(2), row.optionalInt(3), row.optionalInt(4)};
}

MorphologyWordRef wordRefFromRow(const SQLiteRow& row) {
    // Location is the second column but the last field, hence the index 1 at the end: the row 7,
    // "1:2:3", 1, 2, 3 becomes word 7 with surah 1, ayah 2, position 3.
    return MorphologyWordRef{row.int64(0), row.int64(2), row.int64(3), row.int64(4), row.string(1)};
}

/// The first mapped row, or none.
template <class Map>
auto first(SQLiteConnection& connection, const QString& sql, const std::vector<SQLiteValue>& values,
           Map&& map) -> std::optional<std::invoke_result_t<Map&, const SQLiteRow&>> {
    // Steps once and ignores further rows. The row belongs to the statement, which ends with this
    // function, so `map` has to return a value that owns its data.
    SQLiteStatement statement = connection.prepare(sql, values);
    if (!statement.step()) {
        return std::nullopt;
    }
    return map(statement.row());
}

/// The word table's column that links a word to an entity of `kind`.
QString linkColumn(MorphologyKind kind) {
    // Column names cannot be bound as values, so they are joined into the SQL; coming from this
    // fixed list, they never carry a caller's text.
    switch (kind) {
    case MorphologyKind::root:
        return QStringLiteral("root_id");
    case MorphologyKind::lemma:
        return QStringLiteral("lemma_id");
    case MorphologyKind::stem:
        return QStringLiteral("stem_id");
    }
    return {};
}

QString entityTable(MorphologyKind kind) {
    switch (kind) {
    case MorphologyKind::root:
        return QStringLiteral("morph_root");
    case MorphologyKind::lemma:
        return QStringLiteral("morph_lemma");
    case MorphologyKind::stem:
        return QStringLiteral("morph_stem");
    }
    return {};
}

} // namespace

// The script is built on the first call and then reused. Being local to the function, it does not
// depend on the order in which static objects of other files are initialised.
const QString& SQLiteMorphologyStore::schemaScript() {
    // IF NOT EXISTS lets the script run on a database that already has the tables, but it also
    // means that an edited column definition does not reach an existing table. The link columns
    // declare no foreign keys, so SQLite itself does not notice an id without an entity. The
    // partial indexes hold only linked words. With the link id first and word_id second, they can
    // deliver the words of one root, lemma or stem already in word order.
    static const QString script = QStringLiteral(
        "CREATE TABLE IF NOT EXISTS morphology_source ("
        " kind TEXT PRIMARY KEY,"
        " file_name TEXT NOT NULL,"
        " md5 TEXT NOT NULL,"
        " imported_at REAL NOT NULL);"
        "CREATE TABLE IF NOT EXISTS morph_root ("
        " id INTEGER PRIMARY KEY,"
        " arabic_trilateral TEXT NOT NULL,"
        " english_trilateral TEXT NOT NULL,"
        " words_count INTEGER,"
        " uniq_words_count INTEGER);"
        "CREATE TABLE IF NOT EXISTS morph_lemma ("
        " id INTEGER PRIMARY KEY,"
        " text TEXT NOT NULL,"
        " text_clean TEXT NOT NULL,"
        " words_count INTEGER,"
        " uniq_words_count INTEGER);"
        "CREATE TABLE IF NOT EXISTS morph_stem ("
        " id INTEGER PRIMARY KEY,"
        " text TEXT NOT NULL,"
        " text_clean TEXT NOT NULL,"
        " words_count INTEGER,"
        " uniq_words_count INTEGER);"
        "CREATE TABLE IF NOT EXISTS word_morphology ("
        " word_id INTEGER PRIMARY KEY,"
        " location TEXT NOT NULL UNIQUE,"
        " surah INTEGER NOT NULL,"
        " ayah INTEGER NOT NULL,"
        " position INTEGER NOT NULL,"
        " root_id INTEGER,"
        " lemma_id INTEGER,"
        " stem_id INTEGER);"
        "CREATE INDEX IF NOT EXISTS word_morphology_by_root ON word_morphology (root_id, word_id)"
        " WHERE root_id IS NOT NULL;"
        "CREATE INDEX IF NOT EXISTS word_morphology_by_lemma ON word_morphology (lemma_id, word_id)"
        " WHERE lemma_id IS NOT NULL;"
        "CREATE INDEX IF NOT EXISTS word_morphology_by_stem ON word_morphology (stem_id, word_id)"
        " WHERE stem_id IS NOT NULL;");
    return script;
}

SQLiteMorphologyStore::SQLiteMorphologyStore(const QString& path, bool readOnly)
    : connection_(path, readOnly, schemaScript()) {}

void SQLiteMorphologyStore::replaceAll(const MorphologyDataset& dataset,
                                       const std::vector<MorphologySourceRecord>& sources) {
    // Deletes and inserts share one transaction, so the emptied tables are never the committed
    // state.
    connection_.transaction([&](SQLiteConnection& connection) {
        for (const char* table :
             {"word_morphology", "morph_root", "morph_lemma", "morph_stem", "morphology_source"}) {
            // Without foreign keys the order of the deletes is free. The source records go too, so
            // that no digest outlives the data it describes.
            connection.run(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        }
        // Each INSERT is prepared once and run again for each row, which spares parsing the SQL
        // thousands of times.
        SQLiteStatement insertRoot = connection.prepare(
            QStringLiteral("INSERT INTO morph_root (%1) VALUES (?, ?, ?, ?, ?)").arg(kRootColumns));
        for (const MorphologyRoot& root : dataset.roots) {
            // The values follow the order of kRootColumns, which the statement's column list is
            // made from.
            insertRoot.runAgain({root.id, root.arabicTrilateral, root.englishTrilateral, root.wordsCount,
                                 root.uniqueWordsCount});
        }
        SQLiteStatement insertLemma = connection.prepare(
            QStringLiteral("INSERT INTO morph_lemma (%1) VALUES (?, ?, ?, ?, ?)").arg(kEntityColumns));
        for (const MorphologyLemma& lemma : dataset.lemmas) {
            insertLemma.runAgain(
                {lemma.id, lemma.text, lemma.textClean, lemma.wordsCount, lemma.uniqueWordsCount});
        }
        SQLiteStatement insertStem = connection.prepare(
            QStringLiteral("INSERT INTO morph_stem (%1) VALUES (?, ?, ?, ?, ?)").arg(kEntityColumns));
        for (const MorphologyStem& stem : dataset.stems) {
            insertStem.runAgain({stem.id, stem.text, stem.textClean, stem.wordsCount, stem.uniqueWordsCount});
        }
        // word_id is the primary key and location is unique, so a second link for the same word or
        // location makes the insert fail and the whole replacement with it.
        SQLiteStatement insertWord = connection.prepare(
            QStringLiteral("INSERT INTO word_morphology (word_id, location, surah, ayah, position, root_id, "
                           "lemma_id, stem_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const MorphologyWordLink& link : dataset.words) {
            const MorphologyWordRef& word = link.word;
            // A word without a root, lemma or stem gets NULL in that column, which the partial
            // indexes leave out and linkedWordCount does not count.
            insertWord.runAgain({word.wordId, word.location, word.surah, word.ayah, word.position,
                                 link.rootId, link.lemmaId, link.stemId});
        }
        SQLiteStatement insertSource = connection.prepare(QStringLiteral(
            "INSERT INTO morphology_source (kind, file_name, md5, imported_at) VALUES (?, ?, ?, ?)"));
        for (const MorphologySourceRecord& source : sources) {
            // The kind is stored as text and the time as a number of seconds; sources() reverses
            // both conversions.
            insertSource.runAgain(
                {toRawValue(source.kind), source.fileName, source.md5, secondsSince1970(source.importedAt)});
        }
    });
}

std::vector<MorphologySourceRecord> SQLiteMorphologyStore::sources() {
    // The mapper returns one value per row and cannot skip any, so a row of an unknown kind
    // becomes an empty optional that is filtered out below.
    const auto rows = connection_.locked([](SQLiteConnection& connection) {
        return connection.query(
            QStringLiteral("SELECT kind, file_name, md5, imported_at FROM morphology_source ORDER BY kind"),
            {}, [](const SQLiteRow& row) -> std::optional<MorphologySourceRecord> {
                const std::optional<MorphologyKind> kind = morphologyKindFromRawValue(row.string(0));
                if (!kind) {
                    return std::nullopt;
                }
                // A time that cannot be converted becomes an invalid QDateTime instead of dropping
                // the record, so its digest still counts in the importer's comparison.
                return MorphologySourceRecord{*kind, row.string(1), row.string(2),
                                              dateFromSecondsSince1970(row.real(3)).value_or(QDateTime())};
            });
    });
    std::vector<MorphologySourceRecord> records;
    for (const auto& row : rows) {
        if (row) {
            records.push_back(*row);
        }
    }
    return records;
}

std::optional<WordMorphology> SQLiteMorphologyStore::morphologyOfWordLocation(const QString& location) {
    // The locked query finishes before resolved runs, and resolved then enters locked again
    // through root, lemma and stem. Location is unique, so there is at most one row.
    return resolved(connection_.locked([&](SQLiteConnection& connection) {
        return first(connection,
                     QStringLiteral("SELECT word_id, location, root_id, lemma_id, stem_id FROM "
                                    "word_morphology WHERE location = ?"),
                     {location}, [](const SQLiteRow& row) {
                         // The column order of the SELECT must match the fields of WordRow. The
                         // three link ids are read as optional because their columns allow NULL.
                         return WordRow{row.int64(0), row.string(1), row.optionalInt(2), row.optionalInt(3),
                                        row.optionalInt(4)};
                     });
    }));
}

std::optional<WordMorphology> SQLiteMorphologyStore::morphologyOfWordId(qint64 wordId) {
    // Same path as the lookup by location, but through the primary key.
    return resolved(connection_.locked([&](SQLiteConnection& connection) {
        return first(connection,
                     QStringLiteral("SELECT word_id, location, root_id, lemma_id, stem_id FROM "
                                    "word_morphology WHERE word_id = ?"),
                     {wordId}, [](const SQLiteRow& row) {
                         return WordRow{row.int64(0), row.string(1), row.optionalInt(2), row.optionalInt(3),
                                        row.optionalInt(4)};
                     });
    }));
}

// Each part is read by its own locked operation, so the result is not atomic against a replaceAll.
std::optional<WordMorphology> SQLiteMorphologyStore::resolved(const std::optional<WordRow>& row) {
    // No row means the word is not linked at all, which differs from a result whose three parts
    // are empty.
    if (!row) {
        return std::nullopt;
    }
    WordMorphology morphology{row->wordId, row->location, std::nullopt, std::nullopt, std::nullopt};
    // A part stays empty when the word has no id for it and also when the id has no entity row;
    // the caller cannot tell these apart.
    if (row->rootId) {
        morphology.root = root(*row->rootId);
    }
    if (row->lemmaId) {
        morphology.lemma = lemma(*row->lemmaId);
    }
    if (row->stemId) {
        morphology.stem = stem(*row->stemId);
    }
    return morphology;
}

std::optional<MorphologyRoot> SQLiteMorphologyStore::root(qint64 id) {
    return connection_.locked([&](SQLiteConnection& connection) {
        // Only the column list is put into the text by arg; the id is bound as a value.
        return first(connection, QStringLiteral("SELECT %1 FROM morph_root WHERE id = ?").arg(kRootColumns),
                     {id}, rootFromRow);
    });
}

std::vector<MorphologyRoot> SQLiteMorphologyStore::allRoots() {
    return connection_.locked([](SQLiteConnection& connection) {
        return connection.query(QStringLiteral("SELECT %1 FROM morph_root ORDER BY id").arg(kRootColumns), {},
                                rootFromRow);
    });
}

std::vector<MorphologyLemma> SQLiteMorphologyStore::topLemmas(qint64 rootId, qint64 limit) {
    // SQLite reads a negative LIMIT as no limit, so without this check -1 would return every lemma
    // of the root.
    if (limit <= 0) {
        return {};
    }
    return connection_.locked([&](SQLiteConnection& connection) {
        // COUNT(*) counts the words of this root that carry the lemma, not the source's own
        // words_count. The join leaves out words without a lemma. If lemma 8 is on words 3, 20 and
        // 31, lemma 5 on 10 and 40, and lemma 9 on 6 and 12, then 8 leads with three; 9 and 5 tie
        // at two, and 9 wins because its first word 6 precedes 10. A limit of 2 returns 8 and 9.
        return connection.query(
            QStringLiteral("SELECT l.id, l.text, l.text_clean, l.words_count, l.uniq_words_count "
                           "FROM word_morphology w JOIN morph_lemma l ON l.id = w.lemma_id "
                           "WHERE w.root_id = ? GROUP BY l.id "
                           "ORDER BY COUNT(*) DESC, MIN(w.word_id) ASC LIMIT ?"),
            {rootId, limit}, entityFromRow<MorphologyLemma>);
    });
}

std::optional<MorphologyLemma> SQLiteMorphologyStore::lemma(qint64 id) {
    return connection_.locked([&](SQLiteConnection& connection) {
        return first(connection,
                     QStringLiteral("SELECT %1 FROM morph_lemma WHERE id = ?").arg(kEntityColumns), {id},
                     entityFromRow<MorphologyLemma>);
    });
}

std::optional<MorphologyStem> SQLiteMorphologyStore::stem(qint64 id) {
    return connection_.locked([&](SQLiteConnection& connection) {
        return first(connection, QStringLiteral("SELECT %1 FROM morph_stem WHERE id = ?").arg(kEntityColumns),
                     {id}, entityFromRow<MorphologyStem>);
    });
}

// The shared query behind the three wordsWith methods. Sorting by word_id gives reading order,
// because word ids increase in mushaf order. An id that no word carries gives an empty list.
std::vector<MorphologyWordRef> SQLiteMorphologyStore::words(MorphologyKind kind, qint64 id) {
    return connection_.locked([&](SQLiteConnection& connection) {
        return connection.query(QStringLiteral("SELECT ") + kWordRefColumns +
                                    QStringLiteral(" FROM word_morphology w WHERE w.") + linkColumn(kind) +
                                    QStringLiteral(" = ? ORDER BY w.word_id"),
                                {id}, wordRefFromRow);
    });
}

std::vector<MorphologyWordRef> SQLiteMorphologyStore::wordsWithRoot(qint64 rootId) {
    return words(MorphologyKind::root, rootId);
}

std::vector<MorphologyWordRef> SQLiteMorphologyStore::wordsWithLemma(qint64 lemmaId) {
    return words(MorphologyKind::lemma, lemmaId);
}

std::vector<MorphologyWordRef> SQLiteMorphologyStore::wordsWithStem(qint64 stemId) {
    return words(MorphologyKind::stem, stemId);
}

std::vector<MorphologyWordRef>
SQLiteMorphologyStore::wordsSharingRootWithWordLocation(const QString& location) {
    // Two separate reads: the word with its root, then the words of that root. A replaceAll can
    // fall between them, in which case the second read sees the new data.
    const std::optional<WordMorphology> word = morphologyOfWordLocation(location);
    // An unknown location, a word without a root and a root id without an entity row all end here.
    if (!word || !word->root) {
        return {};
    }
    return wordsWithRoot(word->root->id);
}

std::vector<MorphologyWordRef>
SQLiteMorphologyStore::wordsSharingLemmaWithWordLocation(const QString& location) {
    // Works as for roots, through lemma_id. The word itself is part of the result because its own
    // row matches the query too.
    const std::optional<WordMorphology> word = morphologyOfWordLocation(location);
    if (!word || !word->lemma) {
        return {};
    }
    return wordsWithLemma(word->lemma->id);
}

qint64 SQLiteMorphologyStore::countOf(const QString& sql) {
    return connection_.locked([&](SQLiteConnection& connection) {
        // COUNT(*) without GROUP BY gives one row even on an empty table, so the 0 merely unwraps
        // the optional.
        return first(connection, sql, {}, [](const SQLiteRow& row) { return row.int64(0); }).value_or(0);
    });
}

qint64 SQLiteMorphologyStore::count(MorphologyKind kind) {
    // Counts entities whether or not a word links to them.
    return countOf(QStringLiteral("SELECT COUNT(*) FROM ") + entityTable(kind));
}

qint64 SQLiteMorphologyStore::linkedWordCount(MorphologyKind kind) {
    // Counts words, not distinct entities: three words sharing one root add 3 here, while count
    // sees that root once.
    return countOf(QStringLiteral("SELECT COUNT(*) FROM word_morphology WHERE ") + linkColumn(kind) +
                   QStringLiteral(" IS NOT NULL"));
}

} // namespace tarvilo

/*
 * Keeps one mushaf in a SQLite file: some methods replace its whole content, the others read it
 * back by page, ayah, surah, juz or hizb. A write empties the tables and refills them in one
 * transaction, so that a failed or abandoned import leaves the former rows in place. Access goes
 * through connection_, whose locked() or transaction() hands the connection to a lambda, and reads
 * that need several statements open a deferred transaction inside it. Rows become values by column
 * position, so the shared column lists and the FromRow helpers have to agree. The page of an ayah
 * is not stored but derived from the range of word ids that each line holds.
 */
#include "data/mushaf/SQLiteMushafStore.h"

#include "data/storage/SecondsSince1970.h"

#include <algorithm>
#include <utility>
#include <variant>

namespace tarvilo {

namespace {

// IF NOT EXISTS makes the script repeatable: it adds what is missing and leaves a table that is
// already there as it is, even if its columns differ. No foreign keys are declared, so words,
// lines and surahs are tied by value and may be inserted in either order. Lines without words have
// NULL word ids, which is why those columns lack NOT NULL.
const QString kSchemaScript = QStringLiteral(R"sql(
CREATE TABLE IF NOT EXISTS mushaf_source (
    key TEXT PRIMARY KEY,
    resource TEXT NOT NULL,
    file_name TEXT NOT NULL,
    md5 TEXT NOT NULL,
    imported_at REAL NOT NULL
);
CREATE TABLE IF NOT EXISTS surah (
    number INTEGER PRIMARY KEY,
    name_arabic TEXT NOT NULL,
    name_simple TEXT NOT NULL,
    name_complex TEXT NOT NULL,
    revelation_order INTEGER NOT NULL,
    revelation_place TEXT NOT NULL,
    verses_count INTEGER NOT NULL,
    bismillah_pre INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS ayah (
    id INTEGER PRIMARY KEY,
    surah INTEGER NOT NULL,
    ayah INTEGER NOT NULL,
    verse_key TEXT NOT NULL UNIQUE,
    words_count INTEGER NOT NULL,
    text TEXT NOT NULL,
    UNIQUE (surah, ayah)
);
CREATE TABLE IF NOT EXISTS word (
    id INTEGER PRIMARY KEY,
    surah INTEGER NOT NULL,
    ayah INTEGER NOT NULL,
    position INTEGER NOT NULL,
    location TEXT NOT NULL UNIQUE,
    glyph_code TEXT NOT NULL,
    text TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS word_by_ayah ON word (surah, ayah, position);
CREATE TABLE IF NOT EXISTS page_line (
    page_number INTEGER NOT NULL,
    line_number INTEGER NOT NULL,
    line_type TEXT NOT NULL,
    is_centered INTEGER NOT NULL,
    first_word_id INTEGER,
    last_word_id INTEGER,
    surah_number INTEGER,
    PRIMARY KEY (page_number, line_number)
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS page_line_by_first_word ON page_line (first_word_id);
CREATE TABLE IF NOT EXISTS juz (
    number INTEGER PRIMARY KEY,
    verses_count INTEGER NOT NULL,
    first_verse_key TEXT NOT NULL,
    last_verse_key TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS juz_range (
    number INTEGER NOT NULL,
    surah INTEGER NOT NULL,
    first_ayah INTEGER NOT NULL,
    last_ayah INTEGER NOT NULL,
    PRIMARY KEY (number, surah)
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS hizb (
    number INTEGER PRIMARY KEY,
    verses_count INTEGER NOT NULL,
    first_verse_key TEXT NOT NULL,
    last_verse_key TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS hizb_range (
    number INTEGER NOT NULL,
    surah INTEGER NOT NULL,
    first_ayah INTEGER NOT NULL,
    last_ayah INTEGER NOT NULL,
    PRIMARY KEY (number, surah)
) WITHOUT ROWID;
)sql");

const QString kUnknownLineType = QStringLiteral("line_type tidak dikenal: ");

// The seven columns of a word, in the order wordFromRow() reads them.
const QString kWordColumns =
    QStringLiteral("w.id, w.surah, w.ayah, w.position, w.location, w.glyph_code, w.text");
// This list and the next one serve both the SELECT and the INSERT. A change of order or number has
// to be made in ayahFromRow() or surahFromRow() and in the placeholders and bound values of
// insertText() as well.
const QString kAyahColumns = QStringLiteral("id, surah, ayah, verse_key, words_count, text");
const QString kSurahColumns =
    QStringLiteral("number, name_arabic, name_simple, name_complex, revelation_order, "
                   "revelation_place, verses_count, bismillah_pre");

// Where several ayah lines hold a word (consecutive lines may overlap by a few words), the line that begins
// last wins: walking the first-word index downwards from the word then stops at the first line that holds it,
// instead of scanning every earlier line.
const QString kLineHoldingWordOrder =
    QStringLiteral(" ORDER BY first_word_id DESC, page_number DESC, line_number DESC LIMIT 1");

// The page of the ayah line holding the ayah's first word; surah and ayah are bound twice (surah, ayah,
// surah, ayah).
const QString kPageOfAyah =
    QStringLiteral("SELECT page_number FROM page_line WHERE line_type = 'ayah'"
                   " AND first_word_id <= (SELECT min(id) FROM word WHERE surah = ? AND ayah = ?)"
                   " AND last_word_id >= (SELECT min(id) FROM word WHERE surah = ? AND ayah = ?)") +
    kLineHoldingWordOrder;

// Table names cannot be bound as SQL parameters and have to be put into the statement's text. The
// enum limits what can get there to the two names below.
enum class SectionTable { juz, hizb };

// The name is also the stem of the second table: readSections() and insertSections() append
// "_range" to it.
QString sectionTableName(SectionTable table) {
    return table == SectionTable::juz ? QStringLiteral("juz") : QStringLiteral("hizb");
}

// `start` is the column holding w.id. It is 0 where a query selects the word columns alone and 7
// in page(), where seven line columns come first, so that the id is read from column 7 and the
// text from column 13.
MushafWord wordFromRow(const SQLiteRow& row, int start) {
    return MushafWord{row.int64(start),     row.int64(start + 1),  row.int64(start + 2),
                      row.int64(start + 3), row.string(start + 4), row.string(start + 5),
                      row.string(start + 6)};
}

// The words stay empty here. ayah() fills them with a second query, while ayahs() and sharedText()
// hand the ayahs out without them.
MushafAyah ayahFromRow(const SQLiteRow& row) {
    return MushafAyah{
        row.int64(0), row.int64(1), row.int64(2), row.string(3), row.int64(4), row.string(5), {}};
}

MushafSurah surahFromRow(const SQLiteRow& row) {
    return MushafSurah{row.int64(0), row.string(1), row.string(2), row.string(3),
                       row.int64(4), row.string(5), row.int64(6),  row.boolean(7)};
}

// A stored time that cannot be turned into a date becomes a null QDateTime, so one odd value does
// not make the whole list of sources unreadable.
MushafSourceRecord sourceFromRow(const SQLiteRow& row) {
    return MushafSourceRecord{row.string(0), row.string(1), row.string(2), row.string(3),
                              dateFromSecondsSince1970(row.real(4)).value_or(QDateTime())};
}

// Works on a connection the caller has already locked, as the read helpers below do. sharedText()
// can therefore combine several of them under one lock and in one transaction.
std::vector<MushafSourceRecord> readSources(SQLiteConnection& connection) {
    return connection.query(
        QStringLiteral("SELECT key, resource, file_name, md5, imported_at FROM mushaf_source ORDER BY key"),
        {}, sourceFromRow);
}

std::vector<MushafSurah> readSurahs(SQLiteConnection& connection) {
    return connection.query(QStringLiteral("SELECT %1 FROM surah ORDER BY number").arg(kSurahColumns), {},
                            surahFromRow);
}

// If the ayah has no words, min(id) is NULL, both comparisons fail and the result is empty. With
// lines holding words 110 to 121 and 119 to 128, an ayah starting at word 120 is on both, and the
// second line's page is returned because 119 is the higher first id.
std::optional<qint64> readPageOfAyah(SQLiteConnection& connection, qint64 surah, qint64 ayah) {
    const auto pages = connection.queryKept(kPageOfAyah, {surah, ayah, surah, ayah},
                                            [](const SQLiteRow& row) { return row.int64(0); });
    return pages.empty() ? std::nullopt : std::optional<qint64>(pages.front());
}

// All sections of `table`, or only the one numbered `only`, each with its ranges by surah.
std::vector<MushafSection> readSections(SQLiteConnection& connection, SectionTable table,
                                        std::optional<qint64> only) {
    const QString name = sectionTableName(table);
    // The same filter and values go into both queries below, so the ranges read belong to the same
    // section numbers as the sections.
    const QString filter = only ? QStringLiteral(" WHERE number = ?") : QString();
    std::vector<SQLiteValue> values;
    if (only) {
        values.emplace_back(*only);
    }
    // Every page read looks its juz up: the statements stay prepared.
    std::vector<MushafSection> sections = connection.queryKept(
        QStringLiteral(
            "SELECT number, verses_count, first_verse_key, last_verse_key FROM %1%2 ORDER BY number")
            .arg(name, filter),
        values, [](const SQLiteRow& row) {
            return MushafSection{row.int64(0), row.int64(1), row.string(2), row.string(3), {}};
        });
    // This second statement matches the first only if nothing is committed in between. The callers
    // therefore run this function inside inDeferredTransaction().
    const auto ranges = connection.queryKept(
        QStringLiteral("SELECT number, surah, first_ayah, last_ayah FROM %1_range%2 ORDER BY number, surah")
            .arg(name, filter),
        values, [](const SQLiteRow& row) {
            return std::pair{row.int64(0), MushafAyahRange{row.int64(1), row.int64(2), row.int64(3)}};
        });
    // Both lists are ordered by number: walk them together; ranges of a missing section are dropped.
    auto range = ranges.begin();
    // For sections 1 and 3 and ranges numbered 1, 1, 2, 3, section 1 takes the first two, the
    // skipping loop passes over 2, and section 3 takes the last. A section without ranges keeps an
    // empty list.
    for (MushafSection& section : sections) {
        while (range != ranges.end() && range->first < section.number) {
            ++range;
        }
        for (; range != ranges.end() && range->first == section.number; ++range) {
            section.ranges.push_back(range->second);
        }
    }
    return sections;
}

// Runs `body` inside a deferred transaction, which takes no lock until a statement needs one: several reads
// then see one state of the file even when another connection commits in between, and several writes reach
// the disk together at the commit. At a failure the transaction is rolled back and the first error rethrown.
template <class Body> auto inDeferredTransaction(SQLiteConnection& connection, Body&& body) {
    // Outside the try block, because there is nothing to roll back when BEGIN itself fails. SQLite
    // does not nest BEGIN, so `body` must not open a transaction of its own.
    connection.execute(QStringLiteral("BEGIN"));
    try {
        auto result = body();
        // Inside the try block, so that a failing COMMIT is rolled back too. The result is handed
        // out after the commit has succeeded.
        connection.execute(QStringLiteral("COMMIT"));
        return result;
    } catch (...) {
        // SQLite ends the transaction by itself after some errors, such as a full disk, and a
        // ROLLBACK then fails because no transaction is open. That second error is swallowed here
        // so that it cannot replace the first.
        try {
            connection.execute(QStringLiteral("ROLLBACK"));
        } catch (const SQLiteStoreError&) {
            // The first error is the one that matters.
        }
        // The inner handler is finished at this point, so this rethrows the error that `body` or
        // COMMIT raised, with its type unchanged.
        throw;
    }
}

void insertSections(SQLiteConnection& connection, const std::vector<MushafSection>& sections,
                    SectionTable table) {
    const QString name = sectionTableName(table);
    const QString sectionInsert =
        QStringLiteral(
            "INSERT INTO %1 (number, verses_count, first_verse_key, last_verse_key) VALUES (?, ?, ?, ?)")
            .arg(name);
    const QString rangeInsert =
        QStringLiteral("INSERT INTO %1_range (number, surah, first_ayah, last_ayah) VALUES (?, ?, ?, ?)")
            .arg(name);
    // Both statements are compiled once and run again with new values for each row. The range
    // table's key is number and surah, so a section can hold one range per surah; a second one for
    // the same surah makes the insert fail.
    SQLiteStatement insertSection = connection.prepare(sectionInsert);
    SQLiteStatement insertRange = connection.prepare(rangeInsert);
    for (const MushafSection& section : sections) {
        insertSection.runAgainWith(section.number, section.versesCount, section.firstVerseKey,
                                   section.lastVerseKey);
        for (const MushafAyahRange& range : section.ranges) {
            insertRange.runAgainWith(section.number, range.surah, range.firstAyah, range.lastAyah);
        }
    }
}

// Expects a statement whose first column is an integer. A plain count gives one row even for an
// empty table, so the 0 is a fallback for a statement that gives no row.
qint64 firstCount(SQLiteConnection& connection, const QString& sql) {
    const auto counts = connection.query(sql, {}, [](const SQLiteRow& row) { return row.int64(0); });
    return counts.empty() ? 0 : counts.front();
}

} // namespace

const QString& SQLiteMushafStore::fileName() {
    static const QString name = QStringLiteral("mushaf.sqlite");
    return name;
}

const QString& SQLiteMushafStore::schemaScript() {
    return kSchemaScript;
}

SQLiteMushafStore::SQLiteMushafStore(const QString& path, bool readOnly, Commits commits)
    : connection_(path, readOnly) {
    if (readOnly) {
        // A reader reads a page's rows once per page it shows, and the file stays in the system's cache: the
        // engine's own cache only needs the tables' upper levels, not the 2 MB it would otherwise fill.
        connection_.locked([](SQLiteConnection& connection) {
            // SQLite takes a negative cache_size as KiB and a positive one as a number of pages,
            // hence the minus sign before the value.
            connection.execute(QStringLiteral("PRAGMA cache_size = -%1").arg(readOnlyCacheKiB));
            return true;
        });
        // A read-only connection cannot create tables, so the schema script below is skipped and
        // the file must already hold the tables.
        return;
    }
    // One transaction for the whole script: a new file is then written once, not once per table.
    connection_.locked([commits](SQLiteConnection& connection) {
        // Has to come before the transaction below, because SQLite refuses to change this setting
        // inside one. With OFF it hands its writes to the system without waiting for the disk, so
        // getting them there is up to the owner.
        if (commits == Commits::syncedByOwner) {
            connection.execute(QStringLiteral("PRAGMA synchronous = OFF"));
        }
        return inDeferredTransaction(connection, [&] {
            connection.execute(kSchemaScript);
            // inDeferredTransaction() keeps the body's result in a variable, so the body has to
            // return something; the value itself carries no meaning.
            return true;
        });
    });
}

qint64 SQLiteMushafStore::pageCacheBytes() {
    return connection_.locked([](SQLiteConnection& connection) { return connection.pageCacheBytes(); });
}

// Supplies the words from dataset.words and leaves everything else to writeAll(). The values are
// bound by position and must follow the column order of kWordInsert.
void SQLiteMushafStore::replaceAll(const MushafDataset& dataset,
                                   const std::vector<MushafSourceRecord>& sources) {
    writeAll(dataset, sources, [&dataset](SQLiteStatement& insertWord) {
        for (const MushafWord& word : dataset.words) {
            insertWord.runAgainWith(word.id, word.surah, word.ayah, word.position, word.location,
                                    word.glyphCode, word.text);
        }
    });
}

namespace {

// Names the columns in the order of kWordColumns but without the alias `w.`, which an INSERT does
// not accept in its column list. Both places that bind a word follow this order.
const QString kWordInsert = QStringLiteral(
    "INSERT INTO word (id, surah, ayah, position, location, glyph_code, text) VALUES (?, ?, ?, ?, ?, ?, ?)");

// A table added to the schema has to be listed here as well, or its old rows outlive a replacement
// and may collide with the new ones. The order does not matter, since no table refers to another
// by a foreign key.
void deleteAll(SQLiteConnection& connection) {
    for (const char* table :
         {"mushaf_source", "surah", "ayah", "word", "page_line", "juz", "juz_range", "hizb", "hizb_range"}) {
        connection.run(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    }
}

// The texts are bound as the table holds them, UTF-8, without a string made for each.
void insertWordTable(SQLiteStatement& insertWord, const MushafWordTable& words) {
    // May be called several times for one import, once for each batch. Ids and locations have to
    // be unique over all the batches together, because the word table accepts neither twice.
    for (std::size_t index = 0; index < words.size(); ++index) {
        const MushafWordTable::Numbers& numbers = words.numbers(index);
        insertWord.runAgainWith(numbers.id, numbers.surah, numbers.ayah, numbers.position,
                                words.location(index), words.glyphCode(index), words.text(index));
    }
}

// The time is stored as seconds since 1970, which sourceFromRow() turns back into a date.
void insertSources(SQLiteConnection& connection, const std::vector<MushafSourceRecord>& sources) {
    SQLiteStatement insertSource = connection.prepare(
        QStringLiteral("INSERT INTO mushaf_source (key, resource, file_name, md5, imported_at) "
                       "VALUES (?, ?, ?, ?, ?)"));
    for (const MushafSourceRecord& source : sources) {
        insertSource.runAgainWith(source.key, source.resource, source.fileName, source.md5,
                                  secondsSince1970(source.importedAt));
    }
}

// The words inside an ayah are not written from here: they reach the word table by the separate
// word inserts. A repeated surah number, ayah id or verse key breaks a key of the tables and fails
// the write.
void insertText(SQLiteConnection& connection, const MushafDataset& dataset) {
    SQLiteStatement insertSurah = connection.prepare(
        QStringLiteral("INSERT INTO surah (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?)").arg(kSurahColumns));
    for (const MushafSurah& surah : dataset.surahs) {
        insertSurah.runAgainWith(surah.number, surah.nameArabic, surah.nameSimple, surah.nameComplex,
                                 surah.revelationOrder, surah.revelationPlace, surah.versesCount,
                                 surah.bismillahPre);
    }
    SQLiteStatement insertAyah = connection.prepare(
        QStringLiteral("INSERT INTO ayah (%1) VALUES (?, ?, ?, ?, ?, ?)").arg(kAyahColumns));
    for (const MushafAyah& ayah : dataset.ayahs) {
        insertAyah.runAgainWith(ayah.id, ayah.surah, ayah.ayah, ayah.verseKey, ayah.wordsCount, ayah.text);
    }
}

// The type is stored as its raw text, which page() maps back and which the page lookups compare
// with 'ayah' and 'surah_name', so changing a raw value would break both. A line's words are not
// stored with it: page() finds them again by the range from first_word_id to last_word_id.
void insertLines(SQLiteConnection& connection, const MushafDataset& dataset) {
    SQLiteStatement insertLine = connection.prepare(
        QStringLiteral("INSERT INTO page_line (page_number, line_number, line_type, is_centered, "
                       "first_word_id, last_word_id, surah_number) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    for (const MushafLine& line : dataset.lines) {
        insertLine.runAgainWith(line.pageNumber, line.lineNumber, toRawValue(line.type), line.isCentered,
                                line.firstWordId, line.lastWordId, line.surahNumber);
    }
}

// Separate from insertLines() because a fed import receives the sections with the metadata part
// and the lines with the layout part. insertLayout() joins the two for writes that have everything
// at hand.
void insertAllSections(SQLiteConnection& connection, const MushafDataset& dataset) {
    insertSections(connection, dataset.juz, SectionTable::juz);
    insertSections(connection, dataset.hizb, SectionTable::hizb);
}

void insertLayout(SQLiteConnection& connection, const MushafDataset& dataset) {
    insertLines(connection, dataset);
    insertAllSections(connection, dataset);
}

// Thrown inside the fed write's transaction when the import is abandoned, to roll it back.
struct FeedAbandoned {};

} // namespace

// The words come from `words` alone; dataset.words is not looked at and may be empty.
void SQLiteMushafStore::replaceAllCompact(const MushafDataset& dataset, const MushafWordTable& words,
                                          const std::vector<MushafSourceRecord>& sources) {
    writeAll(dataset, sources, [&words](SQLiteStatement& insertWord) { insertWordTable(insertWord, words); });
}

// Writes an import while it is still being read. The deletions, each batch and each part belong to
// one transaction, so other connections do not see a half-filled store. An abandoned feed ends in
// a normal return, while any other error is passed on to the caller.
void SQLiteMushafStore::replaceAllFed(MushafWordFeed& feed) {
    try {
        connection_.transaction([&](SQLiteConnection& connection) {
            deleteAll(connection);
            SQLiteStatement insertWord = connection.prepare(kWordInsert);
            // The parts read before the words are written as they come, while the words are still read;
            // what no part held is written from the ending.
            bool metadataWritten = false;
            bool layoutWritten = false;
            // Batches and parts may come in any order, since no table needs another to be filled
            // first. A batch is inserted at once; `part` refers into `item` and is valid until the
            // end of this pass.
            while (const std::optional<MushafWordFeed::Item> item = feed.next()) {
                if (const auto* batch = std::get_if<MushafWordTable>(&*item)) {
                    insertWordTable(insertWord, *batch);
                    continue;
                }
                const MushafWordFeed::Part& part = std::get<MushafWordFeed::Part>(*item);
                // The flags let the first part of each kind count. Inserting the same surahs or
                // lines a second time would break their primary keys and fail the whole import.
                if (part.kind == MushafWordFeed::Part::Kind::metadata && !metadataWritten) {
                    insertText(connection, part.dataset);
                    insertAllSections(connection, part.dataset);
                    metadataWritten = true;
                } else if (part.kind == MushafWordFeed::Part::Kind::layout && !layoutWritten) {
                    insertLines(connection, part.dataset);
                    layoutWritten = true;
                }
            }
            // Without an ending the rows written so far are incomplete. Leaving by an exception
            // makes the transaction roll back; a plain return would end it normally, with the old
            // content deleted and part of the new in its place.
            const std::optional<MushafWordFeed::Ending> ending = feed.ending();
            if (!ending) {
                throw FeedAbandoned{};
            }
            // When the batches do not count as the words, their rows are removed and the ending's
            // table is written instead. Without the DELETE, ids already inserted from a batch
            // would collide with the same ids in that table.
            if (!ending->batchesHoldWords) {
                connection.run(QStringLiteral("DELETE FROM word"));
                insertWordTable(insertWord, *ending->words);
            }
            // The loop above writes no sources, so they are taken from the ending.
            insertSources(connection, *ending->sources);
            // If the feed gave a metadata part but no layout part, surahs, ayahs, juz and hizb are
            // already written and this block is skipped, while the lines are still inserted below.
            if (!metadataWritten) {
                insertText(connection, *ending->dataset);
                insertAllSections(connection, *ending->dataset);
            }
            if (!layoutWritten) {
                insertLines(connection, *ending->dataset);
            }
        });
    } catch (const FeedAbandoned&) {
        // Rolled back: the store keeps what it held.
    }
}

// `insertWords` gets the prepared word insert and has to run it once for each word, which lets
// both forms of the words share the remaining steps. Since deletions and inserts are one
// transaction, a failure halfway, such as a repeated location, leaves the former content in place.
void SQLiteMushafStore::writeAll(const MushafDataset& dataset, const std::vector<MushafSourceRecord>& sources,
                                 const std::function<void(SQLiteStatement&)>& insertWords) {
    connection_.transaction([&](SQLiteConnection& connection) {
        deleteAll(connection);
        insertSources(connection, sources);
        insertText(connection, dataset);
        SQLiteStatement insertWord = connection.prepare(kWordInsert);
        insertWords(insertWord);
        insertLayout(connection, dataset);
    });
}

std::vector<MushafSourceRecord> SQLiteMushafStore::sources() {
    return connection_.locked(readSources);
}

// The LEFT JOIN keeps a line without words, such as one with NULL word ids, as a single row whose
// word columns are NULL. BETWEEN includes both ends, so a line from word 5 to word 9 gives up to
// five rows, and a word held by two overlapping lines appears under both. page() depends on the
// order: rows of one line must follow each other.
const QString& SQLiteMushafStore::pageSQL() {
    static const QString sql =
        QStringLiteral("SELECT l.page_number, l.line_number, l.line_type, l.is_centered, l.first_word_id, "
                       "l.last_word_id, l.surah_number, %1 FROM page_line AS l "
                       "LEFT JOIN word AS w ON w.id BETWEEN l.first_word_id AND l.last_word_id "
                       "WHERE l.page_number = ? ORDER BY l.line_number, w.id")
            .arg(kWordColumns);
    return sql;
}

std::optional<MushafPage> SQLiteMushafStore::page(qint64 number) {
    return connection_.locked([&](SQLiteConnection& connection) -> std::optional<MushafPage> {
        // Turning pages reads them one after another: the statement is compiled once per connection, and
        // each line's own columns are read once, at its first row.
        SQLiteStatement statement = connection.prepareKept(pageSQL(), {number});
        MushafPage result{number, {}};
        while (statement.step()) {
            const SQLiteRow row = statement.row();
            const qint64 lineNumber = row.int64(1);
            if (result.lines.empty() || result.lines.back().lineNumber != lineNumber) {
                const QString rawType = row.string(2);
                const std::optional<MushafLineType> type = mushafLineTypeFromRawValue(rawType);
                // An unknown type fails the whole page, so a page is not shown with a line
                // silently left out. The raw value goes into the message.
                if (!type) {
                    throw SQLiteStoreError::statement(kUnknownLineType + rawType);
                }
                // The members are not in column order: the surah number, column 6, comes before
                // the first and last word ids, columns 4 and 5. The word list starts empty and is
                // filled from this row and the following ones.
                result.lines.push_back(MushafLine{row.int64(0),
                                                  lineNumber,
                                                  *type,
                                                  row.boolean(3),
                                                  row.optionalInt(6),
                                                  row.optionalInt(4),
                                                  row.optionalInt(5),
                                                  {}});
            }
            // Column 7 is the word's id. It is NULL when the join found no word for the line, and
            // the line then keeps an empty word list.
            if (row.optionalInt(7)) {
                result.lines.back().words.push_back(wordFromRow(row, 7));
            }
        }
        // A page that has no lines counts as missing, so the caller gets no value instead of an
        // empty page.
        if (result.lines.empty()) {
            return std::nullopt;
        }
        return result;
    });
}

// Counts the pages that have lines, not the highest page number: pages 1, 2 and 5 give 3.
qint64 SQLiteMushafStore::pageCount() {
    return connection_.locked([](SQLiteConnection& connection) {
        return firstCount(connection, QStringLiteral("SELECT count(DISTINCT page_number) FROM page_line"));
    });
}

std::optional<MushafAyah> SQLiteMushafStore::ayah(qint64 surah, qint64 ayah) {
    return connection_.locked([&](SQLiteConnection& connection) {
        return inDeferredTransaction(connection, [&]() -> std::optional<MushafAyah> {
            // Rows made while scrolling read one ayah each: the statements stay prepared.
            std::vector<MushafAyah> ayahs = connection.queryKept(
                QStringLiteral("SELECT %1 FROM ayah WHERE surah = ? AND ayah = ?").arg(kAyahColumns),
                {surah, ayah}, ayahFromRow);
            if (ayahs.empty()) {
                // This leaves the inner lambda, not the transaction: inDeferredTransaction() still
                // commits before the empty result is returned.
                return std::nullopt;
            }
            MushafAyah result = std::move(ayahs.front());
            // The words are sorted by their position in the ayah, not by id. An ayah without words
            // is returned with an empty list.
            result.words = connection.queryKept(
                QStringLiteral(
                    "SELECT %1 FROM word AS w WHERE w.surah = ? AND w.ayah = ? ORDER BY w.position")
                    .arg(kWordColumns),
                {surah, ayah}, [](const SQLiteRow& row) { return wordFromRow(row, 0); });
            return result;
        });
    });
}

std::optional<std::vector<QString>> SQLiteMushafStore::ayahWordTexts(qint64 surah, qint64 ayah) {
    // One statement sees one state of the file: no transaction around it. The ayah's row comes first, so an
    // ayah without words still gives one row (its word text NULL) and a missing ayah none.
    static const QString sql = QStringLiteral(
        "SELECT w.text FROM ayah AS a LEFT JOIN word AS w ON w.surah = a.surah AND w.ayah = a.ayah"
        " WHERE a.surah = ? AND a.ayah = ? ORDER BY w.position");
    return connection_.locked([&](SQLiteConnection& connection) -> std::optional<std::vector<QString>> {
        SQLiteStatement select = connection.prepareKept(sql, {surah, ayah});
        // The first step tells a missing ayah, which gives no row and no value, from an ayah
        // without words, which gives one row and an empty list.
        if (!select.step()) {
            return std::nullopt;
        }
        std::vector<QString> texts;
        // The first row has already been fetched by the step above, so it is read before stepping
        // again; a plain while loop would lose the first word.
        do {
            const SQLiteRow row = select.row();
            // The text column of a stored word cannot be NULL, so a NULL here comes from the join
            // and means that the ayah has no words.
            if (!row.isNull(0)) {
                texts.push_back(row.string(0));
            }
        } while (select.step());
        return texts;
    });
}

// A surah that is not stored gives an empty list, not an error. The ayahs come without their
// words.
std::vector<MushafAyah> SQLiteMushafStore::ayahs(qint64 surah) {
    return connection_.locked([&](SQLiteConnection& connection) {
        return connection.query(
            QStringLiteral("SELECT %1 FROM ayah WHERE surah = ? ORDER BY ayah").arg(kAyahColumns), {surah},
            ayahFromRow);
    });
}

std::optional<MushafSurah> SQLiteMushafStore::surah(qint64 number) {
    const auto surahs = connection_.locked([&](SQLiteConnection& connection) {
        // Every page read looks up the surahs it shows: the statement stays prepared.
        return connection.queryKept(
            QStringLiteral("SELECT %1 FROM surah WHERE number = ?").arg(kSurahColumns), {number},
            surahFromRow);
    });
    return surahs.empty() ? std::nullopt : std::optional<MushafSurah>(surahs.front());
}

std::vector<MushafSurah> SQLiteMushafStore::surahs() {
    return connection_.locked(readSurahs);
}

std::optional<qint64> SQLiteMushafStore::pageNumber(qint64 surah, qint64 ayah) {
    return connection_.locked(
        [&](SQLiteConnection& connection) { return readPageOfAyah(connection, surah, ayah); });
}

// Looks up the page of each word by itself, because an ayah may run over a page break: if words 40
// to 44 are on page 7 and 45 to 48 on page 8, the map has nine entries with two different pages.
// The shared ordering ends in LIMIT 1, so the inner query gives one page even where lines overlap.
std::map<qint64, qint64> SQLiteMushafStore::wordPages(qint64 surah, qint64 ayah) {
    const auto rows = connection_.locked([&](SQLiteConnection& connection) {
        return connection.queryKept(
            QStringLiteral("SELECT w.id, (SELECT page_number FROM page_line WHERE line_type = 'ayah' "
                           "AND first_word_id <= w.id AND last_word_id >= w.id%1) "
                           "FROM word AS w WHERE w.surah = ? AND w.ayah = ?")
                .arg(kLineHoldingWordOrder),
            {surah, ayah}, [](const SQLiteRow& row) {
                return std::pair{row.int64(0), row.optionalInt(1)};
            });
    });
    std::map<qint64, qint64> pages;
    for (const auto& [word, page] : rows) {
        // A word on no ayah line has no page.
        if (page) {
            pages.emplace(word, *page);
        }
    }
    return pages;
}

// The surah's first name line decides. A surah without such a line starts on the page of its first
// ayah, and if that is not found either, there is no value. pageNumber() takes the lock itself, so
// it is called after the lock of the first lookup has been released.
std::optional<qint64> SQLiteMushafStore::startPage(qint64 surah) {
    const auto headers = connection_.locked([&](SQLiteConnection& connection) {
        return connection.query(
            QStringLiteral("SELECT page_number FROM page_line WHERE line_type = 'surah_name' "
                           "AND surah_number = ? ORDER BY page_number, line_number LIMIT 1"),
            {surah}, [](const SQLiteRow& row) { return row.int64(0); });
    });
    if (!headers.empty()) {
        return headers.front();
    }
    return pageNumber(surah, 1);
}

namespace {

std::vector<MushafSection> lockedSections(LockedSQLiteConnection& database, SectionTable table,
                                          std::optional<qint64> number) {
    return database.locked([&](SQLiteConnection& connection) {
        // readSections() runs two statements, and the transaction makes the sections and their
        // ranges come from the same state of the file.
        return inDeferredTransaction(connection, [&] { return readSections(connection, table, number); });
    });
}

// Used after a read limited to one number, which is the table's primary key, so the list has one
// section or none.
std::optional<MushafSection> firstSection(std::vector<MushafSection> sections) {
    return sections.empty() ? std::nullopt : std::optional<MushafSection>(std::move(sections.front()));
}

} // namespace

std::optional<MushafSection> SQLiteMushafStore::juz(qint64 number) {
    return firstSection(lockedSections(connection_, SectionTable::juz, number));
}

std::vector<MushafSection> SQLiteMushafStore::allJuz() {
    return lockedSections(connection_, SectionTable::juz, std::nullopt);
}

std::optional<MushafSection> SQLiteMushafStore::hizb(qint64 number) {
    return firstSection(lockedSections(connection_, SectionTable::hizb, number));
}

std::vector<MushafSection> SQLiteMushafStore::allHizb() {
    return lockedSections(connection_, SectionTable::hizb, std::nullopt);
}

std::vector<MushafPageAyahSpan> SQLiteMushafStore::pageAyahSpans() {
    return connection_.locked([](SQLiteConnection& connection) {
        return connection.query(
            QStringLiteral(
                "SELECT s.page_number, f.surah, f.ayah, l.surah, l.ayah FROM "
                "(SELECT page_number, min(first_word_id) AS first_id, max(last_word_id) AS last_id "
                "FROM page_line WHERE line_type = 'ayah' GROUP BY page_number) AS s "
                "JOIN word AS f ON f.id = s.first_id JOIN word AS l ON l.id = s.last_id "
                "ORDER BY s.page_number"),
            {}, [](const SQLiteRow& row) {
                return MushafPageAyahSpan{row.int64(0), row.int64(1), row.int64(2), row.int64(3),
                                          row.int64(4)};
            });
    });
}

std::map<std::pair<qint64, qint64>, QString>
SQLiteMushafStore::ayahTexts(const std::vector<std::pair<qint64, qint64>>& ayahs) {
    // Grouping by surah lets one statement ask for many ayahs of the same surah, and the sets drop
    // repeated requests. Ayahs that are not stored are simply absent from the result.
    std::map<qint64, std::set<qint64>> wanted;
    for (const auto& [surah, ayah] : ayahs) {
        wanted[surah].insert(ayah);
    }
    // Bounded so that a long list stays far below the engine's limit on parameters.
    constexpr std::size_t chunk = 500;
    return connection_.locked([&](SQLiteConnection& connection) {
        return inDeferredTransaction(connection, [&] {
            std::map<std::pair<qint64, qint64>, QString> texts;
            for (const auto& [surah, numbers] : wanted) {
                const std::vector<qint64> list(numbers.begin(), numbers.end());
                for (std::size_t start = 0; start < list.size(); start += chunk) {
                    // For 1200 ayahs of one surah the chunks hold 500, 500 and 200 ayahs. With the
                    // surah itself a statement has at most 501 parameters.
                    const std::size_t count = std::min(chunk, list.size() - start);
                    // The surah comes first because its question mark stands before the IN list.
                    // For three ayahs the list reads "?, ?, ?" and four values are bound; the text
                    // contains just the marks, not the numbers.
                    std::vector<SQLiteValue> values{surah};
                    QString placeholders;
                    for (std::size_t i = 0; i < count; ++i) {
                        placeholders.append(i == 0 ? QStringLiteral("?") : QStringLiteral(", ?"));
                        values.emplace_back(list[start + i]);
                    }
                    SQLiteStatement select = connection.prepare(
                        QStringLiteral("SELECT ayah, text FROM ayah WHERE surah = ? AND ayah IN (%1)")
                            .arg(placeholders),
                        values);
                    while (select.step()) {
                        const SQLiteRow row = select.row();
                        texts.emplace(std::pair{surah, row.int64(0)}, row.string(1));
                    }
                }
            }
            return texts;
        });
    });
}

std::vector<std::optional<qint64>>
SQLiteMushafStore::ayahPageNumbers(const std::vector<std::pair<qint64, qint64>>& ayahs) {
    // The lookup of readPageOfAyah() for many ayahs in one statement: the first word of each ayah is found
    // once, then the ayah line that holds it, exactly as for a single ayah. Chunks stay far below the
    // engine's limit on parameters.
    constexpr std::size_t chunk = 300;
    return connection_.locked([&](SQLiteConnection& connection) {
        return inDeferredTransaction(connection, [&] {
            // One entry for each request, in the same order, repeated requests included. The
            // entries start empty and stay so for an ayah that has no words or whose first word is
            // on no ayah line.
            std::vector<std::optional<qint64>> pages(ayahs.size());
            for (std::size_t start = 0; start < ayahs.size(); start += chunk) {
                const std::size_t count = std::min(chunk, ayahs.size() - start);
                std::vector<SQLiteValue> values;
                QString rows;
                for (std::size_t i = 0; i < count; ++i) {
                    rows.append(i == 0 ? QStringLiteral("(?, ?, ?)") : QStringLiteral(", (?, ?, ?)"));
                    // The number bound here is the position in the whole list, not in the chunk:
                    // the second chunk starts at 300, so its rows land from pages[300] on. The
                    // statement can therefore return its rows in whatever order it likes. Three
                    // values for each ayah make at most 900 parameters.
                    values.emplace_back(static_cast<qint64>(start + i));
                    values.emplace_back(ayahs[start + i].first);
                    values.emplace_back(ayahs[start + i].second);
                }
                // MATERIALIZED makes SQLite work out the first word ids once and keep them.
                // Otherwise it could put the inner query in place of each use of firsts.id and
                // search the word table again for every comparison.
                SQLiteStatement select = connection.prepare(
                    QStringLiteral(
                        "WITH asked (n, surah, ayah) AS (VALUES %1), "
                        "firsts AS MATERIALIZED (SELECT n, (SELECT min(id) FROM word "
                        "WHERE word.surah = asked.surah AND word.ayah = asked.ayah) AS id FROM asked) "
                        "SELECT n, (SELECT page_number FROM page_line WHERE line_type = 'ayah' "
                        "AND first_word_id <= firsts.id AND last_word_id >= firsts.id%2) FROM firsts")
                        .arg(rows, kLineHoldingWordOrder),
                    values);
                while (select.step()) {
                    const SQLiteRow row = select.row();
                    const qint64 n = row.int64(0);
                    // The index is taken from a result row, so it is checked against the size
                    // before it is used to write into the vector.
                    if (n >= 0 && n < static_cast<qint64>(pages.size())) {
                        pages[static_cast<std::size_t>(n)] = row.optionalInt(1);
                    }
                }
            }
            return pages;
        });
    });
}

// The numbers may have gaps; the list is as long as pageCount() says.
std::vector<qint64> SQLiteMushafStore::pageNumbers() {
    return connection_.locked([](SQLiteConnection& connection) {
        return connection.query(
            QStringLiteral("SELECT DISTINCT page_number FROM page_line ORDER BY page_number"), {},
            [](const SQLiteRow& row) { return row.int64(0); });
    });
}

VarozaVmportSummary SQLiteMushafStore::summary() {
    return connection_.locked([](SQLiteConnection& connection) {
        // The counts come from separate statements. The transaction makes them describe the same
        // state, so that the words and lines counted belong to one import.
        return inDeferredTransaction(connection, [&] {
            // Both arguments are put into the SQL text, not bound, so they have to be fixed
            // literals like the ones below.
            const auto count = [&](const char* expression, const char* table) {
                return firstCount(
                    connection,
                    QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(expression), QLatin1String(table)));
            };
            VarozaVmportSummary summary;
            summary.surahs = count("count(*)", "surah");
            summary.ayahs = count("count(*)", "ayah");
            summary.words = count("count(*)", "word");
            summary.lines = count("count(*)", "page_line");
            summary.pages = count("count(DISTINCT page_number)", "page_line");
            summary.juz = count("count(*)", "juz");
            summary.hizb = count("count(*)", "hizb");
            return summary;
        });
    });
}

MushafSharedText SQLiteMushafStore::sharedText() {
    return connection_.locked([](SQLiteConnection& connection) {
        return inDeferredTransaction(connection, [&] {
            // Collects the parts that another layout can reuse: texts, surahs, juz and hizb, but
            // neither glyph codes nor lines. They are read in one transaction, because words of
            // one import combined with ayahs of another would not fit together.
            MushafSharedText text;
            text.words = connection.query(
                QStringLiteral("SELECT location, id, text FROM word ORDER BY id"), {},
                [](const SQLiteRow& row) {
                    return MushafSharedText::Word{row.string(0), row.int64(1), row.string(2)};
                });
            text.ayahs = connection.query(QStringLiteral("SELECT %1 FROM ayah ORDER BY id").arg(kAyahColumns),
                                          {}, ayahFromRow);
            // The loop keeps the returned list alive until it ends, so entries can be moved out of
            // it. Sources whose key is not among the shared ones are left out.
            for (MushafSourceRecord& source : readSources(connection)) {
                if (MushafSharedText::sourceKeys().contains(source.key)) {
                    text.sources.push_back(std::move(source));
                }
            }
            text.surahs = readSurahs(connection);
            text.juz = readSections(connection, SectionTable::juz, std::nullopt);
            text.hizb = readSections(connection, SectionTable::hizb, std::nullopt);
            return text;
        });
    });
}

// Locations are unique in the word table, so no entry overwrites another and the hash has as many
// entries as there are words.
QHash<QString, qint64> SQLiteMushafStore::wordIdsByLocation() {
    return connection_.locked([](SQLiteConnection& connection) {
        QHash<QString, qint64> ids;
        SQLiteStatement statement = connection.prepare(QStringLiteral("SELECT location, id FROM word"));
        while (statement.step()) {
            const SQLiteRow row = statement.row();
            ids.insert(row.string(0), row.int64(1));
        }
        return ids;
    });
}

std::set<AyahLocation> SQLiteMushafStore::ayahLocations() {
    return connection_.locked([](SQLiteConnection& connection) {
        const auto locations =
            connection.query(QStringLiteral("SELECT surah, ayah FROM ayah"), {}, [](const SQLiteRow& row) {
                return AyahLocation{row.int64(0), row.int64(1)};
            });
        // The set does the sorting, so the query asks for no order.
        return std::set<AyahLocation>(locations.begin(), locations.end());
    });
}

} // namespace tarvilo

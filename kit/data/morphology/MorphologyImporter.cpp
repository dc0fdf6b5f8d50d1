/*
 * Turns the three databases into one checked MorphologyDataset and passes it to the store.
 * importQUL insists on all three files, digests them and stops early when the store already
 * records the same digests. Otherwise read loads the entities first, because the link tables are
 * checked against their ids, then merges the locations of the three link tables and resolves each
 * through the caller's word id map. A problem found on the way leaves as an exception before
 * replaceAll is reached, so the store receives a complete dataset or nothing.
 */
#include "data/morphology/MorphologyImporter.h"

#include "data/mushaf/VarozaVmportError.h"
#include "data/storage/FileDigest.h"
#include "data/storage/FileSystemError.h"
#include "data/storage/SQLiteConnection.h"
#include "data/text/DecimalInteger.h"

#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <map>

namespace tarvilo {

namespace {

QString fileName(const QString& path) {
    return QFileInfo(path).fileName();
}

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a kind is added. The empty path after it serves only a value outside the three.
QString pathOf(const MorphologySourceFiles& files, MorphologyKind kind) {
    switch (kind) {
    case MorphologyKind::root:
        return files.root;
    case MorphologyKind::lemma:
        return files.lemma;
    case MorphologyKind::stem:
        return files.stem;
    }
    return {};
}

/// Runs `body` on a fresh read-only connection to an outside database, opened from the bytes read once (a
/// connection distrusts its schema). Every engine failure (the file is no database, a table or column is
/// missing, a step fails) becomes malformed with the file's name; the import's own errors pass unchanged.
template <class Body> auto reading(const QULSourceBytes& source, Body&& body) {
    try {
        // The connection ends with this call, so `body` has to return values that own their data,
        // not rows or statements tied to the connection.
        SQLiteConnection connection(source.bytes);
        return body(connection, source.fileName);
    } catch (const SQLiteStoreError& error) {
        throw VarozaVmportError::malformed(source.fileName + QStringLiteral(": ") + error.message);
    }
}

/// Throws inconsistent "<file>: <what> ganda" at the first id that occurs twice.
template <class Row>
void requireUniqueIds(const std::vector<Row>& rows, const QString& file, const QString& what) {
    std::unordered_set<qint64> seen;
    seen.reserve(rows.size());
    for (const Row& row : rows) {
        // insert reports false in `second` when the id is already in the set: for the ids 4, 7, 4
        // the third row throws. The rows need not be sorted for this.
        if (!seen.insert(row.id).second) {
            throw VarozaVmportError::inconsistent(file + QStringLiteral(": ") + what +
                                                  QStringLiteral(" ganda"));
        }
    }
}

template <class Row> void sortRowsById(std::vector<Row>& rows) {
    // The callers run requireUniqueIds first, so no two rows compare equal and the result is
    // strictly ascending.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.id < b.id; });
}

} // namespace

MorphologyImporter::MorphologyImporter(std::shared_ptr<MorphologyStore> store) : store_(std::move(store)) {}

MorphologyImportResult MorphologyImporter::importQUL(const MorphologySourceFiles& files,
                                                     const QHash<QString, qint64>& wordIds, bool force,
                                                     const QDateTime& now, const QULSourceCheck& check) {
    // No readable file is a normal outcome, while one or two readable files are an error: a
    // partial set would replace the store's full content with less.
    const std::vector<QString> readable = files.readable();
    if (readable.empty()) {
        return MorphologyImportResult::noSource();
    }
    if (readable.size() < allMorphologyKinds.size()) {
        QStringList missing;
        for (const MorphologyKind kind : allMorphologyKinds) {
            const QString path = pathOf(files, kind);
            // readable() returns the paths of `files` unchanged, so comparing the strings is
            // enough. With root and stem readable, the size is 2 of 3 and `missing` holds just the
            // lemma file's name.
            if (std::find(readable.begin(), readable.end(), path) == readable.end()) {
                missing.append(fileName(path));
            }
        }
        throw VarozaVmportError::unreadableFile(missing.join(QStringLiteral(", ")));
    }

    // Each database is read once: the bytes digested (and checked) are the bytes read as a database.
    std::map<MorphologyKind, QULDigestedBytes> read;
    for (const MorphologyKind kind : allMorphologyKinds) {
        // All three files are loaded before the first comparison, so a failure on the last one
        // still comes before the store is asked or changed.
        read.emplace(kind, QULSourceBytes::readDigested(pathOf(files, kind), check));
    }
    // Same type as `recorded` below, so the two can be compared as whole maps.
    std::map<MorphologyKind, QString> digests;
    for (const auto& [kind, source] : read) {
        digests[kind] = source.md5;
    }

    // Forcing skips the query for the recorded digests as well as the comparison.
    if (!force) {
        std::map<MorphologyKind, QString> recorded;
        for (const MorphologySourceRecord& record : store_->sources()) {
            recorded[record.kind] = record.md5;
        }
        // Maps are equal only with the same kinds and the same digests, so a store that records
        // just root and lemma does not match. The order in which sources() lists its records has
        // no effect. File names and `wordIds` take no part: the same files with a different word
        // id map are imported again only when forced.
        if (recorded == digests) {
            return MorphologyImportResult::alreadyCurrent();
        }
    }

    // The local map hides the static member of the same name, hence the qualified call.
    const MorphologyDataset dataset =
        MorphologyImporter::read(read.at(MorphologyKind::root).source, read.at(MorphologyKind::lemma).source,
                                 read.at(MorphologyKind::stem).source, wordIds);
    // The three records share one import time, and their digests are what the next unforced import
    // compares with.
    std::vector<MorphologySourceRecord> sources;
    for (const MorphologyKind kind : allMorphologyKinds) {
        sources.push_back({kind, fileName(pathOf(files, kind)), digests[kind], now});
    }
    store_->replaceAll(dataset, sources);
    // The counts come from the dataset in memory, not from a query, and are returned only once
    // replaceAll has succeeded.
    return MorphologyImportResult::imported(MorphologyImportSummary::of(dataset));
}

std::optional<MorphologyWordRef> MorphologyImporter::reference(const QString& location, qint64 wordId) {
    // Empty parts are kept so that a doubled colon is noticed: "2::255:3" gives four pieces and is
    // refused, whereas without the empty part it would pass as three numbers. The views point into
    // `location`, which outlives them here.
    const QList<QStringView> pieces = QStringView(location).split(u':', Qt::KeepEmptyParts);
    if (pieces.size() != 3) {
        return std::nullopt;
    }
    const std::optional<qint64> surah = decimalInteger(pieces[0]);
    const std::optional<qint64> ayah = decimalInteger(pieces[1]);
    const std::optional<qint64> position = decimalInteger(pieces[2]);
    if (!surah || !ayah || !position) {
        return std::nullopt;
    }
    // The text is kept as it came beside the parsed numbers: "2:255:3" gives surah 2, ayah 255,
    // position 3 and the same string as location.
    return MorphologyWordRef{wordId, *surah, *ayah, *position, location};
}

MorphologyDataset MorphologyImporter::read(const QULSourceBytes& root, const QULSourceBytes& lemma,
                                           const QULSourceBytes& stem,
                                           const QHash<QString, qint64>& wordIds) {
    // Entities come before links, because readLinks needs the full set of valid ids. Roots bring
    // that set along; for lemmas and stems idsOf builds it.
    Roots roots = readRoots(root);
    std::vector<Entity> lemmas = readEntities(lemma, QStringLiteral("lemmas"));
    std::vector<Entity> stems = readEntities(stem, QStringLiteral("stems"));
    const auto idsOf = [](const std::vector<Entity>& entities) {
        std::unordered_set<qint64> ids;
        ids.reserve(entities.size());
        for (const Entity& entity : entities) {
            ids.insert(entity.id);
        }
        return ids;
    };
    const QHash<QString, qint64> rootLinks =
        readLinks(root, QStringLiteral("root_words"), QStringLiteral("root_id"), roots.ids);
    const QHash<QString, qint64> lemmaLinks =
        readLinks(lemma, QStringLiteral("lemma_words"), QStringLiteral("lemma_id"), idsOf(lemmas));
    const QHash<QString, qint64> stemLinks =
        readLinks(stem, QStringLiteral("stem_words"), QStringLiteral("stem_id"), idsOf(stems));

    // The union of the three tables' locations: a word named in just one table still gets an
    // entry, and one named in all three gets a single entry. The reserved size is only a starting
    // guess, as the other tables may add locations.
    QSet<QString> locations;
    locations.reserve(rootLinks.size());
    for (const QHash<QString, qint64>* links : {&rootLinks, &lemmaLinks, &stemLinks}) {
        for (auto it = links->keyBegin(); it != links->keyEnd(); ++it) {
            locations.insert(*it);
        }
    }

    // A location absent from a link table is no error; it becomes an empty id in the word's link.
    const auto linked = [](const QHash<QString, qint64>& links, const QString& location) {
        const auto it = links.constFind(location);
        return it == links.constEnd() ? std::nullopt : std::optional<qint64>(*it);
    };
    MorphologyDataset dataset;
    dataset.words.reserve(static_cast<std::size_t>(locations.size()));
    std::vector<QString> missing;
    for (const QString& location : locations) {
        // A location without a word id and one that reference cannot parse are treated alike. They
        // are collected instead of thrown at once, so that the message can give the total.
        const auto wordId = wordIds.constFind(location);
        const std::optional<MorphologyWordRef> word =
            wordId == wordIds.constEnd() ? std::nullopt : reference(location, *wordId);
        if (!word) {
            missing.push_back(location);
            continue;
        }
        dataset.words.push_back(MorphologyWordLink{
            *word, linked(rootLinks, location), linked(lemmaLinks, location), linked(stemLinks, location)});
    }
    if (!missing.empty()) {
        // The set has no fixed iteration order, so sorting makes the examples the same on each
        // run. The order is that of text: "10:1:1" comes before "2:1:1".
        std::sort(missing.begin(), missing.end());
        // At most five are named: of 12 missing locations the message shows the count 12 and the
        // first 5, of 3 it shows all 3.
        const QStringList examples(missing.begin(),
                                   missing.begin() + std::min<std::size_t>(missing.size(), 5));
        throw VarozaVmportError::inconsistent(QString::number(missing.size()) +
                                              QStringLiteral(" lokasi kata morfologi tidak ada di data kata "
                                                             "(contoh: ") +
                                              examples.join(QStringLiteral(", ")) + QLatin1Char(')'));
    }
    // Restores the ascending word id order that the dataset promises, which the set's iteration
    // does not give.
    std::sort(dataset.words.begin(), dataset.words.end(),
              [](const MorphologyWordLink& a, const MorphologyWordLink& b) {
                  return a.word.wordId < b.word.wordId;
              });

    // The ids have served readLinks by now, so the lists can be emptied by moving instead of
    // copying their texts.
    dataset.roots = std::move(roots.roots);
    dataset.lemmas.reserve(lemmas.size());
    // The loop variable hides the database parameter of the same name. Only the texts are moved;
    // ids and counts are plain values.
    for (Entity& lemma : lemmas) {
        dataset.lemmas.push_back(MorphologyLemma{lemma.id, std::move(lemma.text), std::move(lemma.textClean),
                                                 lemma.wordsCount, lemma.uniqueWordsCount});
    }
    dataset.stems.reserve(stems.size());
    for (Entity& stem : stems) {
        dataset.stems.push_back(MorphologyStem{stem.id, std::move(stem.text), std::move(stem.textClean),
                                               stem.wordsCount, stem.uniqueWordsCount});
    }
    return dataset;
}

MorphologyImporter::Roots MorphologyImporter::readRoots(const QULSourceBytes& source) {
    return reading(source, [](SQLiteConnection& connection, const QString& file) {
        Roots result;
        result.roots = connection.query(
            QStringLiteral("SELECT id, arabic_trilateral, english_trilateral, words_count, uniq_words_count "
                           "FROM roots ORDER BY id"),
            {}, [&](const SQLiteRow& row) {
                // A row without a usable id stops the import, since nothing could link to it. The
                // two counts, in contrast, stay optional and are not checked.
                const std::optional<qint64> id = row.optionalInt(0);
                if (!id) {
                    throw VarozaVmportError::malformed(file + QStringLiteral(": id root bukan angka"));
                }
                return MorphologyRoot{*id, row.string(1), row.string(2), row.optionalInt(3),
                                      row.optionalInt(4)};
            });
        // Ids become primary keys in the store and targets of links, so a repeated one would be
        // ambiguous. The check comes before the id set is built, because a set would silently
        // absorb the repetition.
        requireUniqueIds(result.roots, file, QStringLiteral("id root"));
        // Ids written as text sort apart from integer ids in the engine's order.
        sortRowsById(result.roots);
        result.ids.reserve(result.roots.size());
        for (const MorphologyRoot& root : result.roots) {
            result.ids.insert(root.id);
        }
        return result;
    });
}

// Lemmas and stems have the same columns, so one query serves both. The table name is joined into
// the SQL because SQLite binds values, not identifiers, and it also names the table in the error
// messages.
std::vector<MorphologyImporter::Entity> MorphologyImporter::readEntities(const QULSourceBytes& source,
                                                                         const QString& table) {
    return reading(source, [&](SQLiteConnection& connection, const QString& file) {
        // `table` is one of the importer's own two names, never input.
        std::vector<Entity> entities = connection.query(
            QStringLiteral("SELECT id, text, text_clean, words_count, uniq_words_count FROM ") + table +
                QStringLiteral(" ORDER BY id"),
            {}, [&](const SQLiteRow& row) {
                const std::optional<qint64> id = row.optionalInt(0);
                if (!id) {
                    throw VarozaVmportError::malformed(file + QStringLiteral(": id ") + table +
                                                       QStringLiteral(" bukan angka"));
                }
                // The fields are filled by position, so the SELECT list and Entity's declaration
                // must keep the same order.
                return Entity{*id, row.string(1), row.string(2), row.optionalInt(3), row.optionalInt(4)};
            });
        requireUniqueIds(entities, file, QStringLiteral("id ") + table);
        // With the integer 12 and the text '3' as stored ids, SQLite returns 12 first, since
        // integers sort before text; by number the order is 3, 12.
        sortRowsById(entities);
        return entities;
    });
}

QHash<QString, qint64> MorphologyImporter::readLinks(const QULSourceBytes& source, const QString& table,
                                                     const QString& column,
                                                     const std::unordered_set<qint64>& ids) {
    return reading(source, [&](SQLiteConnection& connection, const QString& file) {
        // The id is read as optional so that a row without one reaches the check below and is
        // reported with its word location.
        const auto rows = connection.query(
            QStringLiteral("SELECT ") + column + QStringLiteral(", word_location FROM ") + table, {},
            [](const SQLiteRow& row) { return std::pair(row.optionalInt(0), row.string(1)); });
        QHash<QString, qint64> links;
        links.reserve(static_cast<qsizetype>(rows.size()));
        for (const auto& [id, location] : rows) {
            // A link must name an entity read from the same database. With the ids 1 and 2, a row
            // with id 3 throws and names both the id and the word; a missing id is shown as
            // "kosong".
            if (!id || !ids.contains(*id)) {
                throw VarozaVmportError::inconsistent(
                    file + QStringLiteral(": ") + table + QStringLiteral(" merujuk id ") +
                    (id ? QString::number(*id) : QStringLiteral("kosong")) +
                    QStringLiteral(" yang tidak ada (kata ") + location + QLatin1Char(')'));
            }
            // A word has at most one entity of each kind. Two rows for one location are refused
            // even when their ids agree; without this check, insert would keep the later row and
            // drop the earlier one.
            if (links.contains(location)) {
                throw VarozaVmportError::inconsistent(file + QStringLiteral(": kata ") + location +
                                                      QStringLiteral(" punya lebih dari satu entri di ") +
                                                      table);
            }
            links.insert(location, *id);
        }
        return links;
    });
}

} // namespace tarvilo

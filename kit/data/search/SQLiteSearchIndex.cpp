/*
 * Keeps normalised copies of ayah and verse text in SQLite tables and answers substring queries on
 * them. prepare compares a freshly computed signature with the one in search_meta and, where they
 * differ, reads the source text into memory, then replaces rows and signature in one transaction.
 * Searches read only what earlier preparations stored, and their tokens must already be normalised
 * like the keys, since search matches them as they come. Both sides share the connection and lock
 * in database_.
 */
#include "data/search/SQLiteSearchIndex.h"

#include "data/download/BackgroundWorkStopped.h"
#include "data/mushaf/MushafStore.h"
#include "data/text/ArabicText.h"
#include "data/text/LatinText.h"
#include "data/translation/SQLiteTranslationStore.h"
#include "data/translation/TranslationStore.h"

#include <QDir>
#include <QStringList>
#include <algorithm>
#include <exception>

namespace tarvilo {

namespace {

// WITHOUT ROWID tables are stored in primary key order, so search can read hits by surah and ayah
// without a separate sort; in search_translation the leading translation_key first narrows a query
// to one translation. IF NOT EXISTS leaves the rows of an existing database in place, and their
// stored signatures then decide what is rebuilt.
const QString kSearchSchema = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS search_meta (name TEXT PRIMARY KEY, value TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS search_ayah (surah INTEGER NOT NULL, ayah INTEGER NOT NULL, "
    "key TEXT NOT NULL, PRIMARY KEY (surah, ayah)) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS search_translation (translation_key TEXT NOT NULL, surah INTEGER NOT NULL, "
    "ayah INTEGER NOT NULL, key TEXT NOT NULL, PRIMARY KEY (translation_key, surah, ayah)) WITHOUT ROWID;");

const QString kArabicMeta = QStringLiteral("arabic");
// Keeps translation entries apart from kArabicMeta: a translation whose key is "arabic" is
// recorded as "tr:arabic".
const QString kTranslationMetaPrefix = QStringLiteral("tr:");

// Sources that change only how pages look, never the text.
const std::set<QString>& layoutOnlySourceKeys() {
    static const std::set<QString> keys{QStringLiteral("layout"), QStringLiteral("glyph_codes")};
    return keys;
}

// Holds a finished key between reading the store and writing the table, so that reading can end
// before the transaction opens.
struct KeyRow {
    qint64 surah = 0;
    qint64 ayah = 0;
    QString key;
};

} // namespace

SQLiteSearchIndex::SQLiteSearchIndex(const QString& path) : database_(path, false, kSearchSchema) {}

std::shared_ptr<SQLiteSearchIndex> SQLiteSearchIndex::defaultIndex(const QString& folder) {
    const QString location = folder.isEmpty() ? SQLiteTranslationStore::userDataFolder() : folder;
    // SQLite can create the database file but not its directories. mkpath also succeeds when the
    // folder already exists, so repeated calls are fine.
    if (location.isEmpty() || !QDir().mkpath(location)) {
        throw SQLiteStoreError::open(QStringLiteral("tidak bisa membuat folder data: ") + location);
    }
    return std::make_shared<SQLiteSearchIndex>(QDir(location).filePath(QLatin1String(fileName)));
}

QString SQLiteSearchIndex::arabicSignature(const std::vector<MushafSourceRecord>& sources) {
    // Pointers into `sources`, which outlives them here, so sorting copies no records.
    std::vector<const MushafSourceRecord*> kept;
    for (const MushafSourceRecord& source : sources) {
        if (!layoutOnlySourceKeys().contains(source.key)) {
            kept.push_back(&source);
        }
    }
    // Sorted by key so that the order in which the store lists its sources cannot cause a rebuild:
    // uthmani, layout, ayah_metadata gives the entries ayah_metadata, uthmani.
    std::stable_sort(kept.begin(), kept.end(), [](const auto* a, const auto* b) { return a->key < b->key; });
    QStringList parts;
    for (const MushafSourceRecord* source : kept) {
        parts.append(source->key + QLatin1Char('=') + source->md5);
    }
    return QString::number(ArabicText::searchIndexRevision) + QLatin1Char('|') + parts.join(QLatin1Char(','));
}

// The verse count takes part so that verses added or lost under the same version and update time
// still count as a change. A new value of either normalisation revision also changes the string,
// which makes prepare compute the keys again.
QString SQLiteSearchIndex::translationSignature(const InstalledTranslation& translation, qint64 verseCount) {
    return QString::number(ArabicText::searchIndexRevision) + QLatin1Char('.') +
           QString::number(LatinText::translationIndexRevision) + QLatin1Char('|') + translation.version +
           QLatin1Char('|') + QString::number(translation.sourceUpdatedAt) + QLatin1Char('|') +
           QString::number(verseCount);
}

std::optional<QString> SQLiteSearchIndex::meta(const QString& name) {
    return database_.locked([&](SQLiteConnection& connection) -> std::optional<QString> {
        SQLiteStatement statement =
            connection.prepare(QStringLiteral("SELECT value FROM search_meta WHERE name = ?"), {name});
        // No row means no finished build is recorded under this name. The empty result differs
        // from any signature, so prepare then builds that part.
        if (!statement.step()) {
            return std::nullopt;
        }
        return statement.row().string(0);
    });
}

// Takes the caller's connection instead of locking by itself, so the write belongs to the caller's
// open transaction and is undone with it.
void SQLiteSearchIndex::setMeta(SQLiteConnection& connection, const QString& name, const QString& value) {
    connection.run(QStringLiteral("INSERT INTO search_meta (name, value) VALUES (?, ?) "
                                  "ON CONFLICT(name) DO UPDATE SET value = excluded.value"),
                   {name, value});
}

SearchIndexBuild SQLiteSearchIndex::prepare(MushafStore& mushaf,
                                            const std::shared_ptr<TranslationStore>& translations,
                                            const std::stop_token& stop) {
    SearchIndexBuild build;
    const QString arabic = arabicSignature(mushaf.sources());
    if (meta(kArabicMeta) != arabic) {
        rebuildArabic(mushaf, arabic, stop);
        build.arabicRebuilt = true;
    }

    std::vector<InstalledTranslation> installed;
    // A failing list is not read as "nothing installed": that would drop every translation's rows.
    bool listed = false;
    if (translations) {
        try {
            installed = translations->allInstalled();
            listed = true;
        } catch (const std::exception&) {
            installed.clear();
        }
    }
    std::set<QString> keeping;
    for (const InstalledTranslation& translation : installed) {
        BackgroundWorkStopped::throwIfRequested(stop);
        // Entered before the verse count is checked: a translation that is listed but cannot be
        // counted now keeps its old rows instead of being dropped as removed.
        keeping.insert(translation.key);
        qint64 verseCount = 0;
        try {
            verseCount = translations->verseCount(translation.key);
        } catch (const std::exception&) {
            verseCount = 0;
        }
        // Zero stands for an empty translation as well as a failed count. Rebuilding here could
        // replace earlier rows with nothing, so the old rows and signature stay.
        if (verseCount < 1) {
            continue;
        }
        const QString signature = translationSignature(translation, verseCount);
        if (meta(kTranslationMetaPrefix + translation.key) != signature) {
            rebuildTranslation(translation.key, *translations, mushaf, signature, stop);
            build.rebuiltTranslations.push_back(translation.key);
        }
    }
    // Without a store nothing is installed, and the empty set rightly drops all translations.
    // After a failed listing the set is empty too, but says nothing, so the step is skipped.
    if (listed || !translations) {
        database_.locked([&](SQLiteConnection& connection) { dropRemovedTranslations(connection, keeping); });
    }
    return build;
}

void SQLiteSearchIndex::rebuildArabic(MushafStore& mushaf, const QString& signature,
                                      const std::stop_token& stop) {
    std::vector<KeyRow> rows;
    for (const MushafSurah& surah : mushaf.surahs()) {
        BackgroundWorkStopped::throwIfRequested(stop);
        for (const MushafAyah& ayah : mushaf.ayahs(surah.number)) {
            rows.push_back({ayah.surah, ayah.ayah, ArabicText::looseSearchKey(ayah.text)});
        }
    }
    database_.transaction([&](SQLiteConnection& connection) {
        // Clearing the table removes ayahs the new text no longer has and keeps the plain INSERT
        // below from colliding with old primary keys.
        connection.run(QStringLiteral("DELETE FROM search_ayah"));
        SQLiteStatement insert =
            connection.prepare(QStringLiteral("INSERT INTO search_ayah (surah, ayah, key) VALUES (?, ?, ?)"));
        for (const KeyRow& row : rows) {
            // Thrown inside the transaction: the rows inserted so far are rolled back.
            BackgroundWorkStopped::throwIfRequested(stop);
            insert.runAgain({row.surah, row.ayah, row.key});
        }
        // Written in the same transaction as the rows, so a stored signature cannot describe a
        // half-written table.
        setMeta(connection, kArabicMeta, signature);
    });
}

// Works in the same two phases as rebuildArabic but touches the rows of one translation only.
// Verses are fetched singly by surah and ayah, so the mushaf supplies the numbers to ask for.
void SQLiteSearchIndex::rebuildTranslation(const QString& key, TranslationStore& translations,
                                           MushafStore& mushaf, const QString& signature,
                                           const std::stop_token& stop) {
    std::vector<KeyRow> rows;
    for (const MushafSurah& surah : mushaf.surahs()) {
        BackgroundWorkStopped::throwIfRequested(stop);
        // A surah with a verse count of zero is still asked for ayah 1.
        const qint64 last = std::max<qint64>(surah.versesCount, 1);
        for (qint64 ayah = 1; ayah <= last; ++ayah) {
            // A verse the translation lacks gets no row: it cannot become a hit, and a gap does
            // not fail the rebuild.
            if (const std::optional<TranslationVerse> verse = translations.verse(key, surah.number, ayah)) {
                rows.push_back({surah.number, ayah, LatinText::translationIndexKey(verse->text)});
            }
        }
    }
    database_.transaction([&](SQLiteConnection& connection) {
        connection.run(QStringLiteral("DELETE FROM search_translation WHERE translation_key = ?"), {key});
        SQLiteStatement insert = connection.prepare(QStringLiteral(
            "INSERT INTO search_translation (translation_key, surah, ayah, key) VALUES (?, ?, ?, ?)"));
        for (const KeyRow& row : rows) {
            BackgroundWorkStopped::throwIfRequested(stop);
            insert.runAgain({key, row.surah, row.ayah, row.key});
        }
        setMeta(connection, kTranslationMetaPrefix + key, signature);
    });
}

void SQLiteSearchIndex::dropRemovedTranslations(SQLiteConnection& connection,
                                                const std::set<QString>& keeping) {
    // The keys are collected in full before the first delete, so no query is still reading the
    // table while its rows go.
    const std::vector<QString> indexed =
        connection.query(QStringLiteral("SELECT DISTINCT translation_key FROM search_translation"), {},
                         [](const SQLiteRow& row) { return row.string(0); });
    for (const QString& key : indexed) {
        if (keeping.contains(key)) {
            continue;
        }
        // Rows and signature go together. A signature left behind would make the same translation,
        // once reinstalled, look up to date with no rows to search.
        connection.transaction([&] {
            connection.run(QStringLiteral("DELETE FROM search_translation WHERE translation_key = ?"), {key});
            connection.run(QStringLiteral("DELETE FROM search_meta WHERE name = ?"),
                           {kTranslationMetaPrefix + key});
        });
    }
}

SearchIndexPage SQLiteSearchIndex::searchArabic(const std::vector<QString>& tokens, qint64 limit) {
    return search(QStringLiteral("search_ayah"), std::nullopt, tokens, limit);
}

SearchIndexPage SQLiteSearchIndex::searchTranslation(const QString& key, const std::vector<QString>& tokens,
                                                     qint64 limit) {
    return search(QStringLiteral("search_translation"), key, tokens, limit);
}

SearchIndexPage SQLiteSearchIndex::search(const QString& table, const std::optional<QString>& translationKey,
                                          const std::vector<QString>& tokens, qint64 limit) {
    // Without tokens the condition would be empty for the Arabic table and match a whole
    // translation in the other.
    if (tokens.empty()) {
        return {};
    }
    // Only the shape of the statement depends on the query (one placeholder per token); every token is bound.
    QStringList conditions;
    // Filled in the order of the placeholders: translation key, then tokens. Each statement below
    // copies the list and adds its own last values.
    std::vector<SQLiteValue> values;
    if (translationKey) {
        conditions.append(QStringLiteral("translation_key = ?"));
        values.emplace_back(*translationKey);
    }
    for (const QString& token : tokens) {
        // instr finds a token anywhere in the key, also inside a word, and gives % and _ no
        // special meaning, as LIKE would.
        conditions.append(QStringLiteral("instr(key, ?) > 0"));
        values.emplace_back(token);
    }
    const QString condition = conditions.join(QStringLiteral(" AND "));
    // SQLite takes a negative LIMIT as no limit, hence the clamp. With 0 the select returns no
    // hits and the count below covers all matches.
    const qint64 kept = std::max<qint64>(limit, 0);
    // Both statements run under one lock, so a rebuild through this object cannot fall between
    // them and make the total disagree with the hits.
    return database_.locked([&](SQLiteConnection& connection) {
        SearchIndexPage page;
        std::vector<SQLiteValue> selectValues = values;
        selectValues.emplace_back(kept);
        page.hits =
            connection.query(QStringLiteral("SELECT surah, ayah FROM ") + table + QStringLiteral(" WHERE ") +
                                 condition + QStringLiteral(" ORDER BY surah, ayah LIMIT ?"),
                             selectValues, [](const SQLiteRow& row) {
                                 return SearchIndexHit{row.int64(0), row.int64(1)};
                             });
        const qint64 found = static_cast<qint64>(page.hits.size());
        if (found < kept) {
            // The select stopped short of its limit, so it has seen every match.
            page.total = found;
            return page;
        }
        // Only the keys after the last hit still need counting: with the select, every key is read once.
        QString counted = condition;
        std::vector<SQLiteValue> countValues = values;
        // With limit 2 and matches at 1:1, 2:3, 5:7 and 9:2, the select returns the first two, the
        // count looks past (2, 3) and finds two more, and the total is 4.
        if (!page.hits.empty()) {
            counted += QStringLiteral(" AND (surah, ayah) > (?, ?)");
            countValues.emplace_back(page.hits.back().surah);
            countValues.emplace_back(page.hits.back().ayah);
        }
        SQLiteStatement count = connection.prepare(QStringLiteral("SELECT COUNT(*) FROM ") + table +
                                                       QStringLiteral(" WHERE ") + counted,
                                                   countValues);
        page.total = found + (count.step() ? count.row().int64(0) : 0);
        return page;
    });
}

} // namespace tarvilo

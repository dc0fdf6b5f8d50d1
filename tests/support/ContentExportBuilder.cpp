/*
 * Builds small surah, tafsir, topic, theme and similar-ayah data in memory and writes it as SQLite
 * databases or JSON files. The building functions return plain rows or objects, so a caller can
 * change single values before handing them to a write function. The three table writers share
 * writeTable, which replaces the database file and fills its one table inside a transaction. JSON
 * goes through writeBytes, which can also be called directly with bytes that are no JSON at all.
 * Folders are created on the way, and one that cannot be created ends in an exception.
 */
#include "support/ContentExportBuilder.h"

#include "data/storage/SQLiteConnection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <map>
#include <stdexcept>

namespace tarvilo::test {

namespace {

// Prepares the path for a new database. Were an older file left there, CREATE TABLE would meet the
// table of an earlier run. On a first run there is nothing to remove, and remove then just returns
// false.
void freshDatabase(const QString& path) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        throw std::runtime_error("cannot create the folder of " + path.toStdString());
    }
    QFile::remove(path);
}

// `values` turns one row into its column values. They are bound by position, so their order has to
// follow the question marks in `insert`, and through them the columns in `create`. The insert is
// prepared once and run again for each row.
template <class Row, class Values>
void writeTable(const QString& path, const QString& create, const QString& insert,
                const std::vector<Row>& rows, Values&& values) {
    freshDatabase(path);
    SQLiteConnection database(path, false, SQLiteConnection::SchemaObjects::any);
    database.transaction([&] {
        database.execute(create);
        SQLiteStatement statement = database.prepare(insert);
        for (const Row& row : rows) {
            statement.runAgain(values(row));
        }
    });
}

} // namespace

QJsonObject ContentExportBuilder::surahInfo(int count, const QString& language) {
    QJsonObject rows;
    // For surah 2 and language "id" the key is "2" and the name "Surah 2 (id)". A count of 0 gives
    // an empty object. Keys are text, so the object holds them as "1", "10", "2" and not in number
    // order.
    for (int surah = 1; surah <= count; ++surah) {
        QJsonObject row{
            {QStringLiteral("surah_number"), surah},
            {QStringLiteral("surah_name"), QStringLiteral("Surah %1 (%2)").arg(surah).arg(language)},
            {QStringLiteral("text"), QStringLiteral("<h2>Intro</h2><p>Surah <b>%1</b></p>").arg(surah)},
            {QStringLiteral("short_text"), QStringLiteral("short %1").arg(surah)},
        };
        rows.insert(QString::number(surah), row);
    }
    return rows;
}

std::vector<ContentExportBuilder::TafsirRow> ContentExportBuilder::tafsir(const std::set<AyahLocation>& ayahs,
                                                                          const QString& textPrefix) {
    // Sorted by surah first, so that no group can reach across two surahs. The search for runs
    // below needs each list in ascending order, which it takes from the order of the set.
    std::map<qint64, std::vector<qint64>> bySurah;
    for (const AyahLocation& ayah : ayahs) {
        bySurah[ayah.surah].push_back(ayah.ayah);
    }
    std::vector<TafsirRow> rows;
    rows.reserve(ayahs.size());
    for (const auto& [surah, numbers] : bySurah) {
        std::size_t i = 0;
        // The size aimed at, not always reached. Ayahs 1 to 7 become the groups 1, 2-3, 4-6 and 7.
        // With 1, 2 and 4 the second group aims at two but stops at 2, because 3 is absent, and 4
        // stands alone.
        std::size_t groupSize = 1;
        while (i < numbers.size()) {
            // A group takes consecutive ayah numbers only.
            std::size_t size = 1;
            while (size < groupSize && i + size < numbers.size() &&
                   numbers[i + size] == numbers[i] + qint64(size)) {
                ++size;
            }
            const QString head = AyahLocation{surah, numbers[i]}.key();
            const QString last = AyahLocation{surah, numbers[i + size - 1]}.key();
            QStringList keys;
            for (std::size_t k = 0; k < size; ++k) {
                keys.append(AyahLocation{surah, numbers[i + k]}.key());
            }
            rows.push_back({head, head, head, last, keys.join(QLatin1Char(',')),
                            textPrefix + QStringLiteral("Tafsir %1").arg(head)});
            // Starts at 1 because the row of the first ayah was written above. The empty fields
            // are null strings.
            for (std::size_t k = 1; k < size; ++k) {
                rows.push_back({keys[qsizetype(k)], head, QString(), QString(), QString(), QString()});
            }
            i += size;
            // Runs 1, 2, 3, 1 and so on, and moves on even when a gap cut the group short.
            groupSize = groupSize % 3 + 1;
        }
    }
    return rows;
}

void ContentExportBuilder::writeTafsir(const QString& path, const std::vector<TafsirRow>& rows) {
    writeTable(
        path,
        QStringLiteral("CREATE TABLE tafsir (ayah_key, group_ayah_key, from_ayah, to_ayah, ayah_keys, text)"),
        QStringLiteral("INSERT INTO tafsir VALUES (?, ?, ?, ?, ?, ?)"), rows, [](const TafsirRow& row) {
            return std::vector<SQLiteValue>{row.ayahKey, row.groupAyahKey, row.fromAyah,
                                            row.toAyah,  row.ayahKeys,     row.text};
        });
}

void ContentExportBuilder::writeTopics(const QString& path, const std::vector<TopicRow>& rows) {
    writeTable(
        path,
        QStringLiteral("CREATE TABLE topics (topic_id, name, arabic_name, parent_id, thematic_parent_id, "
                       "ontology_parent_id, description, wiki_link, thematic, ontology, ayahs, "
                       "related_topics)"),
        QStringLiteral("INSERT INTO topics VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"), rows,
        [](const TopicRow& row) {
            // Same order as the columns of CREATE TABLE; a field moved here lands in another
            // column without an error.
            return std::vector<SQLiteValue>{row.topicId,
                                            row.name,
                                            row.arabicName,
                                            row.parentId,
                                            row.thematicParentId,
                                            row.ontologyParentId,
                                            row.description,
                                            row.wikiLink,
                                            row.thematic,
                                            row.ontology,
                                            row.ayahs,
                                            row.relatedTopics};
        });
}

void ContentExportBuilder::writeThemes(const QString& path, const std::vector<ThemeRow>& rows) {
    writeTable(path,
               QStringLiteral(
                   "CREATE TABLE themes (theme, surah_number, ayah_from, ayah_to, keywords, total_ayahs)"),
               QStringLiteral("INSERT INTO themes VALUES (?, ?, ?, ?, ?, ?)"), rows, [](const ThemeRow& row) {
                   return std::vector<SQLiteValue>{row.theme,  row.surahNumber, row.ayahFrom,
                                                   row.ayahTo, row.keywords,    row.totalAyahs};
               });
}

// The word count and the coverage are fixed; only the key, the score and the word list vary.
QJsonObject ContentExportBuilder::similarMatch(const QString& matchedKey, qint64 score,
                                               const QJsonArray& matchWords) {
    return QJsonObject{
        {QStringLiteral("matched_ayah_key"), matchedKey},
        {QStringLiteral("matched_words_count"), 3},
        {QStringLiteral("coverage"), 60},
        {QStringLiteral("score"), score},
        {QStringLiteral("match_words"), matchWords},
    };
}

void ContentExportBuilder::writeJson(const QString& path, const QJsonObject& object) {
    writeBytes(path, QJsonDocument(object).toJson(QJsonDocument::Compact));
}

void ContentExportBuilder::writeBytes(const QString& path, const QByteArray& bytes) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        throw std::runtime_error("cannot create the folder of " + path.toStdString());
    }
    QFile file(path);
    // A failed write returns -1 and a short one fewer bytes than asked, so the comparison catches
    // both.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}

void ContentExportBuilder::executeSql(const QString& path, const QString& sql) {
    // The file is not replaced first, so the script works on the tables already written. The
    // connection is a temporary and is gone when the statement ends.
    SQLiteConnection(path, false, SQLiteConnection::SchemaObjects::any).execute(sql);
}

} // namespace tarvilo::test

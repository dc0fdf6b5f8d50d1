#pragma once

#include "data/storage/SQLiteValue.h"
#include "data/tafsir/AyahLocation.h"

#include <QJsonObject>
#include <QString>
#include <set>
#include <vector>

namespace tarvilo::test {

/// Writes the content files of a QUL export (surah introductions, tafsir databases, topics, themes and
/// similar ayahs) from compact descriptions in code; tests damage a description before writing it.
class ContentExportBuilder {
public:
    /// A surah-introduction file with the surahs 1 ... `count`: keys "1" ..., each row with its number, a
    /// name, an HTML text and a short text.
    static QJsonObject surahInfo(int count, const QString& language = QStringLiteral("id"));
    /// The same with an introduction of every block kind for each surah: headings of levels 2 and 3,
    /// paragraphs with bold, italic and bold-italic runs mixing Latin and Arabic script, an ordered list of
    /// twelve items, an unordered list and a quote (a paragraph of class "translation"), worded in
    /// `language` ("id" or "en").
    static QJsonObject richSurahInfo(int count, const QString& language);

    /// One row of a QUL tafsir database's "tafsir" table.
    struct TafsirRow {
        SQLiteValue ayahKey;
        SQLiteValue groupAyahKey;
        SQLiteValue fromAyah;
        SQLiteValue toAyah;
        SQLiteValue ayahKeys;
        SQLiteValue text;
    };
    /// A whole tafsir over `ayahs`: runs of one, two and three ayahs in turn within each surah, the first
    /// row of a group carrying the text and the range, the others only their group key (single ayahs with
    /// every range field equal to their key).
    static std::vector<TafsirRow> tafsir(const std::set<AyahLocation>& ayahs, const QString& textPrefix = {});
    /// The table "tafsir" with its six columns (no declared types, so damaged values keep their form).
    static void writeTafsir(const QString& path, const std::vector<TafsirRow>& rows);

    struct TopicRow {
        SQLiteValue topicId;
        SQLiteValue name;
        SQLiteValue arabicName;
        SQLiteValue parentId;
        SQLiteValue thematicParentId;
        SQLiteValue ontologyParentId;
        SQLiteValue description;
        SQLiteValue wikiLink;
        SQLiteValue thematic;
        SQLiteValue ontology;
        SQLiteValue ayahs;
        SQLiteValue relatedTopics;
    };
    static void writeTopics(const QString& path, const std::vector<TopicRow>& rows);

    struct ThemeRow {
        SQLiteValue theme;
        SQLiteValue surahNumber;
        SQLiteValue ayahFrom;
        SQLiteValue ayahTo;
        SQLiteValue keywords;
        SQLiteValue totalAyahs;
    };
    static void writeThemes(const QString& path, const std::vector<ThemeRow>& rows);

    /// A match object of the similar-ayah file.
    static QJsonObject similarMatch(const QString& matchedKey, qint64 score, const QJsonArray& matchWords);

    /// Writes a JSON object, creating folders.
    static void writeJson(const QString& path, const QJsonObject& object);
    static void writeBytes(const QString& path, const QByteArray& bytes);
    /// Runs an SQL script on a written database.
    static void executeSql(const QString& path, const QString& sql);
};

} // namespace tarvilo::test

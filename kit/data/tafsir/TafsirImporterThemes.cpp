/*
 * Parses the similar-ayah JSON and the topic and theme databases into records for importQUL to
 * store. Each reader takes a file whole or throws at the first entry it refuses, so no partial
 * result comes back. The overloads taking a path load the bytes and pass them to the parsing ones,
 * which share no state. Content is decoded first and then checked against `validAyahs` and against
 * itself: wrong JSON types and engine failures are reported as malformed, contradictions in the
 * data as inconsistent.
 */
#include "data/mushaf/VarozaVmportError.h"
#include "data/storage/JsonInteger.h"
#include "data/storage/SQLiteConnection.h"
#include "data/tafsir/TafsirImporter.h"
#include "data/text/DecimalInteger.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <algorithm>
#include <set>
#include <tuple>
#include <unordered_set>

namespace tarvilo {

namespace {

/// Rows of an outside database opened from its bytes, read once (the connection distrusts its schema);
/// every engine failure becomes malformed with the file's name.
template <class Map> auto readRows(const QULSourceBytes& source, const QString& sql, Map&& map) {
    try {
        SQLiteConnection connection(source.bytes);
        // The rows come back in the type that `map` returns, so one helper serves both topics and
        // themes.
        return connection.query(sql, {}, std::forward<Map>(map));
    } catch (const SQLiteStoreError& error) {
        throw VarozaVmportError::malformed(source.fileName + QStringLiteral(": ") + error.message);
    }
}

// Only truly empty text becomes no value; text made of blanks is kept.
std::optional<QString> nonEmpty(const QString& text) {
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

/// Trims spaces and tabs only (not line breaks).
QString trimmedThemeBlanks(const QString& text) {
    // The range is half open. The second loop stops at `begin`, so text of blanks alone gives an
    // empty result.
    qsizetype begin = 0;
    qsizetype end = text.size();
    const auto blank = [&](qsizetype i) { return text[i] == u' ' || text[i] == u'\t'; };
    while (begin < end && blank(begin)) {
        ++begin;
    }
    while (end > begin && blank(end - 1)) {
        --end;
    }
    return text.mid(begin, end - begin);
}

// One decoded match. Its key is still plain text here; parseSimilarAyahs parses and checks it
// later.
struct SimilarRow {
    QString matchedAyahKey;
    qint64 matchedWordsCount;
    qint64 coverage;
    qint64 score;
    std::vector<std::vector<qint64>> matchWords;
};

// Marked noreturn because callers go on to use the value they have just tested.
[[noreturn]] void malformedJson(const QString& file, const QString& what) {
    throw VarozaVmportError::malformed(file + QStringLiteral(": ") + what);
}

// Checks JSON types only, not whether ayahs exist or word runs make sense. `member` is the source
// ayah's key and serves the error messages.
SimilarRow similarRow(const QJsonValue& value, const QString& file, const QString& member) {
    if (!value.isObject()) {
        malformedJson(file, QStringLiteral("%1: kecocokan bukan objek").arg(member));
    }
    const QJsonObject object = value.toObject();
    const auto integer = [&](const char* key) {
        const std::optional<qint64> number = jsonInteger(object.value(QLatin1String(key)));
        if (!number) {
            malformedJson(file,
                          QStringLiteral("%1: %2 bukan bilangan bulat").arg(member, QLatin1String(key)));
        }
        return *number;
    };
    const QJsonValue key = object.value(QStringLiteral("matched_ayah_key"));
    if (!key.isString()) {
        malformedJson(file, QStringLiteral("%1: matched_ayah_key bukan teks").arg(member));
    }
    // Braced initialisers are evaluated left to right, so when several numbers are bad the first
    // in this order is the one reported.
    SimilarRow row{key.toString(), integer("matched_words_count"), integer("coverage"), integer("score"), {}};
    const QJsonValue words = object.value(QStringLiteral("match_words"));
    if (!words.isArray()) {
        malformedJson(file, QStringLiteral("%1: match_words bukan larik").arg(member));
    }
    // Runs of any length are accepted here, even empty ones; isWordRun judges their shape once the
    // whole file is decoded.
    for (const QJsonValue& run : words.toArray()) {
        if (!run.isArray()) {
            malformedJson(file, QStringLiteral("%1: match_words bukan larik bilangan").arg(member));
        }
        std::vector<qint64> positions;
        for (const QJsonValue& position : run.toArray()) {
            const std::optional<qint64> number = jsonInteger(position);
            if (!number) {
                malformedJson(file, QStringLiteral("%1: match_words bukan larik bilangan").arg(member));
            }
            positions.push_back(*number);
        }
        row.matchWords.push_back(std::move(positions));
    }
    return row;
}

// A run is one position or an ascending pair, counted from 1. [3], [2,5] and [4,4] pass; [], [0],
// [5,2] and [1,2,3] fail. The size is tested before any element is read.
bool isWordRun(const std::vector<qint64>& run) {
    return (run.size() == 1 && run[0] >= 1) || (run.size() == 2 && run[0] >= 1 && run[1] >= run[0]);
}

} // namespace

std::vector<SimilarAyah> TafsirImporter::readSimilarAyahs(const QString& path, const AyahSet& validAyahs) {
    const QULSourceBytes source = QULSourceBytes::read(path, QULSourceBytes::maxBytesOf(path));
    return parseSimilarAyahs(source.bytes, source.fileName, validAyahs);
}

// Works in three stages: decode all members, sort them, then check them. A type error anywhere in
// the file is therefore reported ahead of an unknown ayah, even one that stands earlier.
std::vector<SimilarAyah> TafsirImporter::parseSimilarAyahs(const QByteArray& bytes, const QString& file,
                                                           const AyahSet& validAyahs) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        malformedJson(file, parseError.errorString());
    }
    if (!document.isObject()) {
        malformedJson(file, QStringLiteral("bukan objek JSON"));
    }
    // Every member is decoded before anything is checked.
    struct Member {
        QString name;
        AyahLocation order;
        std::vector<SimilarRow> rows;
    };
    std::vector<Member> members;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isArray()) {
            malformedJson(file, QStringLiteral("%1: bukan larik").arg(it.key()));
        }
        // The location serves only as a sort key. A name that is no ayah key gets 0:0 here, but
        // the loop below parses the name again and throws, so this default never reaches a result.
        Member member{it.key(), AyahLocation::fromKey(it.key()).value_or(AyahLocation{0, 0}), {}};
        for (const QJsonValue& value : it.value().toArray()) {
            member.rows.push_back(similarRow(value, file, it.key()));
        }
        members.push_back(std::move(member));
    }
    // QJsonObject iterates its keys in text order, which puts "10:1" before "2:1"; sorting by
    // location restores the mushaf's order.
    std::stable_sort(members.begin(), members.end(),
                     [](const Member& a, const Member& b) { return a.order < b.order; });

    std::vector<SimilarAyah> result;
    for (const Member& member : members) {
        // The source is checked before its matches, so an unknown ayah fails the file even when
        // its list is empty.
        const std::optional<AyahLocation> source = AyahLocation::fromKey(member.name);
        if (!source || !validAyahs.contains(*source)) {
            throw VarozaVmportError::inconsistent(file + QStringLiteral(": ayat ") + member.name +
                                                  QStringLiteral(" tidak ada di data mushaf"));
        }
        for (const SimilarRow& row : member.rows) {
            const std::optional<AyahLocation> match = AyahLocation::fromKey(row.matchedAyahKey);
            if (!match || !validAyahs.contains(*match)) {
                throw VarozaVmportError::inconsistent(
                    file + QStringLiteral(": ayat mirip ") + row.matchedAyahKey + QStringLiteral(" (dari ") +
                    member.name + QStringLiteral(") tidak ada di data mushaf"));
            }
            // An empty match_words list passes, since all_of holds for no elements.
            if (!std::all_of(row.matchWords.begin(), row.matchWords.end(), isWordRun)) {
                throw VarozaVmportError::malformed(file + QStringLiteral(": match_words ") + member.name +
                                                   QStringLiteral(" -> ") + row.matchedAyahKey +
                                                   QStringLiteral(" bukan [n] atau [dari, sampai]"));
            }
            // One entry per match, in file order; repeated pairs are kept as they come.
            result.push_back(
                SimilarAyah{*source, *match, row.matchedWordsCount, row.coverage, row.score, row.matchWords});
        }
    }
    return result;
}

std::vector<AyahTopicRecord> TafsirImporter::readTopics(const QString& path, const AyahSet& validAyahs) {
    return readTopics(QULSourceBytes::read(path, QULSourceBytes::maxBytesOf(path)), validAyahs);
}

// All rows are loaded before any is checked, because a topic may point to a parent or related
// topic with a higher id. Topic 2 with parent 9 is valid as long as 9 exists somewhere in the
// table.
std::vector<AyahTopicRecord> TafsirImporter::readTopics(const QULSourceBytes& source,
                                                        const AyahSet& validAyahs) {
    const QString& file = source.fileName;
    const std::vector<AyahTopicRecord> raw =
        readRows(source,
                 QStringLiteral(
                     "SELECT topic_id, name, arabic_name, parent_id, thematic_parent_id, ontology_parent_id, "
                     "description, wiki_link,\n       thematic, ontology, ayahs, related_topics FROM topics "
                     "ORDER BY topic_id"),
                 [](const SQLiteRow& row) {
                     // Filled by position, so the SELECT list, the indexes and the record's fields
                     // must stay in step. The last field, the parsed ayahs, starts empty and is
                     // filled below from the text of column 10.
                     return AyahTopicRecord{row.int64(0),
                                            row.string(1),
                                            nonEmpty(row.string(2)),
                                            row.optionalInt(3),
                                            row.optionalInt(4),
                                            row.optionalInt(5),
                                            nonEmpty(row.string(6)),
                                            nonEmpty(row.string(7)),
                                            row.int64(8) != 0,
                                            row.int64(9) != 0,
                                            row.string(10),
                                            row.string(11),
                                            {}};
                 });
    std::unordered_set<qint64> ids;
    for (const AyahTopicRecord& topic : raw) {
        ids.insert(topic.id);
    }
    // Fewer ids than rows means that some id occurs twice.
    if (ids.size() < raw.size()) {
        throw VarozaVmportError::inconsistent(file + QStringLiteral(": topic_id ganda"));
    }

    std::vector<AyahTopicRecord> records;
    records.reserve(raw.size());
    // Taken by value because `raw` is const while the copy receives its ayahs and is then moved
    // into `records`.
    for (AyahTopicRecord topic : raw) {
        const QString prefix = file + QStringLiteral(": topik ") + QString::number(topic.id);
        if (topic.name.trimmed().isEmpty()) {
            throw VarozaVmportError::inconsistent(prefix + QStringLiteral(" tanpa nama"));
        }
        // Each of the three parents may be absent. One that is given only has to exist in the
        // table; the chain above it is not followed.
        for (const std::optional<qint64>& parent :
             {topic.parentId, topic.thematicParentId, topic.ontologyParentId}) {
            if (parent && !ids.contains(*parent)) {
                throw VarozaVmportError::inconsistent(prefix + QStringLiteral(" menunjuk induk ") +
                                                      QString::number(*parent) +
                                                      QStringLiteral(" yang tidak ada"));
            }
        }
        // Empty pieces are skipped, so a trailing comma does no harm. The ids are only checked
        // here; the record keeps the original text.
        for (const QString& piece : topic.relatedSource.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const std::optional<qint64> related = decimalInteger(trimmedThemeBlanks(piece));
            if (!related || !ids.contains(*related)) {
                throw VarozaVmportError::inconsistent(prefix +
                                                      QStringLiteral(" punya related_topics tidak valid (") +
                                                      piece + QLatin1Char(')'));
            }
        }
        // A blank column means a topic without ayahs. It must be tested before the split, since
        // splitting empty text with KeepEmptyParts yields one empty piece, which would be refused.
        // Unlike related_topics, an empty piece between commas is an error here and is shown as
        // "(kosong)".
        if (!trimmedThemeBlanks(topic.ayahsSource).isEmpty()) {
            QSet<AyahLocation> seen;
            for (const QString& piece : topic.ayahsSource.split(QLatin1Char(','), Qt::KeepEmptyParts)) {
                const QString trimmed = trimmedThemeBlanks(piece);
                const std::optional<AyahLocation> ayah = AyahLocation::fromKey(trimmed);
                if (!ayah || !validAyahs.contains(*ayah)) {
                    throw VarozaVmportError::inconsistent(
                        prefix + QStringLiteral(" merujuk ayat ") +
                        (trimmed.isEmpty() ? QStringLiteral("(kosong)") : trimmed) +
                        QStringLiteral(" yang tidak ada di data mushaf"));
                }
                topic.ayahs.push_back(*ayah);
            }
            // Runs after all pieces have parsed, so an unknown ayah is reported ahead of a
            // repeated one. The set is used for this test only; `topic.ayahs` keeps the column's
            // order.
            for (const AyahLocation& ayah : topic.ayahs) {
                if (seen.contains(ayah)) {
                    throw VarozaVmportError::inconsistent(prefix + QStringLiteral(" memuat ayat ganda"));
                }
                seen.insert(ayah);
            }
        }
        records.push_back(std::move(topic));
    }
    return records;
}

std::vector<AyahThemeRange> TafsirImporter::readThemes(const QString& path, const AyahSet& validAyahs) {
    return readThemes(QULSourceBytes::read(path, QULSourceBytes::maxBytesOf(path)), validAyahs);
}

// Drops exact repeats, checks each range on its own, then sorts and looks for overlaps. Gaps
// between themes are allowed.
std::vector<AyahThemeRange> TafsirImporter::readThemes(const QULSourceBytes& source,
                                                       const AyahSet& validAyahs) {
    const QString& file = source.fileName;
    // All six columns, because two rows count as the same only when every one of them agrees.
    // `total` is compared with the range and then dropped.
    struct Identity {
        QString title;
        qint64 surah;
        qint64 from;
        qint64 to;
        QString keywords;
        qint64 total;
    };
    const std::vector<Identity> rows = readRows(
        source,
        QStringLiteral("SELECT theme, surah_number, ayah_from, ayah_to, keywords, total_ayahs FROM themes"),
        [](const SQLiteRow& row) {
            return Identity{row.string(0), row.int64(1),  row.int64(2),
                            row.int64(3),  row.string(4), row.int64(5)};
        });
    const auto label = [](qint64 surah, qint64 from, qint64 to) {
        return QStringLiteral("%1:%2-%3").arg(surah).arg(from).arg(to);
    };

    // Identical rows count once; a set keeps that linear in the rows however many share a title.
    std::set<std::tuple<QString, qint64, qint64, qint64, QString, qint64>> seen;
    std::vector<AyahThemeRange> ranges;
    for (const Identity& row : rows) {
        // emplace reports false for a row already seen. Two rows for 2:1-5 that differ only in
        // keywords are not repeats: both are kept and then fail the overlap test below.
        if (!seen.emplace(row.title, row.surah, row.from, row.to, row.keywords, row.total).second) {
            continue;
        }
        const QString name = label(row.surah, row.from, row.to);
        if (row.title.trimmed().isEmpty()) {
            throw VarozaVmportError::inconsistent(file + QStringLiteral(": tema ") + name +
                                                  QStringLiteral(" tanpa judul"));
        }
        // A span longer than the whole mushaf cannot lie in it; checked first so no span is walked unbounded.
        bool inMushaf =
            row.from >= 1 && row.to >= row.from && quint64(row.to - row.from) < quint64(validAyahs.size());
        // Every ayah is looked up, not just the two ends, and the walk stops at the first one
        // missing. The bound above is strict because a span of n ayahs has a difference of n - 1.
        for (qint64 ayah = row.from; inMushaf && ayah <= row.to; ++ayah) {
            inMushaf = validAyahs.contains(AyahLocation{row.surah, ayah});
        }
        if (!inMushaf) {
            throw VarozaVmportError::inconsistent(file + QStringLiteral(": rentang tema ") + name +
                                                  QStringLiteral(" tidak ada di data mushaf"));
        }
        // Both ends are inclusive: a theme from 3 to 7 must state 5.
        const qint64 count = row.to - row.from + 1;
        if (row.total != count) {
            throw VarozaVmportError::inconsistent(file + QStringLiteral(": total_ayahs tema ") + name +
                                                  QStringLiteral(" = ") + QString::number(row.total) +
                                                  QStringLiteral(", seharusnya ") + QString::number(count));
        }
        ranges.push_back(AyahThemeRange{row.title, row.surah, row.from, row.to, row.keywords});
    }
    // Puts ranges of one surah next to each other by start, which the neighbour test below depends
    // on.
    std::stable_sort(ranges.begin(), ranges.end(), [](const AyahThemeRange& a, const AyahThemeRange& b) {
        return std::tie(a.surah, a.ayahFrom, a.ayahTo) < std::tie(b.surah, b.ayahFrom, b.ayahTo);
    });
    // Comparing neighbours is enough: a range reaching into a later one also reaches its direct
    // neighbour, which starts no later. In 2:1-10, 2:3-4, 2:8-9 the first pair already fails.
    // Ranges ending at 5 and starting at 6 pass, while sharing ayah 5 is an overlap. Writing `i +
    // 1 < size` also keeps an empty list from wrapping below zero.
    for (std::size_t i = 0; i + 1 < ranges.size(); ++i) {
        const AyahThemeRange& a = ranges[i];
        const AyahThemeRange& b = ranges[i + 1];
        if (a.surah == b.surah && a.ayahTo >= b.ayahFrom) {
            throw VarozaVmportError::inconsistent(
                file + QStringLiteral(": tema ") + label(a.surah, a.ayahFrom, a.ayahTo) +
                QStringLiteral(" tumpang tindih dengan ") + label(b.surah, b.ayahFrom, b.ayahTo));
        }
    }
    return ranges;
}

} // namespace tarvilo

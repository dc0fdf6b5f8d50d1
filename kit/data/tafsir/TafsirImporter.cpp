/*
 * Turns export files into checked rows in memory and hands them to the store as replacements.
 * importQUL compares each file's digest with the one the store holds, parses the files that differ
 * and queues one write for each. The queue runs only after the last file has parsed, so a parse
 * error leaves the store as it was. readTafsir is the strictest reader: it wants one row for each
 * ayah of the mushaf, then proves in two passes and a final count that the text groups neither
 * overlap nor leave gaps.
 */
#include "data/tafsir/TafsirImporter.h"

#include "data/mushaf/VarozaVmportError.h"
#include "data/storage/FileDigest.h"
#include "data/storage/FileSystemError.h"
#include "data/storage/SQLiteConnection.h"
#include "data/tafsir/TafsirResource.h"

#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <functional>

namespace tarvilo {

namespace {

// The column text of one row as read; keys stay unparsed so that an error can quote them exactly
// as the file has them.
struct TafsirRow {
    QString key;
    QString group;
    QString from;
    QString to;
    QString ayahKeys;
    QString text;
};

/// The first three locations as keys joined by ", ", or "-" for none.
QString firstKeys(const std::vector<AyahLocation>& locations) {
    if (locations.empty()) {
        return QStringLiteral("-");
    }
    QStringList keys;
    for (std::size_t i = 0; i < locations.size() && i < 3; ++i) {
        keys.append(locations[i].key());
    }
    return keys.join(QStringLiteral(", "));
}

// The query has no ORDER BY, so callers must not rely on row order: a group's members may come
// before its head.
std::vector<TafsirRow> readTafsirRows(const QULSourceBytes& source) {
    const QString& name = source.fileName;
    try {
        SQLiteConnection connection(source.bytes);
        return connection.query(
            QStringLiteral(
                "SELECT ayah_key, group_ayah_key, from_ayah, to_ayah, ayah_keys, text FROM tafsir"),
            {}, [](const SQLiteRow& row) {
                // Filled by position: the SELECT list, these indexes and the fields of TafsirRow
                // must change together.
                return TafsirRow{row.string(0), row.string(1), row.string(2),
                                 row.string(3), row.string(4), row.string(5)};
            });
    } catch (const SQLiteStoreError& error) {
        throw VarozaVmportError::malformed(name + QStringLiteral(": ") + error.message);
    }
}

} // namespace

TafsirImporter::TafsirImporter(std::shared_ptr<TafsirStore> store) : store_(std::move(store)) {}

// `force` only bypasses the digest comparison; reading, `check` and validation still run. Jobs are
// written in the order they are queued: tafsirs, similar ayahs, topics, themes.
TafsirImportResult TafsirImporter::importQUL(const TafsirSourceFiles& files, const AyahSet& validAyahs,
                                             bool force, const QDateTime& now, const QULSourceCheck& check) {
    if (files.isEmpty()) {
        return TafsirImportResult::noSource();
    }
    // A snapshot taken before any write, so each file is compared with what was recorded before
    // this run.
    std::map<QString, QString> recorded;
    for (const TafsirSourceRecord& record : store_->sources()) {
        recorded[record.resource] = record.md5;
    }

    // A parsed resource waiting to be written; `count` is taken at parse time for the summary.
    struct Job {
        QString resource;
        qint64 count;
        std::function<void()> write;
    };
    std::vector<Job> jobs;
    // Every present file is read (and its digest taken) even when forced, so an unreadable file always
    // fails; it is read once, and the bytes digested and checked are the bytes parsed.
    QULSourceBytes source;
    // Does more than compare: it fills `record` and replaces the shared `source`. The caller must
    // therefore parse `source` before the next call overwrites it. The record is built first
    // because it needs the file name that the move then takes away.
    const auto changed = [&](const QString& resource, const QString& path, TafsirSourceRecord& record) {
        QULDigestedBytes read = QULSourceBytes::readDigested(path, check);
        record = TafsirSourceRecord{resource, read.source.fileName, read.md5, now};
        source = std::move(read.source);
        const auto stored = recorded.find(resource);
        // A resource with no recorded digest counts as changed; the end test must precede the
        // dereference of `stored`.
        return force || stored == recorded.end() || stored->second != record.md5;
    };

    for (const TafsirSourceFiles::Tafsir& tafsir : files.tafsirs) {
        TafsirSourceRecord record;
        if (changed(tafsir.info.id, tafsir.url, record)) {
            // The rows sit behind a shared_ptr because std::function needs a copyable callable,
            // and copying the job then copies a pointer instead of all passages. `record` is
            // captured by value since the local is gone when the job runs.
            auto passages =
                std::make_shared<std::vector<TafsirPassage>>(readTafsir(source, tafsir.info.id, validAyahs));
            jobs.push_back(
                {tafsir.info.id, qint64(passages->size()), [this, info = tafsir.info, passages, record] {
                     store_->replaceTafsir(info, *passages, record);
                 }});
        }
    }
    if (files.similarAyah) {
        TafsirSourceRecord record;
        if (changed(TafsirResource::similarAyahId, *files.similarAyah, record)) {
            auto rows = std::make_shared<std::vector<SimilarAyah>>(
                parseSimilarAyahs(source.bytes, source.fileName, validAyahs));
            // The count is the number of ayah pairs, not of source ayahs.
            jobs.push_back({record.resource, qint64(rows->size()),
                            [this, rows, record] { store_->replaceSimilarAyahs(*rows, record); }});
        }
    }
    if (files.topics) {
        TafsirSourceRecord record;
        if (changed(TafsirResource::topicsId, *files.topics, record)) {
            auto topics = std::make_shared<std::vector<AyahTopicRecord>>(readTopics(source, validAyahs));
            jobs.push_back({record.resource, qint64(topics->size()),
                            [this, topics, record] { store_->replaceTopics(*topics, record); }});
        }
    }
    if (files.themes) {
        TafsirSourceRecord record;
        if (changed(TafsirResource::themesId, *files.themes, record)) {
            auto themes = std::make_shared<std::vector<AyahThemeRange>>(readThemes(source, validAyahs));
            jobs.push_back({record.resource, qint64(themes->size()),
                            [this, themes, record] { store_->replaceThemes(*themes, record); }});
        }
    }
    if (jobs.empty()) {
        return TafsirImportResult::alreadyCurrent();
    }
    TafsirImportSummary summary;
    // If a write throws, the jobs before it have already run, the later ones do not, and no
    // summary is returned.
    for (const Job& job : jobs) {
        job.write();
        summary.resources[job.resource] = job.count;
    }
    return TafsirImportResult::imported(std::move(summary));
}

std::vector<TafsirPassage> TafsirImporter::readTafsir(const QString& path, const QString& id,
                                                      const AyahSet& validAyahs) {
    return readTafsir(QULSourceBytes::read(path, QULSourceBytes::maxBytesOf(path)), id, validAyahs);
}

// Example: 2:1 has text and the range 2:1 to 2:3, while 2:2 and 2:3 have no text and name 2:1 as
// their group. The result is one passage from 2:1 to 2:3.
std::vector<TafsirPassage> TafsirImporter::readTafsir(const QULSourceBytes& source, const QString& id,
                                                      const AyahSet& validAyahs) {
    const QString& name = source.fileName;
    const std::vector<TafsirRow> rows = readTafsirRows(source);

    // Parallel to `rows`: index i means the same row in all three, which both passes below rely
    // on.
    std::vector<AyahLocation> ayahs;
    std::vector<AyahLocation> groups;
    ayahs.reserve(rows.size());
    groups.reserve(rows.size());
    for (const TafsirRow& row : rows) {
        const std::optional<AyahLocation> ayah = AyahLocation::fromKey(row.key);
        const std::optional<AyahLocation> group = AyahLocation::fromKey(row.group);
        if (!ayah || !group) {
            throw VarozaVmportError::malformed(name + QStringLiteral(": kunci ayat tidak valid (") + row.key +
                                               QStringLiteral(" / ") + row.group + QLatin1Char(')'));
        }
        ayahs.push_back(*ayah);
        groups.push_back(*group);
    }
    // A set smaller than the row list means a repeated key. This has to be tested first, since the
    // set comparison below would hide the repeat.
    const AyahSet rowAyahs(ayahs.begin(), ayahs.end());
    if (rowAyahs.size() < rows.size()) {
        throw VarozaVmportError::inconsistent(name + QStringLiteral(": ayat ganda"));
    }
    // Both differences are taken so the message can name missing and unknown ayahs; set_difference
    // needs sorted input, which the sets provide.
    if (rowAyahs != validAyahs) {
        std::vector<AyahLocation> missing;
        std::vector<AyahLocation> unknown;
        std::set_difference(validAyahs.begin(), validAyahs.end(), rowAyahs.begin(), rowAyahs.end(),
                            std::back_inserter(missing));
        std::set_difference(rowAyahs.begin(), rowAyahs.end(), validAyahs.begin(), validAyahs.end(),
                            std::back_inserter(unknown));
        throw VarozaVmportError::inconsistent(
            name + QStringLiteral(": ayat tidak cocok dengan data mushaf (kurang: ") + firstKeys(missing) +
            QStringLiteral("; tidak dikenal: ") + firstKeys(unknown) + QLatin1Char(')'));
    }

    // First pass: every row with text heads a group whose range and key list agree.
    QHash<AyahLocation, qint64> heads; // head -> last ayah number of its group
    std::vector<TafsirPassage> passages;
    std::vector<bool> hasText(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TafsirRow& row = rows[i];
        // Text of whitespace alone counts as none, but the passage keeps its text untrimmed.
        hasText[i] = !row.text.trimmed().isEmpty();
        if (!hasText[i]) {
            continue;
        }
        const AyahLocation ayah = ayahs[i];
        const std::optional<AyahLocation> from = AyahLocation::fromKey(row.from);
        const std::optional<AyahLocation> to = AyahLocation::fromKey(row.to);
        // A head names itself as group and start, and its end lies in the same surah, not before
        // it. An end beyond the surah's last ayah gets past this test and is caught by the final
        // count.
        if (groups[i] != ayah || from != ayah || !to || to->surah != ayah.surah || to->ayah < ayah.ayah) {
            throw VarozaVmportError::inconsistent(name + QStringLiteral(": rentang kelompok ") + ayah.key() +
                                                  QStringLiteral(" tidak valid (") + row.from +
                                                  QStringLiteral(" - ") + row.to + QLatin1Char(')'));
        }
        // Compared piece by piece, so a range far past its surah costs no more than the list it carries.
        const QStringList keys = row.ayahKeys.split(QLatin1Char(','), Qt::SkipEmptyParts);
        // The 1 is added after the cast so the largest difference cannot overflow a signed value.
        // For 2:3 to 2:5 the list needs three keys.
        bool sameList = quint64(keys.size()) == quint64(to->ayah - ayah.ayah) + 1;
        // Keys must be ascending, without gaps and spelled exactly as key() writes them.
        for (qsizetype k = 0; sameList && k < keys.size(); ++k) {
            sameList = keys[k] == AyahLocation{ayah.surah, ayah.ayah + k}.key();
        }
        if (!sameList) {
            throw VarozaVmportError::inconsistent(name + QStringLiteral(": daftar ayat kelompok ") + row.key +
                                                  QStringLiteral(" tidak sama dengan rentangnya"));
        }
        // Heads are complete before the second pass looks any up, because a member row may precede
        // its head.
        heads.insert(ayah, to->ayah);
        passages.push_back(TafsirPassage{id, ayah, *to, row.text});
    }

    // Second pass: every other row belongs to a group or stands alone without a range.
    qint64 covered = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TafsirRow& row = rows[i];
        const AyahLocation ayah = ayahs[i];
        if (heads.contains(ayah)) {
            ++covered;
            continue;
        }
        const AyahLocation group = groups[i];
        if (group != ayah) {
            const auto head = heads.constFind(group);
            // The end test guards the dereference of `head`. With a head 2:3 whose group ends at
            // 5, 2:4 is accepted and 2:6 is refused.
            if (head == heads.constEnd() || group.surah != ayah.surah || ayah.ayah < group.ayah ||
                ayah.ayah > *head) {
                throw VarozaVmportError::inconsistent(
                    name + QStringLiteral(": ayat ") + row.key +
                    QStringLiteral(" tanpa teks dan tanpa kelompok bertekstual (") + row.group +
                    QLatin1Char(')'));
            }
            ++covered;
            continue;
        }
        // An ayah standing alone without text is legal. It yields no passage and is left out of
        // `covered`.
        const bool rangeOk = row.from.isEmpty() || (AyahLocation::fromKey(row.from) == ayah &&
                                                    AyahLocation::fromKey(row.to) == ayah);
        const bool keysOk = row.ayahKeys.isEmpty() || row.ayahKeys == row.key;
        if (!rangeOk || !keysOk) {
            throw VarozaVmportError::inconsistent(
                name + QStringLiteral(": ayat ") + row.key +
                QStringLiteral(" tanpa teks tetapi punya rentang kelompok (") + row.from +
                QStringLiteral(" - ") + row.to + QLatin1Char(')'));
        }
    }

    // Each covered row lies in some passage, so the sum equals `covered` only when passages are
    // disjoint and filled. Passages 2:1 to 2:3 and 2:3 to 2:4 sum to 5 but cover 4 rows, so they
    // are refused.
    qint64 passageAyahs = 0;
    for (const TafsirPassage& passage : passages) {
        passageAyahs += passage.last.ayah - passage.first.ayah + 1;
    }
    if (passageAyahs != covered) {
        throw VarozaVmportError::inconsistent(
            name + QStringLiteral(": kelompok ayat tumpang tindih atau ada ayat yang "
                                  "tidak tercakup"));
    }
    // First ayahs are unique here, so the order does not depend on how the database returned the
    // rows.
    std::stable_sort(passages.begin(), passages.end(),
                     [](const TafsirPassage& a, const TafsirPassage& b) { return a.first < b.first; });
    return passages;
}

} // namespace tarvilo

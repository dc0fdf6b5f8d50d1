/*
 * Imports one reciter's audio addresses and word timings from two JSON files, plus an optional
 * archive that is only digested. The sources are digested first and compared with the stored
 * record, which can end the import early. Otherwise the surah file is parsed before the segments
 * file, because its surahs limit which ayahs the latter may hold, and word positions are resolved
 * to ids through the caller's map. The store is written once, after both files have parsed in
 * full, so a bad file throws before replace is called.
 */
#include "data/recitation/RecitationImporter.h"

#include "data/mushaf/VarozaVmportError.h"
#include "data/storage/FileDigest.h"
#include "data/storage/FileSystemError.h"
#include "data/storage/JsonInteger.h"
#include "data/storage/RegularFile.h"
#include "data/text/DecimalInteger.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <algorithm>

namespace tarvilo {

namespace {

/// An archive is only digested, never held in memory.
QString archiveDigest(const QString& path) {
    try {
        return FileDigest::md5(path, QULSourceBytes::maxArchiveBytes);
    } catch (const FileSystemError&) {
        // Storage errors are rethrown as the import's own error type, with the file's name but not
        // its folder. Other exceptions pass through unchanged.
        throw VarozaVmportError::unreadableFile(QFileInfo(path).fileName());
    }
}

/// The top-level object of a timing file whose every member is an object; none for anything else.
std::optional<QJsonObject> objectOfObjects(const QByteArray& bytes) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return std::nullopt;
    }
    QJsonObject object = document.object();
    // Testing each member here lets both parsers call toObject() on the rows directly. On anything
    // but an object that call gives an empty object, and the error would then blame a missing
    // field instead of the file's shape. An empty top-level object passes: parseSurahs rejects it
    // later, parseSegments returns an empty list.
    for (auto member = object.constBegin(); member != object.constEnd(); ++member) {
        if (!member.value().isObject()) {
            return std::nullopt;
        }
    }
    return object;
}

/// An address with a scheme, read strictly; none for anything else.
std::optional<QUrl> addressWithScheme(const QString& text) {
    QUrl url(text, QUrl::StrictMode);
    // A relative text such as "audio/1.mp3" is a valid QUrl, so validity alone is not enough and
    // the scheme is tested as well.
    if (!url.isValid() || url.scheme().isEmpty()) {
        return std::nullopt;
    }
    return url;
}

std::optional<qint64> nonNegative(const QJsonValue& value) {
    const std::optional<qint64> number = jsonInteger(value);
    if (!number || *number < 0) {
        return std::nullopt;
    }
    return number;
}

/// One inner array of "segments": [position, start, end] with 0 <= start <= end.
struct ParsedSegment {
    qint64 position;
    qint64 startMs;
    qint64 endMs;
};

std::optional<ParsedSegment> segmentTriple(const QJsonValue& value) {
    if (!value.isArray()) {
        return std::nullopt;
    }
    const QJsonArray triple = value.toArray();
    if (triple.size() != 3) {
        return std::nullopt;
    }
    const std::optional<qint64> position = jsonInteger(triple[0]);
    const std::optional<qint64> start = jsonInteger(triple[1]);
    const std::optional<qint64> end = jsonInteger(triple[2]);
    // The position gets no range test here. parseSegments settles it by looking the word up, and
    // reports a position without an id as missing.
    if (!position || !start || !end || *start < 0 || *end < *start) {
        return std::nullopt;
    }
    return ParsedSegment{*position, *start, *end};
}

} // namespace

// The store is used without a null test, so it must be set. `audioServer` may be none and is
// handed on as it is to the audio correction.
RecitationImporter::RecitationImporter(std::shared_ptr<RecitationStore> store,
                                       std::optional<QUrl> audioServer)
    : store_(std::move(store)), audioServer_(std::move(audioServer)) {}

// None means that the stored data is already current and nothing was written; failures are thrown.
// `force` skips only the comparison with the stored record, so reading, checks and parsing stay
// the same. `now` goes into the new record but takes no part in the comparison.
std::optional<RecitationImportSummary> RecitationImporter::importQUL(const RecitationSourceFiles& files,
                                                                     const QHash<QString, qint64>& wordIds,
                                                                     bool force, const QDateTime& now,
                                                                     const QULSourceCheck& check) {
    const QString reciterID = files.reciter.id;
    // Each timing file is read once: the bytes digested (and checked) are the bytes parsed.
    const QULDigestedBytes surahFile = QULSourceBytes::readDigested(files.surahFile, check);
    const QULDigestedBytes segmentsFile = QULSourceBytes::readDigested(files.segmentsFile, check);
    const QByteArray& surahBytes = surahFile.source.bytes;
    const QByteArray& segmentsBytes = segmentsFile.source.bytes;
    std::optional<QString> archiveMD5;
    if (files.archiveFile) {
        archiveMD5 = archiveDigest(*files.archiveFile);
        // The check is optional. For the timing files readDigested receives it, while for the
        // archive it is called here, before anything is stored, so a check that throws stops the
        // import.
        if (check) {
            check(*files.archiveFile, *archiveMD5);
        }
    }

    // The addresses that get stored depend on the correction rule as well as on the files, so the
    // rule's fingerprint is recorded beside the digests. If a rule appears, disappears or gets
    // another fingerprint, the comparison below fails and unchanged files are imported again.
    std::optional<QString> urlCorrection;
    if (const std::optional<ReciterAudioCorrection::Rule> rule =
            ReciterAudioCorrection::rule(reciterID, audioServer_)) {
        urlCorrection = rule->fingerprint();
    }
    const RecitationSourceRecord source{reciterID,  surahFile.md5, segmentsFile.md5,
                                        archiveMD5, urlCorrection, now};
    if (!force) {
        // The archive is only recorded: a new archive beside unchanged timing files changes nothing stored.
        const std::optional<RecitationSourceRecord> stored = store_->source(reciterID);
        if (stored && stored->surahFileMD5 == source.surahFileMD5 &&
            stored->segmentsFileMD5 == source.segmentsFileMD5 && stored->urlCorrection == urlCorrection) {
            return std::nullopt;
        }
    }

    RecitationDataset dataset;
    dataset.surahs = parseSurahs(surahBytes, reciterID, audioServer_);
    std::set<qint64> surahs;
    for (const RecitationSurahAudio& surah : dataset.surahs) {
        surahs.insert(surah.surah);
    }
    dataset.ayahs = parseSegments(segmentsBytes, surahs, wordIds);

    store_->replace(reciterID, dataset, source);

    RecitationImportSummary summary{reciterID, static_cast<qint64>(dataset.surahs.size()),
                                    static_cast<qint64>(dataset.ayahs.size()), 0, 0};
    for (const AyahTiming& ayah : dataset.ayahs) {
        summary.segments += static_cast<qint64>(ayah.segments.size());
    }
    summary.correctedSurahs =
        std::count_if(dataset.surahs.begin(), dataset.surahs.end(),
                      [](const RecitationSurahAudio& surah) { return surah.wasCorrected(); });
    return summary;
}

std::vector<RecitationSurahAudio> RecitationImporter::parseSurahs(const QByteArray& bytes,
                                                                  const QString& reciterID,
                                                                  const std::optional<QUrl>& audioServer) {
    const std::optional<QJsonObject> object = objectOfObjects(bytes);
    if (!object) {
        throw VarozaVmportError::malformed(QStringLiteral("surah.json: bukan objek JSON per kunci"));
    }
    std::vector<RecitationSurahAudio> entries;
    for (auto member = object->constBegin(); member != object->constEnd(); ++member) {
        const QString name = member.key();
        const QJsonObject row = member.value().toObject();
        const std::optional<qint64> surah = decimalInteger(name);
        // The key and the row's own number must name the same surah: key "2" with surah_number 3
        // is refused. A missing or fractional surah_number reads as none, which never equals the
        // number found in the key, so it is refused too.
        if (!surah || *surah < 1 || *surah > 114 ||
            jsonInteger(row.value(QLatin1String("surah_number"))) != surah) {
            throw VarozaVmportError::malformed(
                QStringLiteral("surah.json: kunci ") + name +
                QStringLiteral(" bukan surah 1...114 yang sesuai surah_number"));
        }
        const QString n = QString::number(*surah);
        const QJsonValue address = row.value(QLatin1String("audio_url"));
        const std::optional<QUrl> sourceURL =
            address.isString() ? addressWithScheme(address.toString()) : std::nullopt;
        const std::optional<qint64> duration = nonNegative(row.value(QLatin1String("duration")));
        if (!sourceURL || !duration) {
            throw VarozaVmportError::malformed(QStringLiteral("surah.json: surah ") + n +
                                               QStringLiteral(" tanpa audio_url atau duration yang sah"));
        }
        // The correction works on the address text, so its result is parsed strictly once more
        // before use. The entry keeps both addresses, the corrected one and the one the file gave.
        const std::optional<QUrl> audioURL =
            addressWithScheme(ReciterAudioCorrection::corrected(address.toString(), reciterID, audioServer));
        if (!audioURL) {
            throw VarozaVmportError::malformed(QStringLiteral("surah.json: audio_url surah ") + n +
                                               QStringLiteral(" tidak sah"));
        }
        entries.push_back(RecitationSurahAudio{*surah, *audioURL, *sourceURL, *duration});
    }
    if (entries.empty()) {
        throw VarozaVmportError::malformed(QStringLiteral("surah.json kosong"));
    }
    // QJsonObject walks its keys in text order, where "10" comes before "2", so the entries are
    // put into numeric order here.
    std::stable_sort(
        entries.begin(), entries.end(),
        [](const RecitationSurahAudio& a, const RecitationSurahAudio& b) { return a.surah < b.surah; });
    return entries;
}

// Malformed rows and ayahs of unlisted surahs throw at once, whereas words without an id are
// collected over the whole file and thrown together after the loop. No partial list is returned in
// either case.
std::vector<AyahTiming> RecitationImporter::parseSegments(const QByteArray& bytes,
                                                          const std::set<qint64>& surahs,
                                                          const QHash<QString, qint64>& wordIds) {
    const std::optional<QJsonObject> object = objectOfObjects(bytes);
    if (!object) {
        throw VarozaVmportError::malformed(QStringLiteral("segments.json: bukan objek JSON per kunci"));
    }
    std::vector<AyahTiming> ayahs;
    QStringList missing;
    for (auto member = object->constBegin(); member != object->constEnd(); ++member) {
        const QString key = member.key();
        const QJsonObject row = member.value().toObject();
        const std::optional<AyahLocation> location = AyahLocation::fromKey(key);
        if (!location) {
            throw VarozaVmportError::malformed(QStringLiteral("segments.json: kunci ") + key +
                                               QStringLiteral(" bukan surah:ayah"));
        }
        // The rule runs one way: a surah may have audio and no timings, but timings without an
        // audio entry are refused.
        if (!surahs.contains(location->surah)) {
            throw VarozaVmportError::inconsistent(QStringLiteral("segments.json: ayat ") + key +
                                                  QStringLiteral(" tanpa berkas audio surah di surah.json"));
        }
        const std::optional<qint64> from = nonNegative(row.value(QLatin1String("timestamp_from")));
        const std::optional<qint64> to = jsonInteger(row.value(QLatin1String("timestamp_to")));
        const std::optional<qint64> duration = jsonInteger(row.value(QLatin1String("duration_ms")));
        const QJsonValue segments = row.value(QLatin1String("segments"));
        // toArray() gives an empty list for a value that is not an array, so this flag is what
        // tells a missing member from an empty one. An empty "segments" is accepted and yields an
        // ayah without segments.
        bool arrayOfArrays = segments.isArray();
        const QJsonArray list = segments.toArray();
        for (qsizetype index = 0; arrayOfArrays && index < list.size(); ++index) {
            arrayOfArrays = list[index].isArray();
        }
        if (!from || !to || !duration || !arrayOfArrays) {
            throw VarozaVmportError::malformed(QStringLiteral("segments.json: ayat ") + key +
                                               QStringLiteral(" tanpa timestamp atau segments yang sah"));
        }
        AyahTiming timing{*location, *from, *to, *duration, {}};
        for (qsizetype index = 0; index < list.size(); ++index) {
            const std::optional<ParsedSegment> segment = segmentTriple(list[index]);
            if (!segment) {
                throw VarozaVmportError::malformed(
                    QStringLiteral("segments.json: segmen %1 ayat ").arg(index) + key +
                    QStringLiteral(" bukan [kata, mulai, akhir] yang sah"));
            }
            // Surah 2, ayah 5, position 3 is looked up as "2:5:3", so the caller's map must use
            // keys of exactly this form.
            const QString word =
                QStringLiteral("%1:%2:%3").arg(location->surah).arg(location->ayah).arg(segment->position);
            const auto found = wordIds.constFind(word);
            if (found == wordIds.constEnd()) {
                // Going on lets a single error give the full number of unknown words. The timing
                // stays incomplete from here, but it cannot leave the method because a non-empty
                // `missing` throws below.
                missing.append(key + QLatin1Char(':') + QString::number(segment->position));
                continue;
            }
            // `index` is the place in the file's list, not the word's position, so a repeated word
            // stays distinct: positions 1, 2, 1 get the indexes 0, 1, 2. Skipped words leave no
            // gaps in a returned list, since one of them fails the whole file.
            timing.segments.push_back(WordSegment{static_cast<qint64>(index), segment->position, *found,
                                                  segment->startMs, segment->endMs});
        }
        ayahs.push_back(std::move(timing));
    }
    if (!missing.isEmpty()) {
        const qsizetype count = missing.size();
        // Sorting first makes the five examples the first in text order, where "10:1:2" precedes
        // "2:1:1". The count covers each failed segment, so a position that recurs in an ayah is
        // counted again.
        std::sort(missing.begin(), missing.end());
        throw VarozaVmportError::inconsistent(
            QString::number(count) +
            QStringLiteral(" posisi kata di segments.json tidak ada di data kata (contoh: ") +
            missing.mid(0, 5).join(QStringLiteral(", ")) + QStringLiteral(")"));
    }
    // Rows arrive in the text order of their keys, with "2:10" ahead of "2:2"; comparing locations
    // instead of key texts replaces that order.
    std::stable_sort(ayahs.begin(), ayahs.end(),
                     [](const AyahTiming& a, const AyahTiming& b) { return a.location < b.location; });
    return ayahs;
}

} // namespace tarvilo

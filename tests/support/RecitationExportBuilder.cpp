/*
 * Makes up a reciter's timing export from a map of word ids and writes it as two JSON files. The
 * words are grouped by ayah and laid on a running clock, which yields the segments, the ayah
 * windows and each surah's length. The objects stay open to change until write() turns them into
 * files and looks them up as a source.
 */
#include "support/RecitationExportBuilder.h"

#include "support/MushafDataFixtures.h"
#include "support/QULExportBuilder.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>
#include <map>

namespace tarvilo::test {

namespace {

constexpr qint64 kWordMs = 400;
constexpr qint64 kPauseMs = 100;

} // namespace

QUrl RecitationExportBuilder::audioServer() {
    return QUrl(QStringLiteral("https://127.0.0.1:4443"));
}

QString RecitationExportBuilder::audioAddress(const Reciter& reciter, qint64 surah) {
    QString folder = reciter.id;
    // The recording style becomes a subfolder of the reciter, and the surah number is padded to
    // three digits, so surah 2 ends in "/002.mp3".
    folder.replace(QStringLiteral("-murattal"), QStringLiteral("/murattal"))
        .replace(QStringLiteral("-muallim"), QStringLiteral("/muallim"));
    if (reciter == Reciter::qariAMurattal()) {
        folder = QStringLiteral("qari-a/muallim");
    }
    return audioServer().toString() + QStringLiteral("/quran/surah/") + folder +
           QStringLiteral("/%1.mp3").arg(surah, 3, 10, QLatin1Char('0'));
}

QJsonObject RecitationExportBuilder::ayah(qint64 fromMs, qint64 toMs, const QJsonArray& segments) {
    return {{QStringLiteral("timestamp_from"), fromMs},
            {QStringLiteral("timestamp_to"), toMs},
            {QStringLiteral("duration_ms"), toMs - fromMs},
            {QStringLiteral("segments"), segments}};
}

QJsonObject RecitationExportBuilder::surah(qint64 number, const QString& address, qint64 durationSeconds) {
    return {{QStringLiteral("surah_number"), number},
            {QStringLiteral("audio_url"), address},
            {QStringLiteral("duration"), durationSeconds}};
}

// The clock starts at 0 in each surah. An ayah of four words covers 0 to 1600 ms and the next one
// starts at 1700, since the pause lies between the windows and belongs to neither. Were the surah
// to end there, its duration would be 1700 / 1000 + 1 = 2 seconds, rounded up past the last word.
RecitationExportBuilder RecitationExportBuilder::over(const QHash<QString, qint64>& wordIds,
                                                      const Reciter& reciter) {
    // Positions by ayah, in order.
    std::map<std::pair<qint64, qint64>, std::vector<qint64>> positions;
    for (auto word = wordIds.constBegin(); word != wordIds.constEnd(); ++word) {
        // Each key needs three numeric parts, as the parts are indexed without a check.
        const QStringList parts = word.key().split(QLatin1Char(':'));
        positions[{parts[0].toLongLong(), parts[1].toLongLong()}].push_back(parts[2].toLongLong());
    }
    RecitationExportBuilder builder;
    qint64 surah = 0;
    qint64 clock = 0;
    for (auto& [location, words] : positions) {
        // A QHash yields its keys in no fixed order, so positions are sorted here before they
        // receive times; the map already orders the ayahs.
        std::sort(words.begin(), words.end());
        // A surah's length is known only once its last ayah is laid out, so its member is written
        // when the next surah begins. Surah 0 means that none has begun.
        if (location.first != surah) {
            if (surah != 0) {
                builder.surahs[QString::number(surah)] =
                    RecitationExportBuilder::surah(surah, audioAddress(reciter, surah), clock / 1000 + 1);
            }
            surah = location.first;
            clock = 0;
        }
        const qint64 from = clock;
        QJsonArray segments;
        for (const qint64 position : words) {
            segments.append(QJsonArray{position, clock, clock + kWordMs});
            clock += kWordMs;
        }
        builder.segments[QStringLiteral("%1:%2").arg(location.first).arg(location.second)] =
            ayah(from, clock, segments);
        clock += kPauseMs;
    }
    // No later surah follows to close the last one, so it is written here; an empty map writes
    // nothing.
    if (surah != 0) {
        builder.surahs[QString::number(surah)] =
            RecitationExportBuilder::surah(surah, audioAddress(reciter, surah), clock / 1000 + 1);
    }
    return builder;
}

QHash<QString, qint64> RecitationExportBuilder::sampleWordIds() {
    QHash<QString, qint64> ids;
    for (const QULExportBuilder::Word& word : QULExportBuilder::words()) {
        ids.insert(word.location(), word.id);
    }
    return ids;
}

RecitationExportBuilder RecitationExportBuilder::sample(const Reciter& reciter) {
    return over(sampleWordIds(), reciter);
}

void RecitationExportBuilder::writeBytes(const QString& exportFolder, const Reciter& reciter,
                                         const QString& fileName, const QByteArray& bytes) {
    writeTestFile(QDir(QDir(exportFolder).filePath(reciter.sourceFolderName())).filePath(fileName), bytes);
}

RecitationSourceFiles RecitationExportBuilder::write(const QString& exportFolder,
                                                     const Reciter& reciter) const {
    writeBytes(exportFolder, reciter, RecitationSourceFiles::surahFileName, QJsonDocument(surahs).toJson());
    writeBytes(exportFolder, reciter, RecitationSourceFiles::segmentsFileName,
               QJsonDocument(segments).toJson());
    // The lookup comes after both writes so that the files are already on disk.
    return *RecitationSourceFiles::find(reciter, exportFolder);
}

} // namespace tarvilo::test

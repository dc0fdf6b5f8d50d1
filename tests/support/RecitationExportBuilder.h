#pragma once

#include "data/recitation/RecitationSourceFiles.h"
#include "data/recitation/Reciter.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QUrl>

namespace tarvilo::test {

/// Writes the QUL timing export of one reciter ("recitation-<id>/surah.json" and "segments.json", and
/// optionally an archive) from JSON objects made in code; tests damage the objects before writing them.
class RecitationExportBuilder {
public:
    /// "surah.json": one member per surah.
    QJsonObject surahs;
    /// "segments.json": one member per ayah.
    QJsonObject segments;

    /// A complete export over `wordIds` ("surah:ayah:position" → id): one audio file per surah of the map,
    /// one window per ayah and one segment per word in position order, 400 ms per word with a 100 ms pause
    /// after each ayah. Addresses are `audioAddress` of the reciter.
    static RecitationExportBuilder over(const QHash<QString, qint64>& wordIds, const Reciter& reciter);
    /// `over` the 77 words of QULExportBuilder (surah 1 whole and five ayahs of surah 2).
    static RecitationExportBuilder sample(const Reciter& reciter = Reciter::qariBMurattal());
    /// The word ids of QULExportBuilder's words by location.
    static QHash<QString, qint64> sampleWordIds();

    /// The audio server the sample addresses lie on: a loopback host of the tests' own, never the build's.
    static QUrl audioServer();
    /// The address the timing source gives for a reciter's surah on `audioServer()`. The first reciter's
    /// murattal files are listed under the muallim recording, as the real source does.
    static QString audioAddress(const Reciter& reciter, qint64 surah);

    /// The segments member of one ayah: [position, start, end] per entry.
    static QJsonObject ayah(qint64 fromMs, qint64 toMs, const QJsonArray& segments);
    /// A surah member.
    static QJsonObject surah(qint64 number, const QString& address, qint64 durationSeconds);

    /// Writes both files into the reciter's folder below `exportFolder` (creating it) and returns the
    /// files as the importer finds them.
    RecitationSourceFiles write(const QString& exportFolder, const Reciter& reciter) const;
    /// Writes raw bytes for one of the two files of the reciter ("surah.json" or "segments.json").
    static void writeBytes(const QString& exportFolder, const Reciter& reciter, const QString& fileName,
                           const QByteArray& bytes);
};

} // namespace tarvilo::test

#include "data/download/MushafEditionPackage.h"

#include <numeric>

namespace tarvilo {

namespace {

// No host is configured yet: the reserved ".invalid" domain never resolves, so a download fails
// plainly instead of reaching an unknown server.
const QString defaultHost = QStringLiteral("https://qul-exports.invalid");

// The digests of the published archives are recorded here together with the host. Until then these
// values match no file, so no downloaded archive passes its digest check.
const QString layoutDigest = QStringLiteral("00000000000000000000000000000000");
const QString glyphsDigest = QStringLiteral("00000000000000000000000000000000");
const QString fontsDigest = QStringLiteral("00000000000000000000000000000000");

QUrl archiveUrl(const QUrl& host, const QString& path) {
    QUrl url = host;
    QString prefix = host.path();
    while (prefix.endsWith(QLatin1Char('/')))
        prefix.chop(1);
    url.setPath(prefix + path);
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

std::set<QString> pageFontNames() {
    std::set<QString> names;
    for (int page = 1; page <= 604; ++page)
        names.insert(QStringLiteral("p%1.ttf").arg(page));
    return names;
}

} // namespace

MushafEditionPackage::Archive::Archive(QString fileName, QUrl url, const QString& md5, qint64 byteCount,
                                       QString folder, std::set<QString> entries, qint64 uncompressedBytes)
    : fileName(std::move(fileName)), url(std::move(url)), md5(md5.toLower()), byteCount(byteCount),
      folder(std::move(folder)), entries(std::move(entries)), uncompressedBytes(uncompressedBytes) {}

MushafEditionPackage::MushafEditionPackage(MushafLayoutEdition edition, std::vector<Archive> archives)
    : edition(edition), archives(std::move(archives)) {}

QUrl MushafEditionPackage::defaultArchiveHost() {
    return QUrl(defaultHost);
}

const MushafEditionPackage& MushafEditionPackage::madinah1441() {
    static const MushafEditionPackage package = madinah1441(defaultArchiveHost());
    return package;
}

MushafEditionPackage MushafEditionPackage::madinah1441(const QUrl& archiveHost) {
    return MushafEditionPackage(
        MushafLayoutEdition::madinah1441,
        {
            Archive(
                QStringLiteral("layout.zip"),
                archiveUrl(archiveHost, QStringLiteral("/qul-exports/mushaf-layout/"
                                                       "1748288079-a96tc-qpc-v4-tajweed-15-lines.db.zip")),
                layoutDigest, 99'376, QStringLiteral("layout-1441h-v4"),
                {QStringLiteral("qpc-v4-tajweed-15-lines.db")}, 241'664),
            Archive(QStringLiteral("glyphs.zip"),
                    archiveUrl(archiveHost,
                               QStringLiteral("/qul-exports/quran-script/1748433334-i11ov-qpc-v4.json.zip")),
                    glyphsDigest, 1'133'859, QStringLiteral("qpc-v4-glyphs-wbw"),
                    {QStringLiteral("qpc-v4.json")}, 7'824'904),
            Archive(QStringLiteral("fonts.zip"),
                    archiveUrl(archiveHost, QStringLiteral("/qul-exports/font/1767686342-7vf4o-ttf.zip")),
                    fontsDigest, 68'739'219, QStringLiteral("font-qpc-v4"), pageFontNames(), 166'986'908),
        });
}

std::optional<MushafEditionPackage> MushafEditionPackage::package(MushafLayoutEdition edition) {
    if (edition == MushafLayoutEdition::madinah1441)
        return madinah1441();
    return std::nullopt;
}

std::optional<MushafEditionPackage> MushafEditionPackage::package(MushafLayoutEdition edition,
                                                                  const QUrl& archiveHost) {
    if (edition == MushafLayoutEdition::madinah1441)
        return madinah1441(archiveHost);
    return std::nullopt;
}

qint64 MushafEditionPackage::downloadBytes() const {
    return std::accumulate(archives.begin(), archives.end(), qint64(0),
                           [](qint64 sum, const Archive& archive) { return sum + archive.byteCount; });
}

qint64 MushafEditionPackage::uncompressedBytes() const {
    return std::accumulate(
        archives.begin(), archives.end(), qint64(0),
        [](qint64 sum, const Archive& archive) { return sum + archive.uncompressedBytes; });
}

qint64 MushafEditionPackage::requiredFreeBytes(qint64 alreadyDownloaded) const {
    // Nothing on disk can count for less than nothing; this also keeps the subtraction from overflowing.
    const qint64 remaining = std::max(downloadBytes() - std::max(alreadyDownloaded, qint64(0)), qint64(0));
    return remaining + 2 * uncompressedBytes() + freeSpaceMargin;
}

} // namespace tarvilo

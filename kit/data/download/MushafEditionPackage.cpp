/*
 * Builds the fixed table of ZIP archives for the one downloadable edition and derives from it
 * whether it can be fetched, how many bytes travel and how much disk space that takes. Paths,
 * sizes, folders and entry names are compiled in, while the base address and the digests come from
 * an optional archive source. Without a source the table still exists, but its addresses have no
 * scheme and its digests are empty, so isDownloadable() answers false.
 */
#include "data/download/MushafEditionPackage.h"

#include "data/download/HTTPURL.h"

#include <QRegularExpression>
#include <algorithm>
#include <numeric>

namespace tarvilo {

namespace {

/// `path` on the source's base (its scheme, host, port and leading path); the path alone without a source.
QUrl archiveUrl(const std::optional<MushafArchiveSource>& source, const QString& path) {
    if (!source) {
        return QUrl(path);
    }
    QUrl url = source->base;
    QString prefix = url.path();
    // The table's paths begin with a slash, so those at the end of the base must go: a base path
    // "/mirror/" and "/fonts.zip" join to "/mirror/fonts.zip".
    while (prefix.endsWith(QLatin1Char('/')))
        prefix.chop(1);
    url.setPath(prefix + path);
    // A query or fragment on the base would otherwise be carried over to the archive's address.
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

QString digest(const std::optional<MushafArchiveSource>& source, const QString& fileName) {
    if (!source) {
        return QString();
    }
    // A file name the source does not list gives an empty digest, which fails the pattern in
    // isDownloadable() and so blocks the whole package.
    const auto found = source->archiveDigests.find(fileName);
    return found == source->archiveDigests.end() ? QString() : found->second;
}

std::set<QString> pageFontNames() {
    std::set<QString> names;
    // Page numbers are not padded: the names run from "p1.ttf" to "p604.ttf".
    for (int page = 1; page <= 604; ++page)
        names.insert(QStringLiteral("p%1.ttf").arg(page));
    return names;
}

} // namespace

// The digest is lower-cased here because isDownloadable() accepts only lower-case hexadecimal
// digits.
MushafEditionPackage::Archive::Archive(QString fileName, QUrl url, const QString& md5, qint64 byteCount,
                                       QString folder, std::set<QString> entries, qint64 uncompressedBytes)
    : fileName(std::move(fileName)), url(std::move(url)), md5(md5.toLower()), byteCount(byteCount),
      folder(std::move(folder)), entries(std::move(entries)), uncompressedBytes(uncompressedBytes) {}

MushafEditionPackage::MushafEditionPackage(MushafLayoutEdition edition, std::vector<Archive> archives)
    : edition(edition), archives(std::move(archives)) {}

const MushafEditionPackage& MushafEditionPackage::madinah1441() {
    // The configured source is read once, on the first call; a later change to it does not reach
    // this package.
    static const MushafEditionPackage package = madinah1441(MushafArchiveSource::configured());
    return package;
}

MushafEditionPackage MushafEditionPackage::madinah1441(const std::optional<MushafArchiveSource>& source) {
    const auto archive = [&source](const QString& fileName, const QString& path, qint64 byteCount,
                                   const QString& folder, std::set<QString> entries,
                                   qint64 uncompressedBytes) {
        // The file name is also the key of the digest lookup, so renaming an archive needs the
        // same change in the source's digests.
        return Archive(fileName, archiveUrl(source, path), digest(source, fileName), byteCount, folder,
                       std::move(entries), uncompressedBytes);
    };
    return MushafEditionPackage(
        MushafLayoutEdition::madinah1441,
        {
            archive(
                QStringLiteral("layout.zip"),
                QStringLiteral("/qul-exports/mushaf-layout/1748288079-a96tc-qpc-v4-tajweed-15-lines.db.zip"),
                99'376, QStringLiteral("layout-1441h-v4"), {QStringLiteral("qpc-v4-tajweed-15-lines.db")},
                241'664),
            archive(QStringLiteral("glyphs.zip"),
                    QStringLiteral("/qul-exports/quran-script/1748433334-i11ov-qpc-v4.json.zip"), 1'133'859,
                    QStringLiteral("qpc-v4-glyphs-wbw"), {QStringLiteral("qpc-v4.json")}, 7'824'904),
            archive(QStringLiteral("fonts.zip"), QStringLiteral("/qul-exports/font/1767686342-7vf4o-ttf.zip"),
                    68'739'219, QStringLiteral("font-qpc-v4"), pageFontNames(), 166'986'908),
        });
}

std::optional<MushafEditionPackage> MushafEditionPackage::package(MushafLayoutEdition edition) {
    if (edition == MushafLayoutEdition::madinah1441)
        return madinah1441();
    return std::nullopt;
}

bool MushafEditionPackage::isDownloadable() const {
    static const QRegularExpression md5(QStringLiteral("^[0-9a-f]{32}$"));
    // The check for an empty list is needed because all_of is true for no elements.
    return !archives.empty() && std::all_of(archives.begin(), archives.end(), [](const Archive& archive) {
        return HTTPURL::isFetchable(archive.url) && md5.match(archive.md5).hasMatch();
    });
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
    // With nothing on disk this is 69,972,454 + 2 * 175,053,476 + 67,108,864 = 487,188,270 bytes;
    // with all archives downloaded the first term drops to 0.
    return remaining + 2 * uncompressedBytes() + freeSpaceMargin;
}

} // namespace tarvilo

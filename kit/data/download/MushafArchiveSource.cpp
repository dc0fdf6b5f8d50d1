/*
 * Turns the build's settings into a complete archive source or none. The macros and the embedded
 * allowlist are gathered first, then checked in order: all or nothing given, the address, the
 * archive digests, and last the allowlist against the entries of the edition's archives. The first
 * fault throws Invalid, which the process-wide instance turns into no source. A finished source
 * can then add its unpacked files' digests to another allowlist.
 */
#include "data/download/MushafArchiveSource.h"

#include "data/download/MushafEditionPackage.h"

#include <QFile>
#include <QHostAddress>
#include <QRegularExpression>

#ifndef TARVILO_QUL_ARCHIVE_BASE
#define TARVILO_QUL_ARCHIVE_BASE ""
#endif
#ifndef TARVILO_QUL_ARCHIVE_LAYOUT_MD5
#define TARVILO_QUL_ARCHIVE_LAYOUT_MD5 ""
#endif
#ifndef TARVILO_QUL_ARCHIVE_GLYPHS_MD5
#define TARVILO_QUL_ARCHIVE_GLYPHS_MD5 ""
#endif
#ifndef TARVILO_QUL_ARCHIVE_FONTS_MD5
#define TARVILO_QUL_ARCHIVE_FONTS_MD5 ""
#endif

namespace tarvilo {

namespace {

/// Where the build embeds the allowlist entries of the archives' files, when it names a source.
const QString kAllowlistResource = QStringLiteral(":/tarvilo/data/qul-archive-allowlist.json");

// Accepts both letter cases, so callers lower the digest before they store it.
bool isDigest(const QString& text) {
    static const QRegularExpression md5(QStringLiteral("^[0-9a-fA-F]{32}$"));
    return md5.match(text).hasMatch();
}

bool isLoopback(const QString& host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

QUrl checkedBase(const QString& text) {
    // StrictMode leaves the URL invalid on malformed text, which the default tolerant mode would
    // try to repair.
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    const bool secure = scheme == QLatin1String("https");
    // Plain http passes only together with a loopback host: http on localhost is accepted, http on
    // another name throws, and https passes with either.
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery() ||
        url.hasFragment() || !(secure || (scheme == QLatin1String("http") && isLoopback(url.host())))) {
        throw MushafArchiveSource::Invalid(
            QStringLiteral("TARVILO_QUL_ARCHIVE_BASE must be an https address (http only on a loopback "
                           "host) without user, query or fragment, not '%1'")
                .arg(text));
    }
    return url;
}

} // namespace

std::optional<MushafArchiveSource> MushafArchiveSource::fromSettings(const Settings& settings) {
    const std::pair<QString, QString> digests[] = {
        {QStringLiteral("layout.zip"), settings.layoutMD5},
        {QStringLiteral("glyphs.zip"), settings.glyphsMD5},
        {QStringLiteral("fonts.zip"), settings.fontsMD5},
    };
    const bool anyDigest = std::any_of(std::begin(digests), std::end(digests),
                                       [](const auto& digest) { return !digest.second.isEmpty(); });
    // One setting is enough to demand the others: a base without digests makes anyGiven true but
    // allGiven false, so it throws instead of passing for a build that names no source.
    const bool anyGiven = !settings.base.isEmpty() || anyDigest || !settings.allowlist.isEmpty();
    if (!anyGiven) {
        return std::nullopt;
    }
    const bool allGiven = !settings.base.isEmpty() && !settings.allowlist.isEmpty() &&
                          std::all_of(std::begin(digests), std::end(digests),
                                      [](const auto& digest) { return !digest.second.isEmpty(); });
    if (!allGiven) {
        throw Invalid(QStringLiteral(
            "the archive source needs all of TARVILO_QUL_ARCHIVE_BASE, TARVILO_QUL_ARCHIVE_LAYOUT_MD5, "
            "TARVILO_QUL_ARCHIVE_GLYPHS_MD5, TARVILO_QUL_ARCHIVE_FONTS_MD5 and "
            "TARVILO_QUL_ARCHIVE_ALLOWLIST, or none of them"));
    }

    MushafArchiveSource source;
    source.base = checkedBase(settings.base);
    for (const auto& [fileName, digest] : digests) {
        if (!isDigest(digest)) {
            throw Invalid(QStringLiteral("the digest of %1 must be 32 hexadecimal digits, not '%2'")
                              .arg(fileName, digest));
        }
        source.archiveDigests[fileName] = digest.toLower();
    }

    QULSourceAllowlist entries;
    try {
        // A decoding failure is rethrown as Invalid, the one type that configured() catches.
        entries = QULSourceAllowlist::fromJson(settings.allowlist);
    } catch (const QULSourceAllowlist::DecodingError& error) {
        throw Invalid(QStringLiteral("TARVILO_QUL_ARCHIVE_ALLOWLIST is no allowlist document: ") +
                      error.message);
    }
    // Exactly the files the archives unpack, each with a digest: no file may go unchecked, and the source
    // cannot admit anything else.
    std::map<QString, QString> remaining = entries.files();
    for (const MushafEditionPackage::Archive& archive :
         MushafEditionPackage::madinah1441(std::nullopt).archives) {
        for (const QString& entry : archive.entries) {
            const QString path = archive.folder + QLatin1Char('/') + entry;
            // Each path found is erased from the copy, so whatever remains after the loops is
            // surplus. Folder "font-qpc-v4" and entry "p1.ttf" look up "font-qpc-v4/p1.ttf". A
            // path listed twice by the archives would fail on its second lookup.
            const auto found = remaining.find(path);
            if (found == remaining.end() || !isDigest(found->second)) {
                throw Invalid(QStringLiteral("TARVILO_QUL_ARCHIVE_ALLOWLIST lacks a digest of %1").arg(path));
            }
            source.unpackedDigests[path] = found->second.toLower();
            remaining.erase(found);
        }
    }
    // Reports just the first surplus path in map order.
    if (!remaining.empty()) {
        throw Invalid(QStringLiteral("TARVILO_QUL_ARCHIVE_ALLOWLIST names %1, which no archive holds")
                          .arg(remaining.begin()->first));
    }
    return source;
}

MushafArchiveSource::Settings MushafArchiveSource::buildSettings() {
    Settings settings;
    settings.base = QStringLiteral(TARVILO_QUL_ARCHIVE_BASE);
    settings.layoutMD5 = QStringLiteral(TARVILO_QUL_ARCHIVE_LAYOUT_MD5);
    settings.glyphsMD5 = QStringLiteral(TARVILO_QUL_ARCHIVE_GLYPHS_MD5);
    settings.fontsMD5 = QStringLiteral(TARVILO_QUL_ARCHIVE_FONTS_MD5);
    QFile allowlist(kAllowlistResource);
    // When the resource is absent the open fails and the allowlist stays empty, which fromSettings
    // counts as not given.
    if (allowlist.open(QIODevice::ReadOnly)) {
        settings.allowlist = allowlist.readAll();
    }
    return settings;
}

const std::optional<MushafArchiveSource>& MushafArchiveSource::configured() {
    // The static's initializer runs once, even when several threads arrive together. An exception
    // other than Invalid would leave it uninitialized, and the next call would try again.
    static const std::optional<MushafArchiveSource> source = []() -> std::optional<MushafArchiveSource> {
        try {
            return fromSettings(buildSettings());
        } catch (const Invalid&) {
            // The configuration refuses such settings; should any get through, nothing is downloaded.
            return std::nullopt;
        }
    }();
    return source;
}

QULSourceAllowlist MushafArchiveSource::allowlist(const QULSourceAllowlist& base) const {
    std::map<QString, QString> files = base.files();
    for (const auto& [path, digest] : unpackedDigests) {
        // Assignment replaces an entry already present, where insert would keep the digest from
        // base. The files are a copy, so base itself is unchanged.
        files[path] = digest;
    }
    return QULSourceAllowlist(std::move(files));
}

} // namespace tarvilo

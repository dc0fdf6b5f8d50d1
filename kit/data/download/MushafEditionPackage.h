#pragma once

#include "data/download/MushafArchiveSource.h"
#include "data/mushaf/MushafLayoutEdition.h"

#include <QString>
#include <QUrl>
#include <QtGlobal>
#include <optional>
#include <set>
#include <vector>

namespace tarvilo {

/// Everything fetched to install one optional page-layout edition: its ZIP archives in download and
/// extraction order, where each comes from, its exact size and digest, the entries it must hold and
/// the folder (of the edition's QUL export layout) it unpacks into. The table is built into the code; where
/// the archives come from and their digests are the build's archive source.
struct MushafEditionPackage {
    struct Archive {
        Archive(QString fileName, QUrl url, const QString& md5, qint64 byteCount, QString folder,
                std::set<QString> entries, qint64 uncompressedBytes);

        QString fileName;          // name inside the download work folder
        QUrl url;                  // where the archive is fetched from
        QString md5;               // lower-case hexadecimal digest of the whole archive
        qint64 byteCount;          // exact size of the archive file
        QString folder;            // folder below "extracted" that the entries unpack into
        std::set<QString> entries; // exact, flat entry names
        qint64 uncompressedBytes;  // sum of the entries' sizes: the archive reader's budget

        bool operator==(const Archive&) const = default;
    };

    MushafEditionPackage(MushafLayoutEdition edition, std::vector<Archive> archives);

    MushafLayoutEdition edition;
    std::vector<Archive> archives;

    bool operator==(const MushafEditionPackage&) const = default;

    /// The Madinah 1441 H package of this build's archive source (MushafArchiveSource::configured()), built
    /// once on first use.
    static const MushafEditionPackage& madinah1441();
    /// The package with every archive on `source` (its base followed by the archive's path, its digest).
    /// Without a source each address is the archive's path alone and each digest empty: the package then
    /// describes the download but cannot be fetched.
    static MushafEditionPackage madinah1441(const std::optional<MushafArchiveSource>& source);

    /// The package of `edition`, if it has one: only the Madinah 1441 H edition is downloaded.
    static std::optional<MushafEditionPackage> package(MushafLayoutEdition edition);

    /// True when the package names a fetchable address and a digest for every archive.
    bool isDownloadable() const;

    qint64 downloadBytes() const;
    qint64 uncompressedBytes() const;
    /// Free space a download must find before it starts, with `alreadyDownloaded` bytes of this
    /// package's archives already on disk: the rest of the download, twice the unpacked size and a
    /// fixed margin of 64 MiB.
    qint64 requiredFreeBytes(qint64 alreadyDownloaded) const;

    static constexpr qint64 freeSpaceMargin = 67'108'864;
};

} // namespace tarvilo

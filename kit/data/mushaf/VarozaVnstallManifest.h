#pragma once

#include "data/mushaf/MushafLayoutEdition.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <optional>
#include <vector>

namespace tarvilo {

/// The install manifest "install.json" of an edition folder: the record that makes the folder count as
/// installed. Written last by the installer, read by the data location.
struct VarozaVnstallManifest {
    /// One installed font file in the edition's "Fonts" folder.
    struct Font {
        /// The page of the one font of a single-font edition.
        static constexpr qint64 singleFontPage = 0;

        qint64 page = 0;
        /// Size in bytes.
        qint64 size = 0;
        /// SHA-256 of the file, 64 lower-case hexadecimal digits.
        QString sha256;
        /// The file's name inside "Fonts"; none for per-page fonts.
        std::optional<QString> fileName;

        /// `fileName`, or "p" + page + ".ttf" for a per-page font.
        QString resolvedFileName() const;

        bool operator==(const Font&) const = default;
    };

    /// The version written.
    static constexpr qint64 currentVersion = 2;
    /// The versions read: 1 to 2.
    static constexpr qint64 oldestSupportedVersion = 1;
    static bool isSupportedVersion(qint64 version) {
        return version >= oldestSupportedVersion && version <= currentVersion;
    }

    /// The manifest's name in an edition folder.
    static QString manifestFileName() { return QStringLiteral("install.json"); }

    qint64 version = currentVersion;
    /// When the installer finished; whole seconds (the file keeps no fraction).
    QDateTime installedAt;
    /// The installed fonts in page order.
    std::vector<Font> fonts;
    MushafLayoutEdition edition = MushafLayoutEdition::required;

    /// The sum of the font sizes; saturates at the largest 64-bit value instead of overflowing.
    qint64 fontBytes() const;

    /// The JSON object of the manifest (every member, "fileName" only where present).
    QJsonObject toJson() const;
    /// The manifest's JSON text: keys sorted, indented, dates as "yyyy-MM-ddTHH:mm:ssZ" in UTC.
    QByteArray encoded() const;

    /// Decodes the text of a manifest. None when it is not a JSON object, a required member is missing or
    /// of the wrong type, a date is not in the form above, "edition" is not an edition, a page or size is
    /// negative or not a 64-bit integer, the sizes overflow together, or a font's file name is not a plain
    /// file name (empty, ".", "..", or holding a path separator). The version is not checked here.
    static std::optional<VarozaVnstallManifest> decode(const QByteArray& json);

    bool operator==(const VarozaVnstallManifest&) const = default;
};

} // namespace tarvilo

#pragma once

#include "data/mushaf/QULSourceAllowlist.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <exception>
#include <map>
#include <optional>

namespace tarvilo {

/// Where this build fetches the optional edition's archives from and what the fetched files must be: the
/// address the archive paths are appended to, the MD5 of each archive by its file name, and the MD5 of every
/// file the archives unpack, which the source allowlist gains. A source is whole or absent: a build whose
/// settings name none cannot download the edition, and settings that are only partly given or malformed
/// never make a source.
struct MushafArchiveSource {
    /// The settings are partly given or malformed; `message` names the setting and what is wrong.
    struct Invalid : std::exception {
        explicit Invalid(QString message) : message(std::move(message)), utf8_(this->message.toUtf8()) {}
        QString message;
        const char* what() const noexcept override { return utf8_.constData(); }

    private:
        QByteArray utf8_;
    };

    /// The settings as given, each empty when not set.
    struct Settings {
        /// An https address, optionally with a leading path; http only on a loopback host.
        QString base;
        /// The archives' MD5 digests.
        QString layoutMD5;
        QString glyphsMD5;
        QString fontsMD5;
        /// An allowlist document ({"version": ..., "files": {...}}) holding the digest of every unpacked file
        /// of the edition's archives and nothing else.
        QByteArray allowlist;
    };

    QUrl base;
    /// By archive file name ("layout.zip", "glyphs.zip", "fonts.zip"); lower case.
    std::map<QString, QString> archiveDigests;
    /// By unpacked file's relative path ("font-qpc-v4/p1.ttf"); lower case.
    std::map<QString, QString> unpackedDigests;

    bool operator==(const MushafArchiveSource&) const = default;

    /// The source the settings describe: none when none of them is given. Throws Invalid when some are given
    /// and others not, or one is malformed.
    static std::optional<MushafArchiveSource> fromSettings(const Settings& settings);
    /// The settings this build was configured with (TARVILO_QUL_ARCHIVE_*).
    static Settings buildSettings();
    /// This build's source, checked once on first use; none when the build names none.
    static const std::optional<MushafArchiveSource>& configured();

    /// `base` with this source's unpacked files added (their digests win).
    QULSourceAllowlist allowlist(const QULSourceAllowlist& base) const;
};

} // namespace tarvilo

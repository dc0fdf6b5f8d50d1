#pragma once

#include "data/download/MushafDownloadTransport.h"
#include "data/download/MushafEditionPackage.h"
#include "data/mushaf/MushafDataLocation.h"
#include "data/mushaf/MushafModels.h"
#include "data/mushaf/QULSourceAllowlist.h"
#include "support/MushafDataRoots.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace tarvilo::test {

class LoopbackHttpServer;

/// A small Madinah 1441 H package: the builder's three-page export (layout database, glyph codes, three
/// page fonts) zipped into "layout.zip", "glyphs.zip" and "fonts.zip" at the real package's URL paths, with
/// a writable data root that holds the default edition (installed from the same builder) and an allowlist
/// of the default edition's five shared files and every unpacked file.
///
/// The archives can be replaced (`setArchive`); `package()` then describes the replaced bytes (size, digest
/// and unpacked size) while the expected entries stay those of the good archive.
class EditionPackageFixture {
public:
    struct Archive {
        QString fileName;
        /// The URL path on the server.
        QString path;
        QString folder;
        std::set<QString> entries;
        QByteArray bytes;
        qint64 uncompressedBytes = 0;
    };

    EditionPackageFixture();

    /// The writable data root with the default edition installed.
    const MushafDataRoots& roots() const { return roots_; }
    MushafDataLocation root() const { return roots_.writable(); }
    const std::vector<Archive>& archives() const { return archives_; }
    const Archive& archive(const QString& fileName) const;
    /// Replaces an archive's bytes with `records` zipped (their declared sizes sum to its unpacked size).
    void setArchive(const QString& fileName, const QByteArray& bytes, qint64 uncompressedBytes);

    /// The package of the current archives, fetched from `host` ("http://127.0.0.1:<port>").
    MushafEditionPackage package(const QUrl& host = QUrl(QStringLiteral("http://127.0.0.1:9"))) const;
    /// Expected digests of the five shared files and every unpacked file.
    const QULSourceAllowlist& allowlist() const { return allowlist_; }
    /// The same with `path` left out.
    QULSourceAllowlist allowlistWithout(const QString& path) const;

    /// Serves every archive at its path.
    void serve(LoopbackHttpServer& server) const;
    /// The shared text of the installed default edition, read from its store.
    std::function<MushafSharedText()> sharedText() const;

    /// The unpacked files of the good archives: relative path in an export folder → bytes.
    static const std::map<QString, QByteArray>& unpackedFiles();

private:
    MushafDataRoots roots_;
    std::vector<Archive> archives_;
    QULSourceAllowlist allowlist_;
};

/// A transport that runs a handler per call and records the calls. The default handler writes the body
/// registered for the URL and reports it once; an unknown URL is gone with 404.
class FakeMushafDownloadTransport final : public MushafDownloadTransport {
public:
    struct Call {
        QUrl source;
        QString destination;
        std::optional<qint64> maxBytes;
    };
    using Handler = std::function<void(const QUrl& source, const QString& destination,
                                       const DownloadProgress& progress, std::stop_token stop)>;

    void download(const QUrl& source, const QString& destination, const DownloadProgress& progress,
                  std::stop_token stop = {}, std::optional<qint64> maxBytes = std::nullopt) const override;

    /// Registers every archive of `fixture` under its URL in `package`.
    void serve(const EditionPackageFixture& fixture, const MushafEditionPackage& package);
    std::vector<Call> calls() const;

    std::map<QUrl, QByteArray> bodies;
    /// Runs instead of the default when set.
    Handler handler;

private:
    mutable std::mutex lock_;
    mutable std::vector<Call> calls_;
};

} // namespace tarvilo::test

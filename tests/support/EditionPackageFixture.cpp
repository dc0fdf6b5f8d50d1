/*
 * Builds a small edition in memory once per process, zips it into archives laid out like the real
 * package, and offers them through a loopback server or a fake transport. The package description
 * is derived from the current archive bytes at each call, while the allowlist is fixed at
 * construction from the good files. A test that replaces an archive therefore has to do so before
 * it asks for the package or serves the fixture. The fake transport records each call before it
 * acts, so failed downloads are listed too.
 */
#include "support/EditionPackageFixture.h"

#include "data/download/MushafDownloadTransportError.h"
#include "data/mushaf/QULSourceFiles.h"
#include "data/mushaf/SQLiteMushafStore.h"
#include "support/EditionExportFixtures.h"
#include "support/LoopbackHttpServer.h"
#include "support/QULExportBuilder.h"
#include "support/TestText.h"
#include "support/ZipWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tarvilo::test {

namespace {

// A failed open is reported as a non-fatal test failure and the result is then empty, so the
// caller carries on.
QByteArray readAll(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

/// The files the three archives unpack to, and the default edition's shared files, made once.
struct Sources {
    std::map<QString, QByteArray> unpacked;
    std::map<QString, QByteArray> shared;
};

const Sources& sources() {
    // A function-local static is initialised once, even when threads race for it. The temporary
    // folder is deleted when the lambda returns, so the files have to be read into byte arrays
    // before that.
    static const Sources made = [] {
        Sources result;
        QTemporaryDir folder;
        const MushafLayoutEdition edition = MushafLayoutEdition::madinah1441;
        QULExportBuilder::writeEdition(QULSourceFiles(folder.path(), edition),
                                       QULExportBuilder::Layout::threePages);
        for (const QString& relative : {edition.layoutPath(), edition.glyphCodesPath()}) {
            result.unpacked[relative] = readAll(QDir(folder.path()).filePath(relative));
        }
        std::set<qint64> pages;
        for (const QULExportBuilder::Line& line :
             QULExportBuilder::lines(QULExportBuilder::Layout::threePages)) {
            pages.insert(line.page);
        }
        const QString fonts = std::get<MushafLayoutEdition::PerPageFont>(edition.fontSource()).folder;
        for (const qint64 page : pages) {
            // The variant the sample roots install for this edition.
            result.unpacked[fonts + QStringLiteral("/p%1.ttf").arg(page)] = samplePageFont(page, 1);
        }
        // The shared files go into the same folder under the other edition's paths. Roles whose
        // key is not a shared source key are skipped, and the map key is made relative to match
        // the allowlist's paths.
        const QULSourceFiles shared(folder.path(), MushafLayoutEdition::madinah1405);
        QULExportBuilder::writeShared(shared);
        for (const auto& [key, path] : shared.roles()) {
            if (MushafSharedText::sourceKeys().count(key)) {
                result.shared[QDir(folder.path()).relativeFilePath(path)] = readAll(path);
            }
        }
        return result;
    }();
    return made;
}

// "a/b/c.db" gives "a/b"; a path without a slash gives an empty folder.
QString folderOf(const QString& relative) {
    return relative.section(QLatin1Char('/'), 0, -2);
}

QString nameOf(const QString& relative) {
    return relative.section(QLatin1Char('/'), -1);
}

} // namespace

const std::map<QString, QByteArray>& EditionPackageFixture::unpackedFiles() {
    return sources().unpacked;
}

// Only the default edition is installed, so the packaged edition is still absent from the root and
// can be installed by a test.
EditionPackageFixture::EditionPackageFixture() : roots_(false) {
    roots_.install(MushafLayoutEdition::madinah1405, MushafDataRoots::Root::writable);

    // File names, URL paths and folders come from the real package, so the fixture follows it when
    // they change; the contents are the sample ones.
    const MushafEditionPackage real = MushafEditionPackage::madinah1441(std::nullopt);
    for (const MushafEditionPackage::Archive& shipped : real.archives) {
        Archive archive;
        archive.fileName = shipped.fileName;
        archive.path = shipped.url.path();
        archive.folder = shipped.folder;
        ZipWriter zip;
        for (const auto& [relative, bytes] : unpackedFiles()) {
            // The folder has to match exactly: a file in a subfolder of the archive's folder is
            // not packed. Entries are stored under their bare names, and the unpacked size is the
            // sum of the files' sizes before deflating.
            if (folderOf(relative) == archive.folder) {
                archive.entries.insert(nameOf(relative));
                zip.records.push_back(ZipWriter::deflated(nameOf(relative).toUtf8(), bytes));
                archive.uncompressedBytes += bytes.size();
            }
        }
        archive.bytes = zip.bytes();
        archives_.push_back(std::move(archive));
    }

    std::map<QString, QString> digests;
    for (const auto& [relative, bytes] : sources().shared) {
        digests[relative] = md5Of(bytes);
    }
    for (const auto& [relative, bytes] : unpackedFiles()) {
        digests[relative] = md5Of(bytes);
    }
    allowlist_ = QULSourceAllowlist(digests);
}

const EditionPackageFixture::Archive& EditionPackageFixture::archive(const QString& fileName) const {
    for (const Archive& archive : archives_) {
        if (archive.fileName == fileName) {
            return archive;
        }
    }
    // The failure does not stop the test, so a valid reference still has to be returned; this
    // relies on there being at least one archive.
    ADD_FAILURE() << "no archive " << fileName.toStdString();
    return archives_.front();
}

// The allowlist keeps the digests of the good files, so replaced contents that differ from them no
// longer match it.
void EditionPackageFixture::setArchive(const QString& fileName, const QByteArray& bytes,
                                       qint64 uncompressedBytes) {
    for (Archive& archive : archives_) {
        if (archive.fileName == fileName) {
            archive.bytes = bytes;
            archive.uncompressedBytes = uncompressedBytes;
            return;
        }
    }
    ADD_FAILURE() << "no archive " << fileName.toStdString();
}

MushafEditionPackage EditionPackageFixture::package(const QUrl& host) const {
    std::vector<MushafEditionPackage::Archive> list;
    for (const Archive& archive : archives_) {
        QUrl url = host;
        // Only the path of the copied URL changes; scheme, host and port stay those of `host`.
        url.setPath(archive.path);
        list.emplace_back(archive.fileName, url, md5Of(archive.bytes), archive.bytes.size(), archive.folder,
                          archive.entries, archive.uncompressedBytes);
    }
    return MushafEditionPackage(MushafLayoutEdition::madinah1441, std::move(list));
}

QULSourceAllowlist EditionPackageFixture::allowlistWithout(const QString& path) const {
    std::map<QString, QString> files = allowlist_.files();
    // Erasing a path that is not listed changes nothing.
    files.erase(path);
    return QULSourceAllowlist(files);
}

void EditionPackageFixture::serve(LoopbackHttpServer& server) const {
    for (const Archive& archive : archives_) {
        // The entity tag is the quoted digest of the body, so it changes when the archive's bytes
        // do.
        server.serve(archive.path,
                     {.body = archive.bytes, .etag = "\"" + md5Of(archive.bytes).toLatin1() + "\""});
    }
}

std::function<MushafSharedText()> EditionPackageFixture::sharedText() const {
    // The location is captured by value, so the function holds no reference to the fixture. The
    // store is opened anew on each call, not when the function is made.
    return [location = root()] { return location.openStore()->sharedText(); };
}

void FakeMushafDownloadTransport::download(const QUrl& source, const QString& destination,
                                           const DownloadProgress& progress, std::stop_token stop,
                                           std::optional<qint64> maxBytes) const {
    {
        // The lock covers only the recording. It is released before the handler runs, so a handler
        // can call `calls()` without deadlocking on this non-recursive mutex.
        const std::lock_guard<std::mutex> hold(lock_);
        calls_.push_back({source, destination, maxBytes});
    }
    if (handler) {
        handler(source, destination, progress, stop);
        return;
    }
    const auto body = bodies.find(source);
    if (body == bodies.end()) {
        throw MushafDownloadTransportError::gone(404);
    }
    QFile file(destination);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(body->second) != body->second.size()) {
        throw std::runtime_error("cannot write the destination");
    }
    // Closing flushes the file, so a progress callback that looks at the destination finds the
    // whole body.
    file.close();
    if (progress) {
        progress(body->second.size(), body->second.size());
    }
}

void FakeMushafDownloadTransport::serve(const EditionPackageFixture& fixture,
                                        const MushafEditionPackage& package) {
    for (const MushafEditionPackage::Archive& archive : package.archives) {
        // The bytes are copied, so after a `setArchive` this has to be called again. Lookup is by
        // full URL: downloads must use a package with the same host and port.
        bodies[archive.url] = fixture.archive(archive.fileName).bytes;
    }
}

std::vector<FakeMushafDownloadTransport::Call> FakeMushafDownloadTransport::calls() const {
    const std::lock_guard<std::mutex> hold(lock_);
    return calls_;
}

} // namespace tarvilo::test

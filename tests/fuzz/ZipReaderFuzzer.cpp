// Feeds arbitrary bytes to the ZIP reader as an archive file, extracts every entry it accepts and
// checks what must hold whatever the input: accepted entries lie inside the file with safe, unique
// names; an extraction either produces exactly the declared size or leaves no file behind.

#include "FuzzRequire.h"
#include "data/download/ZipArchive.h"
#include "data/storage/FileSystemError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace tarvilo;
using tarvilo::fuzz::require;

namespace {

// 4 MiB, or 4,194,304 bytes. It is both the limit handed to the archive and the bound on the sum
// of the declared sizes.
constexpr qint64 budget = 4 * 1024 * 1024;

// Refusing a leading dot rules out "." and "..", and the allowed set has no separator, so a name
// cannot lead out of a folder: "p1.ttf" passes, "../a" fails on its first character and "a/b" on
// the slash.
bool safeName(const QString& name) {
    if (name.isEmpty() || name.size() > 255 || name.startsWith(QLatin1Char('.')))
        return false;
    for (QChar c : name) {
        const char16_t u = c.unicode();
        const bool allowed = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                             u == '.' || u == '_' || u == '-';
        if (!allowed)
            return false;
    }
    return true;
}

} // namespace

// A ZipArchiveError from the constructor ends the input as a valid refusal. One from an extraction
// is caught per entry, so the entries after it still run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One folder serves every input of the process, so each run truncates the old archive and
    // removes its output.
    static QTemporaryDir folder;
    require(folder.isValid(), "temporary folder");
    const QString archivePath = folder.filePath(QStringLiteral("input.zip"));
    const QString destination = folder.filePath(QStringLiteral("output"));
    {
        // The inner scope closes the file, which writes out buffered bytes before the archive
        // opens it.
        QFile file(archivePath);
        require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "write the input");
        require(file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size),
                "write the input");
    }

    try {
        const ZipArchive archive(archivePath, budget);
        QSet<QString> names;
        qint64 total = 0;
        for (const ZipArchive::Entry& entry : archive.entries()) {
            require(safeName(entry.name), "safe name");
            require(!names.contains(entry.name), "unique name");
            names.insert(entry.name);
            require(entry.method == ZipArchive::stored || entry.method == ZipArchive::deflated, "method");
            // 30 bytes is the fixed part of a ZIP local header, so entry data cannot start
            // earlier.
            require(entry.dataOffset >= 30 && entry.compressedSize >= 0 && entry.uncompressedSize >= 0,
                    "entry bounds");
            require(entry.dataOffset + entry.compressedSize <= qint64(size), "data inside the file");
            total += entry.uncompressedSize;
        }
        require(total <= budget, "budget");

        for (const ZipArchive::Entry& entry : archive.entries()) {
            int polls = 0;
            try {
                // Answers false eight times and true from the ninth call on. The count starts
                // afresh for each entry.
                archive.extract(entry, destination, [&polls] { return ++polls > 8; });
                require(QFileInfo(destination).size() == entry.uncompressedSize, "extracted size");
            } catch (const ZipArchiveError&) {
                require(!QFileInfo::exists(destination), "no file after a failed extraction");
            }
            // Clears the path for the next entry, so a file found after a failure can only come
            // from that extraction.
            QFile::remove(destination);
        }
    } catch (const ZipArchiveError&) {
    } catch (const FileSystemError& error) {
        std::fprintf(stderr, "file system error: %s\n", error.what());
        // A file system failure is no verdict on the input, so it stops the run instead of passing
        // as a refusal.
        std::abort();
    }
    return 0;
}

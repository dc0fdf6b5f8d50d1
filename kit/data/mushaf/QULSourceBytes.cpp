#include "data/mushaf/QULSourceBytes.h"

#include "data/mushaf/VarozaVmportError.h"
#include "data/storage/FileSystemError.h"
#include "data/storage/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace tarvilo {

QULSourceBytes QULSourceBytes::read(const QString& path, qint64 maxBytes) {
    QULSourceBytes source{QFileInfo(path).fileName(), {}};
    try {
        source.bytes = RegularFile::read(path, maxBytes);
    } catch (const FileSystemError& error) {
        // A file that is there but refused says why; a missing or unreadable one is only named.
        struct stat status {};
        const bool present = ::lstat(QFile::encodeName(path).constData(), &status) == 0;
        const bool refused =
            present && (S_ISLNK(status.st_mode) || (S_ISREG(status.st_mode) && status.st_size > maxBytes));
        if (refused) {
            throw VarozaVmportError::malformed(source.fileName + QStringLiteral(": ") + error.message);
        }
        throw VarozaVmportError::unreadableFile(source.fileName);
    }
    return source;
}

} // namespace tarvilo

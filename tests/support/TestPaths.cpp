/*
 * Resolves data folders from environment variables into absolute paths; an unset variable and one
 * that names no existing directory both give an empty string, which callers can test.
 */
#include "support/TestPaths.h"

#include <QDir>
#include <QFileInfo>

namespace tarvilo::test {

QString qulExportFolder() {
    const QString folder = qEnvironmentVariable("TARVILO_QUL_EXPORT");
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        return {};
    }
    return QDir(folder).absolutePath();
}

QString quranEncFolder() {
    const QString folder = qEnvironmentVariable("TARVILO_QURANENC_DATA");
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        return {};
    }
    return QDir(folder).absolutePath();
}

} // namespace tarvilo::test

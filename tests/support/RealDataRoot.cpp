#include "support/RealDataRoot.h"

#include "support/TestPaths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUuid>

namespace tarvilo::test {

namespace {

/// Names a file by its path, size and modification time: a rebuilt tool or a changed export gives a new key.
void addFileIdentity(QCryptographicHash& hash, const QFileInfo& file, const QString& name) {
    hash.addData(name.toUtf8());
    hash.addData(QByteArray::number(file.size()));
    hash.addData(QByteArray::number(file.lastModified().toMSecsSinceEpoch()));
}

QString realDataRootKey(const QString& tool, const QString& exportFolder) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    addFileIdentity(hash, QFileInfo(tool), tool);
    const QString root = QFileInfo(exportFolder).canonicalFilePath();
    hash.addData(root.toUtf8());
    QStringList files;
    QDirIterator entries(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        files.append(entries.next());
    }
    files.sort();
    for (const QString& file : files) {
        addFileIdentity(hash, QFileInfo(file), QDir(root).relativeFilePath(file));
    }
    return QString::fromLatin1(hash.result().toHex().left(24));
}

/// Copies every file below `from` to the same place below `to`.
bool copyTree(const QString& from, const QString& to) {
    QDirIterator entries(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString file = entries.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(file));
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(file, target)) {
            return false;
        }
    }
    return true;
}

QString dataTool(const QString& buildFolder) {
    return QDir(buildFolder).filePath(u"tools/tarvilo-data"_qs);
}

QString runTool(const QString& tool, const QString& exportFolder, const QString& root) {
    QProcess process;
    process.start(tool, {exportFolder, root});
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        return u"tarvilo-data failed: "_qs + QString::fromLocal8Bit(process.readAllStandardError());
    }
    return {};
}

} // namespace

QString keptRealDataRoot(const QString& buildFolder, QString& why) {
    const QString exportFolder = qulExportFolder();
    if (exportFolder.isEmpty()) {
        why = u"TARVILO_QUL_EXPORT does not name a QUL export folder"_qs;
        return {};
    }
    const QString tool = dataTool(buildFolder);
    if (!QFileInfo(tool).isExecutable()) {
        why = u"the data tool is not built: "_qs + tool;
        return {};
    }
    const QDir cache(QDir(buildFolder).filePath(u"tests/real-data-root"_qs));
    const QString key = realDataRootKey(tool, exportFolder);
    const QString kept = cache.filePath(key);
    // A kept install is whole: it is moved into place only after the tool succeeded.
    if (QFileInfo(kept).isDir()) {
        return kept;
    }
    const QString staging =
        cache.filePath(u"staging-"_qs + QUuid::createUuid().toString(QUuid::WithoutBraces));
    if (!QDir().mkpath(staging)) {
        why = u"no folder for the kept install: "_qs + staging;
        return {};
    }
    why = runTool(tool, exportFolder, QDir(staging).filePath(u"root"_qs));
    if (!why.isEmpty()) {
        QDir(staging).removeRecursively();
        return {};
    }
    // Another test process may have kept the same install meanwhile: then its copy serves.
    if (!QDir().rename(QDir(staging).filePath(u"root"_qs), kept)) {
        QDir(staging).removeRecursively();
        return QFileInfo(kept).isDir() ? kept : QString();
    }
    QDir(staging).removeRecursively();
    // Installs of an earlier tool or export are not used again.
    for (const QString& entry : cache.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (entry != key && !entry.startsWith(u"staging-"_qs)) {
            QDir(cache.filePath(entry)).removeRecursively();
        }
    }
    return kept;
}

QString installRealDataRoot(const QString& buildFolder, const QString& destination) {
    QString why;
    const QString kept = keptRealDataRoot(buildFolder, why);
    if (!kept.isEmpty() && copyTree(kept, destination)) {
        return {};
    }
    if (qulExportFolder().isEmpty()) {
        return why;
    }
    // Without a kept install (it could not be made, or it went away under the copy), the tool installs
    // here directly and says why it cannot.
    QDir(destination).removeRecursively();
    return runTool(dataTool(buildFolder), qulExportFolder(), destination);
}

} // namespace tarvilo::test

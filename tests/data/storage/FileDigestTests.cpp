/*
 * Compares the MD5 and SHA-256 of FileDigest with independent results: QCryptographicHash over the
 * same bytes in memory, and the md5sum and sha256sum programs over a real export folder. Sizes
 * around `FileDigest::chunkSize` cover the points where reading in pieces ends exactly, runs one
 * byte over or stops halfway. The export test skips itself when its folder or the tools are not
 * available.
 */
#include "data/storage/FileDigest.h"
#include "data/storage/FileSystemError.h"
#include "support/MushafDataFixtures.h"
#include "support/TestPaths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>
#include <map>

using namespace tarvilo;

namespace {

TEST(FileDigestTest, HashesWholeFilesAcrossChunkBoundaries) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        qint64 size;
    };
    // Exactly one chunk leaves nothing for a further read, while chunkSize * 5 / 2 ends in the
    // middle of the third chunk.
    const Case cases[] = {
        {"empty", 0},
        {"one byte", 1},
        {"one chunk", FileDigest::chunkSize},
        {"a chunk and a byte", FileDigest::chunkSize + 1},
        {"two and a half chunks", FileDigest::chunkSize * 5 / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes(c.size, Qt::Uninitialized);
        for (qint64 index = 0; index < c.size; ++index) {
            // The term index * 7 alone repeats every 256 bytes. Adding index / 251 shifts the
            // pattern, so byte 0 is 0 but byte 256 is 1, and pieces hashed twice or in the wrong
            // order are more likely to show.
            bytes[index] = static_cast<char>(index * 7 + index / 251);
        }
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        test::writeTestFile(path, bytes);
        EXPECT_EQ(FileDigest::md5(path),
                  QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()));
        EXPECT_EQ(FileDigest::sha256(path),
                  QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
    }
    // The known digests of empty input, in lower case.
    EXPECT_EQ(FileDigest::md5(dir.filePath(u"empty"_qs)), u"d41d8cd98f00b204e9800998ecf8427e"_qs);
    EXPECT_EQ(FileDigest::sha256(dir.filePath(u"empty"_qs)),
              u"e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"_qs);
}

TEST(FileDigestTest, AFileThatCannotBeOpenedThrowsWithItsPath) {
    QTemporaryDir dir;
    for (const QString& path : {dir.filePath(u"missing"_qs), dir.path()}) {
        try {
            FileDigest::md5(path);
            // This does not leave the test, so the folder is still tried when the missing file
            // raised no error.
            ADD_FAILURE() << "no error for " << path.toStdString();
        } catch (const FileSystemError& error) {
            EXPECT_EQ(error.path, path);
        }
    }
}

/// The digests a system tool ("md5sum", "sha256sum") prints for `files`, by path; empty when it cannot run.
std::map<QString, QString> toolDigests(const QString& tool, const QStringList& files) {
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) {
        return {};
    }
    QProcess process;
    // The "--" ends the options, so a path that begins with a dash is still taken as a file.
    process.start(program, QStringList{QStringLiteral("--")} + files);
    // The -1 lifts the time limit, since hashing a large folder can take longer than the default
    // wait.
    if (!process.waitForFinished(-1) || process.exitCode() != 0) {
        return {};
    }
    std::map<QString, QString> digests;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        // "<digest>  <path>"
        const qsizetype gap = line.indexOf("  ");
        // The output ends in a newline, so the last piece is empty and gives -1 here. For MD5 the
        // gap lies at 32, after the hex digits, and the path starts at 34.
        if (gap > 0) {
            digests[QString::fromUtf8(line.mid(gap + 2))] = QString::fromLatin1(line.left(gap));
        }
    }
    return digests;
}

TEST(FileDigestRealExportTest, EveryFileOfTheExportHasTheDigestsOfTheSystemTools) {
    const QString folder = test::qulExportFolder();
    if (folder.isEmpty()) {
        GTEST_SKIP() << "TARVILO_QUL_EXPORT does not name a QUL export folder";
    }
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        files.append(it.next());
    }
    files.sort();
    const std::map<QString, QString> md5 = toolDigests(QStringLiteral("md5sum"), files);
    const std::map<QString, QString> sha256 = toolDigests(QStringLiteral("sha256sum"), files);
    if (md5.empty() || sha256.empty()) {
        GTEST_SKIP() << "md5sum or sha256sum cannot be run";
    }
    // Guards against a folder that holds too little to prove anything.
    ASSERT_GT(files.size(), 600);
    for (const QString& path : files) {
        SCOPED_TRACE(path.toStdString());
        // Checked first because `at` throws for a path that the tools did not report.
        ASSERT_TRUE(md5.contains(path) && sha256.contains(path));
        EXPECT_EQ(FileDigest::md5(path), md5.at(path));
        EXPECT_EQ(FileDigest::sha256(path), sha256.at(path));
    }
    std::cout << "[ digests  ] " << files.size()
              << " files of the export: MD5 and SHA-256 as md5sum and sha256sum\n";
}

} // namespace

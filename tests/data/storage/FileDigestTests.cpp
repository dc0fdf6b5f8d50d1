#include "data/storage/FileDigest.h"
#include "data/storage/FileSystemError.h"
#include "support/MushafDataFixtures.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

TEST(FileDigestTest, HashesWholeFilesAcrossChunkBoundaries) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        qint64 size;
    };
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
            ADD_FAILURE() << "no error for " << path.toStdString();
        } catch (const FileSystemError& error) {
            EXPECT_EQ(error.path, path);
        }
    }
}

} // namespace

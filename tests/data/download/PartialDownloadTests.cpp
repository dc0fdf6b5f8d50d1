/*
 * Checks what a half-finished download leaves on disk and when it can be continued. A record
 * beside the destination holds a tag or date, and a resume point joins that text with the
 * destination's byte count. The tests write real files into temporary folders, then ask for the
 * resume point or discard the pair and look at what remains.
 */
#include "data/download/PartialDownload.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

// A short write also counts as failure. The file closes on return, so the bytes are on disk before
// the code under test looks.
bool writePartialFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

TEST(PartialDownloadTest, RecordIsTheDestinationWithResumeAdded) {
    EXPECT_EQ(PartialDownload::resumeRecordPath(QStringLiteral("/a/partial-002.mp3")),
              QStringLiteral("/a/partial-002.mp3.resume"));
}

TEST(PartialDownloadTest, ResumePointNeedsAUsableRecordAndANonEmptyFile) {
    struct Case {
        const char* name;
        std::optional<QByteArray> record;
        std::optional<qint64> fileSize;
        std::optional<PartialDownload::ResumePoint> expected;
    };
    // White space around the record is trimmed, but a line break inside it voids the whole record.
    // The date case has a 5-byte file, so its offset is 5.
    const Case cases[] = {
        {"strong tag", QByteArray("\"v1\""), 1000,
         PartialDownload::ResumePoint{1000, QStringLiteral("\"v1\"")}},
        {"date, trimmed", QByteArray(" \tWed, 21 Oct 2015 07:28:00 GMT\r\n"), 5,
         PartialDownload::ResumePoint{5, QStringLiteral("Wed, 21 Oct 2015 07:28:00 GMT")}},
        {"blank record", QByteArray(" \n\t "), 1000, std::nullopt},
        {"not UTF-8", QByteArray("\"v\xff\xfe\""), 1000, std::nullopt},
        {"line break inside", QByteArray("\"v1\"\r\nX-Injected: 1"), 1000, std::nullopt},
        {"oversized record", QByteArray(5000, 'a'), 1000, std::nullopt},
        {"no record", std::nullopt, 1000, std::nullopt},
        {"empty file", QByteArray("\"v1\""), 0, std::nullopt},
        {"no file", QByteArray("\"v1\""), std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case keeps an earlier record from standing in for a missing one.
        QTemporaryDir dir;
        const QString destination = dir.filePath(QStringLiteral("partial-001.mp3"));
        if (c.record) {
            ASSERT_TRUE(writePartialFile(PartialDownload::resumeRecordPath(destination), *c.record));
        }
        if (c.fileSize) {
            ASSERT_TRUE(writePartialFile(destination, QByteArray(*c.fileSize, 'x')));
        }
        EXPECT_EQ(PartialDownload::resumePoint(destination), c.expected);
    }
}

TEST(PartialDownloadTest, DiscardRemovesFileAndRecordAndToleratesMissingOnes) {
    QTemporaryDir dir;
    const QString destination = dir.filePath(QStringLiteral("partial-001.mp3"));
    const QString other = dir.filePath(QStringLiteral("partial-002.mp3"));
    ASSERT_TRUE(writePartialFile(destination, "abc"));
    ASSERT_TRUE(writePartialFile(PartialDownload::resumeRecordPath(destination), "\"v1\""));
    ASSERT_TRUE(writePartialFile(other, "abc"));

    discardPartialDownload(destination);
    // The second call finds both files gone and must not fail.
    discardPartialDownload(destination);

    EXPECT_FALSE(QFile::exists(destination));
    EXPECT_FALSE(QFile::exists(PartialDownload::resumeRecordPath(destination)));
    EXPECT_TRUE(QFile::exists(other));
}

} // namespace

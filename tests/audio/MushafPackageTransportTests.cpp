/*
 * Tests the transport for mushaf packages, which works through a NetworkAudioTransport, against a
 * server on the loopback interface. Each test starts from a partial archive with its resume
 * record, then looks at what was requested, what was reported and which files remain. The point of
 * interest is the split between statuses that end a partial download and those that keep it.
 */
#include "audio/AudioTransportError.h"
#include "audio/MushafPackageTransport.h"
#include "audio/NetworkAudioTransport.h"
#include "data/download/MushafDownloadTransportError.h"
#include "data/download/PartialDownload.h"
#include "support/LoopbackHttpServer.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvilo;
using tarvilo::test::LoopbackHttpServer;
using namespace std::chrono_literals;

namespace {

class MushafPackageTransportTest : public ::testing::Test {
protected:
    QString destination() const { return dir.filePath(QStringLiteral("fonts.zip")); }

    /// Leaves the first 1000 bytes of the archive and its record on disk, as a cut transfer does.
    void leavePartialArchive() {
        // The served tag equals the record written below, so the server can continue the file from
        // byte 1000.
        server.serve(path, {.body = archive, .etag = "\"a1\""});
        QFile file(destination());
        // A failed assertion leaves only this helper, not the test that called it. Both files are
        // flushed and closed when the helper returns.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(archive.left(1000)) == 1000);
        QFile record(PartialDownload::resumeRecordPath(destination()));
        ASSERT_TRUE(record.open(QIODevice::WriteOnly) && record.write("\"a1\"") == 4);
    }

    const QString path = QStringLiteral("/editions/fonts.zip");
    const QByteArray archive = QByteArray("PK\x03\x04").repeated(4000);
    QTemporaryDir dir;
    LoopbackHttpServer server;
    MushafPackageTransport transport{std::make_shared<NetworkAudioTransport>(
        NetworkAudioTransport::Configuration{.inactivityTimeout = 5s})};
};

TEST_F(MushafPackageTransportTest, FetchesTheArchiveAndResumesIt) {
    leavePartialArchive();
    qint64 firstWritten = 0;
    qint64 lastWritten = 0;
    // Progress counts the whole file: the first report is already above the 1000 bytes on disk,
    // and the total is 16000 (4 bytes times 4000), not the 15000 still to come.
    transport.download(server.url(path), destination(), [&](qint64 written, std::optional<qint64> total) {
        firstWritten = firstWritten ? firstWritten : written;
        lastWritten = written;
        EXPECT_EQ(total, archive.size());
    });
    QFile file(destination());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), archive);
    EXPECT_GT(firstWritten, 1000);
    EXPECT_EQ(lastWritten, archive.size());
    EXPECT_EQ(server.requests(path).back().header("range"), "bytes=1000-");
}

TEST_F(MushafPackageTransportTest, OnlyAGoneArchiveLosesItsPartialDownload) {
    struct Case {
        int status;
        bool gone;
    };
    const Case cases[] = {{404, true}, {410, true}, {500, false}, {403, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // Repeated for each case, because a gone archive has lost both files by the end of the one
        // before.
        leavePartialArchive();
        server.once(path, {.status = c.status});
        try {
            transport.download(server.url(path), destination(), {});
            ADD_FAILURE() << "the download succeeded";
        } catch (const MushafDownloadTransportError& error) {
            // The type thrown is part of the check: 404 and 410 arrive as gone(), other statuses
            // as the plain transport error.
            EXPECT_TRUE(c.gone);
            EXPECT_EQ(error, MushafDownloadTransportError::gone(c.status));
        } catch (const AudioTransportError& error) {
            EXPECT_FALSE(c.gone);
            EXPECT_EQ(error, AudioTransportError::httpStatus(c.status));
        }
        EXPECT_EQ(QFile::exists(destination()), !c.gone);
        EXPECT_EQ(QFile::exists(PartialDownload::resumeRecordPath(destination())), !c.gone);
    }
}

} // namespace

/*
 * Runs the network transport against a real HTTP server on the loopback interface and checks the
 * parser of Content-Range headers. A test typically serves a body under one path, may lay a
 * partial file and its resume record on disk, arms a fault for the next answer and downloads. It
 * then compares the returned file, the bytes and record on disk and the requests the server saw.
 * Resources and faults have to be set first, since a download blocks until it ends. The download()
 * helper collects progress in a shared list, which holds the latest run only.
 */
#include "audio/AudioTransportError.h"
#include "audio/ContentRange.h"
#include "audio/NetworkAudioTransport.h"
#include "data/download/PartialDownload.h"
#include "data/download/URLLoadingError.h"
#include "support/LoopbackHttpServer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThreadPool>
#include <algorithm>
#include <future>
#include <gtest/gtest.h>
#include <thread>

using namespace tarvilo;
using tarvilo::test::LoopbackHttpServer;
using namespace std::chrono_literals;

namespace {

const QString path = QStringLiteral("/audio/002.mp3");

/// Bytes that differ from position to position, so that a misplaced range shows.
QByteArray patterned(int size, int seed = 0) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i) {
        // The step of 7 alone would repeat every 256 bytes; the i / 251 term breaks that, so byte
        // 0 is 0 but byte 256 is 1793 % 256 = 1. The seed shifts every byte, which makes a second
        // body differ from the first throughout.
        bytes[i] = char((i * 7 + i / 251 + seed) % 256);
    }
    return bytes;
}

bool writeFile(const QString& file, const QByteArray& bytes) {
    QFile f(file);
    // Truncating matters when a shorter partial file replaces a longer one, whose tail would
    // otherwise stay.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray contents(const QString& file) {
    QFile f(file);
    // A missing file reads as empty, so a test that must tell the two apart asks QFile::exists.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Report {
    qint64 written;
    std::optional<qint64> total;
};

// GoogleTest makes a new fixture for each test, so the folder, the server and its request log
// start empty every time. Cases looped over inside one test do share them.
class NetworkAudioTransportTest : public ::testing::Test {
protected:
    QString destination() const { return dir.filePath(QStringLiteral("partial-002.mp3")); }
    QString record() const { return PartialDownload::resumeRecordPath(destination()); }

    // Passes the fixture's maxBytes along; while it is empty, only the transport's own ceiling
    // applies.
    DownloadedFile download(std::stop_token stop = {}) {
        reports.clear();
        return transport.download(
            server.url(path), destination(),
            [this](qint64 written, std::optional<qint64> total) {
                reports.push_back({written, total});
            },
            stop, maxBytes);
    }

    /// Runs a download that must fail with URLLoadingError and returns its code.
    URLLoadingError::Code failingDownload(std::stop_token stop = {}) {
        try {
            download(stop);
        } catch (const URLLoadingError& error) {
            return error.code;
        }
        ADD_FAILURE() << "the download did not fail with a loading error";
        // Only there to return something; the test has already been marked as failed.
        return URLLoadingError::Code::networkFailure;
    }

    /// Leaves the first `bytes` of `body` and the record of `validator` on disk, as a cut transfer does.
    void leavePartial(qint64 bytes, const QByteArray& validator = "\"v1\"") {
        ASSERT_TRUE(writeFile(destination(), body.left(bytes)));
        // The record is the bare validator, byte for byte as the server sent it, quotes included.
        ASSERT_TRUE(writeFile(record(), validator));
    }

    /// Cuts a transfer of the served resource after `bytes` of its body.
    void cutAfter(qint64 bytes) {
        // The fault is used up by one answer, so the next download of the same path is served
        // normally.
        server.once(path, {.dropAfter = bytes});
        EXPECT_EQ(failingDownload(), URLLoadingError::Code::networkFailure);
        ASSERT_EQ(contents(destination()), body.left(bytes));
    }

    QTemporaryDir dir;
    LoopbackHttpServer server;
    NetworkAudioTransport transport{{.inactivityTimeout = 5s}};
    QByteArray body = patterned(50000);
    std::vector<Report> reports;
    // The byte limit download() passes on; none unless a test sets it.
    std::optional<qint64> maxBytes;
};

TEST_F(NetworkAudioTransportTest, AFullTransferWritesTheBodyAndTheStrongTagAsRecord) {
    server.serve(path, {.body = body, .etag = "\"v1\""});

    const DownloadedFile file = download();

    EXPECT_EQ(file, (DownloadedFile{destination(), body.size(), body.size()}));
    EXPECT_EQ(contents(destination()), body);
    EXPECT_EQ(contents(record()), "\"v1\"");
    const auto requests = server.requests(path);
    ASSERT_EQ(requests.size(), 1u);
    // Ranges and lengths count the bytes as sent. With a compressed answer they would not match
    // the bytes in the file, and a resume would start at the wrong place.
    EXPECT_EQ(requests[0].header("accept-encoding"), "identity");
    EXPECT_FALSE(requests[0].hasHeader("range"));
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().written, body.size());
    EXPECT_EQ(reports.back().total, body.size());
    // Strictly greater: a report that repeats the previous count would fail too.
    for (std::size_t i = 1; i < reports.size(); ++i) {
        EXPECT_GT(reports[i].written, reports[i - 1].written);
    }
}

TEST_F(NetworkAudioTransportTest, ACutTransferResumesWithTheRecordedValidator) {
    struct Case {
        const char* name;
        QByteArray etag;
        QByteArray lastModified;
        /// The record written and sent back as If-Range; empty when the answer gives nothing to resume by.
        QByteArray validator;
    };
    // If-Range needs a strong validator, so a weak tag is passed over for the date. With a weak
    // tag alone there is no record, and the next download starts from the beginning.
    const Case cases[] = {
        {"strong tag", "\"v1\"", "Wed, 21 Oct 2015 07:28:00 GMT", "\"v1\""},
        {"date only", "", "Wed, 21 Oct 2015 07:28:00 GMT", "Wed, 21 Oct 2015 07:28:00 GMT"},
        {"weak tag and date", "W/\"v1\"", "Wed, 21 Oct 2015 07:28:00 GMT", "Wed, 21 Oct 2015 07:28:00 GMT"},
        {"weak tag only", "W/\"v1\"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before left a complete file and perhaps a record; without this the transfer to
        // be cut would not start from nothing.
        discardPartialDownload(destination());
        server.serve(path, {.body = body, .etag = c.etag, .lastModified = c.lastModified});
        cutAfter(1000);
        EXPECT_EQ(QFile::exists(record()), !c.validator.isEmpty());
        // The log keeps growing over the cases, so only requests from this index on belong to the
        // resumed download.
        const std::size_t before = server.requests(path).size();

        const DownloadedFile file = download();

        EXPECT_EQ(file, (DownloadedFile{destination(), body.size(), body.size()}));
        EXPECT_EQ(contents(destination()), body);
        // Asked by this download (a broken connection may make the client send its request again).
        const auto all = server.requests(path);
        const std::vector<LoopbackHttpServer::Request> requests(all.begin() + before, all.end());
        ASSERT_FALSE(requests.empty());
        // The 1000 bytes are still on disk here, but without a record they must not be continued.
        if (c.validator.isEmpty()) {
            EXPECT_FALSE(requests.back().hasHeader("range"));
        } else {
            EXPECT_TRUE(std::any_of(requests.begin(), requests.end(), [&](const auto& request) {
                return request.header("range") == "bytes=1000-" && request.header("if-range") == c.validator;
            }));
            // Even the first report includes the 1000 bytes kept from the cut transfer.
            EXPECT_GT(reports.front().written, 1000);
        }
    }
}

TEST_F(NetworkAudioTransportTest, AFullAnswerToARangeRequestReplacesThePartialFile) {
    struct Case {
        const char* name;
        LoopbackHttpServer::Resource afterCut;
        QByteArray record;
    };
    const QByteArray changed = patterned(30000, 99);
    const Case cases[] = {
        {"server ignores ranges", {.body = body, .etag = "\"v1\"", .rangeSupported = false}, "\"v1\""},
        {"validator changed", {.body = changed, .etag = "\"v2\""}, "\"v2\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.serve(path, {.body = body, .etag = "\"v1\""});
        leavePartial(2000);
        // Replaces the resource after the partial file was laid down, as if the server had changed
        // between two attempts. In the second case the tag sent is "v1" while the server now has
        // "v2", so it answers with the whole new file.
        server.serve(path, c.afterCut);

        const DownloadedFile file = download();

        EXPECT_EQ(server.requests(path).back().header("range"), "bytes=2000-");
        // The whole body must overwrite the 2000 old bytes. Appended to them, it would give 52000
        // bytes in the first case and 32000 in the second.
        EXPECT_EQ(contents(destination()), c.afterCut.body);
        EXPECT_EQ(file.byteCount, c.afterCut.body.size());
        EXPECT_EQ(contents(record()), c.record);
        EXPECT_EQ(reports.back().total, c.afterCut.body.size());
    }
}

TEST_F(NetworkAudioTransportTest, A416OrAMisplacedRangeGetsExactlyOneFreshAttempt) {
    // The fault is made inside the loop: a table of faults (structs of optionals) made GCC 12 at -O3 warn
    // that an optional may be read uninitialized.
    enum class Answer { status416, misplaced206 };
    struct Case {
        const char* name;
        Answer answer;
        bool everyAnswer;
        std::optional<AudioTransportError> error;
    };
    const Case cases[] = {
        {"416 once", Answer::status416, false, std::nullopt},
        {"misplaced 206 once", Answer::misplaced206, false, std::nullopt},
        {"416 always", Answer::status416, true, AudioTransportError::httpStatus(416)},
        {"misplaced 206 always", Answer::misplaced206, true, AudioTransportError::rangeMismatch()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.serve(path, {.body = body, .etag = "\"v1\""});
        // An empty fault clears the lasting one that an earlier case may have set with always().
        server.always(path, {});
        leavePartial(3000);
        const std::size_t before = server.requests(path).size();
        LoopbackHttpServer::Fault fault;
        if (c.answer == Answer::status416) {
            fault.status = 416;
        } else {
            // The download asks for byte 3000 onwards and is given bytes from 1000; written at the
            // end of the file, they would stand 2000 places too far on.
            fault.rangeStart = 1000;
        }
        // With once() the fresh attempt meets a healthy server and succeeds. With always() it
        // meets the same fault again, and that error has to reach the caller.
        c.everyAnswer ? server.always(path, fault) : server.once(path, fault);

        if (c.error) {
            try {
                download();
                ADD_FAILURE() << "the download succeeded";
            } catch (const AudioTransportError& error) {
                EXPECT_EQ(error, *c.error);
            }
        } else {
            EXPECT_EQ(download().byteCount, body.size());
            EXPECT_EQ(contents(destination()), body);
        }
        const auto requests = server.requests(path);
        // Exactly two requests, even when both fail: the first with the range, the second without
        // range or If-Range, asking for the whole file.
        ASSERT_EQ(requests.size(), before + 2);
        EXPECT_EQ(requests[before].header("range"), "bytes=3000-");
        EXPECT_FALSE(requests[before + 1].hasHeader("range"));
        EXPECT_FALSE(requests[before + 1].hasHeader("if-range"));
    }
}

TEST_F(NetworkAudioTransportTest, AContinuationWithoutTotalSucceedsWithoutExpectedSize) {
    server.serve(path, {.body = body, .etag = "\"v1\""});
    leavePartial(1000);
    // The star means that the server does not know the total. All 49000 remaining bytes arrive,
    // but the result then has no expected size and no report gives a total.
    server.once(path, {.contentRange = "bytes 1000-49999/*"});

    const DownloadedFile file = download();

    EXPECT_EQ(file, (DownloadedFile{destination(), body.size(), std::nullopt}));
    EXPECT_EQ(contents(destination()), body);
    for (const Report& report : reports) {
        EXPECT_EQ(report.total, std::nullopt);
    }
}

TEST_F(NetworkAudioTransportTest, MoreBytesThanAnnouncedAreRefusedBeforeTheyReachTheDisk) {
    server.serve(path, {.body = body, .etag = "\"v1\""});
    leavePartial(1000);
    // Announces 1500 bytes in all, so 500 more would complete the file, yet 49000 are sent.
    server.once(path, {.contentRange = "bytes 1000-49999/1500"});

    EXPECT_EQ(failingDownload(), URLLoadingError::Code::badServerResponse);
    // An upper bound only: the transport may stop before it has written up to 1500, and a file
    // that does not exist counts as 0.
    EXPECT_LE(QFile(destination()).size(), 1500);
}

TEST_F(NetworkAudioTransportTest, ATransferStopsAtItsByteLimitAndLeavesNothingBehind) {
    struct Case {
        const char* name;
        LoopbackHttpServer::Resource resource;
        std::optional<LoopbackHttpServer::Fault> fault;
        qint64 partial; // bytes already on disk, with their record
    };
    // The limit of 20000 is broken in different ways. A length or total of 50000 gives it away in
    // advance; without one, only the count of arriving bytes can. The announced total of 1500 is
    // within the limit, and there it is the surplus that is refused.
    const Case cases[] = {
        {"no length announced", {.body = body, .etag = "\"v1\"", .contentLength = false}, std::nullopt, 0},
        {"a length above the limit", {.body = body, .etag = "\"v1\""}, std::nullopt, 0},
        {"more than announced",
         {.body = body, .etag = "\"v1\""},
         LoopbackHttpServer::Fault{.contentRange = "bytes 1000-49999/1500"},
         1000},
        {"a continuation with an unknown total",
         {.body = body, .etag = "\"v1\""},
         LoopbackHttpServer::Fault{.contentRange = "bytes 1000-49999/*"},
         1000},
        {"a continuation whose total is above the limit",
         {.body = body, .etag = "\"v1\""},
         LoopbackHttpServer::Fault{.contentRange = "bytes 1000-49999/50000"},
         1000},
    };
    maxBytes = 20000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.serve(path, c.resource);
        // A case without partial bytes needs no cleaning up first, since the case before it must
        // have left neither file nor record.
        if (c.partial > 0) {
            leavePartial(c.partial);
        }
        if (c.fault) {
            server.once(path, *c.fault);
        }
        EXPECT_EQ(failingDownload(), URLLoadingError::Code::badServerResponse);
        EXPECT_FALSE(QFile::exists(destination()));
        // The record has to go with the file; left alone it would describe bytes that are no
        // longer there.
        EXPECT_FALSE(QFile::exists(record()));
        for (const Report& report : reports) {
            EXPECT_LE(report.written, 20000);
        }
    }
    // Within its limit the same answer arrives whole.
    maxBytes = body.size();
    // The limit is inclusive: 50000 bytes pass a limit of 50000.
    server.serve(path, {.body = body, .etag = "\"v1\"", .contentLength = false});
    EXPECT_EQ(download().byteCount, body.size());

    // Without a limit from the caller, the transport's ceiling holds.
    maxBytes.reset();
    transport = NetworkAudioTransport({.inactivityTimeout = 5s, .maxFileBytes = 30000});
    // The complete file of the step before is still on disk when this download starts, and it must
    // be gone afterwards as well.
    EXPECT_EQ(failingDownload(), URLLoadingError::Code::badServerResponse);
    EXPECT_FALSE(QFile::exists(destination()));
}

TEST_F(NetworkAudioTransportTest, AnAnswerShorterThanTheFileIsContinuedNextTime) {
    server.serve(path, {.body = body, .etag = "\"v1\""});
    leavePartial(1000);
    // The answer covers bytes 1000 to 1999 of a file of 50000, so it ends properly but leaves the
    // file incomplete.
    server.once(path, {.rangeEnd = 1999});

    // An incomplete file is reported as a failure rather than returned, but its 2000 bytes stay
    // and the next download goes on from there.
    EXPECT_EQ(failingDownload(), URLLoadingError::Code::networkFailure);
    EXPECT_EQ(contents(destination()), body.left(2000));

    EXPECT_EQ(download().byteCount, body.size());
    EXPECT_EQ(server.requests(path).back().header("range"), "bytes=2000-");
    EXPECT_EQ(contents(destination()), body);
}

TEST_F(NetworkAudioTransportTest, AnAnswerWithoutLengthEndsWithTheConnection) {
    server.serve(path, {.body = body, .etag = "\"v1\"", .contentLength = false});

    const DownloadedFile file = download();

    // With no length announced, the closing of the connection is the only sign of the end, so
    // there is no expected size to return.
    EXPECT_EQ(file, (DownloadedFile{destination(), body.size(), std::nullopt}));
    EXPECT_EQ(contents(destination()), body);
}

TEST_F(NetworkAudioTransportTest, CancellingKeepsThePartialFileForTheNextStart) {
    server.serve(path, {.body = body, .etag = "\"v1\""});
    server.once(path, {.stallAfter = 4000});
    std::stop_source stop;
    reports.clear();
    std::optional<URLLoadingError::Code> code;
    // The stop comes from another thread, as from an interface that cancels a running download.
    std::thread canceller;
    try {
        // Calls the transport directly because it needs its own callback to stop the transfer at a
        // known place.
        transport.download(
            server.url(path), destination(),
            [&](qint64 written, std::optional<qint64>) {
                // Waits until all 4000 bytes sent before the stall are counted, which makes the
                // size checked below exact. The joinable() test lets one thread start at most:
                // assigning to a thread that is still joinable ends the process.
                if (written >= 4000 && !canceller.joinable()) {
                    canceller = std::thread([&stop] { stop.request_stop(); });
                }
            },
            stop.get_token());
    } catch (const URLLoadingError& error) {
        code = error.code;
    }
    // Joined before anything is checked, as destroying a joinable thread would end the process,
    // and the thread uses the local stop source.
    canceller.join();
    EXPECT_EQ(code, URLLoadingError::Code::cancelled);
    EXPECT_EQ(contents(destination()), body.left(4000));
    EXPECT_EQ(contents(record()), "\"v1\"");

    EXPECT_EQ(download().byteCount, body.size());
    EXPECT_EQ(server.requests(path).back().header("range"), "bytes=4000-");
    EXPECT_EQ(contents(destination()), body);
}

TEST_F(NetworkAudioTransportTest, AStopRequestedBeforeTheStartRequestsNothing) {
    server.serve(path, {.body = body});
    std::stop_source stop;
    stop.request_stop();

    EXPECT_EQ(failingDownload(stop.get_token()), URLLoadingError::Code::cancelled);
    // Asks for the requests to every path, so a request to another address would show as well.
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(NetworkAudioTransportTest, ASilentServerTimesOutAndTheBytesStay) {
    // Far below the fixture's 5 s, so the 3 s bound further down proves that this setting ended
    // the wait.
    transport = NetworkAudioTransport({.inactivityTimeout = 200ms});
    server.serve(path, {.body = body, .etag = "\"v1\""});
    server.once(path, {.stallAfter = 1500});
    QElapsedTimer clock;
    clock.start();

    EXPECT_EQ(failingDownload(), URLLoadingError::Code::timedOut);

    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_EQ(contents(destination()), body.left(1500));
    // Reads the file and its record together, as a later download does: 1500 bytes to keep and the
    // tag to continue them by.
    EXPECT_EQ(PartialDownload::resumePoint(destination()), (PartialDownload::ResumePoint{1500, "\"v1\""}));
}

TEST_F(NetworkAudioTransportTest, OnlyHttpAndHttpsAreFetchedAndARefusalTouchesNothing) {
    // Creates an empty file at the destination, so that a refusal that deleted it would be
    // noticed.
    ASSERT_TRUE(QFile(destination()).open(QIODevice::WriteOnly));
    // The ftp address carries the test server's own port, so an attempt to fetch it would reach
    // the server. The fourth address has an accepted scheme but no host, and the last one is
    // empty.
    const QUrl refused[] = {
        QUrl(QStringLiteral("file:///etc/passwd")),
        QUrl(QStringLiteral("ftp://127.0.0.1:%1/audio/002.mp3").arg(server.port())),
        QUrl(QStringLiteral("data:audio/mpeg;base64,AAAA")),
        QUrl(QStringLiteral("http:///no-host")),
        QUrl(),
    };
    for (const QUrl& url : refused) {
        SCOPED_TRACE(url.toString().toStdString());
        try {
            transport.download(url, destination(), {});
            ADD_FAILURE() << "fetched";
        } catch (const URLLoadingError& error) {
            EXPECT_EQ(error.code, URLLoadingError::Code::unsupportedURL);
        }
    }
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(QFile::exists(destination()));
}

TEST_F(NetworkAudioTransportTest, ErrorStatusesLeaveThePartialDownloadAsItWas) {
    server.serve(path, {.body = body, .etag = "\"v1\""});
    // Laid down once for all three statuses: each error has to leave the file and record fit for
    // the next round. It is MushafPackageTransport, built on this transport, that drops them on
    // 404 and 410.
    leavePartial(1000);
    for (const int status : {404, 410, 500}) {
        SCOPED_TRACE(status);
        server.once(path, {.status = status});
        try {
            download();
            ADD_FAILURE() << "the download succeeded";
        } catch (const AudioTransportError& error) {
            EXPECT_EQ(error, AudioTransportError::httpStatus(status));
        }
        EXPECT_EQ(PartialDownload::resumePoint(destination()),
                  (PartialDownload::ResumePoint{1000, "\"v1\""}));
    }
}

TEST_F(NetworkAudioTransportTest, RedirectsAreFollowedOnlyToWebAddresses) {
    server.serve(path, {.body = body, .etag = "\"v1\""});
    server.redirect(QStringLiteral("/moved.mp3"), path);

    EXPECT_EQ(transport.download(server.url(QStringLiteral("/moved.mp3")), destination(), {}).byteCount,
              body.size());
    EXPECT_EQ(contents(destination()), body);

    // The rules for a first address hold for a redirect's target too: a wrong scheme or a missing
    // host is refused.
    for (const char* target : {"file:///etc/passwd", "ftp://127.0.0.1/x.mp3", "http:///x.mp3"}) {
        SCOPED_TRACE(target);
        server.redirect(QStringLiteral("/elsewhere.mp3"), QString::fromLatin1(target));
        try {
            transport.download(server.url(QStringLiteral("/elsewhere.mp3")), destination(), {});
            ADD_FAILURE() << "followed the redirect";
        } catch (const URLLoadingError& error) {
            EXPECT_EQ(error.code, URLLoadingError::Code::unsupportedURL);
        }
    }
}

TEST_F(NetworkAudioTransportTest, ARedirectLoopEndsWithTooManyRedirectsAndAChainKeepsTheRange) {
    server.redirect(QStringLiteral("/a.mp3"), QStringLiteral("/b.mp3"));
    server.redirect(QStringLiteral("/b.mp3"), QStringLiteral("/a.mp3"));
    try {
        transport.download(server.url(QStringLiteral("/a.mp3")), destination(), {});
        ADD_FAILURE() << "the loop ended otherwise";
    } catch (const URLLoadingError& error) {
        EXPECT_EQ(error.code, URLLoadingError::Code::tooManyRedirects);
    }
    // Counted before the chain below adds requests of its own. The eleventh answer is again a
    // redirect, and that one is no longer followed.
    EXPECT_EQ(server.requests().size(), 11u) << "the first request and ten redirects";

    // Three hops, each asked for the rest of the file.
    server.serve(path, {.body = body, .etag = "\"v1\""});
    server.redirect(QStringLiteral("/one.mp3"), QStringLiteral("/two.mp3"));
    server.redirect(QStringLiteral("/two.mp3"), QStringLiteral("/three.mp3"));
    server.redirect(QStringLiteral("/three.mp3"), path);
    leavePartial(1000);
    EXPECT_EQ(transport.download(server.url(QStringLiteral("/one.mp3")), destination(), {}).byteCount,
              body.size());
    EXPECT_EQ(contents(destination()), body);
    // The last hop and one in the middle are both checked, since a range dropped on the way would
    // bring the whole file instead of the rest.
    EXPECT_EQ(server.requests(path).back().header("range"), "bytes=1000-");
    EXPECT_EQ(server.requests(QStringLiteral("/two.mp3")).back().header("range"), "bytes=1000-");
}

TEST_F(NetworkAudioTransportTest, ATransferEndsAtADeadlineSetByItsSize) {
    // 100 bytes a second: a file of 100 bytes has a second and a quarter.
    transport = NetworkAudioTransport(
        {.inactivityTimeout = 5s, .deadlineBase = 250ms, .minimumBytesPerSecond = 100});
    body = patterned(100);
    server.serve(path, {.body = body, .etag = "\"v1\""});

    // Ten pieces of ten bytes arrive well within it.
    server.once(path, {.dripEvery = 10ms, .dripBytes = 10});
    EXPECT_EQ(download().byteCount, body.size());

    // One byte every 100 ms never lets the connection fall silent, but would take ten seconds; what came
    // before the deadline stays for the next attempt.
    discardPartialDownload(destination());
    server.once(path, {.dripEvery = 100ms});
    EXPECT_EQ(failingDownload(), URLLoadingError::Code::timedOut);
    // About a dozen bytes fit into 1.25 s, but the exact number depends on timing. So the test
    // only asks for an incomplete file that is a true beginning of the body.
    const qint64 kept = QFileInfo(destination()).size();
    EXPECT_LT(kept, body.size());
    EXPECT_EQ(contents(destination()), body.left(kept));
    EXPECT_EQ(contents(record()), "\"v1\"");
}

TEST_F(NetworkAudioTransportTest, RunsOnAPoolThreadAndStopsFromTheMainThread) {
    server.serve(path, {.body = body, .etag = "\"v1\""});
    server.once(path, {.stallAfter = 1000});
    std::stop_source stop;
    std::promise<void> started;
    std::optional<URLLoadingError::Code> code;
    QThreadPool pool;
    pool.start([&] {
        try {
            transport.download(
                server.url(path), destination(),
                [&, once = true](qint64, std::optional<qint64>) mutable {
                    // The callback runs for every report, but a promise may be set only once; a
                    // second set_value() would throw.
                    if (std::exchange(once, false)) {
                        started.set_value();
                    }
                },
                stop.get_token());
        } catch (const URLLoadingError& error) {
            code = error.code;
        }
    });
    // Stops only after the first report, so the cancellation meets a running transfer and not one
    // yet to start.
    started.get_future().wait();
    stop.request_stop();
    // Also makes it safe to read code, which the pool thread writes, and keeps the captured locals
    // alive until that thread is done.
    pool.waitForDone();
    EXPECT_EQ(code, URLLoadingError::Code::cancelled);

    qint64 resumedSize = 0;
    pool.start([&] {
        try {
            resumedSize = transport.download(server.url(path), destination(), {}).byteCount;
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
    });
    pool.waitForDone();
    EXPECT_EQ(resumedSize, body.size());
    EXPECT_EQ(contents(destination()), body);
}

TEST_F(NetworkAudioTransportTest, AnUnreachableServerIsANetworkFailure) {
    // The server takes a free port and is destroyed as the lambda returns, so nothing listens
    // there when the download connects.
    const quint16 closedPort = [] {
        LoopbackHttpServer gone;
        return gone.port();
    }();
    try {
        transport.download(QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(closedPort)), destination(), {});
        ADD_FAILURE() << "the download succeeded";
    } catch (const URLLoadingError& error) {
        EXPECT_EQ(error.code, URLLoadingError::Code::networkFailure);
        EXPECT_FALSE(error.message.isEmpty());
    }
}

TEST(ContentRangeTest, ParsesTheFirstByteAndTheTotal) {
    struct Case {
        QByteArray header;
        std::optional<ContentRange> expected;
    };
    const Case cases[] = {
        {"bytes 1000-1999/2000", ContentRange{1000, 2000}},
        {"bytes 0-0/*", ContentRange{0, std::nullopt}},
        {"bytes 5-9/abc", ContentRange{5, std::nullopt}},
        {"bytes 1000-1999", std::nullopt},
        {"bytes */2000", std::nullopt},
        {"bytes x-9/10", std::nullopt},
        {"items 0-9/10", std::nullopt},
        {"bytes  1000-1999/2000", std::nullopt},
        {"bytes 99999999999999999999-1/2", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header.toStdString());
        EXPECT_EQ(ContentRange::parse(c.header), c.expected);
    }
}

} // namespace

/*
 * Runs the HTTP loader against a server on the loopback interface and checks its limits: body
 * size, cookies, address schemes, time and redirects. A test first registers the server's answers
 * by path, then builds a loader with the settings in question and compares the response or the
 * error code. Where the answer alone does not settle the matter, the server's record of requests
 * shows what was really sent.
 */
#include "data/download/HTTPDataLoader.h"
#include "data/download/URLLoadingError.h"
#include "support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

using namespace tarvilo;
using tarvilo::test::LoopbackHttpServer;
using namespace std::chrono_literals;

namespace {

// Turns the expected exception into its code. If get() returns normally, the test is marked as
// failed, and the code returned after that only satisfies the signature.
URLLoadingError::Code failureOf(const HTTPDataLoader& loader, const QUrl& url) {
    try {
        loader.get(url);
    } catch (const URLLoadingError& error) {
        return error.code;
    }
    ADD_FAILURE() << "no loading error";
    return URLLoadingError::Code::networkFailure;
}

TEST(HTTPDataLoaderTest, ReadingStopsAtTheFirstByteBeyondTheMaximum) {
    LoopbackHttpServer server;
    const QByteArray body(300000, 'x');
    // The limit is 262144 bytes. A body of that size comes back whole with the flag false; with
    // 262145 bytes the first 262144 are kept and the flag is true.
    server.serve(QStringLiteral("/exact"), {.body = body.left(262144)});
    server.serve(QStringLiteral("/over"), {.body = body.left(262145)});
    // With no announced length, the loader can find the excess only by counting the bytes it
    // reads.
    server.serve(QStringLiteral("/missing-length"), {.body = body, .contentLength = false});
    const HTTPDataLoader loader({.inactivityTimeout = 5s, .maximumBodySize = 262144});

    EXPECT_EQ(loader.get(server.url(QStringLiteral("/exact"))),
              (HTTPDataLoader::Response{200, body.left(262144), false}));
    EXPECT_EQ(loader.get(server.url(QStringLiteral("/over"))),
              (HTTPDataLoader::Response{200, body.left(262144), true}));
    EXPECT_EQ(loader.get(server.url(QStringLiteral("/missing-length"))),
              (HTTPDataLoader::Response{200, body.left(262144), true}));
    // Another status comes back with its body; it is not a transport failure.
    EXPECT_EQ(loader.get(server.url(QStringLiteral("/nothing"))).status, 404);
}

TEST(HTTPDataLoaderTest, CookiesAreKeptOnlyWhenAllowed) {
    LoopbackHttpServer server;
    // The cookie arrives with the redirect itself, so the request that follows to /feed shows
    // whether the loader kept it.
    server.redirect(QStringLiteral("/start"), QStringLiteral("/feed"), 302,
                    {{"Set-Cookie", "session=abc; Path=/"}});
    server.serve(QStringLiteral("/feed"), {.body = "{}"});

    for (const bool cookies : {true, false}) {
        const HTTPDataLoader loader({.inactivityTimeout = 5s, .cookies = cookies, .cache = false});
        EXPECT_EQ(loader.get(server.url(QStringLiteral("/start"))),
                  (HTTPDataLoader::Response{200, "{}", false}));
        const auto followed = server.requests(QStringLiteral("/feed"));
        ASSERT_FALSE(followed.empty());
        // The server's record spans both rounds, so the last request is the one this loader made.
        EXPECT_EQ(followed.back().hasHeader("cookie"), cookies)
            << followed.back().header("cookie").constData();
    }
}

TEST(HTTPDataLoaderTest, OnlyHttpAddressesAreFetched) {
    LoopbackHttpServer server;
    server.redirect(QStringLiteral("/elsewhere"), QStringLiteral("file:///etc/hostname"));
    const HTTPDataLoader loader({.inactivityTimeout = 5s});

    EXPECT_EQ(failureOf(loader, QUrl(QStringLiteral("file:///etc/hostname"))),
              URLLoadingError::Code::unsupportedURL);
    EXPECT_EQ(failureOf(loader, QUrl(QStringLiteral("ftp://127.0.0.1/a"))),
              URLLoadingError::Code::unsupportedURL);
    // This must come before the next request: /elsewhere does reach the server, and only its
    // redirect target is refused.
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(failureOf(loader, server.url(QStringLiteral("/elsewhere"))),
              URLLoadingError::Code::unsupportedURL);
}

TEST(HTTPDataLoaderTest, ATransferEndsAtItsDeadlineHoweverSteadilyBytesArrive) {
    LoopbackHttpServer server;
    const QByteArray body(100, 'x');
    server.serve(QStringLiteral("/drip"), {.body = body});
    server.always(QStringLiteral("/drip"), {.dripEvery = 100ms});
    server.serve(QStringLiteral("/quick"), {.body = body});
    // Ten bytes every 10 ms deliver the 100 bytes in about a tenth of a second, against a deadline
    // of one second.
    server.always(QStringLiteral("/quick"), {.dripEvery = 10ms, .dripBytes = 10});
    server.serve(QStringLiteral("/silent"), {.body = body});
    server.always(QStringLiteral("/silent"), {.delay = 1h});

    // One byte every 100 ms never leaves the connection silent for the inactivity limit, but takes ten
    // seconds in all; the ten pieces of the quick answer come well within the deadline.
    const HTTPDataLoader loader({.inactivityTimeout = 5s, .deadline = 1s});
    EXPECT_EQ(failureOf(loader, server.url(QStringLiteral("/drip"))), URLLoadingError::Code::timedOut);
    EXPECT_EQ(loader.get(server.url(QStringLiteral("/quick"))), (HTTPDataLoader::Response{200, body, false}));
    // The deadline is as long as the server's delay, so the early end can come only from the 300
    // ms of silence.
    const HTTPDataLoader impatient({.inactivityTimeout = 300ms, .deadline = 1h});
    EXPECT_EQ(failureOf(impatient, server.url(QStringLiteral("/silent"))), URLLoadingError::Code::timedOut);
}

TEST(HTTPDataLoaderTest, ARedirectLoopEndsWithTooManyRedirects) {
    LoopbackHttpServer server;
    server.redirect(QStringLiteral("/a"), QStringLiteral("/b"));
    server.redirect(QStringLiteral("/b"), QStringLiteral("/a"));
    // Two redirects lead to /end, within the limit of three, so this chain is followed to its
    // body.
    server.redirect(QStringLiteral("/one"), QStringLiteral("/two"));
    server.redirect(QStringLiteral("/two"), QStringLiteral("/end"));
    server.serve(QStringLiteral("/end"), {.body = "done"});

    const HTTPDataLoader loader({.inactivityTimeout = 5s, .maximumRedirects = 3});
    EXPECT_EQ(failureOf(loader, server.url(QStringLiteral("/a"))), URLLoadingError::Code::tooManyRedirects);
    // The first request and the three redirects followed.
    EXPECT_EQ(server.requests(QStringLiteral("/a")).size() + server.requests(QStringLiteral("/b")).size(), 4u);
    EXPECT_EQ(loader.get(server.url(QStringLiteral("/one"))), (HTTPDataLoader::Response{200, "done", false}));
    // Qt's own limit is far higher; the default is a handful.
    EXPECT_EQ(failureOf(HTTPDataLoader(), server.url(QStringLiteral("/a"))),
              URLLoadingError::Code::tooManyRedirects);
}

} // namespace

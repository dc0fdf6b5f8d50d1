/*
 * Follows the update check from the HTTP reply to the outcome. The first group runs
 * NetworkAppReleaseClient against a loopback server and covers status codes, the size limit, both
 * time limits, redirects and cookies. The second gives AppUpdateChecker a client with a fixed
 * release, so that just the version comparison and its errors are tested. Replies queued with
 * `once` come before the feed that is served permanently, so they are set right before the call
 * they are meant for.
 */
#include "data/appupdate/AppUpdateChecker.h"
#include "data/appupdate/AppUpdateError.h"
#include "data/appupdate/NetworkAppReleaseClient.h"
#include "data/download/URLLoadingError.h"
#include "support/FixedReleaseClient.h"
#include "support/LoopbackHttpServer.h"
#include "support/ReleaseFeeds.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Size, notes and date stay empty, so the cases differ in version and build alone.
AppRelease releaseWithBuild(const QString& version, const QString& build) {
    return AppRelease{version,      build,       std::nullopt, QUrl(ReleaseFeeds::downloadURL()),
                      std::nullopt, std::nullopt};
}

// Catches just the named error type; anything else escapes and fails the test instead of passing
// for the expected error. Empty means that the call did not throw.
template <class Error, class Call> std::optional<Error> checkerErrorOf(Call&& call) {
    try {
        call();
    } catch (const Error& error) {
        return error;
    }
    return std::nullopt;
}

class NetworkAppReleaseClientTest : public ::testing::Test {
protected:
    // Makes a new client for each call. The shortened inactivity limit keeps the stall test quick,
    // while the other settings stay as the app uses them.
    NetworkAppReleaseClient client() const {
        auto configuration = NetworkAppReleaseClient::sessionConfiguration();
        configuration.inactivityTimeout = 300ms;
        return NetworkAppReleaseClient(server.url(ReleaseFeeds::path), configuration);
    }
    LoopbackHttpServer server;
};

TEST_F(NetworkAppReleaseClientTest, StatusesDecideBeforeDecoding) {
    ReleaseFeeds::serve(server, ReleaseFeeds::feed(u"1.5"_s, u"50"_s));
    EXPECT_EQ(client().latestRelease({}).version, u"1.5"_s);

    server.once(ReleaseFeeds::path, {.status = 404});
    const AppUpdateChecker checker(std::make_shared<NetworkAppReleaseClient>(client()), u"1.0"_s,
                                   std::nullopt);
    // The installed 1.0 is older than the 1.5 on the server, so the up-to-date outcome can come
    // only from the 404.
    EXPECT_EQ(checker.check(), AppUpdateOutcome::upToDate());
    for (const int status : {500, 304}) {
        server.once(ReleaseFeeds::path, {.status = status});
        EXPECT_EQ(checkerErrorOf<AppUpdateError>([&] { client().latestRelease({}); }),
                  AppUpdateError::badStatus(status));
    }
}

TEST_F(NetworkAppReleaseClientTest, TheFeedIsCappedAt256KiB) {
    // Notes padded so that the document is exactly the limit, then one byte longer.
    QJsonObject feed = ReleaseFeeds::feed();
    feed.insert(u"notes"_s, QString());
    // Measured with empty notes, so the member's name and quotes are already counted. Each added
    // "a" is one byte in UTF-8 and needs no escaping, which makes the padded document hit the
    // limit exactly.
    const qsizetype base = ReleaseFeeds::document(feed).size();
    feed.insert(u"notes"_s, QString(NetworkAppReleaseClient::maximumFeedSize - base, u'a'));
    const QByteArray exact = ReleaseFeeds::document(feed);
    ASSERT_EQ(exact.size(), NetworkAppReleaseClient::maximumFeedSize);

    server.serve(ReleaseFeeds::path, {.body = exact});
    EXPECT_EQ(client().latestRelease({}).notes->size(), NetworkAppReleaseClient::maximumFeedSize - base);
    // A trailing space is valid JSON, so the extra byte can be refused for its size alone.
    server.serve(ReleaseFeeds::path, {.body = exact + ' '});
    EXPECT_EQ(checkerErrorOf<AppUpdateError>([&] { client().latestRelease({}); }),
              AppUpdateError::malformedResponse(u"berkas terlalu besar"_s));
}

TEST_F(NetworkAppReleaseClientTest, AStalledServerTimesOutAndCookiesAreNotReturned) {
    ReleaseFeeds::serve(server, ReleaseFeeds::feed());
    // Five bytes arrive and then nothing, so the 300 ms inactivity limit has to end the call. The
    // 5 second bound below leaves room for a slow machine but is far from the 60 second deadline.
    server.once(ReleaseFeeds::path, {.stallAfter = 5});
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(checkerErrorOf<URLLoadingError>([&] { client().latestRelease({}); })->code,
              URLLoadingError::Code::timedOut);
    EXPECT_LT(clock.elapsed(), 5000);

    server.serve(ReleaseFeeds::path, {.body = ReleaseFeeds::document(ReleaseFeeds::feed()),
                                      .headers = {{"Set-Cookie", "visitor=1; Path=/"}}});
    server.redirect(u"/feed"_s, ReleaseFeeds::path, 302, {{"Set-Cookie", "visitor=2; Path=/"}});
    const NetworkAppReleaseClient redirected(server.url(u"/feed"_s),
                                             NetworkAppReleaseClient::sessionConfiguration());
    // The first call receives a cookie from the redirect and another from the feed, both valid for
    // the whole host. A client that stored them would send them with the second call.
    redirected.latestRelease({});
    redirected.latestRelease({});
    for (const auto& request : server.requests()) {
        EXPECT_FALSE(request.hasHeader("cookie")) << request.target.constData();
    }
}

TEST_F(NetworkAppReleaseClientTest, ADrippedFeedEndsAtTheDeadlineAndARedirectLoopIsNamed) {
    ReleaseFeeds::serve(server, ReleaseFeeds::feed());
    // Data every 50 ms keeps the connection from falling silent, so the limit on the whole
    // transfer must stop it. The default of 60 s is checked before it is shortened.
    server.once(ReleaseFeeds::path, {.dripEvery = 50ms});
    auto configuration = NetworkAppReleaseClient::sessionConfiguration();
    EXPECT_EQ(configuration.deadline, 60s);
    configuration.deadline = 300ms;
    const NetworkAppReleaseClient bounded(server.url(ReleaseFeeds::path), configuration);
    EXPECT_EQ(checkerErrorOf<URLLoadingError>([&] { bounded.latestRelease({}); })->code,
              URLLoadingError::Code::timedOut);

    // The address redirects to itself, and the error must say so instead of appearing as a
    // timeout.
    server.redirect(u"/loop"_s, u"/loop"_s);
    const NetworkAppReleaseClient looping(server.url(u"/loop"_s), NetworkAppReleaseClient::sessionConfiguration());
    EXPECT_EQ(checkerErrorOf<URLLoadingError>([&] { looping.latestRelease({}); })->code,
              URLLoadingError::Code::tooManyRedirects);
}

TEST(AppUpdateCheckerTest, OffersOnlyANewerRelease) {
    struct Case {
        QString installedVersion;
        std::optional<QString> installedBuild;
        QString version;
        QString build;
        bool available;
    };
    // An offer with the same version needs a higher build: 13 against 12 counts, an empty build
    // does not. 0.0 equals 0 after padding, and its build 5 has nothing to compare with, so there
    // is no offer.
    const Case cases[] = {
        {u"1.4"_s, u"12"_s, u"1.4"_s, u"13"_s, true},    {u"1.4"_s, u"12"_s, u"1.4"_s, u"12"_s, false},
        {u"1.4"_s, u"12"_s, u"1.4"_s, u""_s, false},     {u"1.4"_s, u"12"_s, u"1.3.9"_s, u"99"_s, false},
        {u"0"_s, std::nullopt, u"0.0.1"_s, u""_s, true}, {u"0"_s, std::nullopt, u"0.0"_s, u"5"_s, false},
    };
    for (const Case& c : cases) {
        const AppRelease offered = releaseWithBuild(c.version, c.build);
        const AppUpdateChecker checker(std::make_shared<FixedReleaseClient>(offered), c.installedVersion,
                                       c.installedBuild);
        EXPECT_EQ(checker.check(),
                  c.available ? AppUpdateOutcome::availableRelease(offered) : AppUpdateOutcome::upToDate())
            << c.installedVersion.toStdString() << " against " << c.version.toStdString();
    }

    // Both sides must be readable. The installed "1.0-dev" fails even though 2.0 is on offer, and
    // the offered "2.x" gives the same error, so the error does not tell which side was wrong.
    const AppUpdateError unreadable = AppUpdateError::malformedResponse(u"versi tidak terbaca"_s);
    const AppUpdateChecker badInstalled(
        std::make_shared<FixedReleaseClient>(releaseWithBuild(u"2.0"_s, u"1"_s)), u"1.0-dev"_s, std::nullopt);
    EXPECT_EQ(checkerErrorOf<AppUpdateError>([&] { badInstalled.check(); }), unreadable);
    const AppUpdateChecker badOffered(
        std::make_shared<FixedReleaseClient>(releaseWithBuild(u"2.x"_s, u"1"_s)), u"1.0"_s, std::nullopt);
    EXPECT_EQ(checkerErrorOf<AppUpdateError>([&] { badOffered.check(); }), unreadable);
}

} // namespace
